// A drop-down list laid over a grid cell for choosing its value. It opens on
// the cell's current value, so the keyboard moves from there, and it goes
// away (hidden and emptied) when its popup closes without a choice or when
// it loses the focus: nothing is left over the cell that a key or the
// mouse wheel could later commit.
#pragma once

#include <QComboBox>

namespace jqx::app {

class CellChoiceList : public QComboBox {
  Q_OBJECT

 public:
  explicit CellChoiceList(QWidget* parent);

  // Fills the list, selects current when it is listed, lays the list over
  // cell, shows it and opens its popup.
  void Open(const QStringList& choices, const QString& current, const QRect& cell);
  // Hides and empties the list.
  void Close();

 signals:
  // An entry was chosen (the list is already closed).
  void chosen(int index);
  // The list closed without a choice.
  void dismissed();

 protected:
  void hidePopup() override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void DismissUnlessChosen();
};

}  // namespace jqx::app
