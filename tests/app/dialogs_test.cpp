// The Config menu's dialogs through their widgets: conflict detection, the
// advanced configuration, the command selection, and download and upload
// against the simulated gateway on a pseudo-terminal.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "app/config/advanced_dialog.h"
#include "app/config/command_dialog.h"
#include "app/config/config_tree.h"
#include "app/config/config_view.h"
#include "app/config/conflict_dialog.h"
#include "app/config/port_dialog.h"
#include "app/config/transfer_dialog.h"
#include "app/tools/command_io_window.h"
#include "app/tools/converter_window.h"
#include "app/tools/diagnosis_window.h"
#include "app/tools/memory_window.h"
#include "app/tools/serial_debug_window.h"
#include "app/window/about_dialog.h"
#include "app/window/document.h"
#include "catalogue/catalogue.h"
#include "catalogue/command_selection.h"
#include "link/transfer_procedure.h"
#include "mapping/advanced_config.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "sim/gateway_server.h"
#include "tests/app/app_fixture.h"

namespace jqx::app::test {
namespace {

CVelaCommand* AddCommand(CVelaNode* node, int number, int sendStart, int sendBytes) {
  CVelaCommand* command = node->AddHartCommand(number);
  command->GetItem(kPosSendAddress)->CurrentVal = std::to_string(sendStart);
  command->GetItem(kPosSendBytes)->CurrentVal = std::to_string(sendBytes);
  return command;
}

// A saved configuration without the time it was written.
std::string Undated(const std::string& saved) {
  return QString::fromStdString(saved)
      .remove(QRegularExpression(QStringLiteral("<DateTime [^>]*>")))
      .toStdString();
}

QColor CellColour(const ConflictDialog& dialog, int index) {
  return dialog.Grid(MemoryArea::kSend)
      ->model()
      ->index(GridRowOf(index), GridColumnOf(index))
      .data(Qt::BackgroundRole)
      .value<QColor>();
}

// Answers the next Advanced Configuration dialog with act.
void OnAdvancedDialog(AppFixture& app, const std::function<void(AdvancedDialog*)>& act) {
  app.answerer.Handle([act](QWidget* widget) {
    auto* dialog = qobject_cast<AdvancedDialog*>(widget);
    QVERIFY(dialog);
    act(dialog);
  });
}

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpProgram(); }

  void conflictDetectionTicksAndHighlights() {
    CProductZP480 product;
    product.Initialise();
    CVelaNode* node = product.Hartbus().AddNode();
    AddCommand(node, 1, 3000, 4);
    AddCommand(node, 2, 3000, 2);
    ConflictDialog dialog(product);
    dialog.show();
    QCOMPARE(CellColour(dialog, 0), QColor::fromRgb(kColourConflict));
    QCOMPARE(CellColour(dialog, 3), QColor::fromRgb(kColourValid));

    // Unticking the node empties both grids; ticking it restores them.
    // The tree on the screen shows the ticks that changed with the one
    // clicked.
    QTreeWidgetItem* nodeElement = dialog.ElementOf({0, -1});
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    nodeElement->setCheckState(0, Qt::Unchecked);
    QCOMPARE(CellColour(dialog, 0), QColor(Qt::white));
    QCOMPARE(dialog.ElementOf({0, 1})->checkState(0), Qt::Unchecked);
    QVERIFY(ShownAsPainted(dialog.Tree()->viewport()));
    nodeElement->setCheckState(0, Qt::Checked);
    QCOMPARE(CellColour(dialog, 0), QColor::fromRgb(kColourConflict));
    QVERIFY(ShownAsPainted(dialog.Tree()->viewport()));

    // A command's label paints its bytes; a click beside the tree restores them.
    QTreeWidgetItem* first = dialog.ElementOf({0, 0});
    QTest::mouseClick(dialog.Tree()->viewport(), Qt::LeftButton, {},
                      dialog.Tree()->visualItemRect(first).center());
    QCOMPARE(CellColour(dialog, 3), QColor::fromRgb(kColourSelected));
    QTest::mouseClick(dialog.Tree()->viewport(), Qt::LeftButton, {},
                      QPoint(5, dialog.Tree()->viewport()->height() - 5));
    QCOMPARE(CellColour(dialog, 3), QColor::fromRgb(kColourValid));
  }

