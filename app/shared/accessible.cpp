#include "app/shared/accessible.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace jqx::app {

void Name(QWidget* widget, const QString& name) {
  widget->setAccessibleName(name);
  widget->setObjectName(name);
}

QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(text);
  button->setAccessibleName(name);
  button->setAutoDefault(false);
  return button;
}

void NameButtons(QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) button->setAccessibleName(Caption(button->text()));
}

QString Caption(const QString& menuText) {
  // A trailing "(&X)" goes whole; other "&" marks go alone. No pattern is
  // compiled: the helper runs for every action and control.
  QString caption = menuText;
  const qsizetype size = caption.size();
  if (size >= 4 && caption.at(size - 4) == QLatin1Char('(') &&
      caption.at(size - 3) == QLatin1Char('&') && caption.at(size - 1) == QLatin1Char(')')) {
    caption.chop(4);
  }
  caption.remove(QLatin1Char('&'));
  return caption;
}

}  // namespace jqx::app
