/*
 * Converts text between two boxes, in either direction, with the function that each Side carries
 * for text typed on that side. An arrow button calls Convert, which shows the messages, fills the
 * opposite box on success and then emits converted. The two Make functions supply the sides for
 * packed ASCII and for IEEE754 numbers; the latter also adds a table of byte orders that listens
 * to converted and reads the right box again.
 */
#include "app/tools/converter_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/config/table_grid.h"
#include "app/shared/accessible.h"
#include "app/shared/message_prompt.h"
#include "codec/ieee754.h"
#include "codec/packed_ascii.h"

namespace jqx::app {
namespace {

QString TextOf(const QWidget* edit) {
  if (const auto* line = qobject_cast<const QLineEdit*>(edit)) return line->text();
  // The cast is unchecked and relies on MakeEdit, which creates either a QLineEdit or a
  // QPlainTextEdit.
  return static_cast<const QPlainTextEdit*>(edit)->toPlainText();
}

void SetTextOf(QWidget* edit, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(edit)) {
    line->setText(text);
  } else {
    static_cast<QPlainTextEdit*>(edit)->setPlainText(text);
  }
}

}  // namespace

// MakeEdit runs in the initialiser list and reads multiLine_ and the stored sides, so those
// members must be declared before the two edits.
ConverterWindow::ConverterWindow(const QString& title, bool multiLine, Side left, Side right,
                                 QWidget* parent)
    : QDialog(parent),
      multiLine_(multiLine),
      left_(std::move(left)),
      right_(std::move(right)),
      leftEdit_(MakeEdit(left_)),
      rightEdit_(MakeEdit(right_)),
      forward_(new QPushButton(QStringLiteral("=>"), this)),
      back_(new QPushButton(QStringLiteral("<="), this)) {
  setWindowTitle(title);
  setObjectName(title);
  forward_->setObjectName(QStringLiteral("=>"));
  back_->setObjectName(QStringLiteral("<="));
  forward_->setAccessibleName(QStringLiteral("Convert to ") + right_.label);
  back_->setAccessibleName(QStringLiteral("Convert to ") + left_.label);
  // Enter in a box must not close the window: no button is the default.
  forward_->setAutoDefault(false);
  back_->setAutoDefault(false);

  auto* layout = new QGridLayout(this);
  int column = 0;
  for (auto [side, edit] : {std::pair{&left_, leftEdit_}, std::pair{&right_, rightEdit_}}) {
    auto* group = new QGroupBox(side->group, this);
    auto* inner = new QVBoxLayout(group);
    auto* label = new QLabel(side->label, group);
    label->setBuddy(edit);
    inner->addWidget(label);
    inner->addWidget(edit);
    if (side->group.isEmpty()) group->setFlat(true);
    // The groups take columns 0 and 2 and span both rows, which leaves column 1 for the arrows:
    // one at the bottom of row 0, one at the top of row 1, so they meet at mid-height.
    layout->addWidget(group, 0, column, 2, 1);
    column += 2;
  }
  layout->addWidget(forward_, 0, 1, Qt::AlignBottom);
  layout->addWidget(back_, 1, 1, Qt::AlignTop);
  connect(forward_, &QPushButton::clicked, this, [this] { Convert(true); });
  connect(back_, &QPushButton::clicked, this, [this] { Convert(false); });
}

QWidget* ConverterWindow::MakeEdit(const Side& side) {
  QWidget* edit = multiLine_ ? static_cast<QWidget*>(new QPlainTextEdit(this))
                             : static_cast<QWidget*>(new QLineEdit(this));
  Name(edit, side.label);
  // A plain text edit otherwise inserts a tab character, and the keyboard could not leave the box
  // with Tab.
  if (auto* box = qobject_cast<QPlainTextEdit*>(edit)) box->setTabChangesFocus(true);
  return edit;
}

