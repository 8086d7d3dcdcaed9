// Accessible names for screen readers: every control says what it is or
// what it edits.
#pragma once

#include <QString>

class QMessageBox;
class QPushButton;
class QWidget;

namespace jqx::app {

// Sets the accessible name (and the object name tests find it by).
void Name(QWidget* widget, const QString& name);
// A push button found by its caption and read by its name; it never
// presses itself on Enter in another control.
QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent);
// Names a message box's buttons after their captions.
void NameButtons(QMessageBox& box);
// Menu texts carry their mnemonic as "(&X)"; a screen reader reads the
// caption without it.
QString Caption(const QString& menuText);

}  // namespace jqx::app
