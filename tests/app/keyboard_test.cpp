// A whole job with the keyboard alone: open a file, walk to a command,
// change two values, add a node, map, look at the conflicts, save.
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

#include "app/config/cell_choice_list.h"
#include "app/config/config_tree.h"
#include "app/config/config_view.h"
#include "app/shared/accessible.h"
#include "app/window/traffic_pane.h"
#include "model/command.h"
#include "model/hartbus.h"
#include "model/node.h"
#include "model/product.h"
#include "tests/app/app_fixture.h"

namespace jqx::app::test {

class KeyboardTest : public QObject {
  Q_OBJECT

 private:
  QWidget* Focused() { return QApplication::focusWidget(); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = Focused() ? Focused() : window_;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  }
  // F6 until pane holds the keyboard (at most once round the three panes).
  void F6To(QWidget* pane) {
    for (int i = 0; i < 3 && Focused() != pane; ++i) Key(Qt::Key_F6);
    QCOMPARE(Focused(), pane);
  }
  void TypeRow(QTableWidget* grid, int fromRow, int row, const QString& text) {
    for (int r = fromRow; r < row; ++r) Key(Qt::Key_Down);
    QCOMPARE(grid->currentRow(), row);
    Key(Qt::Key_Return);
    QLineEdit* edit = qobject_cast<QLineEdit*>(Focused());
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    Key(Qt::Key_Return);
    QCOMPARE(Focused(), grid);
  }

  QWidget* window_ = nullptr;

 private slots:
  void initTestCase() { SetUpProgram(); }

  // What a screen reader reads for a menu text: without its mnemonic.
  void captionsDropTheMnemonic() {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Link Traffic(&R)"), QStringLiteral("Link Traffic")},
        {QStringLiteral("&Save"), QStringLiteral("Save")},
        {QStringLiteral("Save(&S) as"), QStringLiteral("Save(S) as")},
        {QStringLiteral("(&)"), QStringLiteral("()")},
        {QStringLiteral("Plain"), QStringLiteral("Plain")}};
    for (const auto& [text, caption] : cases) QCOMPARE(Caption(text), caption);
  }

  void aWholeJobWithKeysOnly() {
    AppFixture app;
    window_ = app.window.get();
    const QString path = app.folder.filePath(QStringLiteral("site.xml"));
    {
      CProductZP480 file;
      file.Initialise();
      file.Hartbus().SelectItemChoice(kHartNetworkMode, 1);
      file.Hartbus().SetMode(kModeMultiDrop);
      file.Hartbus().AddNode()->AddHartCommand(3);
      QVERIFY(file.Save(path.toStdString()) == 1);
    }

    app.answerer.Handle([path](QWidget* dialog) {
      QVERIFY(qobject_cast<QFileDialog*>(dialog));
      QTest::keyClicks(QApplication::focusWidget(), path);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    Key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(app.window->windowTitle(), path + QStringLiteral("[*]"));
    app.Reactivate();

    // The tree: Fieldbus, HART bus, its node, the node's command.
    ConfigTree* tree = app.window->Tree();
    F6To(tree);
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Down);
    QCOMPARE(tree->SelectedRecord()->kind, kKindCommand);

    QTableWidget* grid = app.window->View()->Grid();
    F6To(grid);
    Key(Qt::Key_Home, Qt::ControlModifier);
    TypeRow(grid, 0, kPosSendBytes, QStringLiteral("6"));
    TypeRow(grid, kPosSendBytes, kPosReceiveBytes, QStringLiteral("12"));
    Key(Qt::Key_Tab);  // leaves the grid at once
    QVERIFY(Focused() != grid);

    // Back to the HART bus, then Config > Add node by its mnemonics.
    F6To(tree);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    QCOMPARE(tree->SelectedRecord()->kind, kKindHartbus);
    // A choice from a list leaves the arrows moving between rows.
    F6To(grid);
    Key(Qt::Key_Home, Qt::ControlModifier);
    for (int r = 0; r < kHartRetries; ++r) Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    QTRY_VERIFY(app.window->View()->ChoiceList()->view()->isVisible());
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    QTRY_COMPARE(Focused(), grid);
    Key(Qt::Key_Down);
    QCOMPARE(grid->currentRow(), kHartRetries + 1);
    F6To(tree);
    Key(Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_I);
    QTRY_COMPARE(app.HartChildren(), 2);

    app.answerer.Answer(QStringLiteral("Yes"));
    Key(Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(app.answerer.TakeSeen().size(), 1);
    app.answerer.Handle([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    Key(Qt::Key_T, Qt::ControlModifier);
    app.Reactivate();
    Key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!app.window->isWindowModified());

    CProductZP480 saved;
    saved.Initialise();
    QVERIFY(saved.Load(path.toStdString()) == 1);
    QCOMPARE(saved.Hartbus().MultiNodes().size(), std::size_t{2});
    const CVelaCommand* command = saved.Hartbus().MultiNodes().front()->GetCommand(0);
    QCOMPARE(command->GetItem(kPosSendBytes)->CurrentVal, std::string("6"));
    QCOMPARE(command->GetItem(kPosReceiveBytes)->CurrentVal, std::string("12"));
  }

  // View > Link Traffic from its mnemonics; F6 then reaches the traffic
  // lines like any pane.
  void theLinkTrafficPaneFromTheKeyboard() {
    AppFixture app;
    window_ = app.window.get();
    app.Reactivate();
    Key(Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
    QTRY_VERIFY(app.window->Traffic()->isVisible());
    F6To(app.window->Traffic()->Lines());
  }

  // The desktop's own keys: Ctrl+Q quits through the save question (Cancel
  // stays), Ctrl+Shift+S is Save As.
  void standardKeysQuitAndSaveAs() {
    AppFixture app;
    window_ = app.window.get();
    app.Select(&app.product->Hartbus());
    app.Type(kHartPollDelay, QStringLiteral("1000"));
    app.Reactivate();
    app.answerer.Answer(QStringLiteral("Cancel"));
    QTest::keyClick(window_, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(app.answerer.TakeSeen(), QStringList{kSavePrompt});
    QVERIFY(app.window->isVisible());

    app.Reactivate();
    bool asked = false;
    app.answerer.Handle([&asked](QWidget* dialog) {
      asked = qobject_cast<QFileDialog*>(dialog) != nullptr;
      static_cast<QDialog*>(dialog)->reject();
    });
    QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(asked);
  }
};

}  // namespace jqx::app::test

QTEST_MAIN(jqx::app::test::KeyboardTest)
#include "keyboard_test.moc"
