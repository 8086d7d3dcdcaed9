// Drives the real widgets of the desktop program the way a user does:
// clicks on grid cells, typing into the editors laid over them, picking
// from drop-down lists, and answering the message boxes and dialogs that
// open modally on the way.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QComboBox;
class QAbstractItemView;
class QWidget;

namespace jqx::app::test {

// Answers modal windows as they open: message boxes by the caption of the
// button to press (OK when nothing was queued), any other dialog through a
// handler. Remembers the texts of the message boxes it saw.
class ModalAnswerer : public QObject {
  Q_OBJECT

 public:
  ModalAnswerer();
  void Answer(const QString& button) { answers_.push_back(button); }
  // The next dialog that is not a message box goes to handler.
  void Handle(std::function<void(QWidget*)> handler) { handlers_.push_back(std::move(handler)); }
  QStringList TakeSeen();
  const QStringList& Seen() const { return seen_; }

 private:
  void Poll();

  QTimer timer_;
  std::deque<QString> answers_;
  std::deque<std::function<void(QWidget*)>> handlers_;
  QPointer<QWidget> handled_;  // cleared when the dialog is destroyed
  QStringList seen_;
};

void ClickCell(QAbstractItemView* grid, int row, int column);
// Whether the screen shows widget as it paints itself now: what changed
// was repainted, and nothing was left unpainted.
bool ShownAsPainted(QWidget* widget);
// The controls under root that take the keyboard focus but give a screen
// reader no name (class and object name of each).
QStringList UnnamedControls(QWidget* root);
// Picks the entry with this text from the open drop-down list's popup.
void ChooseFromList(QComboBox* list, const QString& text);

}  // namespace jqx::app::test
