/*
 * Polls for the active modal window and works through queued answers and handlers, and turns cells
 * and list entries into mouse clicks at the centre of their rectangles. A blocking dialog runs its
 * own event loop, in which the timer keeps ticking, so a test queues its answers first and then
 * starts the command. The remaining functions inspect widgets for accessible names and for
 * painting that matches the screen.
 */
#include "tests/app/gui_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

namespace jqx::app::test {

ModalAnswerer::ModalAnswerer() {
  connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::Poll);
  timer_.start(10);
}

QStringList ModalAnswerer::TakeSeen() {
  return std::exchange(seen_, {});
}

void ModalAnswerer::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) {
    // A dialog that closed is done with; the next may reuse its address.
    handled_ = nullptr;
    return;
  }
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    seen_ << box->text();
    const QString wanted = answers_.empty() ? QStringLiteral("OK") : answers_.front();
    if (!answers_.empty()) answers_.pop_front();
    // The answer has already left the queue here, and captions are compared exactly once the
    // mnemonic mark is gone: "&Yes" matches "Yes", but "Ok" does not match "OK".
    for (QAbstractButton* button : box->buttons()) {
      if (button->text().remove(QLatin1Char('&')) == wanted) {
        button->click();
        return;
      }
    }
    QFAIL(qPrintable(QStringLiteral("no button %1 on \"%2\"").arg(wanted, box->text())));
  }
  // A dialog stays open over many ticks; remembering it keeps the second tick from spending the
  // next handler on it.
  if (modal != handled_ && !handlers_.empty()) {
    handled_ = modal;
    auto handler = std::move(handlers_.front());
    handlers_.pop_front();
    // Run outside this timer's slot, so that the boxes the handler causes
    // are answered by the next ticks.
    modal->activateWindow();
    QTimer::singleShot(0, modal, [handler = std::move(handler), modal] { handler(modal); });
  }
}

QStringList UnnamedControls(QWidget* root) {
  QStringList unnamed;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets << root;
  for (QWidget* widget : widgets) {
    // isVisibleTo(root) ignores whether root itself is shown, so only controls hidden below it are
    // skipped.
    if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(root)) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face || face->text(QAccessible::Name).trimmed().isEmpty()) {
      unnamed << QStringLiteral("%1 \"%2\"")
                     .arg(QLatin1String(widget->metaObject()->className()), widget->objectName());
    }
  }
  return unnamed;
}

bool ShownAsPainted(QWidget* widget) {
  QCoreApplication::processEvents();
  const QPoint at = widget->mapTo(widget->window(), QPoint());
  const QImage shown =
      widget->screen()
          ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
          .toImage();
  const QImage painted = widget->grab().toImage();
  return shown.convertToFormat(QImage::Format_RGB32) ==
         painted.convertToFormat(QImage::Format_RGB32);
}

void ClickCell(QAbstractItemView* grid, int row, int column) {
  const QModelIndex index = grid->model()->index(row, column);
  // visualRect() depends on the scroll position, so the cell must be brought into view before its
  // centre is taken.
  grid->scrollTo(index);
  const QRect cell = grid->visualRect(index);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void ChooseFromList(QComboBox* list, const QString& text) {
  const int index = list->findText(text);
  QVERIFY2(index >= 0, qPrintable(text));
  QAbstractItemView* popup = list->view();
  QTRY_VERIFY(popup->isVisible());
  const QRect entry = popup->visualRect(popup->model()->index(index, 0));
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, entry.center());
}

}  // namespace jqx::app::test
