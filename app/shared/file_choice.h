// The file dialogs the windows share.
#pragma once

#include <QString>

class QWidget;

namespace jqx::app {

// Asks where to save a text file (a log, the link traffic); empty when the
// user cancels. The dialog asks before replacing a file.
QString AskTextFileToSave(QWidget* parent);

}  // namespace jqx::app
