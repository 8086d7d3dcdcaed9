// The gateway's fieldbus side: Modbus slave (mode 0), User Config (mode 1) or
// PROFIBUS-DP slave (mode 2). Each mode has its own parameter list; all three
// always exist and are saved together, the mode picks the one in use.
#pragma once

#include <vector>

#include "model/bus.h"
#include "model/item.h"
#include "model/xml_fwd.h"

namespace jqx {

enum FieldbusMode : int { kModeModbusSlave = 0, kModeUserConfig = 1, kModeProfibusSlave = 2 };

// One-based rows of the Modbus slave list.
enum ModbusRow : int {
  kModbusBaudRate = 1,
  kModbusDataBits = 2,
  kModbusCheckBit = 3,
  kModbusStopBits = 4,
  kModbusInterface = 5,
  kModbusSlaveAddress = 6,
  kModbusCommMode = 7,
  kModbusClearAfterTimeout = 8,
  kModbusRetries = 9,
};

// One-based rows of the PROFIBUS slave list.
enum ProfibusRow : int {
  kProfibusProtocol = 1,
  kProfibusInputBytes = 2,
  kProfibusOutputBytes = 3,
  kProfibusRetries = 4,
  kProfibusClearAfterTimeout = 5,
  kProfibusSlaveAddress = 6,
};

// The "Clear after Timeout" choice that enables the retries item.
inline constexpr const char* kSetToZero = "Set to zero";

// Help text of the retries items, also given to renamed legacy items.
inline constexpr const char* kRetriesHelpText =
    "When the value of parameter \"Clear after Timeout\" is \"Set to Zero\", the parameter is "
    "effective: 1~14.";

// "Modbus slave", "User Config" or "PROFIBUS Slave"; nullptr for other modes.
const char* FieldbusModeText(int mode);

class CProfilebus : public CVelaBus {
 public:
  // Row 0 shows the Mode item with the current mode's text, rows 1 onward the
  // current mode's list.
  int ShowItems(IParamGrid& grid) override;
  void SetMode(int mode) override;
  void SaveXml(XmlWriter& out) const override;
  void LoadXml(XmlElement root) override;
  XmlElement FindIn(XmlElement root) const override;
  // Code of item n (one-based) of the current mode's list.
  int GetItemCode(int position) const override;
  void BuildDefault() override;

  void LoadModbusList(XmlElement list);
  void LoadCommonList(XmlElement list);
  void LoadProfibusList(XmlElement list);

  int GetCodeInMode(int mode, int position) const;
  static int GetCodeIn(const std::vector<CVelaItem*>& list, int position);
  static int GetIntIn(const std::vector<CVelaItem*>& list, int position);
  int GetIntInMode(int position) const;
  int GetRetries() const;
  int GetClearCode() const;

  // Enables each list's retries item exactly when its "Clear after Timeout"
  // holds "Set to zero".
  void ApplyTimeoutRule();
  // Exchanges the whole bus contents with other.
  void SwapContents(CProfilebus& other);

  CVelaItem& ModeItem() { return modeItem_; }
  const CVelaItem& ModeItem() const { return modeItem_; }
  const std::vector<CVelaItem*>& ModbusList() const { return modbusList_; }
  const std::vector<CVelaItem*>& CommonList() const { return commonList_; }
  const std::vector<CVelaItem*>& ProfibusList() const { return profibusList_; }
  // The current mode's list; nullptr for a mode other than 0 to 2.
  const std::vector<CVelaItem*>* CurrentList() const;
  // Every field and child, for recording changes (state_visit.cpp).
  void VisitState(StateVisitor& visitor) override;

 private:
  void BuildModeItem();

  std::vector<CVelaItem*> modbusList_;
  std::vector<CVelaItem*> commonList_;
  std::vector<CVelaItem*> profibusList_;
  CVelaItem modeItem_;
};

}  // namespace jqx
