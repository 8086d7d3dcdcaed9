#include "app/window/document.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUndoStack>
#include <filesystem>

#include "app/shared/message_prompt.h"
#include "editor/config_editor.h"
#include "model/file_names.h"
#include "model/pending_load.h"
#include "model/product.h"
#include "model/user_prompt.h"

namespace jqx::app {
namespace {

// The dialog neither adds an extension nor asks about replacing a file:
// both depend on the final name, which the caller works out first. It
// opens on proposed: a folder, or a file whose name it offers.
QString AskSavePath(QWidget* parent, const QString& fileType, const QString& proposed) {
  QFileDialog dialog(parent, QString(), proposed, fileType);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// The absolute form of a path, with "." and ".." taken out but links kept,
// as the user named the file.
std::string AbsolutePath(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::absolute(path, ignored).lexically_normal().string();
}

std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

}  // namespace

QString ShownPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string SystemPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

std::string RecentFilesStore() {
  return SystemPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                    QStringLiteral("/jqx-zp-cfg/recent-files"));
}

Document::Document(CProductZP480& product, ConfigEditor& editor, QUndoStack& steps, QWidget* parent)
    : product_(product),
      editor_(editor),
      steps_(steps),
      parent_(parent),
      choosePath_([this](QWidget* parent, const QString& fileType) {
        // Save As offers the document's own name; other files its folder.
        const bool ownType = fileType == kXmlFileType && !path_.empty();
        return AskSavePath(parent, fileType, ownType ? ShownPath(path_) : StartFolder());
      }),
      recent_(RecentFilesStore()) {
  if (!recent_.ReadProblem().empty()) {
    recentError_ = kRecentNotRead.arg(QString::fromStdString(recent_.ReadProblem()));
  }
}

// Before any file of this run, the folder of the newest recent file.
QString Document::StartFolder() const {
  if (!folder_.empty() || recent_.Files().empty()) return ShownPath(folder_);
  return ShownPath(FolderOf(recent_.Files().front()));
}

QString Document::Title() const {
  return path_.empty() ? kMainTitle : ShownPath(path_);
}

bool Document::Modified() const {
  return !steps_.isClean();
}

QString Document::ChooseTarget(const QString& fileType, const PathRule& rule) const {
  const QString chosen = choosePath_(parent_, fileType);
  if (chosen.isEmpty()) return QString();
  const QString target = QFileInfo(ShownPath(rule(SystemPath(chosen)))).absoluteFilePath();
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
      return path_.empty() ? SaveWithDialog(PromptXmlPath) : SaveTo(path_);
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
  return true;
}

bool Document::Open(const std::string& path, PendingLoad* readAhead) {
  // Only a path that names nothing is "missing"; a folder, a FIFO or a
  // device is refused by the loader, which says what it is.
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) {
    ForgetRecent(path);
    ShowMessageBox(parent_, kFileMissing);
    return false;
  }
  std::string error;
  FileStamp read;
  const int loaded = readAhead && readAhead->Path() == path
                         ? readAhead->TakeInto(product_, &error, &read)
                         : product_.Load(path, &error, &read);
  if (loaded != 1) {
    ShowMessageBox(parent_, QString::fromStdString(error));
    return false;
  }
  editor_.Clear();
  BecomeFile(AbsolutePath(path), read);
  return true;
}

void Document::RestoreFile(const File& file) {
  path_ = file.path;
  stamp_ = file.stamp;
  if (!path_.empty()) folder_ = FolderOf(path_);
}

void Document::BecomeUntitled() {
  path_.clear();
  stamp_ = {};
}

bool Document::ChangedOnDisk() const {
  if (path_.empty() || !stamp_.exists) return false;
  const FileStamp now = FileStamp::Read(path_);
  return now.exists && !now.SameContent(stamp_);
}

bool Document::RemovedFromDisk() const {
  std::error_code ignored;
  return !path_.empty() && stamp_.exists && !std::filesystem::exists(path_, ignored);
}

bool Document::Save() {
  return path_.empty() ? SaveAs() : SaveTo(path_);
}

bool Document::SaveAs() {
  return SaveWithDialog(SaveAsXmlPath);
}

bool Document::SaveWithDialog(const PathRule& rule) {
  const QString target = ChooseTarget(kXmlFileType, rule);
  return !target.isEmpty() && SaveTo(SystemPath(target));
}

// Saving over the document's own file that another program changed since
// it was read or written here asks first: its changes would be lost.
bool Document::SaveTo(const std::string& path) {
  if (path == path_ && ChangedOnDisk() &&
      UserPrompt().AskYesNo(kChangedOnDiskSave.arg(ShownPath(path)).toStdString()) !=
          Answer::kYes) {
    return false;
  }
  std::string error;
  FileStamp written;
  if (product_.Save(path, &error, &written) != 1) {
    ShowMessageBox(parent_, QString::fromStdString(error));
    return false;
  }
  BecomeFile(path, written);
  return true;
}

// The configuration is now what the file at path holds (stamped as it was
// read or written): unchanged and first in the recent list.
void Document::BecomeFile(const std::string& path, const FileStamp& stamp) {
  path_ = path;
  folder_ = FolderOf(path_);
  stamp_ = stamp;
  steps_.setClean();
  NoteRecent();
}

bool Document::QuerySaveOnClose() {
  return AskToSaveChanges();
}

// The list lives on for this session when it cannot be written; the cause
// is kept for the window to say once.
void Document::NoteRecent() {
  std::string error;
  if (!recent_.Note(path_, &error))
    recentError_ = kRecentNotSaved.arg(QString::fromStdString(error));
}

void Document::ForgetRecent(const std::string& path) {
  std::string error;
  if (!recent_.Forget(AbsolutePath(path), &error)) {
    recentError_ = kRecentNotSaved.arg(QString::fromStdString(error));
  }
}

}  // namespace jqx::app
