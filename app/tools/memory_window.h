// "Memory data": the gateway's input memory (0 to 1599) and output memory
// (3000 to 3999) as grids of 16 bytes a row. A 500 ms timer refreshes the
// rows in view of one grid, then of the other; output bytes can be edited,
// sent to the gateway, and both grids saved to ".data" files.
#pragma once

#include <array>
#include <functional>

#include "app/tools/port_tool_window.h"
#include "link/memory_monitor.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace jqx::app {

class MemoryGridModel;

inline const QString kOutputTitle = QStringLiteral("Output data");
inline const QString kOutputPaused =
    QStringLiteral(" (refresh paused: your values stay until Send or Go on)");

class MemoryWindow : public PortToolWindow {
  Q_OBJECT

 public:
  explicit MemoryWindow(QWidget* parent = nullptr);

  using Area = MemoryGrid::Area;
  QTableView* Grid(Area area) const;
  const MemoryGrid& Model(Area area) const { return monitor_.Grid(area); }
  QPushButton* StopButton(Area area) const;
  QPushButton* SendButton() const { return send_; }
  QLineEdit* CellEditor() const { return cellEditor_; }
  // How ".data" file names are asked for (tests answer without a dialog).
  using FileChooser = std::function<QString(QWidget* parent, bool save)>;
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  void Save(Area area);
  void Load();
  void Send();

 protected:
  void Began() override;
  void Halted() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The widgets of one grid.
  struct Side {
    Area area;
    QGroupBox* group;
    QTableView* grid;
    MemoryGridModel* model;
    QPushButton* stop;
  };
  Side& SideOf(Area area);
  const Side& SideOf(Area area) const;
  QWidget* MakeGroup(Side& side, const QString& title);
  void Tick();
  void Read(const MemoryMonitor::Read& read);
  void Redraw(Side& side);
  void ShowRefreshing(Side& side);
  int TopRow(Area area) const;
  void ClickCell(int row, int column);
  void CommitCell();

  MemoryMonitor monitor_;
  std::array<Side, 2> sides_;
  QPushButton* send_ = nullptr;
  QLineEdit* cellEditor_;
  QTimer* timer_;
  int editRow_ = -1;
  int editColumn_ = -1;
  FileChooser chooseFile_;
};

}  // namespace jqx::app