QString ConverterWindow::LeftText() const {
  return TextOf(leftEdit_);
}
QString ConverterWindow::RightText() const {
  return TextOf(rightEdit_);
}
void ConverterWindow::SetLeftText(const QString& text) {
  SetTextOf(leftEdit_, text);
}
void ConverterWindow::SetRightText(const QString& text) {
  SetTextOf(rightEdit_, text);
}

void ConverterWindow::Convert(bool forward) {
  const Side& from = forward ? left_ : right_;
  QWidget* source = forward ? leftEdit_ : rightEdit_;
  QWidget* target = forward ? rightEdit_ : leftEdit_;
  const Conversion result = from.convert(TextOf(source).toStdString());
  for (const std::string& message : result.messages) {
    ShowMessageBox(this, QString::fromStdString(message));
  }
  // A failed conversion leaves both boxes as they were and emits nothing. Messages are shown
  // before this test, so a successful conversion can carry them too.
  if (!result.ok) return;
  // The source is upper-cased only after it converted, so "3f" becomes "3F" while rejected input
  // stays as typed.
  if (from.upperCase) SetTextOf(source, TextOf(source).toUpper());
  SetTextOf(target, QString::fromStdString(result.text));
  // Emitted after both boxes are final, because the byte order table reads the right box, which is
  // the target or the source depending on direction.
  emit converted();
}

void ConverterWindow::keyPressEvent(QKeyEvent* event) {
  // QDialog would close the window on Escape; returning early keeps the key from it.
  if (event->key() == Qt::Key_Escape && !escapeCloses_) return;
  QDialog::keyPressEvent(event);
}

// Escape does not hide this one: its texts are worked on at length.
ConverterWindow* MakePackedAsciiWindow(QWidget* parent) {
  auto* window = new ConverterWindow(
      QStringLiteral("Packed ASCII Translate"), true,
      {QStringLiteral("Uncompressed data"), QStringLiteral("ASCII"), PackAsciiText, true},
      {QStringLiteral("Compressed data"), QStringLiteral("Hex"), UnpackAsciiText, true}, parent);
  window->SetEscapeCloses(false);
  return window;
}

ConverterWindow* MakeIeee754Window(QWidget* parent) {
  auto* window = new ConverterWindow(
      QStringLiteral("IEEE754 floating point conversion"), false,
      {QString(), QStringLiteral("Single precision floating point"), FloatToHex, false},
      {QString(), QStringLiteral("4 bytes hex data"), HexToFloat, true}, parent);
  // The bytes as Modbus masters may order them in two registers.
  auto* orders = new QTableWidget(4, 2, window);
  Name(orders, QStringLiteral("Byte orders"));
  orders->setHorizontalHeaderLabels({QStringLiteral("Byte order"), QStringLiteral("Value")});
  orders->verticalHeader()->hide();
  orders->horizontalHeader()->setStretchLastSection(true);
  orders->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Room for the header and four rows of 26 pixels, 104 in all.
  orders->setFixedHeight(orders->horizontalHeader()->height() + 4 * 26);
  // The cast holds because the constructor installs a QGridLayout; rows 0 and 1 are taken by the
  // boxes and arrows.
  static_cast<QGridLayout*>(window->layout())->addWidget(orders, 2, 0, 1, 3);
  auto update = [window, orders] {
    const std::vector<ByteOrderValue> values = ByteOrderValues(window->RightText().toStdString());
    TableGrid cells(*orders);
    for (int row = 0; row < 4; ++row) {
      // Rows without a value are blanked, so nothing from an earlier conversion stays: with two
      // values, rows 2 and 3 are emptied.
      const bool known = row < static_cast<int>(values.size());
      cells.SetCellText(row, 0, known ? values[static_cast<std::size_t>(row)].order : "");
      cells.SetCellText(row, 1, known ? values[static_cast<std::size_t>(row)].value : "");
    }
  };
  // The table is a child of the window, and the window is also the connection's context, so the
  // captured pointers last as long as the connection.
  QObject::connect(window, &ConverterWindow::converted, window, update);
  // Fills the cells once at the start, before a first conversion has emitted converted.
  update();
  return window;
}

}  // namespace jqx::app
