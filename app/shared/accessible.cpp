#include "app/shared/accessible.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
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
  QString caption = menuText;
  caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
  caption.remove(QLatin1Char('&'));
  return caption;
}

}  // namespace jqx::app
