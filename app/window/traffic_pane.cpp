#include "app/window/traffic_pane.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/shared/accessible.h"
#include "app/shared/file_choice.h"
#include "app/shared/message_prompt.h"
#include "model/file_io.h"

namespace jqx::app {
namespace {

constexpr int kRefreshMs = 200;

}  // namespace

TrafficRecorder& ProgramTraffic() {
  static TrafficRecorder* const recorder = [] {
    auto* made = new TrafficRecorder;
    made->SetRecording(true);
    SetLinkTraffic(made);
    return made;
  }();
  return *recorder;
}

TrafficPane::TrafficPane(TrafficRecorder& recorder, QWidget* parent)
    : QWidget(parent),
      recorder_(recorder),
      lines_(new QPlainTextEdit(this)),
      pause_(MakeButton(QStringLiteral("Pause"), QStringLiteral("Pause the recording"), this)),
      timer_(new QTimer(this)),
      chooseFile_(AskTextFileToSave) {
  Name(lines_, QStringLiteral("Link traffic"));
  lines_->setReadOnly(true);
  lines_->setLineWrapMode(QPlainTextEdit::NoWrap);
  lines_->setMaximumBlockCount(kTrafficShownLines);
  QPushButton* clear =
      MakeButton(QStringLiteral("Clear"), QStringLiteral("Clear the traffic"), this);
  QPushButton* save =
      MakeButton(QStringLiteral("Save..."), QStringLiteral("Save the traffic"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(clear);
  buttons->addWidget(pause_);
  buttons->addWidget(save);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(lines_, 1);
  layout->addLayout(buttons);
  connect(clear, &QPushButton::clicked, this, &TrafficPane::Clear);
  connect(pause_, &QPushButton::clicked, this, &TrafficPane::TogglePause);
  connect(save, &QPushButton::clicked, this, &TrafficPane::Save);
  timer_->setObjectName(QStringLiteral("Refresh timer"));
  connect(timer_, &QTimer::timeout, this, &TrafficPane::Refresh);
}

// New lines are appended in one piece: a burst of frames costs one update.
void TrafficPane::Refresh() {
  const std::vector<TrafficLine> lines = recorder_.Since(next_);
  if (lines.empty()) return;
  const std::size_t from = lines.size() > static_cast<std::size_t>(kTrafficShownLines)
                               ? lines.size() - kTrafficShownLines
                               : 0;
  QString text = QString::fromStdString(TrafficText(lines, from));
  text.chop(1);  // appendPlainText starts a line of its own
  // A view at its end follows the new lines; one scrolled back stays.
  QScrollBar* bar = lines_->verticalScrollBar();
  const bool following = bar->value() == bar->maximum();
  lines_->appendPlainText(text);
  if (following) bar->setValue(bar->maximum());
  emit refreshed();
}

void TrafficPane::Save() {
  const QString path = chooseFile_(this);
  if (path.isEmpty()) return;
  std::uint64_t from = 0;
  std::string error;
  if (!WriteFileSafely(path.toStdString(), TrafficText(recorder_.Since(from)), &error)) {
    ShowMessageBox(this, QString::fromStdString(error));
  }
}

void TrafficPane::Clear() {
  recorder_.Clear();
  lines_->clear();
}

// Paused, nothing is recorded: the lines shown stay for reading.
void TrafficPane::TogglePause() {
  recorder_.SetRecording(!recorder_.Recording());
  pause_->setText(recorder_.Recording() ? QStringLiteral("Pause") : QStringLiteral("Go on"));
}

void TrafficPane::showEvent(QShowEvent* event) {
  // The fixed-width font is looked up when the pane is first shown: most
  // sessions never open it, and finding a font costs the start-up.
  if (!lines_->testAttribute(Qt::WA_SetFont)) {
    lines_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  }
  Refresh();
  timer_->start(kRefreshMs);
  QWidget::showEvent(event);
}

void TrafficPane::hideEvent(QHideEvent* event) {
  timer_->stop();
  QWidget::hideEvent(event);
}

}  // namespace jqx::app
