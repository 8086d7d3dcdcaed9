/*
 * Checks that the fieldbus object keeps a separate item list for each protocol mode and that its
 * getters and grid display follow the mode set last. Position 0 is the mode item and the list
 * items count from 1, so a position constant less one is the index into a list. Googletest builds
 * a new fixture for each test, so no test depends on values changed by another.
 */
#include <gtest/gtest.h>

#include "model/profibus.h"
#include "tests/support/model_fixture.h"
#include "tests/support/recording_grid.h"

namespace jqx {
namespace {

using FieldbusTest = test::ModelTest;

TEST_F(FieldbusTest, Defaults) {
  CProfilebus& bus = fieldbus();
  EXPECT_EQ(bus.GetName(), "Fieldbus");
  EXPECT_EQ(bus.GetMode(), kModeModbusSlave);
  EXPECT_EQ(bus.ModbusList().size(), 9u);
  EXPECT_EQ(bus.CommonList().size(), 5u);
  EXPECT_EQ(bus.ProfibusList().size(), 6u);
  EXPECT_EQ(bus.GetRetries(), 3);
  EXPECT_EQ(bus.GetClearCode(), 1);
  EXPECT_EQ(bus.GetItemCode(1), 5);  // baud 19200
  EXPECT_EQ(bus.GetItemCode(3), 0);  // "None"
  EXPECT_TRUE(bus.Items().empty());
  EXPECT_EQ(bus.ModeItem().Combo, (std::vector<std::string>{"Modbus slave", "User Config"}));
}

TEST_F(FieldbusTest, ClearAfterTimeoutDrivesRetries) {
  CProfilebus& bus = fieldbus();
  CVelaItem* clear = bus.ModbusList()[kModbusClearAfterTimeout - 1];
  CVelaItem* retries = bus.ModbusList()[kModbusRetries - 1];
  clear->CurrentVal = "Keep";
  bus.ApplyTimeoutRule();
  EXPECT_EQ(retries->Enable, 0);
  clear->CurrentVal = "Set to zero";
  bus.ApplyTimeoutRule();
  EXPECT_EQ(retries->Enable, 1);
  // The mode is still Modbus slave here, yet the rule must also disable the retries in the
  // PROFIBUS list: it works on both lists, whichever is shown.
  bus.ProfibusList()[kProfibusClearAfterTimeout - 1]->CurrentVal = "Keep";
  bus.ApplyTimeoutRule();
  EXPECT_EQ(bus.ProfibusList()[kProfibusRetries - 1]->Enable, 0);
}

TEST_F(FieldbusTest, ProfibusModeGettersAndDisplay) {
  CProfilebus& bus = fieldbus();
  bus.SetMode(kModeProfibusSlave);
  EXPECT_EQ(bus.ModeItem().CurrentVal, "PROFIBUS Slave");  // not one of its choices
  EXPECT_EQ(bus.GetIntInMode(6), 0);
  EXPECT_EQ(bus.GetItemCode(6), -1);  // the slave address has no choices
  EXPECT_EQ(bus.GetRetries(), 3);
  EXPECT_EQ(bus.GetClearCode(), 1);
  test::RecordingGrid grid;
  // One row for the mode item plus the six PROFIBUS items, which puts position 6 in row 6.
  EXPECT_EQ(bus.ShowItems(grid), 7);
  EXPECT_EQ(grid.CellText(0, 1), "PROFIBUS Slave");
  EXPECT_EQ(grid.CellText(1, 0), "Protocol type");
  EXPECT_EQ(grid.CellText(6, 0), "Slave address");
}

TEST_F(FieldbusTest, UserConfigModeGettersAndClampedPositions) {
  CProfilebus& bus = fieldbus();
  bus.SetMode(kModeUserConfig);
  EXPECT_EQ(bus.ModeItem().CurrentVal, "User Config");
  EXPECT_EQ(bus.GetRetries(), 0);
  EXPECT_EQ(bus.GetClearCode(), 0);
  EXPECT_EQ(bus.GetItemCode(7), 1);                      // past the end: the last item, "RS485"
  // Position 7 lies within the nine Modbus items, so naming that mode reads its own item although
  // User Config, with five, is current.
  EXPECT_EQ(bus.GetCodeInMode(kModeModbusSlave, 7), 0);  // "RTU"
  EXPECT_EQ(bus.GetCodeInMode(9, 1), 0);
  test::RecordingGrid grid;
  EXPECT_EQ(bus.ShowItems(grid), 6);
  EXPECT_EQ(grid.CellText(0, 1), "User Config");
}

TEST_F(FieldbusTest, UnknownModeShowsOnlyTheModeItem) {
  CProfilebus& bus = fieldbus();
  bus.SetMode(7);
  EXPECT_EQ(bus.GetItemCode(1), 0);
  EXPECT_EQ(bus.GetIntInMode(1), 0);
  test::RecordingGrid grid;
  EXPECT_EQ(bus.ShowItems(grid), 1);
  // SetMode(7) leaves the text of the mode item at its previous choice.
  EXPECT_EQ(grid.CellText(0, 1), "Modbus slave");
}

TEST_F(FieldbusTest, ListsKeepTheirValuesAcrossModeChanges) {
  CProfilebus& bus = fieldbus();
  bus.SelectItemChoice(0, 0);  // the base list is empty: nothing to select
  bus.ModbusList()[kModbusSlaveAddress - 1]->CurrentVal = "17";
  bus.SetMode(kModeUserConfig);
  bus.SetMode(kModeModbusSlave);
  EXPECT_EQ(bus.GetIntInMode(kModbusSlaveAddress), 17);
}

}  // namespace
}  // namespace jqx
