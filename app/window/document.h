// The document: the file the one configuration was opened from or will be
// saved to, New, Open, Save, Save As and the save prompt. It drives the
// product's Load, Save and ResetToDefault; the window refreshes itself from
// what these calls return.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "model/file_stamp.h"
#include "model/recent_files.h"

class QUndoStack;
class QWidget;

namespace jqx {
class CProductZP480;
class ConfigEditor;
class PendingLoad;
}  // namespace jqx

namespace jqx::app {

inline const QString kMainTitle = QStringLiteral("Gateway Configuration Software JQX-ZP-CFG");
inline const QString kSavePrompt = QStringLiteral("Configuration has been changed,save it or not?");
inline const QString kFileMissing = QStringLiteral("File not exisit");
inline const QString kXmlFileType = QStringLiteral("XML File(*.xml)");
inline const QString kReplaceQuestion =
    QStringLiteral("%1 already exists.\nDo you want to replace it?");
inline const QString kChangedOnDiskSave = QStringLiteral(
    "%1 was changed by another program since it was opened or saved here.\nSave over it "
    "anyway?");
inline const QString kChangedOnDiskReload =
    QStringLiteral("%1 was changed by another program.\nReload it?");
inline const QString kChangedOnDiskReloadLosing = QStringLiteral(
    "%1 was changed by another program.\nReload it? The changes made here since the last save "
    "are lost.");
inline const QString kRemovedOnDisk = QStringLiteral(
    "%1 was removed by another program.\nThe configuration stays open here; save it to write "
    "the file again.");
inline const QString kRecentNotSaved = QStringLiteral("The recent-file list cannot be saved: %1");
inline const QString kRecentNotRead =
    QStringLiteral("The recent-file list cannot be read, so it starts empty: %1");

// A path as the system names it, shown to the user (bytes that are not
// UTF-8 show as replacement characters) and back.
QString ShownPath(const std::string& path);
std::string SystemPath(const QString& path);
// Where the recent-file list is kept: the program's folder in the user's
// configuration folder.
std::string RecentFilesStore();

class Document {
 public:
  // The file the configuration was read from or written to, as it was then.
  struct File {
    std::string path;
    FileStamp stamp;
  };
  // Asks for a file name of this type to save under; empty when cancelled.
  using SavePathChooser = std::function<QString(QWidget* parent, const QString& fileType)>;
  // The file a chosen name stands for (an extension added or not).
  using PathRule = std::function<std::string(const std::string& chosen)>;

  // steps: the window's undo stack; its clean state is the saved state.
  Document(CProductZP480& product, ConfigEditor& editor, QUndoStack& steps, QWidget* parent);

  // The file's path as the system names it: bytes, not necessarily UTF-8.
  const std::string& Path() const { return path_; }
  // The main window's title: the path, or the program's title for a new
  // configuration.
  QString Title() const;
  bool Modified() const;
  // Where file dialogs open: the folder of the file last opened or saved
  // here, else of the newest recent file (else empty: the current folder).
  QString StartFolder() const;
  // How save file names are asked for (tests answer without a dialog).
  void SetSavePathChooser(SavePathChooser chooser) { choosePath_ = std::move(chooser); }
  // A file to write: the chosen name made final by rule, then, when that
  // file exists, one question whether to replace it. Empty when cancelled.
  QString ChooseTarget(const QString& fileType, const PathRule& rule) const;

  // The save question when there are unsaved changes. False when the user
  // cancelled or the save failed: the caller must not replace the
  // configuration.
  bool AskToSaveChanges();
  // A new configuration, after the save question. False when the user
  // cancelled or the save failed: nothing changed.
  bool New();
  // Opens a file; the caller asks the save question before it chooses the
  // file. False with a message when the file is missing or cannot be read:
  // nothing changed. A load of the same file started ahead (readAhead) is
  // taken instead of reading the file again.
  bool Open(const std::string& path, PendingLoad* readAhead = nullptr);
  // The configuration was replaced by one read from the gateway: it is not
  // the file it was opened from, so Save asks for a name.
  void BecomeUntitled();
  // Whether the document's file is no longer what was opened or saved here.
  bool ChangedOnDisk() const;
  // The file read or written last is no longer there.
  bool RemovedFromDisk() const;
  File CurrentFile() const { return {path_, stamp_}; }
  // Makes the document stand for file again (an upload taken back).
  void RestoreFile(const File& file);
  // Saves to the document's path (asking for one when there is none). False
  // with the cause shown when the file could not be written: the changed
  // flag, the path and the title stay as they were.
  bool Save();
  bool SaveAs();
  // Asked before the main window closes: false to stay open.
  bool QuerySaveOnClose();

  // The recent-file list, newest first, kept beside the program's settings.
  const std::vector<std::string>& RecentFiles() const { return recent_.Files(); }
  // What to say about a list that could not be read or kept; empty when
  // there is nothing to say.
  const QString& RecentFilesError() const { return recentError_; }

 private:
  bool SaveTo(const std::string& path);
  bool SaveWithDialog(const PathRule& rule);
  void BecomeFile(const std::string& path, const FileStamp& stamp);
  void NoteRecent();
  void ForgetRecent(const std::string& path);

  CProductZP480& product_;
  ConfigEditor& editor_;
  QUndoStack& steps_;
  QWidget* parent_;
  SavePathChooser choosePath_;
  std::string path_;
  std::string folder_;  // kept after New
  FileStamp stamp_;     // the file as last read or written here
  RecentFileList recent_;
  QString recentError_;
};

}  // namespace jqx::app
