// The main window and its configuration view driven through their widgets:
// the document's prompts, typed and chosen values, the advanced switch, the
// network mode, and the download's conflict question.
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <QWheelEvent>

#include "app/config/cell_choice_list.h"
#include "app/config/config_tree.h"
#include "app/config/config_view.h"
#include "app/config/port_dialog.h"
#include "app/config/transfer_dialog.h"
#include "app/window/news.h"
#include "catalogue/catalogue.h"
#include "model/command.h"
#include "model/hartbus.h"
#include "model/item.h"
#include "model/node.h"
#include "tests/app/app_fixture.h"

namespace jqx::app::test {

// Tests build their own window, so document, selection and queued answers do not carry over. The
// usual order is: prepare the model or the selection, queue the answers, trigger the command, then
// check the messages, the tree and the modified flag. Queuing has to come first because a command
// that opens a modal box returns only after the box is closed.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpProgram(); }

  void firstNewNeverPromptsAndShowsTheBuses() {
    AppFixture app;
    QVERIFY(app.answerer.Seen().isEmpty());
    QCOMPARE(app.window->Tree()->topLevelItemCount(), 2);
    QCOMPARE(app.HartChildren(), 0);
    // windowTitle() returns the text with Qt's "[*]" placeholder still in it, whether or not the
    // window is modified; the flag is therefore checked separately.
    QCOMPARE(app.window->windowTitle(), kMainTitle + QStringLiteral("[*]"));
    QVERIFY(!app.window->isWindowModified());
    // On a screen smaller than the minimum size the window must still fit, so the expected size is
    // cut down to the available area.
    QCOMPARE(app.window->minimumSize(),
             kMinimumSize.boundedTo(app.window->screen()->availableSize()));
  }

