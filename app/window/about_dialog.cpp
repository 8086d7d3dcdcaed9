/*
 * Builds a static box of logo, title, version and build labels above a Close button, all in the
 * constructor; the dialog is parent to each widget and deletes them with itself.
 */
#include "app/window/about_dialog.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/shared/accessible.h"
#include "app/shared/icons.h"

namespace jqx::app {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Software JQX-ZP-CFG"));
  setObjectName(QStringLiteral("About Software JQX-ZP-CFG"));
  auto* logo = new QLabel(this);
  Name(logo, QStringLiteral("Logo"));
  logo->setPixmap(ProgramIcon().pixmap(96, 96));
  auto* title = new QLabel(QStringLiteral("Gateway Configuration Software JQX-ZP-CFG"), this);
  // The label's font is read-only here, so a copy is made bold and set back.
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* version = new QLabel(QStringLiteral("Version 2.2.2"), this);
  // JQX_VERSION must expand to a string literal, since it is joined to the text at compile time.
  auto* build = new QLabel(QStringLiteral("Build jqx-zp-cfg " JQX_VERSION), this);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  Name(close, QStringLiteral("Close"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QGridLayout(this);
  // Spans rows 0 to 2, beside the three labels; row 3 is left to the button.
  layout->addWidget(logo, 0, 0, 3, 1);
  layout->addWidget(title, 0, 1);
  layout->addWidget(version, 1, 1);
  layout->addWidget(build, 2, 1);
  layout->addWidget(close, 3, 1, Qt::AlignRight);
}

}  // namespace jqx::app
