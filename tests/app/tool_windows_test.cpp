// The Tool menu's windows through their widgets, the port tools against the
// simulated gateway on a pseudo-terminal.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/config/config_tree.h"
#include "app/config/port_dialog.h"
#include "app/tools/command_io_window.h"
#include "app/tools/converter_window.h"
#include "app/tools/diagnosis_window.h"
#include "app/tools/memory_window.h"
#include "app/tools/serial_debug_window.h"
#include "app/window/traffic_pane.h"
#include "codec/frame.h"
#include "link/transfer_procedure.h"
#include "model/node.h"
#include "sim/gateway_server.h"
#include "tests/app/app_fixture.h"

namespace jqx::app::test {
namespace {

using Area = MemoryGrid::Area;

// The app with the simulated gateway's port chosen.
struct GatewayFixture : AppFixture {
  GatewayFixture() {
    std::string error;
    QVERIFY2(gateway.Start(&error), error.c_str());
    ThePortChoice() = {true, QString::fromStdString(gateway.DevicePath())};
  }
  void SetMemory(int address, std::initializer_list<std::uint8_t> bytes) {
    std::lock_guard<std::mutex> lock(gateway.Lock());
    for (std::uint8_t byte : bytes)
      gateway.State().memory[static_cast<std::size_t>(address++)] = byte;
  }
  std::uint8_t Memory(int address) {
    std::lock_guard<std::mutex> lock(gateway.Lock());
    return gateway.State().memory[static_cast<std::size_t>(address)];
  }
  MemoryWindow* OpenMemory() {
    window->Action(Command::kShowMemoryData)->trigger();
    auto* memory = static_cast<MemoryWindow*>(window->ToolWindow(PortTool::kMemory));
    [&] { QTRY_VERIFY(memory->Running()); }();
    return memory;
  }
  sim::SimulatedGateway gateway;
};

// Waits until the tool's named timer has fired count more times: the
// ticks that would have read are over (and a read they posted is dropped
// by the tool's state or comes before anything posted later).
void WaitForTicks(QObject* tool, const char* timerName, int count) {
  auto* timer = tool->findChild<QTimer*>(QString::fromLatin1(timerName));
  QVERIFY(timer && timer->isActive());
  QSignalSpy ticks(timer, &QTimer::timeout);
  QTRY_VERIFY(ticks.count() >= count);
}

// After a failure the tool is stopped: its timers are off and what its
// link handed over before it closed has been delivered.
void ExpectStopped(PortToolWindow* tool) {
  QVERIFY(!tool->Running());
  QCoreApplication::processEvents();
  for (const QTimer* timer : tool->findChildren<QTimer*>()) QVERIFY(!timer->isActive());
}

QString CellText(QAbstractItemView* grid, int row, int column) {
  return grid->model()->index(row, column).data().toString();
}

}  // namespace

class ToolWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpProgram(); }

  void convertersWithTheExamples() {
    AppFixture app;
    app.window->Action(Command::kPackedAsciiConversion)->trigger();
    ConverterWindow* packed = app.window->PackedAsciiWindow();
    QVERIFY(packed->isVisible());
    packed->SetLeftText(QStringLiteral("abcd"));
    packed->Forward()->click();
    QCOMPARE(packed->RightText(), QStringLiteral("04 20 C4"));
    QCOMPARE(packed->LeftText(), QStringLiteral("ABCD"));
    packed->SetRightText(QStringLiteral("04 20"));
    packed->Back()->click();
    QCOMPARE(app.answerer.TakeSeen(), QStringList{QStringLiteral("Incorrect data length")});
    QCOMPARE(packed->LeftText(), QStringLiteral("ABCD"));

    app.window->Action(Command::kIeee754Conversion)->trigger();
    ConverterWindow* ieee = app.window->Ieee754Window();
    ieee->SetLeftText(QStringLiteral("0.1"));
    ieee->Forward()->click();
    QCOMPARE(ieee->RightText(), QStringLiteral("3D CC CC CD"));
    ieee->SetRightText(QStringLiteral("00 00 3f 80"));
    ieee->Back()->click();
    QCOMPARE(ieee->RightText(), QStringLiteral("00 00 3F 80"));
    auto* orders = ieee->findChild<QTableWidget*>(QStringLiteral("Byte orders"));
    QCOMPARE(CellText(orders, 1, 0), QStringLiteral("CDAB"));
    QCOMPARE(CellText(orders, 1, 1), QStringLiteral("1"));
    // Closing and showing again keeps the contents.
    ieee->close();
    app.window->Action(Command::kIeee754Conversion)->trigger();
    QCOMPARE(ieee->RightText(), QStringLiteral("00 00 3F 80"));
  }

  void memoryMonitorReadsSendsSavesAndLoads() {
    GatewayFixture app;
    app.SetMemory(0, {0x12, 0x34});
    app.SetMemory(160, {0xAB});
    MemoryWindow* memory = app.OpenMemory();
    QTableView* input = memory->Grid(Area::kInput);
    QTRY_COMPARE(CellText(input, 0, 1), QStringLiteral("12"));
    QCOMPARE(CellText(input, 0, 2), QStringLiteral("34"));
    QCOMPARE(CellText(input, 0, 0), QStringLiteral("0000"));
    QVERIFY(ShownAsPainted(memory));

    // The rows in view are what is read.
    input->scrollTo(input->model()->index(10, 0), QAbstractItemView::PositionAtTop);
    QTRY_COMPARE(CellText(input, 10, 1), QStringLiteral("AB"));

    // An output byte typed and sent, with the output refresh paused first
    // so that it does not write over the typing.
    QTableView* output = memory->Grid(Area::kOutput);
    QTRY_COMPARE(CellText(output, 0, 1), QStringLiteral("00"));
    memory->StopButton(Area::kOutput)->click();
    QCOMPARE(memory->StopButton(Area::kOutput)->text(), QStringLiteral("Go on"));
    ClickCell(output, 0, 1);
    QLineEdit* editor = memory->CellEditor();
    QVERIFY(editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("7f"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(CellText(output, 0, 1), QStringLiteral("7F"));
    memory->SendButton()->click();
    QTRY_COMPARE(app.answerer.Seen().size(), 1);
    QCOMPARE(app.answerer.TakeSeen(),
             QStringList{QStringLiteral("Success to write the memory:3000~3063")});
    QCOMPARE(app.Memory(3000), 0x7F);

    // Saved and loaded back through ".data" files.
    const QString file = app.folder.filePath(QStringLiteral("output.data"));
    memory->SetFileChooser([file](QWidget*, bool) { return file; });
    memory->Save(Area::kOutput);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll().count('\n'), 62);
    memory->Load();
    QCOMPARE(CellText(output, 0, 1), QStringLiteral("7F"));
    memory->close();
  }

  // At the window's own size every address can be scrolled to the top, the
  // row reads and sends start from: the last input row is read, and the
  // output's last rows are written up to 3999.
  void everyAddressIsReachableAtTheDefaultSize() {
    GatewayFixture app;
    app.SetMemory(1599, {0x5A});
    app.SetMemory(3999, {0x3C});
    MemoryWindow* memory = app.OpenMemory();
    QTableView* input = memory->Grid(Area::kInput);
    QTableView* output = memory->Grid(Area::kOutput);
    input->verticalScrollBar()->setValue(input->verticalScrollBar()->maximum());
    QTRY_COMPARE(CellText(input, 99, 16), QStringLiteral("5A"));
    output->verticalScrollBar()->setValue(59);
    QCOMPARE(output->rowAt(0), 59);
    QTRY_COMPARE(CellText(output, 62, 8), QStringLiteral("3C"));
    memory->SendButton()->click();
    QTRY_COMPARE(app.answerer.Seen().size(), 1);
    QCOMPARE(app.answerer.TakeSeen(),
             QStringList{QStringLiteral("Success to write the memory:3944~3999")});
    output->verticalScrollBar()->setValue(output->verticalScrollBar()->maximum());
    QCOMPARE(output->rowAt(0), 62);
    memory->close();
  }

  // Typed or loaded output bytes are never overwritten by the refresh: it
  // pauses (and says so) until Send has written them.
  void typedAndLoadedOutputStaysUntilSend() {
    GatewayFixture app;
    MemoryWindow* memory = app.OpenMemory();
    QTableView* output = memory->Grid(Area::kOutput);
    QTRY_COMPARE(CellText(output, 0, 1), QStringLiteral("00"));
    ClickCell(output, 0, 2);
    QTest::keyClicks(memory->CellEditor(), QStringLiteral("5a"));
    QTest::keyClick(memory->CellEditor(), Qt::Key_Return);
    WaitForTicks(memory, "Refresh timer", 2);  // the output's turn came
    QCOMPARE(CellText(output, 0, 2), QStringLiteral("5A"));
    const auto* group = qobject_cast<QGroupBox*>(output->parentWidget());
    QCOMPARE(group->title(), kOutputTitle + kOutputPaused);
    memory->SendButton()->click();
    QTRY_COMPARE(app.answerer.Seen().size(), 1);
    app.answerer.TakeSeen();
    QCOMPARE(app.Memory(3001), 0x5A);
    QCOMPARE(group->title(), kOutputTitle);

    const QString file = app.folder.filePath(QStringLiteral("loaded.data"));
    memory->SetFileChooser([file](QWidget*, bool) { return file; });
    memory->Save(Area::kOutput);
    app.SetMemory(3001, {0x00});
    QTRY_COMPARE(CellText(output, 0, 2), QStringLiteral("00"));
    memory->Load();
    WaitForTicks(memory, "Refresh timer", 2);
    QCOMPARE(CellText(output, 0, 2), QStringLiteral("5A"));
    memory->close();
  }

  void debuggingAssistantSendsPollsAutoSendsAndPauses() {
    GatewayFixture app;
    app.window->Action(Command::kSerialDebuggingAssistant)->trigger();
    auto* debug = static_cast<SerialDebugWindow*>(app.window->ToolWindow(PortTool::kSerialDebug));
    QTRY_VERIFY(debug->Running());
    QVERIFY(!app.window->ToolAvailable(PortTool::kMemory));

    debug->Data()->setText(QStringLiteral("0a ff"));
    debug->findChild<QPushButton*>(QStringLiteral("Checksum"))->click();
    QCOMPARE(debug->Check()->text(), QStringLiteral("F5"));

    debug->Head()->setText(QStringLiteral("01 02"));
    debug->Data()->setText(QStringLiteral("03"));
    debug->Check()->clear();
    debug->SendButton()->click();
    QTRY_VERIFY(debug->ReceiveBox()->toPlainText().contains(QStringLiteral("<- 01 02 03 ")));
    // Each line carries the time it went or came and its direction.
    const QStringList lines = debug->ReceiveBox()->toPlainText().split('\n');
    QCOMPARE(lines.size(), 2);
    const QString stamp = QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] ");
    QVERIFY2(QRegularExpression(stamp + QStringLiteral("-> 01 02 03 $")).match(lines[0]).hasMatch(),
             qPrintable(lines[0]));
    QVERIFY2(QRegularExpression(stamp + QStringLiteral("<- 01 02 03 $")).match(lines[1]).hasMatch(),
             qPrintable(lines[1]));
    debug->Data()->clear();
    QTest::keyClick(debug->Data(), Qt::Key_Up);
    QCOMPARE(debug->Data()->text(), QStringLiteral("03"));

    // Auto-send with a period below the least is raised to 500 ms.
    debug->Period()->setText(QStringLiteral("100"));
    QTest::mouseClick(debug->AutoSend(), Qt::LeftButton);
    QCOMPARE(debug->Period()->text(), QStringLiteral("500"));
    QVERIFY(!debug->SendButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(debug->ReceiveBox()->toPlainText().count('\n') >= 5, 5000);
    QTest::mouseClick(debug->AutoSend(), Qt::LeftButton);
    QVERIFY(debug->SendButton()->isEnabled());
    // A screen reader's toggle action does what a click does.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(debug->AutoSend());
    QAccessibleActionInterface* actions = box->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(debug->AutoSend()->isChecked());
    QVERIFY(!debug->SendButton()->isEnabled());
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(debug->SendButton()->isEnabled());

    // Paused, nothing more is shown.
    debug->PauseButton()->click();
    QCOMPARE(debug->PauseButton()->text(), QStringLiteral("Go on"));
    const QString shown = debug->ReceiveBox()->toPlainText();
    QSignalSpy exchanged(debug, &SerialDebugWindow::exchanged);
    debug->SendButton()->click();
    QTRY_VERIFY(exchanged.count() >= 2);  // the send follows at most one poll under way
    QCOMPARE(debug->ReceiveBox()->toPlainText(), shown);

    const QString file = app.folder.filePath(QStringLiteral("received.txt"));
    debug->SetFileChooser([file](QWidget*) { return file; });
    debug->SaveLog();
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("] <- 01 02 03 \r\n"));
    debug->close();
    QTRY_VERIFY(app.window->ToolAvailable(PortTool::kMemory));
  }

  void diagnosisStatesResetAndCommandData() {
    GatewayFixture app;
    CVelaNode* node = app.product->Hartbus().AddNode();
    for (int number : {0, 1, 2, 3, 13, 18}) node->AddHartCommand(number);
    app.product->Hartbus().RenumberCurrent();
    QCOMPARE(RunDownload(*app.product, app.gateway.DevicePath()).result, 0);
    app.window->NewFile();

    // Opening uploads the gateway's configuration first.
    app.answerer.Handle([](QWidget* dialog) {
      dialog->findChild<QPushButton*>(QStringLiteral("Upload data"))->click();
    });
    app.window->Action(Command::kDiagnose)->trigger();
    auto* diagnosis = static_cast<DiagnosisWindow*>(app.window->ToolWindow(PortTool::kDiagnosis));
    QTRY_VERIFY(diagnosis->Running());
    QCOMPARE(app.answerer.TakeSeen(), QStringList{QString::fromLatin1(kUploadSucceeded)});
    QVERIFY(!app.window->ToolAvailable(PortTool::kMemory));
    ConfigTree* tree = diagnosis->Tree();
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);

    tree->setCurrentItem(tree->topLevelItem(0));
    QTRY_COMPARE(CellText(diagnosis->List(), 0, 0), QStringLiteral("System State machine"));
    diagnosis->ResetButton()->click();
    QTRY_COMPARE(diagnosis->List()->rowCount(), 4);

    QTreeWidgetItem* nodeElement = tree->topLevelItem(0)->child(0);
    tree->setCurrentItem(nodeElement);
    QCOMPARE(CellText(diagnosis->List(), 0, 0), QStringLiteral("0"));  // listed only
    diagnosis->RefreshButton()->click();
    QTRY_COMPARE(CellText(diagnosis->List(), 0, 0), QStringLiteral("Command ID0"));
    QCOMPARE(CellText(diagnosis->List(), 0, 1), QStringLiteral("Response correct"));
    QCOMPARE(CellText(diagnosis->List(), 0, 2), QStringLiteral("1 fine, 0 failed"));

    // Each readable command opens with its decoded fields.
    CommandIoWindow* data = diagnosis->CommandData();
    const std::pair<int, QString> reads[] = {
        {0, QStringLiteral("Manufactory")},
        {1, QStringLiteral("Primary Variable")},
        {2, QStringLiteral("Primary Variable Percent of Range")},
        {3, QStringLiteral("Primary Variable")},
        {4, QStringLiteral("Tag")}};
    for (const auto& [row, field] : reads) {
      QSignalSpy shown(data, &CommandIoWindow::exchanged);
      diagnosis->OpenCommandData(row);
      QTRY_COMPARE(shown.count(), 1);
      QVERIFY(data->isVisible());
      QVERIFY2(!data->List()->findItems(field, Qt::MatchStartsWith).isEmpty(), qPrintable(field));
      QCOMPARE(CellText(data->List(), 0, 1), QStringLiteral("NoErr"));
    }

    // Command 18 written, then read back with command 13.
    QSignalSpy exchanged(data, &CommandIoWindow::exchanged);
    diagnosis->OpenCommandData(5);
    QTRY_COMPARE(exchanged.count(), 1);
    QVERIFY(data->EditButton()->isEnabled());
    // The device's current descriptor is shown and written back unchanged.
    const QString descriptor = CellText(data->List(), 3, 1);
    QVERIFY(!descriptor.trimmed().isEmpty());
    ClickCell(data->List(), 2, 1);
    QVERIFY(data->ValueEditor()->isVisible());
    data->ValueEditor()->selectAll();
    QTest::keyClicks(data->ValueEditor(), QStringLiteral("pt-101"));
    QTest::keyClick(data->ValueEditor(), Qt::Key_Return);
    QCOMPARE(CellText(data->List(), 2, 1), QStringLiteral("PT-101  "));
    data->EditButton()->click();
    QTRY_COMPARE(exchanged.count(), 2);
    diagnosis->OpenCommandData(4);
    QTRY_COMPARE(exchanged.count(), 3);
    QCOMPARE(data->List()->findItems(QStringLiteral("PT-101  "), Qt::MatchExactly).size(), 1);
    QCOMPARE(data->List()->findItems(descriptor, Qt::MatchExactly).size(), 1);

    // A write whose acknowledgement is lost may have been made, and is said
    // so; the lost link stops the diagnosis with its cause at once, and
    // nothing can be refreshed until it starts again.
    diagnosis->OpenCommandData(5);
    QTRY_COMPARE(exchanged.count(), 4);
    app.answerer.TakeSeen();
    app.gateway.SetFaults({.silentFrom = 0});
    data->EditButton()->click();
    QTRY_VERIFY(!diagnosis->Running());
    QVERIFY(app.answerer.TakeSeen().contains(kWriteNotConfirmed));
    QVERIFY2(diagnosis->StatusLine()->text().startsWith(QStringLiteral("Stopped: ")),
             qPrintable(diagnosis->StatusLine()->text()));
    QVERIFY(!diagnosis->RefreshButton()->isEnabled());
    tree->setCurrentItem(tree->topLevelItem(0));
    QVERIFY(!diagnosis->RefreshButton()->isEnabled());

    diagnosis->close();
    QVERIFY(!data->isVisible());
    QTRY_VERIFY(app.window->ToolAvailable(PortTool::kMemory));
  }

  void aClosedGatewayFailsTheDiagnosisAndTheAssistantWithOneMessage() {
    GatewayFixture app;
    app.window->Action(Command::kSerialDebuggingAssistant)->trigger();
    auto* debug = static_cast<SerialDebugWindow*>(app.window->ToolWindow(PortTool::kSerialDebug));
    QTRY_VERIFY(debug->Running());
    app.gateway.Stop();  // the line goes away
    debug->Data()->setText(QStringLiteral("01"));
    debug->SendButton()->click();
    QTRY_COMPARE(app.answerer.Seen().size(), 1);
    ExpectStopped(debug);
    QCOMPARE(app.answerer.TakeSeen(), QStringList{QStringLiteral("Failed writting serial port")});
    QVERIFY(debug->isVisible());
    QVERIFY(!debug->Running());
    QVERIFY(debug->StatusLine()->text().startsWith(QStringLiteral("Stopped: ")));
    debug->close();

    sim::SimulatedGateway silent;
    std::string error;
    QVERIFY2(silent.Start(&error), error.c_str());
    ThePortChoice() = {true, QString::fromStdString(silent.DevicePath())};
    auto* diagnosis = static_cast<DiagnosisWindow*>(app.window->ToolWindow(PortTool::kDiagnosis));
    diagnosis->Start();  // without the upload, as after one
    QTRY_VERIFY(diagnosis->Running());
    diagnosis->PeriodicButton()->click();  // the timer's refreshes never speak
    silent.SetFaults({.silentFrom = 0});
    diagnosis->Tree()->setCurrentItem(diagnosis->Tree()->topLevelItem(0));
    QTRY_COMPARE(app.answerer.Seen().size(), 1);
    ExpectStopped(diagnosis);
    QCOMPARE(app.answerer.TakeSeen(), QStringList{QStringLiteral("Failed reading HART Channel0")});
    QVERIFY(diagnosis->isVisible());
    diagnosis->close();
  }

  // The box shows the newest lines only; Save writes the whole log.
  void theReceiveBoxIsBoundedAndTheLogKeepsEveryLine() {
    AppFixture app;
    auto* debug = static_cast<SerialDebugWindow*>(app.window->ToolWindow(PortTool::kSerialDebug));
    const int lines = kShownLines + 500;
    for (int k = 0; k < lines; ++k) debug->AddReply({0x4B, 0x01, 0x7E}, QString::number(k));
    QCOMPARE(debug->ReceiveBox()->blockCount(), kShownLines);
    QVERIFY(
        debug->ReceiveBox()->toPlainText().endsWith(QStringLiteral("[%1] <- 7E ").arg(lines - 1)));
    const QString file = app.folder.filePath(QStringLiteral("log.txt"));
    debug->SetFileChooser([file](QWidget*) { return file; });
    debug->SaveLog();
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll().count("\r\n"), lines);
  }

  // The timer reads only while periodic refresh is on; a click on the bus
  // reads it once; a dead link shows that the tool stopped and why.
  void diagnosisReadsWhenAskedAndSaysWhenItStopped() {
    GatewayFixture app;
    auto* diagnosis = static_cast<DiagnosisWindow*>(app.window->ToolWindow(PortTool::kDiagnosis));
    diagnosis->Start();
    QTRY_VERIFY(diagnosis->Running());
    ConfigTree* tree = diagnosis->Tree();
    const int before = app.gateway.RequestsSeen();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(tree->topLevelItem(0)).center());
    QTRY_COMPARE(app.gateway.RequestsSeen(), before + 1);
    WaitForTicks(diagnosis, "Refresh timer", 2);  // with periodic refresh off
    // A read the user asks for comes after anything the ticks had posted.
    QSignalSpy exchanged(diagnosis, &DiagnosisWindow::exchanged);
    diagnosis->RefreshButton()->click();
    QTRY_COMPARE(exchanged.count(), 1);
    QCOMPARE(app.gateway.RequestsSeen(), before + 2);
    diagnosis->PeriodicButton()->click();
    QTRY_VERIFY(app.gateway.RequestsSeen() >= before + 3);

    app.gateway.Stop();
    QTRY_VERIFY(!diagnosis->Running());
    QVERIFY2(diagnosis->StatusLine()->text().startsWith(QStringLiteral("Stopped: ")),
             qPrintable(diagnosis->StatusLine()->text()));
    QCOMPARE(app.answerer.TakeSeen().size(), 1);
    diagnosis->close();
  }

  // Closing never waits for an exchange under way: the port is released
  // (and the other tools freed) once the interrupted job has ended.
  void closingDuringASlowReplyReturnsAtOnce() {
    GatewayFixture app;
    MemoryWindow* memory = app.OpenMemory();
    app.gateway.SetFaults({.byteGapMs = 200});
    WaitForTicks(memory, "Refresh timer", 1);  // a slow read is under way
    memory->close();
    QVERIFY(!memory->isVisible());
    QVERIFY(!app.window->ToolAvailable(PortTool::kDiagnosis));
    QTRY_VERIFY(app.window->ToolAvailable(PortTool::kDiagnosis));
  }

  // Taking the program down while a port tool's reply trickles in, with
  // the main window closed first or destroyed at once: nothing runs on a
  // window being destroyed, and the debugging assistant's goodbye still
  // reaches the gateway.
  void endingTheProgramMidReplyWithEachTool() {
    const std::pair<PortTool, bool> cases[] = {{PortTool::kMemory, true},
                                               {PortTool::kDiagnosis, true},
                                               {PortTool::kSerialDebug, true},
                                               {PortTool::kSerialDebug, false}};
    for (const auto& [kind, closeFirst] : cases) {
      GatewayFixture app;
      PortToolWindow* tool = app.window->ToolWindow(kind);
      tool->Start();
      QTRY_VERIFY(tool->Running());
      app.gateway.SetFaults({.byteGapMs = 100});
      if (kind == PortTool::kDiagnosis) {
        auto* diagnosis = static_cast<DiagnosisWindow*>(tool);
        diagnosis->Tree()->setCurrentItem(diagnosis->Tree()->topLevelItem(0));
        diagnosis->RefreshButton()->click();
      }
      QTRY_VERIFY(app.gateway.RequestsSeen() >= 1);  // its reply is under way
      if (closeFirst) QVERIFY(app.window->close());
      app.window.reset();
      if (kind == PortTool::kSerialDebug) {
        QTRY_COMPARE(app.gateway.FramesSeen(kFrameLeavePassThrough), 1);
      }
    }
  }

  // An empty port choice is tried and refused with its message, never
  // ignored; the port dialog says when the machine has no port at all.
  void anEmptyPortChoiceFailsWithItsMessage() {
    AppFixture app;
    ThePortChoice() = {true, QString()};
    app.window->Action(Command::kShowMemoryData)->trigger();
    QTRY_COMPARE(app.answerer.Seen().size(), 1);
    QVERIFY2(app.answerer.Seen().front().startsWith(QStringLiteral("Failed openning serial port")),
             qPrintable(app.answerer.Seen().front()));
    QTRY_VERIFY(app.window->ToolAvailable(PortTool::kDiagnosis));
    PortDialog dialog;
    const bool noPort = dialog.findChild<QComboBox*>()->count() == 0;
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    const bool said = std::any_of(labels.begin(), labels.end(), [&](QLabel* label) {
      return label->text() == kNoPortFound && label->isVisibleTo(&dialog);
    });
    QCOMPARE(said, noPort);
  }

  void portToolsExcludeEachOther() {
    GatewayFixture app;
    MemoryWindow* memory = app.OpenMemory();
    QVERIFY(!app.window->ToolAvailable(PortTool::kDiagnosis));
    QVERIFY(!app.window->ToolAvailable(PortTool::kSerialDebug));
    memory->close();
    QVERIFY(!memory->isVisible());
    QTRY_VERIFY(app.window->ToolAvailable(PortTool::kDiagnosis));
    QTRY_VERIFY(app.window->ToolAvailable(PortTool::kMemory));
    // A tool still open when the program ends is closed with it.
    app.OpenMemory();
    QVERIFY(app.window->close());
    QVERIFY(!memory->Running());
    QVERIFY(!memory->isVisible());
  }

  // View > Link Traffic shows the frames of the tools as they go, decoded;
  // paused it records nothing; Save writes what the recorder keeps.
  void theLinkTrafficPaneShowsEveryFrame() {
    GatewayFixture app;
    QAction* toggle = app.window->TrafficDock()->toggleViewAction();
    QCOMPARE(toggle->text(), QStringLiteral("Link Traffic(&R)"));
    QVERIFY(!app.window->TrafficDock()->isVisible());
    toggle->trigger();
    TrafficPane* pane = app.window->Traffic();
    QVERIFY(pane->isVisible());
    // The pane comes to the front of the tabs it shares with "Annotation".
    const QList<QTabBar*> bars = app.window->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly);
    QVERIFY(std::any_of(bars.begin(), bars.end(), [](QTabBar* bar) {
      return bar->isVisible() &&
             bar->tabText(bar->currentIndex()) == QStringLiteral("Link Traffic");
    }));
    pane->Clear();
    QSignalSpy refreshed(pane, &TrafficPane::refreshed);
    MemoryWindow* memory = app.OpenMemory();
    QTRY_VERIFY(pane->Lines()->toPlainText().contains(QStringLiteral("<- 08 ")));
    const QString shown = pane->Lines()->toPlainText();
    QVERIFY2(
        shown.contains(QStringLiteral("-> 08 04 00 00 00 40 4C | Read memory: 64 bytes from 0, "
                                      "checksum right")),
        qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("Read memory reply: 64 bytes from 0, checksum right")));
    // New lines are followed while the view is at its end.
    QTRY_VERIFY(pane->Lines()->verticalScrollBar()->maximum() > 0);
    QTRY_COMPARE(pane->Lines()->verticalScrollBar()->value(),
                 pane->Lines()->verticalScrollBar()->maximum());

    pane->PauseButton()->click();
    QCOMPARE(pane->PauseButton()->text(), QStringLiteral("Go on"));
    pane->Refresh();
    const QString paused = pane->Lines()->toPlainText();
    QSignalSpy exchanged(memory, &MemoryWindow::exchanged);
    QTRY_VERIFY(exchanged.count() >= 2);
    pane->Refresh();
    QCOMPARE(pane->Lines()->toPlainText(), paused);
    pane->PauseButton()->click();

    const QString file = app.folder.filePath(QStringLiteral("traffic.txt"));
    pane->SetFileChooser([file](QWidget*) { return file; });
    pane->Save();
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("| Read memory: 64 bytes from 0, checksum right\n"));
    memory->close();
    QTRY_VERIFY(app.window->ToolAvailable(PortTool::kDiagnosis));
    toggle->trigger();
    QVERIFY(!pane->isVisible());
  }

  void aSilentGatewayStopsTheMonitorWithOneMessage() {
    GatewayFixture app;
    MemoryWindow* memory = app.OpenMemory();
    QTRY_VERIFY(!CellText(memory->Grid(Area::kInput), 0, 1).isEmpty());
    app.gateway.SetFaults({.silentFrom = 0});
    QTRY_VERIFY(!memory->Running());
    ExpectStopped(memory);
    QCOMPARE(app.answerer.TakeSeen(), QStringList{QStringLiteral("Read and check data error")});
    QVERIFY(memory->isVisible());
    memory->close();
    QTRY_VERIFY(app.window->ToolAvailable(PortTool::kDiagnosis));
  }
};

}  // namespace jqx::app::test

QTEST_MAIN(jqx::app::test::ToolWindowsTest)
#include "tool_windows_test.moc"
