// Undo and Redo through the window: the Edit menu names each step, the keys
// take it back and make it again, and the changed marker follows the saved
// state.
#include <QFile>
#include <QMenuBar>
#include <QTest>

#include "app/config/config_tree.h"
#include "app/config/config_view.h"
#include "model/hartbus.h"
#include "model/product.h"
#include "tests/app/app_fixture.h"
#include "tests/model/xml_test_util.h"

namespace jqx::app::test {
namespace {

QByteArray Saved(const CProductZP480& product) {
  return QByteArray::fromStdString(jqx::test::WithoutDateTime(product.SaveToString()));
}

}  // namespace

class UndoTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpProgram(); }

  void keysTakeStepsBackAndTheMarkerFollowsTheSavedState() {
    AppFixture app;
    QStringList menus;
    for (QAction* menu : app.window->menuBar()->actions()) menus << menu->text();
    QCOMPARE(menus.mid(0, 3), (QStringList{QStringLiteral("File(&F)"), QStringLiteral("Edit(&D)"),
                                           QStringLiteral("Config(&E)")}));
    QAction* undo = app.window->Action(Command::kUndo);
    QAction* redo = app.window->Action(Command::kRedo);

    const QString path = app.OpenAndChange(QStringLiteral("plant.xml"));  // adds a node
    const QByteArray opened = [&] {
      CProductZP480 file;
      file.Initialise();
      file.Load(path.toStdString());
      return Saved(file);
    }();
    app.Select(&app.product->Hartbus());
    const QString delay = app.Cell(kHartPollDelay, 1);
    app.Type(kHartPollDelay, QStringLiteral("1000"));
    QCOMPARE(undo->text(), QStringLiteral("&Undo Set Delay between polls to 1000"));
    QVERIFY(app.window->isWindowModified());

    QTest::keyClick(app.window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(app.Cell(kHartPollDelay, 1), delay);
    QCOMPARE(undo->text(), QStringLiteral("&Undo Add node"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo Set Delay between polls to 1000"));
    QVERIFY(app.window->Tree()->SelectedRecord()->object == &app.product->Hartbus());

    QTest::keyClick(app.window.get(), Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(app.HartChildren(), 0);
    QVERIFY(!app.window->isWindowModified());  // back at the opened file
    QCOMPARE(Saved(*app.product), opened);
    QVERIFY(!undo->isEnabled());

    QTest::keyClick(app.window.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(app.HartChildren(), 1);
    QVERIFY(app.window->isWindowModified());
    QTest::keyClick(app.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(app.Cell(kHartPollDelay, 1), QStringLiteral("1000"));

    // Saving makes this the unchanged state; undoing past it marks a change.
    app.window->Action(Command::kSave)->trigger();
    QVERIFY(!app.window->isWindowModified());
    undo->trigger();
    QVERIFY(app.window->isWindowModified());
    redo->trigger();
    QVERIFY(!app.window->isWindowModified());

    // New starts with nothing to undo.
    app.window->Action(Command::kNew)->trigger();
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
  }
};

}  // namespace jqx::app::test

QTEST_MAIN(jqx::app::test::UndoTest)
#include "undo_test.moc"
