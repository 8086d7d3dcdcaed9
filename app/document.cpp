#include "app/document.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "app/message_prompt.h"
#include "editor/config_editor.h"
#include "model/product.h"
#include "model/user_prompt.h"

namespace jqx::app {
namespace {

const QString kRecentKey = QStringLiteral("RecentFiles");

// The dialog adds the type's extension to a bare name before it asks
// whether to replace an existing file, so the question is about the file
// that will really be written.
QString AskSavePath(QWidget* parent, const QString& fileType) {
  QFileDialog dialog(parent, QString(), QString(), fileType);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const QRegularExpressionMatch extension =
      QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(fileType);
  if (extension.hasMatch()) dialog.setDefaultSuffix(extension.captured(1));
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

QString XmlPath(const QString& chosen) {
  return chosen.endsWith(QStringLiteral(".xml")) ? chosen : chosen + QStringLiteral(".xml");
}

Document::Document(CProductZP480& product, ConfigEditor& editor, QWidget* parent)
    : product_(product), editor_(editor), parent_(parent), choosePath_(AskSavePath) {}

QString Document::Title() const {
  return path_.isEmpty() ? kMainTitle : path_;
}

bool Document::Modified() const {
  return editor_.Modified();
}

bool Document::OfferSave() {
  if (!Modified()) return true;
  switch (UserPrompt().AskYesNoCancel(kSavePrompt.toStdString())) {
    case Answer::kYes:
      return Save();
    case Answer::kNo:
      return true;
    case Answer::kCancel:
      break;
  }
  return false;
}

bool Document::New() {
  if (newCount_ != 0 && !OfferSave()) return false;
  path_.clear();
  product_.ResetToDefault();
  editor_.Clear();
  editor_.SetModified(false);
  ++newCount_;
  return true;
}

bool Document::Open(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    ForgetRecent(path);
    ShowMessageBox(parent_, kFileMissing);
    return false;
  }
  std::string error;
  if (product_.Load(path.toStdString(), &error) != 1) {
    ShowMessageBox(parent_, QString::fromStdString(error));
    return false;
  }
  path_ = QFileInfo(path).absoluteFilePath();
  editor_.Clear();
  editor_.SetModified(false);
  NoteRecent(path_);
  return true;
}

bool Document::Save() {
  return path_.isEmpty() ? SaveAs() : SaveTo(path_);
}

bool Document::SaveAs() {
  const QString chosen = ChooseSavePath(kXmlFileType);
  if (chosen.isEmpty()) return false;
  return SaveTo(QFileInfo(XmlPath(chosen)).absoluteFilePath());
}

bool Document::SaveTo(const QString& path) {
  std::string error;
  if (product_.Save(path.toStdString(), &error) != 1) {
    ShowMessageBox(parent_, QString::fromStdString(error));
    return false;
  }
  path_ = path;
  editor_.SetModified(false);
  NoteRecent(path_);
  return true;
}

bool Document::QuerySaveOnClose() {
  return OfferSave();
}

QStringList Document::RecentFiles() {
  return QSettings().value(kRecentKey).toStringList();
}

void Document::NoteRecent(const QString& path) {
  QStringList files = RecentFiles();
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentFileCount) files.removeLast();
  QSettings().setValue(kRecentKey, files);
}

void Document::ForgetRecent(const QString& path) {
  QStringList files = RecentFiles();
  if (files.removeAll(path) > 0) QSettings().setValue(kRecentKey, files);
}

}  // namespace jqx::app
