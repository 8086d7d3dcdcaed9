#!/usr/bin/env python3
"""Workbooks written by jqx-zp-tool export, read back with openpyxl:
test_workbook.py TOOL EXAMPLES_DIR"""
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

import openpyxl

TOOL = None
EXAMPLES = None
SHEETS = ["Fieldbus", "HART Channel", "Commands list", "Advanced Configuration", "Memory map"]


def rows(sheet):
    return [list(row) for row in sheet.iter_rows(values_only=True)]


class Workbook(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def export(self, config, name="out"):
        out = os.path.join(self.folder.name, name)
        result = subprocess.run([TOOL, "export", config, out], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.exists(out + ".xlsx"))
        return openpyxl.load_workbook(out + ".xlsx")

    def example_without_node3(self):
        tree = ET.parse(os.path.join(EXAMPLES, "multi-drop.xml"))
        for parent in tree.getroot().iter():
            for node in list(parent):
                if node.tag == "Node" and node.get("Value") == "Node(3)":
                    parent.remove(node)
        path = os.path.join(self.folder.name, "two-nodes.xml")
        tree.write(path)
        return path

    def test_new_configuration(self):
        config = os.path.join(self.folder.name, "new.xml")
        subprocess.run([TOOL, "new", "-o", config], check=True)
        book = self.export(config)
        self.assertEqual(book.sheetnames, SHEETS)
        fieldbus = rows(book["Fieldbus"])
        self.assertEqual(fieldbus[0][:3], ["Mode", "Baud Rate", "Data bits"])
        self.assertEqual(fieldbus[1][:3], ["Modbus slave", 19200, 8])
        self.assertEqual(rows(book["HART Channel"])[1],
                         ["Primary Master", "Point to point", 3, "Enable", 256, 256])
        commands = rows(book["Commands list"])
        self.assertEqual(len(commands), 1)
        self.assertEqual(commands[0][:4], ["Slave address", "HART command", "Configuration Mode",
                                           "Command output mode"])
        self.assertEqual(len(commands[0]), 17)
        self.assertEqual(book["Advanced Configuration"].max_row, 1)
        self.assertIsNone(book["Advanced Configuration"]["A1"].value)

    def test_two_nodes_with_two_commands_each(self):
        book = self.export(self.example_without_node3())
        self.assertEqual(rows(book["Fieldbus"])[1][0], "User Config")
        commands = rows(book["Commands list"])
        self.assertEqual([row[:2] for row in commands[1:]], [[1, 1], [1, 2], [2, 1], [2, 2]])
        self.assertEqual(commands[2][2:5], ["Basic", "Polling output", 3000])
        self.assertEqual(commands[2][8], 7)  # receive start of the second command
        memory = rows(book["Memory map"])
        self.assertEqual(memory[0][:3], ["Area", "First address", "Last address"])
        self.assertEqual(memory[1], ["Receive", 0, 6, 0, 4, 1, 1, "Receive data", None])

    def test_advanced_command(self):
        tree = ET.parse(os.path.join(EXAMPLES, "advanced.xml"))
        entries = [item for item in tree.getroot().iter("Item")
                   if item.get("Value") == "Advanced configuration data is saved"]
        values = [("1", "0", "0", "63", "3", "2"), ("1", "0", "2", "1", "3", "1"),
                  ("1", "1", "10", "5", "3", "4")]
        for entry, fields in zip(entries, values):
            for child, value in zip(entry, fields):
                child.set("Value", value)
        path = os.path.join(self.folder.name, "advanced.xml")
        tree.write(path)
        book = self.export(path)
        advanced = rows(book["Advanced Configuration"])
        self.assertEqual(advanced[0], ["Command index", 1, "Command ID", 3])
        self.assertEqual(advanced[1], ["Bytes", "Memory Address", "Modbus register address",
                                       "Byte swap"])
        self.assertEqual(advanced[2], ["Command Status", 0, 0, "No swap"])
        self.assertEqual(advanced[3], [1, 2, 1, "No swap"])
        self.assertEqual(advanced[4], ["5-8", 10, 5, "Register swap"])
        self.assertEqual(book["Advanced Configuration"]["A5"].data_type, "s")
        commands = rows(book["Commands list"])
        self.assertEqual(commands[2][2], "Advanced")
        self.assertEqual(commands[2][8:12], [None, None, None, None])
        memory = rows(book["Memory map"])
        overlapping = [row for row in memory if row[8] == "Overlaps"]
        self.assertEqual([row[7] for row in overlapping],
                         ["Receive data", "Command Status", "Response bytes 1",
                          "Response bytes 5-8"])

    def test_two_exports_in_one_run(self):
        first = os.path.join(self.folder.name, "first")
        second = os.path.join(self.folder.name, "second")
        example = os.path.join(EXAMPLES, "advanced.xml")
        result = subprocess.run([TOOL, "export", example, first, example, second],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        for path in (first, second):
            advanced = rows(openpyxl.load_workbook(path + ".xlsx")["Advanced Configuration"])
            self.assertEqual(advanced[0], ["Command index", 1, "Command ID", 3])
            self.assertEqual(len(advanced), 5)

    def test_refused_output(self):
        result = subprocess.run([TOOL, "export", os.path.join(EXAMPLES, "advanced.xml"),
                                 "/nonexistent/dir/out.xlsx"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("Export failed", result.stderr)


if __name__ == "__main__":
    TOOL, EXAMPLES = sys.argv[1], sys.argv[2]
    outcome = unittest.main(argv=sys.argv[:1], exit=False, verbosity=1).result
    sys.exit(0 if outcome.wasSuccessful() else 1)
