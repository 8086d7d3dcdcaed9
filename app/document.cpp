#include "app/document.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include "app/message_prompt.h"
#include "editor/config_editor.h"
#include "model/file_names.h"
#include "model/product.h"
#include "model/user_prompt.h"

namespace jqx::app {
namespace {

const QString kRecentKey = QStringLiteral("RecentFiles");

// The dialog neither adds an extension nor asks about replacing a file:
// both depend on the final name, which the caller works out first.
QString AskSavePath(QWidget* parent, const QString& fileType) {
  QFileDialog dialog(parent, QString(), QString(), fileType);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

Document::Document(CProductZP480& product, ConfigEditor& editor, QWidget* parent)
    : product_(product), editor_(editor), parent_(parent), choosePath_(AskSavePath) {}

QString Document::Title() const {
  return path_.isEmpty() ? kMainTitle : path_;
}

bool Document::Modified() const {
  return editor_.Modified();
}

QString Document::ChooseTarget(const QString& fileType, const PathRule& rule) const {
  const QString chosen = choosePath_(parent_, fileType);
  if (chosen.isEmpty()) return QString();
  const QString target =
      QFileInfo(QString::fromStdString(rule(chosen.toStdString()))).absoluteFilePath();
  if (QFileInfo::exists(target) &&
      UserPrompt().AskYesNo(kReplaceQuestion.arg(target).toStdString()) != Answer::kYes) {
    return QString();
  }
  return target;
}

bool Document::AskToSaveChanges() {
  if (!Modified()) return true;
  switch (UserPrompt().AskYesNoCancel(kSavePrompt.toStdString())) {
    case Answer::kYes:
      return path_.isEmpty() ? SaveWithDialog(PromptXmlPath) : SaveTo(path_);
    case Answer::kNo:
      return true;
    case Answer::kCancel:
      break;
  }
  return false;
}

// Only unsaved changes are asked about, so the start-up's own New never
// asks, while a New after a file opened at start-up and changed does.
bool Document::New() {
  if (!AskToSaveChanges()) return false;
  path_.clear();
  stamp_ = {};
  product_.ResetToDefault();
  editor_.Clear();
  editor_.SetModified(false);
  return true;
}

bool Document::Open(const QString& path) {
  // Only a path that names nothing is "missing"; a folder, a FIFO or a
  // device is refused by the loader, which says what it is.
  if (!QFileInfo(path).exists()) {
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
  stamp_ = FileStamp::Of(path_.toStdString());
  editor_.Clear();
  editor_.SetModified(false);
  NoteRecent(path_);
  return true;
}

void Document::BecomeUntitled() {
  path_.clear();
  stamp_ = {};
}

bool Document::ChangedOnDisk() const {
  return !path_.isEmpty() && stamp_.exists && FileStamp::Of(path_.toStdString()) != stamp_;
}

bool Document::Save() {
  return path_.isEmpty() ? SaveAs() : SaveTo(path_);
}

bool Document::SaveAs() {
  return SaveWithDialog(SaveAsXmlPath);
}

bool Document::SaveWithDialog(const PathRule& rule) {
  const QString target = ChooseTarget(kXmlFileType, rule);
  return !target.isEmpty() && SaveTo(target);
}

// Saving over the document's own file that another program changed since
// it was read or written here asks first: its changes would be lost.
bool Document::SaveTo(const QString& path) {
  if (path == path_ && ChangedOnDisk() &&
      UserPrompt().AskYesNo(kChangedOnDiskSave.arg(path).toStdString()) != Answer::kYes) {
    return false;
  }
  std::string error;
  if (product_.Save(path.toStdString(), &error) != 1) {
    ShowMessageBox(parent_, QString::fromStdString(error));
    return false;
  }
  path_ = path;
  stamp_ = FileStamp::Of(path_.toStdString());
  editor_.SetModified(false);
  NoteRecent(path_);
  return true;
}

bool Document::QuerySaveOnClose() {
  return AskToSaveChanges();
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
