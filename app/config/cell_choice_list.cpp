#include "app/config/cell_choice_list.h"

#include <QAbstractItemView>

namespace jqx::app {

CellChoiceList::CellChoiceList(QWidget* parent) : QComboBox(parent) {
  hide();
  connect(this, &QComboBox::activated, this, [this](int index) {
    Close();
    emit chosen(index);
  });
}

void CellChoiceList::Open(const QStringList& choices, const QString& current, const QRect& cell) {
  {
    const QSignalBlocker quiet(this);
    clear();
    addItems(choices);
    setCurrentIndex(findText(current));
  }
  setGeometry(cell);
  show();
  setFocus();
  showPopup();
}

void CellChoiceList::Close() {
  const QSignalBlocker quiet(this);
  hide();
  clear();
}

// A choice closes the popup just before it is reported; look once that
// report had its chance.
void CellChoiceList::hidePopup() {
  QComboBox::hidePopup();
  QMetaObject::invokeMethod(this, &CellChoiceList::DismissUnlessChosen, Qt::QueuedConnection);
}

// Opening the popup takes the focus too; only a real loss of the focus
// closes the list, so look once the popup has settled.
void CellChoiceList::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  QMetaObject::invokeMethod(this, &CellChoiceList::DismissUnlessChosen, Qt::QueuedConnection);
}

void CellChoiceList::DismissUnlessChosen() {
  if (!isVisible() || view()->isVisible()) return;
  const bool focused = hasFocus();
  Close();
  if (focused) emit dismissed();
}

}  // namespace jqx::app
