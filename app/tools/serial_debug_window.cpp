#include "app/tools/serial_debug_window.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTime>
#include <QTimer>

#include "app/shared/accessible.h"
#include "app/shared/file_choice.h"
#include "app/shared/message_prompt.h"
#include "link/pass_through.h"
#include "model/file_io.h"

namespace jqx::app {
namespace {

constexpr int kPollMs = 280;
constexpr int kLeavePauseMs = 100;

// The time a line was sent or came, as the receive box shows it.
std::string Stamp() {
  return QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")).toStdString();
}

QLineEdit* MakeField(const QString& label, QGridLayout* layout, int row, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  Name(field, Caption(label).remove(QLatin1Char(':')));
  auto* caption = new QLabel(label, parent);
  caption->setBuddy(field);
  layout->addWidget(caption, row, 0);
  layout->addWidget(field, row, 1);
  return field;
}

}  // namespace

SerialDebugWindow::SerialDebugWindow(QWidget* parent)
    : PortToolWindow(parent),
      pollTimer_(new QTimer(this)),
      autoTimer_(new QTimer(this)),
      chooseFile_(AskTextFileToSave) {
  setWindowTitle(QStringLiteral("Serial Debug"));
  setObjectName(QStringLiteral("Serial Debug"));
  auto* layout = new QGridLayout(Body());
  layout->setContentsMargins(0, 0, 0, 0);
  head_ = MakeField(QStringLiteral("Head:"), layout, 0, Body());
  data_ = MakeField(QStringLiteral("Data:"), layout, 1, Body());
  check_ = MakeField(QStringLiteral("Check:"), layout, 2, Body());
  data_->setToolTip(QStringLiteral("Up and Down walk through the texts sent before"));
  QPushButton* checksum =
      MakeButton(QStringLiteral("Checksum"), QStringLiteral("Checksum"), Body());
  send_ = MakeButton(QStringLiteral("Send"), QStringLiteral("Send"), Body());
  autoSend_ = new QCheckBox(QStringLiteral("Auto-send"), Body());
  Name(autoSend_, QStringLiteral("Auto-send"));
  period_ = MakeField(QStringLiteral("Auto-send period(ms)"), layout, 3, Body());
  layout->addWidget(checksum, 2, 2);
  layout->addWidget(send_, 1, 2);
  layout->addWidget(autoSend_, 3, 2);
  receive_ = new QPlainTextEdit(Body());
  Name(receive_, QStringLiteral("Received data"));
  receive_->setReadOnly(true);
  // Lines are appended one by one and only the newest are shown, so a long
  // run costs the same per line; Save writes the whole log.
  receive_->setMaximumBlockCount(kShownLines);
  receive_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(receive_, 4, 0, 1, 3);
  QPushButton* clear = MakeButton(QStringLiteral("Clear"), QStringLiteral("Clear"), Body());
  pause_ = MakeButton(QString::fromStdString(sender_.Log().PauseButtonText()),
                      QStringLiteral("Pause the display"), Body());
  pause_->setAccessibleName(QStringLiteral("Pause the display"));
  QPushButton* save = MakeButton(QStringLiteral("Save log"), QStringLiteral("Save log"), Body());
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(clear);
  buttons->addWidget(pause_);
  buttons->addWidget(save);
  buttons->addStretch();
  layout->addLayout(buttons, 5, 0, 1, 3);
  resize(640, 480);

  data_->installEventFilter(this);
  connect(checksum, &QPushButton::clicked, this, &SerialDebugWindow::Checksum);
  connect(send_, &QPushButton::clicked, this, [this] { sender_.AskSend(); });
  // On the state, however it changed: a click, the keyboard or an assistive tool.
  connect(autoSend_, &QCheckBox::toggled, this, &SerialDebugWindow::ToggleAutoSend);
  connect(clear, &QPushButton::clicked, this, [this] {
    sender_.Log().Clear();
    receive_->clear();
  });
  connect(pause_, &QPushButton::clicked, this, &SerialDebugWindow::TogglePause);
  connect(save, &QPushButton::clicked, this, &SerialDebugWindow::SaveLog);
  pollTimer_->setObjectName(QStringLiteral("Poll timer"));
  connect(pollTimer_, &QTimer::timeout, this, &SerialDebugWindow::Tick);
  connect(autoTimer_, &QTimer::timeout, this, [this] { sender_.AutoSendDue(); });
}

// Every start begins empty, with manual sending and a 500 ms period.
void SerialDebugWindow::Began() {
  autoSend_->setChecked(false);
  send_->setEnabled(true);
  period_->setEnabled(true);
  sender_.Restart();
  pause_->setText(QString::fromStdString(sender_.Log().PauseButtonText()));
  for (QLineEdit* field : {head_, data_, check_}) field->clear();
  period_->setText(QString::fromLatin1(kDefaultPeriod));
  receive_->clear();
  pollTimer_->start(kPollMs);
}

void SerialDebugWindow::Halted() {
  pollTimer_->stop();
  autoTimer_->stop();
}

// The gateway is told the assistant leaves, then the line settles.
PortToolWindow::Job SerialDebugWindow::Goodbye() const {
  return [](Link& link) {
    std::size_t written = 0;
    WriteRaw(link, LeaveFrame(), written);
    link.Pause(kLeavePauseMs);
  };
}

// Every exchange starts from the 280 ms tick, one at a time.
void SerialDebugWindow::Tick() {
  if (!Running()) return;
  const DebugSender::Step step = sender_.Tick(
      {head_->text().toStdString(), data_->text().toStdString(), check_->text().toStdString()});
  if (!step.refusal.empty()) {
    ShowMessageBox(this, QString::fromStdString(step.refusal));
    return;
  }
  if (Exchange(step.frame, step.asked)) AddLine(sender_.Log().OnSent(step.frame, Stamp()));
}

// A send the user asked for always goes out; polls and auto-sends wait for
// no earlier exchange.
bool SerialDebugWindow::Exchange(const Bytes& frame, bool asked) {
  struct Answer {
    Bytes reply;
    std::string message;
    QString stamp;
  };
  auto work = [frame](Link& link) {
    Answer answer;
    answer.reply = ExchangePassThrough(link, frame, &answer.message);
    answer.stamp = QString::fromStdString(Stamp());
    return answer;
  };
  auto show = [this](const Answer& answer) {
    // A line that cannot be written is gone (closed, unplugged): the
    // assistant stops, says why once and lets the device go, whether the
    // user or the poll timer sent.
    if (!answer.message.empty()) {
      Fail(QString::fromStdString(answer.message));
    } else {
      AddReply(answer.reply, answer.stamp);
    }
    emit exchanged();
  };
  if (!asked) return PostPeriodic(work, show);
  Post(work, show);
  return true;
}

void SerialDebugWindow::Checksum() {
  const CheckText check = ChecksumOf(data_->text().toStdString());
  if (check.ok) {
    check_->setText(QString::fromStdString(check.text));
  } else {
    ShowMessageBox(this, QString::fromStdString(check.text));
  }
}

void SerialDebugWindow::ToggleAutoSend() {
  const bool on = autoSend_->isChecked();
  send_->setEnabled(!on);
  period_->setEnabled(!on);
  if (!on) {
    sender_.StopAutoSend();
    autoTimer_->stop();
    return;
  }
  period_->setText(QString::fromStdString(sender_.StartAutoSend(period_->text().toStdString())));
  autoTimer_->start(period_->text().toInt());
}

void SerialDebugWindow::TogglePause() {
  sender_.Log().Toggle();
  pause_->setText(QString::fromStdString(sender_.Log().PauseButtonText()));
}

void SerialDebugWindow::AddReply(const Bytes& reply, const QString& stamp) {
  AddLine(sender_.Log().OnReply(reply, stamp.toStdString()));
}

void SerialDebugWindow::AddLine(const std::string& line) {
  if (!line.empty()) receive_->appendPlainText(QString::fromStdString(line));
}

void SerialDebugWindow::SaveLog() {
  const QString path = chooseFile_(this);
  if (path.isEmpty()) return;
  std::string error;
  if (!WriteFileSafely(path.toStdString(), sender_.Log().Text(), &error)) {
    ShowMessageBox(this, QString::fromStdString(error));
  }
}

// Up and Down in the data field bring back the texts sent before.
bool SerialDebugWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == data_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      data_->setText(QString::fromStdString(key == Qt::Key_Up ? sender_.History().Older()
                                                              : sender_.History().Newer()));
      return true;
    }
  }
  return PortToolWindow::eventFilter(watched, event);
}

}  // namespace jqx::app