  // Asks the save question three times over the same unsaved node: Cancel on New, Cancel on close,
  // then No on New. Only the last may take the tree from one node to none.
  void cancelAtTheSavePromptChangesNothing() {
    AppFixture app;
    app.Select(&app.product->Hartbus());
    app.window->Action(Command::kAddNode)->trigger();
    QCOMPARE(app.HartChildren(), 1);
    QVERIFY(app.window->isWindowModified());

    app.answerer.Answer(QStringLiteral("Cancel"));
    app.window->Action(Command::kNew)->trigger();
    // Taking the texts also empties the list, so a later check sees only the boxes opened after
    // this point.
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kSavePrompt});
    QCOMPARE(app.HartChildren(), 1);
    QVERIFY(app.window->isWindowModified());

    app.answerer.Answer(QStringLiteral("Cancel"));
    // close() returns false when the window refuses the close event, which is how Cancel shows
    // here.
    QVERIFY(!app.window->close());
    QVERIFY(app.window->isVisible());

    app.answerer.Answer(QStringLiteral("No"));
    app.window->Action(Command::kNew)->trigger();
    QCOMPARE(app.HartChildren(), 0);
    QVERIFY(!app.window->isWindowModified());
  }

  // Each row types text into one cell and names the expected message, the resulting value and a
  // second cell computed from it. An empty message means that no box may open, an empty value that
  // the cell keeps what it had, and a derivedRow of -1 that no second cell is checked.
  void typedValues_data() {
    QTest::addColumn<bool>("onCommand");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("derivedRow");
    QTest::addColumn<QString>("derived");
    // The derived cell counts from 3001: 3001 gives 0 and 3002 gives 1.
    QTest::newRow("send 3001") << true << 2 << "3001"
                               << ""
                               << "3001" << 3 << "0";
    QTest::newRow("send 3002") << true << 2 << "3002"
                               << ""
                               << "3002" << 3 << "1";
    // An odd length is rounded up to whole pairs: 255 gives 128, not 127.
    QTest::newRow("length 255") << true << 4 << "255"
                                << ""
                                << "255" << 5 << "128";
    // One past the largest accepted length. Unlike the two refusals below, this one does not keep
    // the old value: the cell and its derived cell both end at 0.
    QTest::newRow("length 256") << true << 4 << "256"
                                << "Data out of range"
                                << "0" << 5 << "0";
    QTest::newRow("illegal 12a") << false << 4 << "12a"
                                 << "Has Illegal char"
                                 << "" << -1 << "";
    QTest::newRow("empty") << false << 4 << ""
                           << "An item is empty"
                           << "" << -1 << "";
  }

  void typedValues() {
    QFETCH(bool, onCommand);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, value);
    QFETCH(int, derivedRow);
    QFETCH(QString, derived);
    AppFixture app;
    CVelaCommand* command = app.product->Hartbus().AddNode()->AddHartCommand(3);
    // The command was added to the model directly, behind the window's back, so the tree has to be
    // rebuilt before the new object can be selected in it.
    app.window->RebuildTree();
    // The cast gives both branches the common base type; the conditional operator could not join
    // the two unrelated pointer types by itself.
    app.Select(onCommand ? static_cast<CVelaObject*>(command) : &app.product->Hartbus());
    const QString before = app.Cell(row, 1);
    // The old text must be read before typing, since it serves both as the expected value of a
    // refused entry and as the yardstick for the modified flag below.
    if (value.isEmpty()) value = before;

    app.Type(row, text);
    QCOMPARE(app.answerer.TakeSeen(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(app.Cell(row, 1), value);
    if (derivedRow >= 0) QCOMPARE(app.Cell(derivedRow, 1), derived);
    QCOMPARE(app.window->isWindowModified(), value != before);
    // The annotation pane was switched to at the click and explains the row.
    QCOMPARE(app.window->BottomTabs()->currentIndex(), 0);
  }

  void nameCellsAndGreyCellsOpenNoEditor() {
    AppFixture app;
    CVelaCommand* command = app.product->Hartbus().AddNode()->AddHartCommand(3);
    app.window->RebuildTree();
    app.Select(command);
    // Column 0 holds the names and column 1 the values. Both kinds of editor are checked after the
    // two clicks, because a cell may open either the line edit or the choice list.
    ClickCell(app.window->View()->Grid(), 2, 0);
    ClickCell(app.window->View()->Grid(), 3, 1);  // the derived register: grey
    QVERIFY(!app.window->View()->LineEdit()->isVisible());
    QVERIFY(!app.window->View()->ChoiceList()->isVisible());
  }

  // Switches an advanced command back to basic twice, first refusing the question and then
  // accepting it. The caption of row 6 tells which layout the grid shows, and the entry count
  // tells whether the data behind it survived.
  void advancedThenBasicCancelKeepsTheEntriesOkDropsThem() {
    AppFixture app;
    CVelaCommand* command = app.ShowAdvancedCommand(3);
    QVERIFY(command->IsAdvanced());
    const int entries = command->ByteEntryCount();
    QVERIFY(entries > 0);
    QVERIFY(app.window->View()->ConfigurationButton()->isVisible());
    QCOMPARE(app.Cell(6, 0), QStringLiteral("Receive Data Project Configuration"));

    app.answerer.Answer(QStringLiteral("Cancel"));
    app.Choose(0, QStringLiteral("Basic"));
    QCOMPARE(app.answerer.TakeSeen().size(), 1);
    QVERIFY(command->IsAdvanced());
    QCOMPARE(command->ByteEntryCount(), entries);
    // The list had already been set to Basic when the question came, so after Cancel the cell has
    // to show the old choice again.
    QCOMPARE(app.Cell(0, 1), QStringLiteral("Advanced"));

    // This box spells its button "Ok". The match is case-sensitive, so the default answer "OK"
    // would find no button and the caption has to be queued.
    app.answerer.Answer(QStringLiteral("Ok"));
    app.Choose(0, QStringLiteral("Basic"));
    QVERIFY(!command->IsAdvanced());
    QCOMPARE(command->ByteEntryCount(), 0);
    QCOMPARE(app.Cell(6, 0), QStringLiteral("Receiving memory starting address"));
    QVERIFY(!app.window->View()->ConfigurationButton()->isVisible());
  }

  // A list closed without a choice (Escape, a click elsewhere) goes away
  // emptied: a later key or wheel turn commits nothing.
  void anAbandonedChoiceListCommitsNothing_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("escape");
    // The braces yield a plain int, the type declared for the column; QTest checks the type of
    // each value as it is added.
    QTest::newRow("network mode, Escape then Down") << int{kHartNetworkMode} << true;
    QTest::newRow("polling, popup closed then wheel") << int{kHartPolling} << false;
  }

  void anAbandonedChoiceListCommitsNothing() {
    QFETCH(int, row);
    QFETCH(bool, escape);
    AppFixture app;
    // Multi-drop with two nodes makes a stray commit visible: a changed network mode would swap
    // the nodes under the bus, and the count would no longer be 2.
    app.product->Hartbus().SetMode(kModeMultiDrop);
    app.product->Hartbus().AddNode();
    app.product->Hartbus().AddNode();
    app.window->RebuildTree();
    app.Select(&app.product->Hartbus());
    const QString before = app.Cell(row, 1);
    CellChoiceList* list = app.window->View()->ChoiceList();
    ClickCell(app.window->View()->Grid(), row, 1);
    QTRY_VERIFY(list->view()->isVisible());
    if (escape) {
      QTest::keyClick(list->view(), Qt::Key_Escape);
    } else {
      // Called through the base class, where hidePopup() is public; as it is virtual, an override
      // in the list's own class would still run.
      static_cast<QComboBox*>(list)->hidePopup();
    }
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(list->count(), 0);
    // Key and wheel are the two inputs that change a combo box without its popup. The wheel event
    // is sent straight to the hidden list, which ordinary input would not reach; with no entries
    // left there is nothing to step to.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    QCOMPARE(app.Cell(row, 1), before);
    QCOMPARE(app.HartChildren(), 2);
    QVERIFY(!app.window->isWindowModified());
  }

  // From the keyboard the list opens on the current value: Down picks the
  // next one.
  void aListOpenedFromTheKeyboardStartsAtTheCurrentValue() {
    AppFixture app;
    app.Select(&app.product->Hartbus());
    QTableWidget* grid = app.window->View()->Grid();
    grid->setFocus();
    // F2 edits the current cell, so the cell is made current without a click, which would open the
    // list by the mouse path instead.
    grid->setCurrentCell(kHartRetries, 1);
    QCOMPARE(app.Cell(kHartRetries, 1), QStringLiteral("3"));
    QTest::keyClick(grid, Qt::Key_F2);
    CellChoiceList* list = app.window->View()->ChoiceList();
    QTRY_VERIFY(list->view()->isVisible());
    // Checked before the key press, so that the final "4" is known to be one step down from "3"
    // and not an entry counted from the top of the list.
    QCOMPARE(list->currentText(), QStringLiteral("3"));
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(app.Cell(kHartRetries, 1), QStringLiteral("4"));
  }

  // A value typed but not yet confirmed is committed before any command
  // runs, whichever way the command starts.
  void aTypedValueIsCommittedBeforeTheNextCommand() {
    AppFixture app;
    CVelaCommand* command = app.product->Hartbus().AddNode()->AddHartCommand(3);
    app.window->RebuildTree();
    // With the steps marked clean, the save question after Ctrl+N can only come from the value
    // typed below. Had the value not been committed first, no question would appear.
    app.window->Steps()->setClean();
    app.Select(command);
    ClickCell(app.window->View()->Grid(), kPosReceiveAddress, 1);
    QLineEdit* edit = app.window->View()->LineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("40"));
    app.answerer.Answer(QStringLiteral("Cancel"));
    QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kSavePrompt});
    QCOMPARE(command->GetItem(kPosReceiveAddress)->CurrentVal, std::string("40"));
    // The register follows from the committed address, two addresses to a register: 40 gives 20.
    QCOMPARE(command->GetItem(kPosReceiveRegister)->CurrentVal, std::string("20"));

    // A refused value shows its message and the command still runs.
    app.Reactivate();
    app.Select(command);
    ClickCell(app.window->View()->Grid(), kPosReceiveAddress, 1);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("9999"));
    // Two boxes open one after the other, and the answers are used in that order: OK for the range
    // message, then No for the save question.
    app.answerer.Answer(QStringLiteral("OK"));
    app.answerer.Answer(QStringLiteral("No"));
    QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(app.answerer.TakeSeen(),
             (QStringList{QStringLiteral("Data out of range"), kSavePrompt}));
    // The node is gone, which shows that New ran to its end despite the refused value.
    QCOMPARE(app.HartChildren(), 0);
  }

  void multiDropRebuildsTheTree() {
    AppFixture app;
    app.product->Hartbus().AddNode();
    app.window->RebuildTree();
    QCOMPARE(app.HartChildren(), 1);
    app.Select(&app.product->Hartbus());
    app.Choose(1, QStringLiteral("Multi-drop"));
    // The node was added in point-to-point mode. After the switch the tree lists the nodes of
    // multi-drop mode, and there are none yet.
    QCOMPARE(app.HartChildren(), 0);
    QCOMPARE(app.Cell(1, 1), QStringLiteral("Multi-drop"));
    QVERIFY(app.window->isWindowModified());
  }

  void nodeAndCommandEditsFollowTheirEnables() {
    AppFixture app;
    QAction* addNode = app.window->Action(Command::kAddNode);
    QVERIFY(!addNode->isEnabled());  // the fieldbus is selected
    app.Select(&app.product->Hartbus());
    QVERIFY(addNode->isEnabled());
    addNode->trigger();
    QVERIFY(!addNode->isEnabled());  // point to point holds one node

    CVelaNode* node = app.product->Hartbus().CurrentNodes().front();
    app.Select(node);
    // The dialog blocks trigger(), so its handler is queued beforehand and finds the controls by
    // object name, which here reads like the caption.
    app.answerer.Handle([](QWidget* dialog) {
      auto* offered = dialog->findChild<QListWidget*>(QStringLiteral("Command list"));
      // findItems() returns items, not positions, so row() converts the match. front() relies on
      // the entry being offered; an empty result would be undefined behaviour.
      offered->setCurrentRow(offered->row(
          offered->findItems(QStringLiteral("Command ID3"), Qt::MatchExactly).front()));
      dialog->findChild<QPushButton*>(QStringLiteral(">>"))->click();
      dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    app.window->Action(Command::kAddCommand)->trigger();
    QCOMPARE(node->Commands().size(), std::size_t{1});
    QCOMPARE(app.window->Tree()->ElementOf(node)->childCount(), 1);

    // Delete commands act on the selection, so each object is selected just before its command,
    // the inner one first.
    app.Select(node->Commands().front());
    app.window->Action(Command::kDeleteCommand)->trigger();
    QVERIFY(node->Commands().empty());
    app.Select(node);
    app.window->Action(Command::kDeleteNode)->trigger();
    QCOMPARE(app.HartChildren(), 0);
  }

  void downloadWithAConflictAndNoStillOpensTheTransfer() {
    AppFixture app;
    CVelaNode* node = app.product->Hartbus().AddNode();
    // The byte counts are written into the items directly, past the checks a typed value goes
    // through. Neither command's address is changed, and the two sends of 4 and 2 bytes then
    // collide.
    node->AddHartCommand(1)->GetItem(kPosSendBytes)->CurrentVal = "4";
    node->AddHartCommand(2)->GetItem(kPosSendBytes)->CurrentVal = "2";
    // Taken after the set-up, so that any difference at the end stems from the download alone.
    const std::string before = app.product->SaveToString();
    app.window->RebuildTree();
    ThePortChoice() = {true, QStringLiteral("/dev/null")};
    bool opened = false;
    app.answerer.Answer(QStringLiteral("No"));
    // The handler goes to the first dialog that is not a message box. The flag is thus true only
    // if the transfer dialog is that dialog, with no other one opening before it.
    app.answerer.Handle([&opened](QWidget* dialog) {
      opened = qobject_cast<TransferDialog*>(dialog) != nullptr;
      dialog->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
    });
    app.window->Action(Command::kDownload)->trigger();
    QVERIFY(
        app.answerer.TakeSeen().front().contains(QStringLiteral("Data memory address conflict")));
    QVERIFY(opened);
    QCOMPARE(app.product->SaveToString(), before);
  }

  void saveAsAddsTheExtensionAndClosingAfterSaveDoesNotAsk() {
    AppFixture app;
    app.Select(&app.product->Hartbus());
    app.window->Action(Command::kAddNode)->trigger();
    const QString chosen = app.folder.filePath(QStringLiteral("plant"));
    // The chooser stands in for the file dialog and returns a path without an extension, so
    // "plant" has to become "plant.xml" on disk, in the title and in the recent files.
    app.window->Doc().SetSavePathChooser([chosen](QWidget*, const QString&) { return chosen; });
    app.window->Action(Command::kSave)->trigger();
    QVERIFY(QFile::exists(chosen + QStringLiteral(".xml")));
    QCOMPARE(app.window->windowTitle(), chosen + QStringLiteral(".xml[*]"));
    QVERIFY(!app.window->isWindowModified());
    QCOMPARE(ShownPath(app.window->Doc().RecentFiles().front()), chosen + QStringLiteral(".xml"));
    QVERIFY(app.window->close());
    // Nothing was taken from the list during this test, so an empty list covers the save as well
    // as the close.
    QVERIFY(app.answerer.Seen().isEmpty());
  }

  void aFailedSaveShowsItsCauseAndKeepsTheChanges() {
    AppFixture app;
    app.Select(&app.product->Hartbus());
    app.window->Action(Command::kAddNode)->trigger();
    app.window->Doc().SetSavePathChooser(
        [](QWidget*, const QString&) { return QStringLiteral("/nonexistent-folder/plant.xml"); });
    app.window->Action(Command::kSave)->trigger();
    const QStringList seen = app.answerer.TakeSeen();
    // The size is checked first because front() on an empty list is undefined.
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen.front().contains(QStringLiteral("/nonexistent-folder")),
             qPrintable(seen.front()));
    QVERIFY(app.window->isWindowModified());
    // The title still names no file: a path that could not be written must not become the
    // document's path.
    QCOMPARE(app.window->windowTitle(), kMainTitle + QStringLiteral("[*]"));
    // Closing still asks, and a failed save at the prompt keeps the window.
    app.answerer.Answer(QStringLiteral("Yes"));
    // "Yes" answers the save question. The save then fails again, and its message finds the queue
    // empty and gets the default OK.
    QVERIFY(!app.window->close());
  }

  void openingAMissingOrDamagedFileKeepsTheConfiguration() {
    AppFixture app;
    // A node added on the model does not mark the window as modified, so the opens below ask no
    // save question and the seen texts hold only their own messages.
    app.product->Hartbus().AddNode();
    app.window->RebuildTree();
    const QString damaged = app.folder.filePath(QStringLiteral("damaged.xml"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text breaks off inside a tag, so no XML parser can accept it. The file is closed before
    // it is opened by the window, which writes out what is still buffered.
    file.write("<JQXAutomation><Product");
    file.close();
    QVERIFY(!app.window->OpenFile(app.folder.filePath(QStringLiteral("gone.xml"))));
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kFileMissing});
    QVERIFY(!app.window->OpenFile(damaged));
    QCOMPARE(app.answerer.TakeSeen().size(), 1);
    QCOMPARE(app.HartChildren(), 1);
    QCOMPARE(app.window->windowTitle(), kMainTitle + QStringLiteral("[*]"));
  }

  void toolbarAndMenusNameEveryCommand() {
    AppFixture app;
    const QList<QAction*> buttons = app.window->ToolBar()->actions();
    QCOMPARE(buttons.size(), 15);
    QStringList labels;
    for (QAction* action : buttons) {
      labels << action->iconText();
      QVERIFY(!app.window->ToolBar()->widgetForAction(action)->accessibleName().isEmpty());
    }
    // Comparing the joined labels fixes their order as well as their wording.
    QCOMPARE(labels.join(' '),
             QStringLiteral("New Save Open AddNode DelNode AddCmd DelCmd Upload "
                            "Download AutoMap Conflict Export Debug Memory Diagnose"));
    QCOMPARE(app.window->Action(Command::kDownload)->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+D")));
    // The factor is the resolution divided by 96, but never below 1: 120 gives 1.25, while 72
    // would give 0.75 and is raised to 1.0.
    QCOMPARE(ScreenScale(96), 1.0);
    QCOMPARE(ScreenScale(120), 1.25);
    QCOMPARE(ScreenScale(144), 1.5);
    QCOMPARE(ScreenScale(72), 1.0);
  }

  void aDroppedFileOpensAndADeletedRecentFileIsForgotten() {
    AppFixture app;
    const QString path = app.folder.filePath(QStringLiteral("dropped.xml"));
    app.product->Hartbus().AddNode();
    QVERIFY(app.product->Save(path.toStdString()) == 1);
    // Starting afresh empties the tree, so the one node counted after the drop must have come from
    // the file.
    app.window->NewFile();

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    // A drop reaches the window the drag entered.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, {});
    // sendEvent() delivers at once, and its answer can be read from the event itself on the next
    // line.
    QApplication::sendEvent(app.window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(app.window.get(), &drop);
    QCOMPARE(app.answerer.TakeSeen(), QStringList());
    QCOMPARE(app.window->windowTitle(), path + QStringLiteral("[*]"));
    QCOMPARE(app.HartChildren(), 1);

    QFile::remove(path);
    QMenu* recent = app.window->findChild<QMenu*>(QStringLiteral("Recent Files"));
    QCOMPARE(recent->actions().size(), 1);
    // The file behind the single entry is gone by now. Choosing it must report that, leave the
    // open configuration alone and drop the entry.
    recent->actions().front()->trigger();
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kFileMissing});
    QCOMPARE(app.HartChildren(), 1);
    QVERIFY(app.window->Doc().RecentFiles().empty());
  }

  void exportWritesTheWorkbookWithItsExtension() {
    AppFixture app;
    const QString chosen = app.folder.filePath(QStringLiteral("plant"));
    QString offeredType;
    app.window->Doc().SetSavePathChooser([&](QWidget*, const QString& type) {
      offeredType = type;
      return chosen;
    });
    app.window->Action(Command::kExportExcel)->trigger();
    // The chooser is told which file type to offer, and the extension is again added to the bare
    // name afterwards.
    QCOMPARE(offeredType, QStringLiteral("Excel File(*.xlsx)"));
    QVERIFY(QFile::exists(chosen + QStringLiteral(".xlsx")));
    QVERIFY(app.answerer.Seen().isEmpty());
  }

  void everyControlOfTheWindowHasAName() {
    AppFixture app;
    // A command is added first, so that the tree is checked with real content in it.
    app.product->Hartbus().AddNode()->AddHartCommand(3);
    app.window->RebuildTree();
    // Comparing the joined names with an empty string makes a failure print the controls at fault,
    // which a bare emptiness check would not.
    QCOMPARE(UnnamedControls(app.window.get()).join(','), QString());
    for (QAction* action : app.window->findChildren<QAction*>()) {
      if (!action->isSeparator() && action->menu() == nullptr) QVERIFY(!action->text().isEmpty());
    }
  }

  // The page is empty until the window has been painted, then loads once.
  void theNewsPageLoadsOnceTheWindowIsPainted() {
    CProductZP480 product;
    product.Initialise();
    MainWindow window(product, TheCatalogue());
    window.StartWith(std::string());
    NewsPage* news = window.News();
    // The spy is attached before the window is shown, so that a load finishing early is still
    // counted.
    QSignalSpy loaded(news, &NewsPage::loaded);
    // Delivers whatever the start has queued; a page that is still empty afterwards is waiting for
    // the paint, not merely for its turn.
    QCoreApplication::sendPostedEvents();
    QVERIFY(news->toPlainText().isEmpty());
    window.show();
    QVERIFY(loaded.wait());
    QVERIFY(news->toPlainText().startsWith(QStringLiteral("JQX-ZP-CFG news")));
    window.hide();
    window.show();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(loaded.count(), 1);
  }

  void hidingTheTreeKeepsItsContentAndSelection() {
    AppFixture app;
    app.Select(&app.product->Hartbus());
    QAction* tree = app.window->findChild<QAction*>(QStringLiteral("Tree"));
    QVERIFY(tree->isChecked());
    // The action is checkable, so each trigger flips it: the first hides the tree and the second
    // brings it back.
    tree->trigger();
    QVERIFY(!app.window->Tree()->isVisible());
    tree->trigger();
    QVERIFY(app.window->Tree()->isVisible());
    // Compared as base pointers, the type the record holds, so that both sides name the same
    // address.
    QCOMPARE(app.window->Tree()->SelectedRecord()->object,
             static_cast<CVelaObject*>(&app.product->Hartbus()));
  }
};

}  // namespace jqx::app::test

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(jqx::app::test::MainWindowTest)
#include "main_window_test.moc"
