// "Link Traffic": the frames of every link of the program as they go, one
// a line (time, direction, bytes, the frame decoded), with time-outs and
// cancels between them. The pane takes what the recorder gathered a few
// times a second, so a download's frames never stall the window; it shows
// the newest lines, Save writes every line the recorder keeps.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "link/traffic_recorder.h"

class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace jqx::app {

inline constexpr int kTrafficShownLines = 5000;

// The recorder of the program's links, recording from the start (so the
// frames of a failed download are there when the pane is opened after it)
// and alive until the process ends: the links of windows being closed
// still record into it.
TrafficRecorder& ProgramTraffic();

class TrafficPane : public QWidget {
  Q_OBJECT

 public:
  TrafficPane(TrafficRecorder& recorder, QWidget* parent = nullptr);

  QPlainTextEdit* Lines() const { return lines_; }
  QPushButton* PauseButton() const { return pause_; }
  // How the file name is asked for (tests answer without a dialog).
  void SetFileChooser(std::function<QString(QWidget*)> chooser) {
    chooseFile_ = std::move(chooser);
  }
  // Takes the lines recorded since the last look.
  void Refresh();
  void Save();
  void Clear();
  void TogglePause();

 signals:
  // New lines were shown (tests wait for it).
  void refreshed();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  TrafficRecorder& recorder_;
  QPlainTextEdit* lines_;
  QPushButton* pause_;
  QTimer* timer_;
  std::uint64_t next_ = 0;
  std::function<QString(QWidget*)> chooseFile_;
};

}  // namespace jqx::app
