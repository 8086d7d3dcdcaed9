// The document's life through the window: every path that replaces the
// configuration asks about unsaved changes first, and the name typed into
// the real save dialog decides the one file written, after at most one
// question whether to replace it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "app/config/config_tree.h"
#include "app/config/config_view.h"
#include "catalogue/catalogue.h"
#include "model/hartbus.h"
#include "model/item.h"
#include "model/node.h"
#include "model/pending_load.h"
#include "model/product.h"
#include "model/registry.h"
#include "tests/app/app_fixture.h"

namespace jqx::app::test {
namespace {

// Types a name into the file dialog that opens next and confirms it with
// Enter, as a user does.
void TypeIntoFileDialog(ModalAnswerer& answerer, const QString& name) {
  answerer.Handle([name](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    QVERIFY(dialog);
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setFocus();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
  });
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Moves the file's modification time a second on, as a later write by
// another program would, without waiting for the clock.
void MoveTimeOn(const QString& path) {
  struct stat info {};
  QVERIFY(stat(QFile::encodeName(path).constData(), &info) == 0);
  timespec times[2] = {info.st_atim, info.st_mtim};
  times[1].tv_sec += 1;
  QVERIFY(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

}  // namespace

class DocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpProgram(); }

  // Open (menu, recent entry, drop) asks the save question before it
  // chooses the file; Cancel changes nothing.
  void openingAsksAboutUnsavedChanges() {
    AppFixture app;
    const QString saved = app.folder.filePath(QStringLiteral("saved.xml"));
    QVERIFY(app.product->Save(saved.toStdString()) == 1);
    app.Select(&app.product->Hartbus());
    app.window->Action(Command::kAddNode)->trigger();

    app.answerer.Answer(QStringLiteral("Cancel"));
    app.window->Action(Command::kOpen)->trigger();
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kSavePrompt});
    app.answerer.Answer(QStringLiteral("Cancel"));
    QVERIFY(!app.window->OpenFile(saved));  // a recent entry or a drop
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kSavePrompt});
    QCOMPARE(app.HartChildren(), 1);
    QVERIFY(app.window->isWindowModified());

    app.answerer.Answer(QStringLiteral("No"));
    TypeIntoFileDialog(app.answerer, saved);
    app.window->Action(Command::kOpen)->trigger();
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kSavePrompt});
    QCOMPARE(app.HartChildren(), 0);
    QCOMPARE(app.window->windowTitle(), saved + QStringLiteral("[*]"));
  }

  // Opening again and again keeps the object count flat: what the closed
  // configuration left behind is released, while the open one and its
  // tree, edits and undo keep working.
  void reopeningReleasesTheClosedConfiguration() {
    AppFixture app;
    const QString example = QStringLiteral(JQX_EXAMPLES_DIR "/multi-drop.xml");
    std::size_t counts[4] = {};
    for (std::size_t& count : counts) {
      QVERIFY(app.window->OpenFile(example));
      count = ObjectRegistry::Instance().Size();
    }
    QCOMPARE(counts[3], counts[1]);
    const int children = app.HartChildren();
    app.Select(&app.product->Hartbus());
    app.window->Action(Command::kAddNode)->trigger();
    QCOMPARE(app.HartChildren(), children + 1);
    app.window->Action(Command::kUndo)->trigger();
    app.window->Action(Command::kRedo)->trigger();
    app.window->Action(Command::kUndo)->trigger();
    QVERIFY(app.window->OpenFile(example));
    QVERIFY(!app.window->Action(Command::kUndo)->isEnabled());
    QCOMPARE(app.HartChildren(), children);
    app.Select(app.product->Hartbus().MultiNodes().back());
    QCOMPARE(ObjectRegistry::Instance().Size(), counts[1]);
  }

  // A path that is not UTF-8 (as a file manager may pass it) opens again
  // from the recent list byte for byte; a list that cannot be kept is said
  // once in the status bar and still works for the session.
  void recentFilesKeepBytesAndSayOnceWhenTheyCannotBeKept() {
    AppFixture app;
    const std::string latin1 = SystemPath(app.folder.path()) + "/caf\xE9.xml";
    const std::string plain = SystemPath(app.folder.filePath(QStringLiteral("plain.xml")));
    for (const std::string& path : {latin1, plain}) QVERIFY(app.product->Save(path) == 1);
    // Where the list's folder should be, a file: no user may write the list.
    const QString blocked = QFileInfo(ShownPath(RecentFilesStore())).absolutePath();
    QDir(blocked).removeRecursively();
    QVERIFY(QDir().mkpath(QFileInfo(blocked).absolutePath()));
    Write(blocked, "not a folder");
    QStatusBar* status = app.window->statusBar();

    QVERIFY(app.window->OpenFile(latin1));
    QVERIFY(status->currentMessage().startsWith(kRecentNotSaved.arg(QString())));
    status->clearMessage();
    QVERIFY(app.window->OpenFile(plain));
    QCOMPARE(status->currentMessage(), QString());
    QFile::remove(blocked);

    auto* recent = app.window->findChild<QMenu*>(QStringLiteral("Recent Files"));
    QCOMPARE(recent->actions().size(), 2);
    recent->actions().at(1)->trigger();
    QCOMPARE(app.window->Doc().Path(), latin1);
    QCOMPARE(app.window->Doc().RecentFiles(), (std::vector<std::string>{latin1, plain}));
    unlink(latin1.c_str());  // a name Qt cannot remove
  }

  // File dialogs open where the engineer works: Save As on the document's
  // own name, Open (also after New) in the folder of the last file.
  void fileDialogsOpenInTheDocumentsFolder() {
    AppFixture app;
    QVERIFY(QDir(app.folder.path()).mkpath(QStringLiteral("site")));
    const QString path = app.folder.filePath(QStringLiteral("site/pump.xml"));
    QVERIFY(app.product->Save(path.toStdString()) == 1);
    QVERIFY(app.window->OpenFile(path));
    QString offeredFolder;
    QString offeredName;
    const auto look = [&](QWidget* widget) {
      auto* dialog = qobject_cast<QFileDialog*>(widget);
      QVERIFY(dialog);
      offeredFolder = dialog->directory().absolutePath();
      offeredName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      dialog->reject();
    };
    app.answerer.Handle(look);
    app.window->Action(Command::kSaveAs)->trigger();
    QCOMPARE(offeredFolder, QFileInfo(path).absolutePath());
    QCOMPARE(offeredName, QStringLiteral("pump.xml"));

    app.window->Action(Command::kNew)->trigger();
    app.answerer.Handle(look);
    app.window->Action(Command::kOpen)->trigger();
    QCOMPARE(offeredFolder, QFileInfo(path).absolutePath());
    // The next run starts where the newest recent file lies.
    MainWindow next(*app.product, TheCatalogue());
    QCOMPARE(next.Doc().StartFolder(), QFileInfo(path).absolutePath());
  }

  // Only the start-up's own New skips the question: a file opened at
  // start-up and changed is asked about. The file is loaded while the
  // window is made, as the program does at start-up.
  void newAfterStartingWithAFileAsks() {
    AppFixture app;
    const QString saved = app.folder.filePath(QStringLiteral("start.xml"));
    app.product->Fieldbus().ModbusList()[0]->CurrentVal = "7";
    QVERIFY(app.product->Save(saved.toStdString()) == 1);
    app.product->ResetToDefault();
    PendingLoad readAhead(saved.toStdString());
    // Changed on disk after it was read: the window shows what was read
    // and knows that the file is no longer that.
    readAhead.Wait();
    QVERIFY(app.product->Save(saved.toStdString()) == 1);
    MainWindow started(*app.product, TheCatalogue());
    QVERIFY(started.StartWith(saved.toStdString(), &readAhead));
    QCOMPARE(started.Doc().Path(), QFileInfo(saved).absoluteFilePath().toStdString());
    QCOMPARE(app.product->Fieldbus().ModbusList()[0]->CurrentVal, std::string("7"));
    QVERIFY(started.Doc().ChangedOnDisk());
    started.Tree()->SelectTopLevel(1);
    started.Action(Command::kAddNode)->trigger();
    app.answerer.Answer(QStringLiteral("Cancel"));
    started.Action(Command::kNew)->trigger();
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kSavePrompt});
    QCOMPARE(started.Tree()->topLevelItem(1)->childCount(), 1);
    started.Steps()->setClean();
  }

  // Save As keeps a name with an extension as typed and adds ".xml" to a
  // bare one; the save question's dialog adds ".xml" to any other name.
  // The file that will really be written is the one asked about.
  void theTypedNameDecidesTheFileAndItsReplaceQuestion_data() {
    QTest::addColumn<bool>("atThePrompt");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("save as, bare name") << false << "plant"
                                        << "plant.xml";
    QTest::newRow("save as, dotted name") << false << "plant.v2"
                                          << "plant.v2";
    QTest::newRow("save as, upper case") << false << "upper.XML"
                                         << "upper.XML";
    QTest::newRow("prompt, dotted name") << true << "plant.v2"
                                         << "plant.v2.xml";
    QTest::newRow("prompt, upper case") << true << "upper.XML"
                                        << "upper.XML.xml";
  }

  void theTypedNameDecidesTheFileAndItsReplaceQuestion() {
    QFETCH(bool, atThePrompt);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    AppFixture app;
    const QString target = app.folder.filePath(written);
    // The name as typed exists too: it must be neither asked about nor
    // touched when another file is written.
    Write(app.folder.filePath(typed), "typed");
    if (typed != written) Write(target, "old");
    app.Select(&app.product->Hartbus());
    app.window->Action(Command::kAddNode)->trigger();

    const auto save = [&](const QString& replace) {
      if (atThePrompt) app.answerer.Answer(QStringLiteral("Yes"));
      app.answerer.Answer(replace);
      TypeIntoFileDialog(app.answerer, app.folder.filePath(typed));
      app.window->Action(atThePrompt ? Command::kNew : Command::kSaveAs)->trigger();
    };
    const QString question = kReplaceQuestion.arg(target);
    save(QStringLiteral("No"));
    QStringList seen = app.answerer.TakeSeen();
    QCOMPARE(seen.last(), question);
    QCOMPARE(seen.count(question), 1);
    QVERIFY(Contents(target) != QByteArray());
    QVERIFY(!Contents(target).contains("JQXAutomation"));

    app.window->activateWindow();
    save(QStringLiteral("Yes"));
    seen = app.answerer.TakeSeen();
    QCOMPARE(seen.count(question), 1);
    QVERIFY(Contents(target).contains("JQXAutomation"));
    if (typed != written) QCOMPARE(Contents(app.folder.filePath(typed)), QByteArray("typed"));
  }

  // Export adds ".xlsx" when missing and asks once about the final file.
  void exportAsksOnceAboutTheWorkbookItWrites() {
    AppFixture app;
    const QString target = app.folder.filePath(QStringLiteral("plant.v2.xlsx"));
    Write(target, "old");
    app.answerer.Answer(QStringLiteral("No"));
    TypeIntoFileDialog(app.answerer, app.folder.filePath(QStringLiteral("plant.v2")));
    app.window->Action(Command::kExportExcel)->trigger();
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kReplaceQuestion.arg(target)});
    QCOMPARE(Contents(target), QByteArray("old"));
    QVERIFY(!QFile::exists(app.folder.filePath(QStringLiteral("plant.v2"))));

    app.window->activateWindow();
    app.answerer.Answer(QStringLiteral("Yes"));
    TypeIntoFileDialog(app.answerer, app.folder.filePath(QStringLiteral("plant.v2")));
    app.window->Action(Command::kExportExcel)->trigger();
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kReplaceQuestion.arg(target)});
    QVERIFY(Contents(target).startsWith("PK"));
  }

  // Another program's XML is refused with its cause; the open
  // configuration, its title and its changes stay.
  void aFileThatIsNotAConfigurationIsRefused() {
    AppFixture app;
    app.Select(&app.product->Hartbus());
    app.window->Action(Command::kAddNode)->trigger();
    const QString foreign = app.folder.filePath(QStringLiteral("foreign.xml"));
    Write(foreign, "<foo/>");
    app.answerer.Answer(QStringLiteral("No"));
    QVERIFY(!app.window->OpenFile(foreign));
    const QStringList seen = app.answerer.TakeSeen();
    QCOMPARE(seen.size(), 2);
    QVERIFY2(seen.last().startsWith(foreign + QStringLiteral(": ") +
                                    QString::fromLatin1(kNotAConfiguration)),
             qPrintable(seen.last()));
    QCOMPARE(app.HartChildren(), 1);
    QVERIFY(app.window->isWindowModified());
    QCOMPARE(app.window->windowTitle(), kMainTitle + QStringLiteral("[*]"));
  }

  // Two instances on one file: saving over a file another program changed
  // asks first, and a change on disk offers to read the file again.
  void aFileChangedOnDiskIsNotOverwrittenUnasked() {
    AppFixture app;
    const QString path = app.OpenAndChange(QStringLiteral("shared.xml"));

    CProductZP480 other;
    other.Initialise();
    other.Hartbus().SetMode(kModeMultiDrop);
    other.Hartbus().AddNode();
    other.Hartbus().AddNode();
    app.answerer.Answer(QStringLiteral("No"));  // the reload offer
    QVERIFY(other.Save(path.toStdString()) == 1);
    MoveTimeOn(path);
    QTRY_COMPARE(app.answerer.Seen().size(), 1);
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kChangedOnDiskReloadLosing.arg(path)});
    const QByteArray theirs = Contents(path);

    app.window->activateWindow();
    app.answerer.Answer(QStringLiteral("No"));
    app.window->Action(Command::kSave)->trigger();
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kChangedOnDiskSave.arg(path)});
    QCOMPARE(Contents(path), theirs);
    QVERIFY(app.window->isWindowModified());

    // Reloading takes the other instance's configuration.
    QVERIFY(other.Save(path.toStdString()) == 1);
    app.answerer.Answer(QStringLiteral("Yes"));
    QTRY_COMPARE(app.HartChildren(), 2);
    QVERIFY(!app.window->isWindowModified());
  }

  // A file touched by another program (its time changed, not its bytes) is
  // the same file: nothing is asked, on the change or on saving.
  void aTouchedFileIsNotAChange() {
    AppFixture app;
    const QString path = app.OpenAndChange(QStringLiteral("touched.xml"));
    MoveTimeOn(path);
    QSignalSpy changed(app.window->findChild<QFileSystemWatcher*>(),
                       &QFileSystemWatcher::fileChanged);
    QVERIFY(changed.wait());
    QCoreApplication::processEvents();  // the window's queued handling
    app.window->Action(Command::kSave)->trigger();
    QCOMPARE(app.answerer.TakeSeen(), QStringList());
    QVERIFY(!app.window->isWindowModified());
  }

  // A file removed by another program is said to be gone; nothing offers to
  // read it again, and the configuration and its changes stay.
  void aRemovedFileIsSaidToBeGone() {
    AppFixture app;
    const QString path = app.OpenAndChange(QStringLiteral("removed.xml"));
    QVERIFY(QFile::remove(path));
    QTRY_COMPARE(app.answerer.Seen().size(), 1);
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kRemovedOnDisk.arg(path)});
    QCOMPARE(app.HartChildren(), 1);
    QVERIFY(app.window->isWindowModified());
    QCOMPARE(app.window->windowTitle(), path + QStringLiteral("[*]"));
  }

  // A folder or a FIFO is not "missing": the message says what it is.
  void aFolderOrAFifoSaysWhatItIs() {
    AppFixture app;
    const QString fifo = app.folder.filePath(QStringLiteral("pipe.xml"));
    QVERIFY(mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
    for (const QString& path : {app.folder.path(), fifo}) {
      QVERIFY(!app.window->OpenFile(path));
      const QStringList seen = app.answerer.TakeSeen();
      QCOMPARE(seen.size(), 1);
      QVERIFY2(seen.front() != kFileMissing && seen.front().contains(path),
               qPrintable(seen.front()));
    }
  }
};

}  // namespace jqx::app::test

QTEST_MAIN(jqx::app::test::DocumentTest)
#include "document_test.moc"
