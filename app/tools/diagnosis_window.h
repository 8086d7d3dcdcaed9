// "Diagnose ": the HART bus of the configuration uploaded from the gateway,
// its channel state and counters, and the state of each node's commands,
// refreshed on request or every second; a double-click on a command opens
// its data in the command IO data window, which shares this link. Each
// command row also counts its fine and failed reads since the window opened.
#pragma once

#include "app/tools/port_tool_window.h"
#include "diagnostics/bus_diagnosis.h"

class QPushButton;
class QTableWidget;
class QTimer;

namespace jqx {
class CProductZP480;
struct TreeRecord;
}  // namespace jqx

namespace jqx::app {

class CommandIoWindow;
class ConfigTree;

class DiagnosisWindow : public PortToolWindow {
  Q_OBJECT

 public:
  DiagnosisWindow(CProductZP480& product, QWidget* parent = nullptr);

  ConfigTree* Tree() const { return tree_; }
  QTableWidget* List() const { return list_; }
  QPushButton* RefreshButton() const { return refresh_; }
  QPushButton* ResetButton() const { return reset_; }
  QPushButton* PeriodicButton() const { return periodic_; }
  CommandIoWindow* CommandData() const { return commandData_; }
  // Reads the selection; asked: by the user (always sent), else a timer
  // tick (skipped while the last read runs).
  void RefreshSelection(bool asked);
  void Reset();
  void OpenCommandData(int row);

 protected:
  void Began() override;
  void Halted() override;

 private:
  void Select();
  void ShowRows(const std::vector<ListRow>& rows, bool counted);
  void ShowResult(const DiagnosisResult& result, bool counted);
  const TreeRecord* Selected() const;

  CProductZP480& product_;
  ConfigTree* tree_;
  QTableWidget* list_;
  QPushButton* refresh_;
  QPushButton* reset_;
  QPushButton* periodic_;
  QTimer* timer_;
  CommandIoWindow* commandData_;
  ReadCounts counts_;
  bool periodicOn_ = false;
  bool readBySelection_ = false;
};

}  // namespace jqx::app
