#!/usr/bin/env python3
"""jqx-zp-tool from the outside, and the files it writes read back with
Python's own XML parser: test_cli.py TOOL EXAMPLES_DIR"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

TOOL = None
EXAMPLES = None


def run(*args):
    return subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=60)


def children(element):
    return [(child.tag, child.get("Value")) for child in element]


class Tool(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def with_value(self, example, item_name, value, name):
        """A copy of an example with every item of that name set to value."""
        tree = ET.parse(os.path.join(EXAMPLES, example))
        for item in tree.getroot().iter("Item"):
            if item.get("Value") == item_name:
                item.find("CurrentVal").set("Value", value)
        tree.write(self.path(name))
        return self.path(name)

    def test_new_writes_the_documented_tree(self):
        out = self.path("new.xml")
        self.assertEqual(run("new", "-o", out).returncode, 0)
        with open(out, encoding="utf-8") as f:
            lines = f.read().split("\n")
        self.assertEqual(lines[0], '<?xml version="1.0" encoding="UTF-8" ?>')
        root = ET.parse(out).getroot()
        self.assertEqual((root.tag, root.get("Value")), ("JQXAutomation", "JQXAutomation"))
        self.assertEqual(children(root), [("Company", "Company"), ("Product", "Product"),
                                          ("Profibus", "PROFIBUS"), ("Hartbus", "Channel1")])
        header = root[0]
        self.assertEqual([c.tag for c in header],
                         ["Name", "Tel", "Address", "Author", "Version", "DateTime"])
        self.assertEqual(header[4].get("Value"), "2.0.0.0")
        self.assertEqual(children(root[1]), [("ProductName", "NM350-ZP-RS")])
        fieldbus, hart = root[2], root[3]
        self.assertEqual([c.tag for c in fieldbus], ["ProtocalType", "CurrentModeType", "ItemList"])
        self.assertEqual([len(lst) for lst in fieldbus[0]], [9, 5, 6])
        self.assertEqual([c.tag for c in fieldbus[0]],
                         ["ModbusSlaveModeItemList", "CommonModeItemList",
                          "ProfibusSlaveModeItemList"])
        self.assertEqual(children(hart)[1], ("CurrentModeType", "4"))
        self.assertEqual([c.get("Value") for c in hart[2]],
                         ["Master type", "Network mode", "Number of retries", "Polling",
                          "Delay between polls", "Response timeout"])
        self.assertIn("\r\n", fieldbus[0][0][4][0].get("Value"))  # CR LF survives
        for element in root.iter():
            self.assertEqual(list(element.attrib), ["Value"], element.tag)
            self.assertFalse((element.text or "").strip(), element.tag)
        # Four spaces of indentation per level, childless elements as " />".
        depth = 0
        for line in lines[1:]:
            if not line:
                continue
            stripped = line.lstrip(" ")
            if stripped.startswith("</"):
                depth -= 1
            self.assertEqual(len(line) - len(stripped), 4 * depth, line)
            if not stripped.startswith("</") and not stripped.endswith(" />"):
                depth += 1

    def test_show_and_validate_every_example(self):
        for name in sorted(os.listdir(EXAMPLES)):
            path = os.path.join(EXAMPLES, name)
            shown = run("show", path)
            self.assertEqual(shown.returncode, 0, name)
            self.assertIn("[HART Channel]", shown.stdout)
            self.assertIn("Baud Rate: ", shown.stdout)
            checked = run("validate", path)
            self.assertEqual(checked.returncode, 0, name + checked.stdout)
        advanced = run("show", os.path.join(EXAMPLES, "advanced.xml")).stdout
        self.assertIn("Receive Data Project Configuration", advanced)
        self.assertIn("Byte entry 1: address 100, offset 5, length 4, swapped", advanced)
        multi = run("show", os.path.join(EXAMPLES, "multi-drop.xml")).stdout
        self.assertIn("Mode: User Config", multi)
        self.assertIn("[Node(3)]", multi)
        self.assertIn("Data bits: 8  (disabled)", multi)

    def test_validate_reports_the_first_problem(self):
        broken = self.with_value("multi-drop.xml", "Memory starting address of sending data", "",
                                 "broken.xml")
        result = run("validate", broken)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines(), [
            '\\ "Command ID1 -Memory starting address of sending data \\" data is empty',
            "An item is empty"])

    def test_resave_keeps_a_version_1_file_in_version_1(self):
        out = self.path("v1.xml")
        self.assertEqual(run("resave", os.path.join(EXAMPLES, "version1.xml"), "-o", out)
                         .returncode, 0)
        root = ET.parse(out).getroot()
        self.assertEqual(root[0][4].get("Value"), "1.0.0.0")
        self.assertEqual(root[2].get("Value"), "PROFIBUS")
        commands = list(root.iter("Command"))
        self.assertEqual(len(commands), 2)
        for command in commands:
            items = command.find("ItemList")
            self.assertEqual(len(items), 10)
            self.assertEqual(items[0].get("Value"), "Command output mode")

    def test_usage_and_file_errors(self):
        self.assertEqual(run().returncode, 2)
        unknown = run("frobnicate")
        self.assertEqual(unknown.returncode, 2)
        self.assertTrue(unknown.stderr.startswith("jqx-zp-tool: unknown command 'frobnicate'\n"
                                                  "Usage:\n"), unknown.stderr)
        simulator = os.path.join(os.path.dirname(TOOL), "jqx-zp-gwsim")
        for program in (TOOL, simulator):
            helped = subprocess.run([program, "--help"], capture_output=True, text=True,
                                    timeout=10)
            self.assertEqual((helped.returncode, helped.stderr), (0, ""), program)
            self.assertIn("Usage:", helped.stdout)
            version = subprocess.run([program, "--version"], capture_output=True, text=True,
                                     timeout=10)
            self.assertEqual(version.returncode, 0)
            self.assertRegex(version.stdout, r"^jqx-zp-(tool|gwsim) \d+\.\d+\.\d+\n$")
        wrong = subprocess.run([simulator, "--frobnicate", "1"], capture_output=True, text=True,
                               timeout=10)
        self.assertEqual((wrong.returncode, wrong.stdout), (2, ""))
        self.assertIn("unknown option '--frobnicate'", wrong.stderr)
        self.assertEqual(run("show").returncode, 2)
        fifo = self.path("pipe.xml")
        os.mkfifo(fifo)
        piped = run("show", fifo)
        self.assertEqual(piped.returncode, 2)
        self.assertIn("not a regular file", piped.stderr)
        missing = run("show", self.path("missing.xml"))
        self.assertEqual(missing.returncode, 2)
        self.assertIn("No such file", missing.stderr)
        self.assertEqual(run("new", "-o", self.path("no/such/dir.xml")).returncode, 2)
        garbage = self.path("garbage.xml")
        with open(garbage, "w") as f:
            f.write("<JQXAutomation><unclosed>")
        self.assertEqual(run("resave", garbage, "-o", self.path("out.xml")).returncode, 2)
        self.assertFalse(os.path.exists(self.path("out.xml")))
        foreign = self.path("foreign.xml")
        with open(foreign, "w") as f:
            f.write("<foo/>")
        for command in (["show"], ["validate"], ["resave", "-o", self.path("out.xml")],
                        ["automap"], ["conflicts"], ["frames"], ["export", self.path("out.xlsx")],
                        ["verify", "--port", "/dev/null"]):
            refused = run(command[0], foreign, *command[1:])
            self.assertEqual(refused.returncode, 2, command)
            self.assertIn("The file is not a JQX-ZP-CFG configuration", refused.stderr, command)
            self.assertEqual(refused.stderr.count(foreign), 1, refused.stderr)
        self.assertFalse(os.path.exists(self.path("out.xml")))
        self.assertFalse(os.path.exists(self.path("out.xlsx")))

    def test_automap_and_conflicts(self):
        clashing = self.with_value("multi-drop.xml", "Memory starting address of receiving data",
                                   "0", "clash.xml")
        before = run("conflicts", clashing)
        self.assertEqual(before.returncode, 1)
        self.assertIn("Receive data memory (0-1599): 0 valid, 10 in conflict, 0 exceeded",
                      before.stdout)
        self.assertIn("    Node(3) Command ID6", before.stdout)
        mapped = self.path("mapped.xml")
        self.assertEqual(run("automap", clashing, "-o", mapped).returncode, 0)
        after = run("conflicts", mapped)
        self.assertEqual(after.returncode, 0, after.stdout)
        self.assertIn("54 valid, 0 in conflict", after.stdout)
        starts = [item.find("CurrentVal").get("Value")
                  for item in ET.parse(mapped).getroot().iter("Item")
                  if item.get("Value") == "Memory starting address of receiving data"]
        self.assertEqual(starts, ["0", "7", "17", "24", "34", "41", "51"])

    def test_catalogue_and_unit(self):
        listing = run("catalogue", "1")
        self.assertEqual(listing.returncode, 0, listing.stderr)
        self.assertEqual(listing.stdout.splitlines()[1:],
                         ["0\t0\t0\t1\tPrimary variable units code",
                          "1\t1-4\t1\t4\tPrimary variable (IEEE 754 float)",
                          "36\tCommand Status\t63\t2\tCommunication status and response code"])
        self.assertEqual(run("catalogue", "255").returncode, 2)
        self.assertEqual(run("unit", "32").stdout, "Degrees Celsius\n")
        self.assertEqual(run("unit", "33").stdout, "Degrees Fahrenheit \n")
        self.assertEqual(run("unit", "-1").stdout, "(null)\n")
        self.assertEqual(run("unit", "x").returncode, 2)

    def test_damaged_library_is_reported(self):
        """An interrupted copy leaves the unit library cut short: the program
        says so instead of crashing in the loader."""
        folder = os.path.dirname(TOOL)
        tool = self.path("jqx-zp-tool")
        shutil.copy(TOOL, tool)
        shutil.copy(os.path.join(folder, "libSeldwyn.so"), self.folder.name)
        with open(os.path.join(folder, "libMorvane.so"), "rb") as f:
            library = f.read()
        with open(self.path("libMorvane.so"), "wb") as f:
            f.write(library[:len(library) // 2])
        result = subprocess.run([tool, "unit", "32"], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertIn("libMorvane.so is damaged (cut short", result.stderr)
        # Each library loads on its own: without the manufacturer library
        # the unit names still work.
        os.remove(self.path("libSeldwyn.so"))
        shutil.copy(os.path.join(folder, "libMorvane.so"), self.folder.name)
        result = subprocess.run([tool, "unit", "32"], capture_output=True, text=True, timeout=60)
        self.assertEqual((result.returncode, result.stdout), (0, "Degrees Celsius\n"), result.stderr)

    def test_frames_of_a_download(self):
        result = run("frames", os.path.join(EXAMPLES, "point-to-point.xml"))
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertEqual(lines[:3], ["4F 01 01 51", "01 00 01",
                                     "42 0A 00 05 00 00 00 01 00 01 03 01 57"])
        self.assertTrue(lines[3].startswith("43 0A 00 00 01 01 00 01 00 03 00 03 "))
        self.assertEqual(len(lines), 8)
        self.assertEqual(lines[-1], "4F 01 00 50")
        # A dry run sends nothing, so it reports no successful download.
        self.assertNotIn("successful", result.stdout + result.stderr)
        refused = run("frames", os.path.join(EXAMPLES, "advanced.xml"), "--firmware", "2.0")
        self.assertIn("Download Error", refused.stderr)
        self.assertEqual(refused.returncode, 1)
        example = os.path.join(EXAMPLES, "point-to-point.xml")
        for version in ("three", "3.1.5", "3", "3.", "-1.0", "256.0"):
            bad = run("frames", example, "--firmware", version)
            self.assertEqual(bad.returncode, 2, version)
            self.assertIn("Not a firmware version: " + version, bad.stderr)
        baud300 = self.with_value("point-to-point.xml", "Baud Rate", "300", "baud300.xml")
        refused = run("frames", baud300, "--firmware", "3.0")
        self.assertEqual(refused.returncode, 1)
        self.assertEqual(refused.stdout.splitlines(), ["4F 01 01 51", "01 00 01"])

    def test_the_simulator_on_the_network(self):
        # The simulator listens as a raw serial server does; the tool reaches
        # it by its address.
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            address = "127.0.0.1:%d" % probe.getsockname()[1]
        simulator = subprocess.Popen([os.path.join(os.path.dirname(TOOL), "jqx-zp-gwsim"),
                                      "--tcp", address], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
        try:
            port = simulator.stdout.readline().strip()
            self.assertEqual(port, "tcp://" + address)
            example = os.path.join(EXAMPLES, "point-to-point.xml")
            down = run("download", example, "--port", port)
            self.assertEqual(down.returncode, 0, down.stderr)
            self.assertEqual(run("verify", example, "--port", port).returncode, 0)
        finally:
            simulator.terminate()
            simulator.wait(timeout=10)
            simulator.stdout.close()
        refused = run("upload", "--port", port, "-o", self.path("never.xml"))
        self.assertEqual(refused.returncode, 2)
        self.assertIn("refused the connection", refused.stderr)
        self.assertFalse(os.path.exists(self.path("never.xml")))

    def test_download_upload_verify_against_the_simulator(self):
        image = self.path("gateway.image")
        simulator = subprocess.Popen([os.path.join(os.path.dirname(TOOL), "jqx-zp-gwsim"),
                                      "--image", image], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
        try:
            port = simulator.stdout.readline().strip()
            example = os.path.join(EXAMPLES, "multi-drop.xml")
            trace = self.path("download.trace")
            down = run("download", example, "--port", port, "--trace", trace)
            self.assertEqual(down.returncode, 0, down.stderr)
            self.assertIn("Downloading the configuration is successful.", down.stderr)
            # The trace holds every frame both ways, one a line, decoded.
            with open(trace) as f:
                lines = f.read().splitlines()
            self.assertRegex(lines[0], r"^ +\d+ ms -- Port .* opened$")
            self.assertRegex(lines[1], r"^ +\d+ ms -> 4F 01 01 51 \| Control, ")
            self.assertTrue(any(" <- 44 00 44 | Write command acknowledged" in line
                                for line in lines))
            self.assertTrue(lines[-1].endswith("-- Port closed"))
            unwritable = run("download", example, "--port", port, "--trace",
                             self.path("no-such-folder/t"))
            self.assertEqual(unwritable.returncode, 2)
            self.assertIn("The trace file cannot be written: ", unwritable.stderr)
            self.assertEqual(run("verify", example, "--port", port).returncode, 0)
            changed = self.with_value("multi-drop.xml", "Sending data length (BYTE)", "2",
                                      "changed.xml")
            differs = run("verify", changed, "--port", port)
            self.assertEqual(differs.returncode, 1)
            self.assertIn("Node(1) command 1: Sending data length (BYTE): ours 2, "
                          "the gateway's 0", differs.stdout)
            memory = run("memory", "--port", port, "--area", "input", "--row", "0")
            self.assertEqual(memory.returncode, 0, memory.stderr)
            self.assertEqual(memory.stdout.splitlines()[1][:13], "0000 00 00 20")
            self.assertEqual(run("memory", "--port", port, "--area", "middle").returncode, 2)
            bus = run("diagnose", "--port", port)
            self.assertEqual(bus.returncode, 0, bus.stderr)
            self.assertIn("System State machine: ", bus.stdout)
            states = run("diagnose", "--port", port, "--node", "3")
            self.assertEqual(states.stdout.splitlines(),
                             ["Command ID1: Response correct", "Command ID2: Response correct",
                              "Command ID6: Response correct"])
            self.assertEqual(run("diagnose", "--port", port, "--node", "9").returncode, 2)
            uploaded = self.path("uploaded.xml")
            self.assertEqual(run("upload", "--port", port, "-o", uploaded).returncode, 0)
            self.assertEqual(run("verify", uploaded, "--port", port).returncode, 0)
            nodes = [n.get("Value") for n in ET.parse(uploaded).getroot().iter("Node")]
            self.assertEqual(nodes, ["Node(1)", "Node(2)", "Node(3)"])
        finally:
            simulator.terminate()
            simulator.wait(timeout=10)
            simulator.stdout.close()
        with open(image) as f:
            self.assertEqual(sum(1 for line in f if line.startswith("record ")), 7)
        missing = run("download", os.path.join(EXAMPLES, "multi-drop.xml"), "--port",
                      "/dev/no-such-port")
        self.assertEqual(missing.returncode, 2)
        self.assertIn("Failed openning serial port: no such device", missing.stderr)

    def test_a_link_that_fails_under_way_is_a_failed_check(self):
        # A port that opens but where no gateway answers: every link command
        # exits 1, as a transfer that failed does; a port that cannot be
        # opened is a usage error.
        controller, line = os.openpty()
        try:
            port = os.ttyname(line)
            for command in (("download", os.path.join(EXAMPLES, "multi-drop.xml")),
                            ("upload", "-o", self.path("silent.xml")), ("diagnose",)):
                result = run(*command, "--port", port)
                self.assertEqual(result.returncode, 1, (command, result.stderr))
            self.assertEqual(run("diagnose", "--port", "/dev/no-such-port").returncode, 2)
        finally:
            os.close(line)
            os.close(controller)

    def test_converters(self):
        cases = [(("pack", "ABC"), 0, "04 20 E0\n", ""),
                 (("pack", "HART", "7"), 0, "20 14 94 83 78 20\n", ""),
                 (("unpack", "04", "20", "E0"), 0, "ABC \n", ""),
                 (("unpack", "04 20"), 1, "", "Incorrect data length\n"),
                 (("pack", "a\tb"), 1, "", "Has Illegal char\nIllegal data\n"),
                 (("float", "10"), 0, "41 20 00 00\n", ""),
                 (("float", "ten"), 1, "", "Please enter a number.\n"),
                 (("hexfloat", "40 49 0F DB"), 0, "3.14159\n", ""),
                 (("hexfloat", "41 20 00"), 1, "5.98079e-39\n", "Illegal input data\n")]
        for args, status, out, err in cases:
            result = run(*args)
            self.assertEqual((result.returncode, result.stdout, result.stderr),
                             (status, out, err), args)

    def test_failed_upload_leaves_the_file_alone(self):
        out = self.path("kept.xml")
        with open(out, "w") as f:
            f.write("previous contents")
        simulator = subprocess.Popen([os.path.join(os.path.dirname(TOOL), "jqx-zp-gwsim"),
                                      "--bad-checksum-at", "1"], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
        try:
            port = simulator.stdout.readline().strip()
            result = run("upload", "--port", port, "-o", out)
        finally:
            simulator.terminate()
            simulator.wait(timeout=10)
            simulator.stdout.close()
        self.assertEqual(result.returncode, 1)
        self.assertIn("Data upload check error", result.stderr)
        with open(out) as f:
            self.assertEqual(f.read(), "previous contents")

    def test_failure_after_progress_starts_its_own_line(self):
        simulator = subprocess.Popen([os.path.join(os.path.dirname(TOOL), "jqx-zp-gwsim"),
                                      "--silent-from", "5"], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
        try:
            port = simulator.stdout.readline().strip()
            result = run("download", os.path.join(EXAMPLES, "multi-drop.xml"), "--port", port)
        finally:
            simulator.terminate()
            simulator.wait(timeout=10)
            simulator.stdout.close()
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.split("\n")[-2:], ["Failed reading serial port", ""])
        self.assertTrue(result.stderr.split("\n")[-3].endswith("3 / 9 records"), result.stderr)

    def test_screenshots_leave_the_users_settings_alone(self):
        config = self.path("config")
        pictures = self.path("pictures")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=config,
                   HOME=self.folder.name, XDG_RUNTIME_DIR=self.path("runtime"))
        program = os.path.join(os.path.dirname(TOOL), "jqx-zp-cfg")
        # Qt's own options pass through to Qt.
        result = subprocess.run([program, "-style", "Fusion", "-reverse", "--screenshots", pictures,
                                 os.path.join(EXAMPLES, "advanced.xml")],
                                capture_output=True, text=True, timeout=120, env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.exists(os.path.join(pictures, "main-window.png")))
        self.assertFalse(os.path.exists(os.path.join(config, "jqx-zp-cfg")))

    @unittest.skipUnless(os.geteuid() == 0 and shutil.which("unshare"),
                         "hiding the machine's ports needs a mount namespace")
    def test_ports_says_when_there_are_none(self):
        # An empty /sys/class/tty in a namespace of its own: no port at all.
        result = subprocess.run(
            ["unshare", "-m", "sh", "-c",
             'mount -t tmpfs none /sys/class/tty && exec "$0" ports', TOOL],
            capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, "")
        self.assertEqual(result.stderr, "No serial port was found on this machine.\n")

    def test_window_program_help(self):
        program = os.path.join(os.path.dirname(TOOL), "jqx-zp-cfg")
        for option in ("-h", "--help"):
            result = subprocess.run([program, option], capture_output=True, text=True, timeout=30)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("Usage: jqx-zp-cfg", result.stdout)
        result = subprocess.run([program, "--no-such-option"], capture_output=True, text=True,
                                timeout=30)
        self.assertEqual(result.returncode, 2)

    def test_demo(self):
        result = run("demo")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("nothing changed but the save time", result.stdout)
        self.assertIn("Verify: the gateway holds this configuration.", result.stdout)


if __name__ == "__main__":
    TOOL, EXAMPLES = sys.argv[1], sys.argv[2]
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=1).result
    sys.exit(0 if result.wasSuccessful() else 1)