  void advancedConfigurationMapsAndRefusesAddresses() {
    AppFixture app;
    CVelaCommand* command = app.ShowAdvancedCommand(3);
    const int before = command->ByteEntryCount();

    OnAdvancedDialog(app, [](AdvancedDialog* dialog) {
      ClickCell(dialog->Grid(), 1, 1);
      QLineEdit* address = dialog->AddressEdit();
      address->selectAll();
      QTest::keyClicks(address, QStringLiteral("1600"));
      QTest::keyClick(address, Qt::Key_Return);
      // "Command Status" from the list goes to row 1.
      QTreeWidgetItem* status = dialog->Unmapped()->topLevelItem(0);
      QCOMPARE(status->text(0), QStringLiteral("Command Status"));
      dialog->Unmapped()->setCurrentItem(status);
      QTest::keyClick(dialog->Unmapped(), Qt::Key_Return);
      QCOMPARE(dialog->Grid()->item(1, 0)->text(), QStringLiteral("Command Status"));
      dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    QPushButton* configuration = app.window->View()->ConfigurationButton();
    QTest::mouseClick(configuration, Qt::LeftButton);
    QCOMPARE(app.answerer.TakeSeen(), QStringList{QStringLiteral("Data out of range")});
    QCOMPARE(command->ByteEntryCount(), before + 1);
    QCOMPARE(command->GetItem(kPosFirstByteEntry)->CurrentVal, std::string("2"));
    QVERIFY(app.window->View()->ConfigurationButton()->isVisible());
  }

  // From the keyboard alone: Tab and Shift+Tab reach every control of the
  // dialog from the grid and back (no trap in the grid's cells), and a field
  // of the list is mapped with the arrows and Enter.
  void advancedConfigurationFromTheKeyboardAlone() {
    AppFixture app;
    CVelaCommand* command = app.ShowAdvancedCommand(3);
    const int before = command->ByteEntryCount();
    OnAdvancedDialog(app, [](AdvancedDialog* dialog) {
      dialog->Grid()->setFocus();
      QSet<QString> reached;
      for (int press = 0; press < 8; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->accessibleName();
      }
      for (const char* name : {"Mapped address", "Response Data", "Description", "OK", "Cancel"}) {
        QVERIFY2(reached.contains(QString::fromLatin1(name)), name);
      }
      while (QApplication::focusWidget() != dialog->Unmapped()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
      }
      QTest::keyClick(dialog->Unmapped(), Qt::Key_Down);
      QTest::keyClick(dialog->Unmapped(), Qt::Key_Return);
      while (QApplication::focusWidget()->accessibleName() != QStringLiteral("OK")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    QTest::mouseClick(app.window->View()->ConfigurationButton(), Qt::LeftButton);
    QCOMPARE(command->ByteEntryCount(), before + 1);
  }

  // In Conflict Detection, Tab leaves each grid for the next control, so the
  // receive grid and the tree are reached from the send grid.
  void conflictDetectionFromTheKeyboardAlone() {
    AppFixture app;
    ConflictDialog dialog(*app.product);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.Grid(MemoryArea::kSend)->setFocus();
    QSet<QWidget*> reached;
    for (int press = 0; press < 6; ++press) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached << QApplication::focusWidget();
    }
    QVERIFY(reached.contains(dialog.Grid(MemoryArea::kReceive)));
    QVERIFY(reached.contains(dialog.Tree()));
    QVERIFY(reached.contains(dialog.Grid(MemoryArea::kSend)));
  }

  // Opening the dialog changes nothing: Cancel keeps every entry and the
  // changed flag, and an entry the catalogue does not list (bytes 36-37 of
  // command 3) keeps its byte range even through OK. Enter and Escape in
  // the address editor end the cell, not the dialog.
  void advancedConfigurationKeepsWhatItDoesNotChange() {
    AppFixture app;
    CVelaCommand* command = app.ShowAdvancedCommand(3);
    const int count = command->ByteEntryCount();
    ByteEntry unlisted(*command->GetItem(kPosFirstByteEntry + count - 1));
    unlisted.SetOffset("36");
    unlisted.SetLength("2");
    app.window->Steps()->setClean();
    const std::string before = Undated(app.product->SaveToString());

    OnAdvancedDialog(app, [](AdvancedDialog* dialog) {
      QVERIFY(!dialog->Grid()->findItems(QStringLiteral("36-37"), Qt::MatchExactly).isEmpty());
      for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        ClickCell(dialog->Grid(), 1, 1);
        QLineEdit* address = dialog->AddressEdit();
        QTRY_VERIFY(address->isVisible());
        address->selectAll();
        QTest::keyClicks(address, QStringLiteral("50"));
        QTest::keyClick(address, key);
        QVERIFY(dialog->isVisible());
        QVERIFY(!address->isVisible());
      }
      QCOMPARE(dialog->Grid()->item(1, 1)->text(), QStringLiteral("50"));
      dialog->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
    });
    QTest::mouseClick(app.window->View()->ConfigurationButton(), Qt::LeftButton);
    QCOMPARE(Undated(app.product->SaveToString()), before);
    QVERIFY(!app.window->isWindowModified());

    app.answerer.Handle(
        [](QWidget* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click(); });
    QTest::mouseClick(app.window->View()->ConfigurationButton(), Qt::LeftButton);
    QCOMPARE(command->ByteEntryCount(), count);
    const ConstByteEntry kept(*command->GetItem(kPosFirstByteEntry + count - 1));
    QCOMPARE(kept.Offset(), std::string("36"));
    QCOMPARE(kept.Length(), std::string("2"));
    QCOMPARE(Undated(app.product->SaveToString()), before);
    QVERIFY(!app.window->isWindowModified());
  }

  void commandSelectionStopsAt128() {
    CommandSelection selection;
    selection.SetChosenCount(127);
    CommandDialog dialog(selection);
    dialog.show();
    ModalAnswerer answerer;
    QListWidget* offered = dialog.Offered();
    for (int row : {0, 1}) {
      offered->setCurrentRow(row);
      dialog.findChild<QPushButton*>(QStringLiteral(">>"))->click();
    }
    QCOMPARE(dialog.Chosen()->count(), 1);
    QCOMPARE(answerer.TakeSeen(), QStringList{QString::fromLatin1(kTooManyCommands)});
    dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
    QVERIFY(selection.Available(0));
    QVERIFY(!selection.Available(1));
  }

  // A typed path or serial server is the choice; the next run offers it
  // first but does not use it before it is confirmed, and Refresh keeps
  // what is shown.
  void portDialogTakesATypedPathAndOffersItNextTime() {
    for (const QString& typed :
         {QStringLiteral("rfc2217://10.0.0.7:4001"), QStringLiteral("/dev/ttyUSB7")}) {
      PortDialog dialog;
      dialog.show();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      QTest::keyClick(dialog.PortList()->lineEdit(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(dialog.PortList()->lineEdit(), typed);
      QTest::keyClick(dialog.PortList()->lineEdit(), Qt::Key_Return);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QVERIFY(ThePortChoice().chosen);
      QCOMPARE(ThePortChoice().path, typed);
    }
    ThePortChoice() = {};  // as at the next start
    PortDialog dialog;
    QCOMPARE(dialog.PortList()->currentText(), QStringLiteral("/dev/ttyUSB7"));
    QVERIFY(!ThePortChoice().chosen);
    dialog.findChild<QPushButton*>(QStringLiteral("Refresh"))->click();
    QCOMPARE(dialog.PortList()->currentText(), QStringLiteral("/dev/ttyUSB7"));
  }

  void everyControlOfTheDialogsHasAName() {
    CProductZP480 product;
    product.Initialise();
    product.Hartbus().AddNode()->AddHartCommand(3);
    CommandSelection selection;
    AdvancedSession session;
    session.hartNumber = 3;
    session.capacity = 25;
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.push_back(std::make_unique<ConflictDialog>(product));
    dialogs.push_back(std::make_unique<AdvancedDialog>(TheCatalogue(), session));
    dialogs.push_back(std::make_unique<CommandDialog>(selection));
    dialogs.push_back(std::make_unique<PortDialog>());
    dialogs.push_back(std::make_unique<TransferDialog>(product, true));
    dialogs.push_back(std::make_unique<AboutDialog>());
    dialogs.push_back(std::make_unique<MemoryWindow>());
    dialogs.push_back(std::make_unique<SerialDebugWindow>());
    dialogs.push_back(std::make_unique<DiagnosisWindow>(product));
    dialogs.push_back(std::make_unique<CommandIoWindow>());
    dialogs.emplace_back(MakePackedAsciiWindow(nullptr));
    dialogs.emplace_back(MakeIeee754Window(nullptr));
    for (const auto& dialog : dialogs) {
      dialog->show();
      QCOMPARE(UnnamedControls(dialog.get()).join(','), QString());
    }
  }

  void downloadAndUploadThroughTheSimulator() {
    sim::SimulatedGateway gateway;
    std::string error;
    QVERIFY2(gateway.Start(&error), error.c_str());
    ThePortChoice() = {true, QString::fromStdString(gateway.DevicePath())};

    AppFixture app;
    CVelaNode* node = app.product->Hartbus().AddNode();
    AddCommand(node, 3, 3000, 4);
    app.window->RebuildTree();
    const std::string downloaded = app.product->SaveToString();
    int progressMaximum = 0;
    app.answerer.Handle([&progressMaximum](QWidget* dialog) {
      dialog->findChild<QPushButton*>(QStringLiteral("Download data"))->click();
      QTRY_VERIFY(dialog->findChild<QProgressBar*>()->maximum() > 1);
      progressMaximum = dialog->findChild<QProgressBar*>()->maximum();
    });
    app.window->Action(Command::kDownload)->trigger();
    QCOMPARE(app.answerer.TakeSeen(), QStringList{QString::fromLatin1(kDownloadSucceeded)});
    QVERIFY(progressMaximum > 1);

    // A fault half-way through the upload leaves the open configuration.
    app.window->NewFile();
    const std::string fresh = Undated(app.product->SaveToString());
    gateway.SetFaults({.silentFrom = 3});
    app.answerer.Handle([](QWidget* dialog) {
      dialog->findChild<QPushButton*>(QStringLiteral("Upload data"))->click();
    });
    app.window->Action(Command::kUpload)->trigger();
    QCOMPARE(app.answerer.TakeSeen().size(), 1);
    QCOMPARE(Undated(app.product->SaveToString()), fresh);
    QCOMPARE(app.HartChildren(), 0);
    QVERIFY(!app.window->isWindowModified());

    gateway.SetFaults({});
    app.answerer.Handle([](QWidget* dialog) {
      dialog->findChild<QPushButton*>(QStringLiteral("Upload data"))->click();
    });
    app.window->Action(Command::kUpload)->trigger();
    QCOMPARE(app.answerer.TakeSeen(), QStringList{QString::fromLatin1(kUploadSucceeded)});
    QCOMPARE(app.HartChildren(), 1);
    QCOMPARE(app.window->Tree()->topLevelItem(1)->child(0)->text(0), QStringLiteral("Node(0)"));
    QVERIFY(app.window->isWindowModified());
  }

  // An upload replaces the open configuration: unsaved changes are asked
  // about first, and what it brings is untitled, so Save cannot overwrite
  // the file that was open with the gateway's configuration.
  void anUploadAsksFirstAndComesUntitled() {
    sim::SimulatedGateway gateway;
    std::string error;
    QVERIFY2(gateway.Start(&error), error.c_str());
    ThePortChoice() = {true, QString::fromStdString(gateway.DevicePath())};
    AppFixture app;
    const QString path = app.OpenAndChange(QStringLiteral("plant.xml"));

    // One transfer dialog is answered: the one the second Upload opens.
    int transfers = 0;
    app.answerer.Handle([&transfers](QWidget* dialog) {
      ++transfers;
      dialog->findChild<QPushButton*>(QStringLiteral("Upload data"))->click();
    });
    app.answerer.Answer(QStringLiteral("Cancel"));
    app.window->Action(Command::kUpload)->trigger();
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kSavePrompt});
    QCOMPARE(transfers, 0);
    QCOMPARE(app.HartChildren(), 1);

    app.window->activateWindow();
    app.answerer.Answer(QStringLiteral("No"));
    app.window->Action(Command::kUpload)->trigger();
    QCOMPARE(transfers, 1);
    QCOMPARE(app.answerer.TakeSeen(),
             (QStringList{kSavePrompt, QString::fromLatin1(kUploadSucceeded)}));
    QCOMPARE(app.window->windowTitle(), kMainTitle + QStringLiteral("[*]"));
    QVERIFY(app.window->isWindowModified());
    QVERIFY(app.window->Doc().Path().empty());

    // The upload is one step: undone, the document before it is back, its
    // file name and changed state included; made again, it is untitled.
    const int uploaded = app.HartChildren();
    QAction* undo = app.window->Action(Command::kUndo);
    QCOMPARE(undo->text(), QStringLiteral("&Undo Upload"));
    undo->trigger();
    QCOMPARE(app.HartChildren(), 1);
    QCOMPARE(app.window->windowTitle(), path + QStringLiteral("[*]"));
    QVERIFY(app.window->isWindowModified());
    undo->trigger();  // the node the test added
    QVERIFY(!app.window->isWindowModified());
    app.window->Action(Command::kRedo)->trigger();
    app.window->Action(Command::kRedo)->trigger();
    QCOMPARE(app.HartChildren(), uploaded);
    QVERIFY(app.window->Doc().Path().empty());
    QCOMPARE(app.window->windowTitle(), kMainTitle + QStringLiteral("[*]"));
  }
};

}  // namespace jqx::app::test

QTEST_MAIN(jqx::app::test::DialogsTest)
#include "dialogs_test.moc"
