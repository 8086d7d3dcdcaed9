/*
 * Prepares settings and catalogue, then gives a test a fresh product in a shown, active window and
 * helpers that work its tree, grid and editors. SetUpProgram must run first, since the window
 * takes the catalogue it loads. A failed QVERIFY in a helper marks the test as failed but returns
 * from that helper only, so the test itself runs on.
 */
#include "tests/app/app_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

#include "app/config/config_tree.h"
#include "app/config/config_view.h"
#include "catalogue/catalogue.h"
#include "catalogue/lookup_libraries.h"
#include "catalogue/program_files.h"
#include "model/command.h"
#include "model/node.h"

namespace jqx::app::test {

void SetUpProgram() {
  // Comes before any path is asked for, because it redirects the standard locations to test
  // folders.
  QStandardPaths::setTestModeEnabled(true);
  QSettings().clear();  // no port remembered from an earlier run
  QFile::remove(ShownPath(RecentFilesStore()));
  const char* failure =
      LoadCatalogueFrom(ExecutableFolder() + "/HART_command_desc.bin", TheCatalogue());
  QVERIFY2(failure == nullptr, failure);
  std::string error;
  QVERIFY2(TheLookupLibraries().Load(&error), error.c_str());
}

AppFixture::AppFixture() : product(std::make_unique<CProductZP480>()) {
  QFile::remove(ShownPath(RecentFilesStore()));  // no recent files from an earlier test
  product->Initialise();
  // The window keeps working on this product; the members' order in the struct destroys the window
  // before it.
  window = std::make_unique<MainWindow>(*product, TheCatalogue());
  window->StartWith(std::string());
  window->resize(1100, 760);
  window->show();
  Reactivate();
}

void AppFixture::Reactivate() {
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

AppFixture::~AppFixture() {
  // Closing without the save prompt: the tests decide what is saved.
  if (window) window->Steps()->setClean();
}

void AppFixture::Select(const CVelaObject* object) {
  QTreeWidgetItem* element = window->Tree()->ElementOf(object);
  QVERIFY(element);
  window->Tree()->setCurrentItem(element);
}

void AppFixture::Type(int row, const QString& text) {
  ConfigView* view = window->View();
  ClickCell(view->Grid(), row, 1);
  QLineEdit* edit = view->LineEdit();
  QVERIFY(edit->isVisible());
  edit->selectAll();
  // Clearing first makes the text replace the old value; an empty text enters an empty one.
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
  // Retried while events run, as the edit need not hide within the key press.
  QTRY_VERIFY(!edit->isVisible());
}

void AppFixture::Choose(int row, const QString& text) {
  ConfigView* view = window->View();
  ClickCell(view->Grid(), row, 1);
  QVERIFY(view->ChoiceList()->isVisible());
  ChooseFromList(view->ChoiceList(), text);
  QTRY_VERIFY(!view->ChoiceList()->isVisible());
}

QString AppFixture::Cell(int row, int column) const {
  const QTableWidgetItem* cell = window->View()->Grid()->item(row, column);
  // A cell without an item reads the same as an empty one.
  return cell ? cell->text() : QString();
}

CVelaCommand* AppFixture::ShowAdvancedCommand(int number) {
  CVelaCommand* command = product->Hartbus().AddNode()->AddHartCommand(number);
  // The node was added to the product behind the window's back, so the tree needs rebuilding
  // before Select can find the command.
  window->RebuildTree();
  Select(command);
  Choose(0, QStringLiteral("Advanced"));
  return command;
}

QString AppFixture::OpenAndChange(const QString& name) {
  const QString path = folder.filePath(name);
  // QVERIFY returns without a value, which this function cannot do, so the checks sit in a lambda.
  // After a failure the steps below still run.
  [&] {
    QVERIFY(product->Save(path.toStdString()) == 1);
    QVERIFY(window->OpenFile(path));
  }();
  Select(&product->Hartbus());
  // The file keeps the saved state while the window holds one node more.
  window->Action(Command::kAddNode)->trigger();
  return path;
}

int AppFixture::HartChildren() const {
  // Counts direct children only, not what lies below them.
  return window->Tree()->topLevelItem(1)->childCount();
}

}  // namespace jqx::app::test
