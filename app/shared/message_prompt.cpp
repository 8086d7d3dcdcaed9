/*
 * Puts the core's messages and questions in modal message boxes, each blocking its caller until it
 * is closed. Core text passes through BoxText on its way into a box; for a question, the button
 * that ended exec() goes through AnswerOf and returns as an Answer.
 */
#include "app/shared/message_prompt.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/shared/accessible.h"

namespace jqx::app {
namespace {

// Message texts use CR LF line breaks; a message box wants LF.
QString BoxText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

int Ask(QWidget* parent, const std::string& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(QMessageBox::Question, kMessageTitle, BoxText(text), buttons, parent);
  NameButtons(box);
  return box.exec();
}

// Ok counts as yes, so the "Warning" dialog shares this mapping. Escape gives kCancel where a
// Cancel button exists; in a Yes/No box Qt takes No as the escape button, so it gives kNo.
Answer AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Yes:
    case QMessageBox::Ok:
      return Answer::kYes;
    case QMessageBox::No:
      return Answer::kNo;
    default:
      return Answer::kCancel;
  }
}

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, kMessageTitle, text, QMessageBox::Ok, parent);
  NameButtons(box);
  box.exec();
}

void MessagePrompt::ShowMessage(const std::string& text) {
  ShowMessageBox(parent_, BoxText(text));
}

Answer MessagePrompt::AskYesNo(const std::string& text) {
  return AnswerOf(Ask(parent_, text, QMessageBox::Yes | QMessageBox::No));
}

Answer MessagePrompt::AskYesNoCancel(const std::string& text) {
  return AnswerOf(Ask(parent_, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
}

// The "Warning" dialog: a titled question answered with "Ok" or "Cancel".
Answer MessagePrompt::AskOkCancel(const std::string& title, const std::string& text) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(title), BoxText(text),
                  QMessageBox::Ok | QMessageBox::Cancel, parent_);
  box.setObjectName(QStringLiteral("Warning"));
  // Only the label changes: exec() still returns QMessageBox::Ok, which AnswerOf needs.
  box.button(QMessageBox::Ok)->setText(QStringLiteral("Ok"));
  NameButtons(box);
  return AnswerOf(box.exec());
}

}  // namespace jqx::app
