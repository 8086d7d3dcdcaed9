/*
 * Asks for a text file's save path with Qt's own dialog instead of the platform's native one.
 */
#include "app/shared/file_choice.h"

#include <QFileDialog>

namespace jqx::app {

QString AskTextFileToSave(QWidget* parent) {
  return QFileDialog::getSaveFileName(parent, QString(), QString(),
                                      QStringLiteral("Text files (*.txt)"), nullptr,
                                      QFileDialog::DontUseNativeDialog);
}

}  // namespace jqx::app
