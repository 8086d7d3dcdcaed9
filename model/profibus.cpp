/*
 * Keeps the fieldbus parameters as three separate item lists, one per mode, and answers questions
 * about them by row number. BuildDefault fills the lists from the default tables, and the mode
 * then decides which list CurrentList gives to the grid and to the getters. Rows are one-based and
 * fixed by the order of the tables, so a table and its row enum in the header must change
 * together. The clear and retries items are linked: the text of the first decides whether the
 * second is enabled.
 */
#include "model/profibus.h"

#include "model/clamped_list.h"
#include "model/item_default.h"

namespace jqx {
namespace {

// Used by both the Modbus and the PROFIBUS table. The value and the second choice come from
// kSetToZero, the same constant ApplyTimeoutRuleTo compares with, so the texts cannot drift apart.
const ItemDefault& ClearAfterTimeoutDefault() {
  static const ItemDefault kDefault = {
      "Clear after Timeout",
      kSetToZero,
      kStateChoice,
      1,
      {"Keep", kSetToZero},
      "Keep data unchanged or set to zero after consecutive missing responses.\r\nSet to "
      "Zero:Clear the data.\r\nKeep:Keep the last data."};
  return kDefault;
}

const ItemDefault& RetriesDefault() {
  static const ItemDefault kDefault = {
      "Number of retries before taking timeout action", "3", kStateTyped, 1, {}, kRetriesHelpText};
  return kDefault;
}

// Rows 1 to 5, shared by the Modbus slave and User Config lists.
const std::vector<ItemDefault>& SerialLineDefaults() {
  // The order gives the row numbers: Baud Rate is row 1 and Communication interface row 5, as in
  // ModbusRow. An entry inserted here would shift every later Modbus row.
  static const std::vector<ItemDefault> kItems = {
      {"Baud Rate",
       "19200",
       kStateChoice,
       1,
       {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"},
       "Serial communication baud rate"},
      {"Data bits", "8", kStateChoice, 0, {"8", "7"}, "The number of data bits of every byte"},
      {"Check bit", "None", kStateChoice, 1, {"None", "Odd", "Even", "Mark", "Space"}, "Check bit"},
      {"Stop bits", "1", kStateChoice, 1, {"1", "2"}, "Number of stop bits"},
      {"Communication interface",
       "RS485",
       kStateChoice,
       1,
       {"RS232", "RS485"},
       "Please select \"RS485\" when use RS422 as the serial.\r\nIn debugging mode, the serial "
       "communication interface of the gateway is RS485/RS422."},
  };
  return kItems;
}

std::vector<ItemDefault> ModbusDefaults() {
  // A copy, so that the rows added below do not reach the User Config list, which is built from
  // the same table.
  std::vector<ItemDefault> items = SerialLineDefaults();
  items.push_back({"Slave address",
                   "1",
                   kStateTyped,
                   1,
                   {},
                   "If the mode is \"Modbus slave\", it is address of the salve: 1~247."});
  items.push_back({"Communication mode",
                   "RTU",
                   kStateChoice,
                   1,
                   {"RTU", "ASCII"},
                   "When the protocol is Modbus, there are two communication modes: RTU and "
                   "ASCII."});
  // Lands in row 8, directly before the retries in row 9. RenameModbusItem counts on this
  // neighbourhood when it reads older names.
  items.push_back(ClearAfterTimeoutDefault());
  items.push_back(RetriesDefault());
  return items;
}

// Here the retries come first, in row 4, and the clear choice follows in row 5, the reverse of the
// Modbus order.
std::vector<ItemDefault> ProfibusDefaults() {
  const std::string bySoftware = "Through the Profibus master configuration software to set";
  return {
      {"Protocol type", "PROFIBUS", kStateDisplay, 0, {}, "Fieldbus type"},
      {"Profibus input bytes", bySoftware, kStateDisplay, 0, {}, "Number of Profibus input-byte"},
      {"Profibus output bytes", bySoftware, kStateDisplay, 0, {}, "Number of Profibus output-byte"},
      RetriesDefault(),
      ClearAfterTimeoutDefault(),
      {"Slave address",
       "0",
       kStateTyped,
       1,
       {},
       "Slave address of gateway at the side of Profibus-DP: 0~99. (Can be set through the "
       "button on the gateway)"},
  };
}

// Takes one-based rows and looks them up zero-based, so Modbus row 8 becomes index 7. The
// comparison is on the exact text: "Set to zero" enables the retries, "Keep" or any other value
// disables them. When either lookup gives null, nothing changes.
void ApplyTimeoutRuleTo(const std::vector<CVelaItem*>& list, int clearRow, int retriesRow) {
  const CVelaItem* clear = ClampedAt(list, clearRow - 1);
  CVelaItem* retries = ClampedAt(list, retriesRow - 1);
  if (clear && retries) retries->SetEnable(clear->CurrentVal == kSetToZero ? 1 : 0);
}

}  // namespace

const char* FieldbusModeText(int mode) {
  switch (mode) {
    case kModeModbusSlave:
      return "Modbus slave";
    case kModeUserConfig:
      return "User Config";
    case kModeProfibusSlave:
      return "PROFIBUS Slave";
    default:
      return nullptr;
  }
}

void CProfilebus::BuildModeItem() {
  // BuildDefault can run again on the same bus, through ResetToDefault for one; the choices of the
  // earlier run are dropped before the two below are added.
  modeItem_.Combo.clear();
  modeItem_.Init("Mode",
                 "There are three types of modes: Modbus slave, User Config and PROFIBUS Slave.",
                 "Modbus slave", kStateChoice, 1);
  modeItem_.AddChoice("Modbus slave");
  modeItem_.AddChoice("User Config");
}

void CProfilebus::BuildDefault() {
  BuildModeItem();
  mode_ = kModeModbusSlave;
  // Clearing drops only the pointers, not the items they point to. Without it a second run would
  // append the defaults behind the old rows, and the row numbers would go on reading the old ones.
  modbusList_.clear();
  commonList_.clear();
  profibusList_.clear();
  AppendItems(modbusList_, ModbusDefaults());
  AppendItems(commonList_, SerialLineDefaults());
  AppendItems(profibusList_, ProfibusDefaults());
  name_ = "Fieldbus";
}

// SetMode stores whatever number it is given, one read from a file included, so callers have to be
// ready for nullptr.
const std::vector<CVelaItem*>* CProfilebus::CurrentList() const {
  switch (mode_) {
    case kModeModbusSlave:
      return &modbusList_;
    case kModeUserConfig:
      return &commonList_;
    case kModeProfibusSlave:
      return &profibusList_;
    default:
      return nullptr;
  }
}

int CProfilebus::ShowItems(IParamGrid& grid) {
  const std::vector<CVelaItem*>* list = CurrentList();
  // The mode takes row 0, so the list starts at row 1. Without a list the result is 1, for the
  // mode row alone.
  modeItem_.ShowInGrid(grid, 0);
  return list ? ShowItemList(grid, *list, 1) : 1;
}

// The mode item always holds the mode's text (the PROFIBUS mode is not among
// its choices, so the text is set directly), and showing the bus changes
// nothing.
void CProfilebus::SetMode(int mode) {
  if (const char* text = FieldbusModeText(mode)) modeItem_.CurrentVal = text;
  mode_ = mode;
}

int CProfilebus::GetItemCode(int position) const {
  const std::vector<CVelaItem*>* list = CurrentList();
  return list ? GetCodeIn(*list, position) : 0;
}

// Reads the list of the mode asked for, whichever mode is in use, and leaves the current mode
// alone.
int CProfilebus::GetCodeInMode(int mode, int position) const {
  switch (mode) {
    case kModeModbusSlave:
      return GetCodeIn(modbusList_, position);
    case kModeUserConfig:
      return GetCodeIn(commonList_, position);
    case kModeProfibusSlave:
      return GetCodeIn(profibusList_, position);
    default:
      return 0;
  }
}

// Positions are one-based: 3 reads index 2, which is Check bit in the Modbus and User Config
// lists.
int CProfilebus::GetCodeIn(const std::vector<CVelaItem*>& list, int position) {
  return ItemCode(ClampedAt(list, position - 1));
}

int CProfilebus::GetIntIn(const std::vector<CVelaItem*>& list, int position) {
  return ItemInt(ClampedAt(list, position - 1));
}

int CProfilebus::GetIntInMode(int position) const {
  const std::vector<CVelaItem*>* list = CurrentList();
  return list ? GetIntIn(*list, position) : 0;
}

// The retries sit in row 9 of one list and row 4 of the other, so the mode has to pick the row
// along with the list. User Config has only the five serial rows and gives 0.
int CProfilebus::GetRetries() const {
  if (mode_ == kModeModbusSlave) return GetIntIn(modbusList_, kModbusRetries);
  if (mode_ == kModeProfibusSlave) return GetIntIn(profibusList_, kProfibusRetries);
  return 0;
}

int CProfilebus::GetClearCode() const {
  if (mode_ == kModeModbusSlave) return GetCodeIn(modbusList_, kModbusClearAfterTimeout);
  if (mode_ == kModeProfibusSlave) return GetCodeIn(profibusList_, kProfibusClearAfterTimeout);
  return 0;
}

// The lists trade pointers, so no item is copied and each one moves to the other bus. The mode
// item is a member held by value: its address stays with its bus and only its contents change.
void CProfilebus::SwapContents(CProfilebus& other) {
  SwapBase(other);
  std::swap(modbusList_, other.modbusList_);
  std::swap(commonList_, other.commonList_);
  std::swap(profibusList_, other.profibusList_);
  modeItem_.SwapWith(other.modeItem_);
}

// User Config is left out because its list has neither of the two items.
void CProfilebus::ApplyTimeoutRule() {
  ApplyTimeoutRuleTo(modbusList_, kModbusClearAfterTimeout, kModbusRetries);
  ApplyTimeoutRuleTo(profibusList_, kProfibusClearAfterTimeout, kProfibusRetries);
}

}  // namespace jqx
