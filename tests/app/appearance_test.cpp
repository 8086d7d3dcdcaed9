// What the user sees and hears: coloured cells readable under a dark
// palette, the conflict map's 32 columns inside the window, the window
// within the screen, what a screen reader announces, and the icons at
// every size and mode.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QSvgRenderer>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "app/config/advanced_dialog.h"
#include "app/config/config_tree.h"
#include "app/config/config_view.h"
#include "app/config/conflict_dialog.h"
#include "app/config/table_grid.h"
#include "app/config/transfer_dialog.h"
#include "app/shared/colour_cell_delegate.h"
#include "app/shared/icons.h"
#include "app/tools/converter_window.h"
#include "app/tools/memory_window.h"
#include "catalogue/catalogue.h"
#include "mapping/advanced_config.h"
#include "model/command.h"
#include "model/file_io.h"
#include "model/node.h"
#include "tests/app/app_fixture.h"

namespace jqx::app::test {
namespace {

QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
  dark.setColor(QPalette::Text, QColor(220, 220, 220));
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::ButtonText, Qt::white);
  return dark;
}

// Runs check under the Fusion style in the light palette and in the dark
// one, and gives the light one back.
void InLightAndDark(const std::function<void()>& check) {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  const QPalette before = QApplication::palette();
  for (const QPalette& palette : {before, DarkPalette()}) {
    QApplication::setPalette(palette);
    check();
    if (QTest::currentTestFailed()) break;
  }
  QApplication::setPalette(before);
}

// A cell's brush for role, or the palette's colour where it has none.
QColor CellColour(const QModelIndex& cell, int role, const QColor& otherwise) {
  const QBrush brush = cell.data(role).value<QBrush>();
  return brush.style() == Qt::NoBrush ? otherwise : brush.color();
}

// Cells with text whose colours fall below 4.5:1, as "table row,column".
QStringList UnreadableCells(QWidget* root) {
  QStringList unreadable;
  for (QTableView* table : root->findChildren<QTableView*>()) {
    const QAbstractItemModel& model = *table->model();
    for (int row = 0; row < model.rowCount(); ++row) {
      for (int column = 0; column < model.columnCount(); ++column) {
        const QModelIndex cell = model.index(row, column);
        if (cell.data().toString().isEmpty()) continue;
        const QColor back =
            CellColour(cell, Qt::BackgroundRole, table->palette().color(QPalette::Base));
        const QColor text =
            CellColour(cell, Qt::ForegroundRole, table->palette().color(QPalette::Text));
        if (ContrastRatio(back, text) < 4.5) {
          unreadable << QStringLiteral("%1 %2,%3").arg(table->objectName()).arg(row).arg(column);
        }
      }
    }
  }
  return unreadable;
}

// True when the cell at index is painted in its own background and shows
// pixels of its own text colour (antialiased text comes close to it).
bool PaintedInItsColours(QTableView& grid, const QModelIndex& index) {
  const QImage shown = grid.viewport()->grab().toImage();
  const QRect cell = grid.visualRect(index).adjusted(1, 1, -1, -1);
  const QColor back = CellColour(index, Qt::BackgroundRole, Qt::transparent);
  const QColor text = CellColour(index, Qt::ForegroundRole, Qt::transparent);
  int backPixels = 0;
  int textPixels = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      const QColor pixel = shown.pixelColor(x, y);
      backPixels += pixel == back;
      textPixels +=
          std::max({std::abs(pixel.red() - text.red()), std::abs(pixel.green() - text.green()),
                    std::abs(pixel.blue() - text.blue())}) <= 24;
    }
  }
  return backPixels > cell.width() * cell.height() / 2 && textPixels >= 3;
}

QString Spoken(QObject* object) {
  return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

// How many pixels of image are fully opaque.
int Opaque(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) == 255;
  }
  return count;
}

// An SVG drawing at size x size, its aspect kept, on a clear background.
QImage Drawn(QSvgRenderer& drawing, int size) {
  QImage image(drawing.defaultSize().scaled(size, size, Qt::KeepAspectRatio),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  drawing.render(&painter);
  return image;
}

}  // namespace

class AppearanceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpProgram(); }

  void aDarkPaletteKeepsEveryColouredCellReadable() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette before = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    {
      AppFixture app;
      CVelaCommand* command = app.product->Hartbus().AddNode()->AddHartCommand(3);
      command->GetItem(kPosSendBytes)->CurrentVal = std::string("4");
      app.product->Hartbus().CurrentNodes().front()->AddHartCommand(1);
      app.window->RebuildTree();
      app.Select(command);
      QCOMPARE(UnreadableCells(app.window.get()), QStringList());
      ConflictDialog conflicts(*app.product);
      QCOMPARE(UnreadableCells(&conflicts), QStringList());
      MemoryWindow memory;
      QCOMPARE(UnreadableCells(&memory), QStringList());
      SwitchToAdvanced(*command, TheCatalogue());
      AdvancedDialog advanced(TheCatalogue(), PrepareAdvancedConfig(*command, TheCatalogue()));
      QCOMPARE(UnreadableCells(&advanced), QStringList());
      DiscardAdvancedConfig(*command, TheCatalogue());
    }
    QApplication::setPalette(before);
  }

  // The memory grids paint their texts themselves: a byte and a row label
  // come out in their own colours under the dark palette, a selected byte
  // as the style paints a selection.
  void memoryCellsArePaintedInTheirOwnColours() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette before = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    {
      QTemporaryDir folder;
      const QString file = folder.filePath(QStringLiteral("bytes.data"));
      QVERIFY(WriteFileSafely(file.toStdString(), "5A 07 \r\r\n", nullptr));
      MemoryWindow memory;
      memory.SetFileChooser([file](QWidget*, bool) { return file; });
      memory.Load();
      memory.show();
      QVERIFY(QTest::qWaitForWindowExposed(&memory));
      QTableView& grid = *memory.Grid(MemoryWindow::Area::kOutput);
      QCOMPARE(grid.model()->index(0, 1).data().toString(), QStringLiteral("5A"));
      QVERIFY(PaintedInItsColours(grid, grid.model()->index(0, 1)));
      QVERIFY(PaintedInItsColours(grid, grid.model()->index(0, 0)));
      const QModelIndex selected = grid.model()->index(0, 2);
      grid.selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect);
      QVERIFY(!PaintedInItsColours(grid, selected));
      // The group around the grid keeps its title and an outline that
      // stands out from the window.
      auto* group = qobject_cast<QGroupBox*>(grid.parentWidget());
      QCOMPARE(group->title(), kOutputTitle + kOutputPaused);
      const QImage box = group->grab().toImage();
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxFrame, group);
      QVERIFY(ContrastRatio(box.pixelColor(frame.left(), frame.center().y()),
                            group->palette().color(QPalette::Window)) >= 2);
    }
    QApplication::setPalette(before);
  }

  // Every PNG file of the icons is its SVG file drawn at the size its name
  // gives (run with JQX_UPDATE_ICONS=1 to draw them anew after an SVG file
  // changed), and is in the program. An icon gives a picture at any size,
  // greyed when disabled; a name without pictures gives none.
  void iconPicturesAreTheirDrawings() {
    const QDir folder(QStringLiteral(JQX_ICONS_DIR));
    const bool update = qEnvironmentVariableIsSet("JQX_UPDATE_ICONS");
    const QStringList pictures =
        QDir(folder.filePath(QStringLiteral("png"))).entryList({QStringLiteral("*.png")});
    QVERIFY(!pictures.isEmpty());
    for (const QString& picture : pictures) {
      const QString base = QFileInfo(picture).completeBaseName();
      const qsizetype dash = base.lastIndexOf(QLatin1Char('-'));
      const QString name = base.left(dash);
      const int size = base.mid(dash + 1).toInt();
      QSvgRenderer drawing(folder.filePath(name + QStringLiteral(".svg")));
      QVERIFY2(drawing.isValid(), qPrintable(picture));
      const QImage drawn = Drawn(drawing, size);
      if (update) {
        QVERIFY(drawn.save(folder.filePath(QStringLiteral("png/") + picture)));
        continue;
      }
      QVERIFY2(QImage(IconPicturePath(name, size)).convertToFormat(QImage::Format_ARGB32) ==
                   drawn.convertToFormat(QImage::Format_ARGB32),
               qPrintable(picture));
    }
    const QIcon save = IconNamed(QStringLiteral("save"), kToolBarIconSize);
    for (const int side : {16, 20, 32, 40, 64}) {
      const QPixmap picture = save.pixmap(QSize(side, side));
      QCOMPARE(picture.size(), QSize(side, side));
      QVERIFY(Opaque(picture.toImage()) > 0);
    }
    QVERIFY(save.pixmap(32, QIcon::Disabled).toImage() != save.pixmap(32).toImage());
    QVERIFY(IconNamed(QStringLiteral("missing"), kToolBarIconSize).pixmap(32).isNull());
    QVERIFY(!ProgramIcon().pixmap(96).isNull());
  }

  // Colour cells painted with their grid by the delegate come out pixel for
  // pixel as the table paints them with its own grid: backgrounds, short
  // and too-long texts, a text colour, a selected cell, left to right and
  // right to left, in the light and the dark palette, scrolled and larger
  // than its cells.
  void colourCellsLookAsTheTablePaintsThem() {
    InLightAndDark([] {
      for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QTableWidget plain(9, 6);
        QTableWidget coloured(9, 6);
        coloured.setItemDelegate(new ColourCellDelegate(&coloured));
        for (QTableWidget* table : {&plain, &coloured}) {
          table->setLayoutDirection(direction);
          table->horizontalHeader()->hide();
          table->verticalHeader()->setDefaultSectionSize(20);
          table->horizontalHeader()->setDefaultSectionSize(28);
          for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 6; ++column) {
              auto* item = new QTableWidgetItem(QStringLiteral("%1").arg(row * 6 + column, 2, 16));
              if ((row + column) % 3 == 0) item->setBackground(QColor(255, 220, 120));
              if (column == 4) item->setForeground(QColor(0, 90, 200));
              table->setItem(row, column, item);
            }
          }
          table->item(2, 2)->setText(QStringLiteral("far too long"));
          table->setCurrentCell(5, 1);
          table->resize(160, 150);
          table->verticalScrollBar()->setValue(1);
        }
        QCOMPARE(coloured.grab().toImage(), plain.grab().toImage());
        // Larger than its cells, the table shows its own background beside
        // and below them.
        for (QTableWidget* table : {&plain, &coloured}) table->resize(260, 230);
        QCOMPARE(coloured.grab().toImage(), plain.grab().toImage());
      }
    });
  }

  void theConflictMapShowsAll32ColumnsAtItsDefaultSize() {
    AppFixture app;
    ConflictDialog dialog(*app.product);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (MemoryArea area : {MemoryArea::kSend, MemoryArea::kReceive}) {
      QTableView* grid = dialog.Grid(area);
      const int last = grid->model()->columnCount() - 1;
      QVERIFY2(
          grid->columnViewportPosition(last) + grid->columnWidth(last) <= grid->viewport()->width(),
          qPrintable(grid->objectName()));
    }
    QCOMPARE(dialog.Grid(MemoryArea::kSend)->model()->index(1, 6).data(Qt::AccessibleTextRole),
             QStringLiteral("Address 3005: Unused"));
  }

  void theWindowFitsTheScreen() {
    AppFixture app;
    const QSize available = app.window->screen()->availableSize();
    QVERIFY(app.window->minimumWidth() <= available.width());
    QVERIFY(app.window->minimumHeight() <= available.height());
  }

  // Windows are announced by their titles; names follow what is shown.
  void aScreenReaderHearsWhatIsShown() {
    AppFixture app;
    QCOMPARE(Spoken(app.window.get()), kMainTitle);
    TransferDialog transfer(*app.product, true);
    QCOMPARE(Spoken(&transfer), QStringLiteral("Download data"));

    // A fixed (shaded) cell is said to be read-only; an editable one is not.
    app.Select(&app.product->Fieldbus());
    QAccessibleTableInterface* grid =
        QAccessible::queryAccessibleInterface(app.window->View()->Grid())->tableInterface();
    QVERIFY(grid);
    const auto description = [grid](int row) {
      return grid->cellAt(row, 1)->text(QAccessible::Description);
    };
    QCOMPARE(description(kModbusDataBits), kReadOnlyCell);
    QCOMPARE(description(kModbusSlaveAddress), QString());
    // The Configuration button is read with its cell; the advanced grid's
    // first row is read as its heading.
    app.ShowAdvancedCommand(3);
    QVERIFY(
        grid->cellAt(kAdvancedConfigRow, 1)->text(QAccessible::Name).endsWith(kConfigurationCell));
    AdvancedDialog advanced(TheCatalogue(), app.window->View()->Editor().OpenAdvanced());
    QCOMPARE(advanced.Grid()->item(0, 1)->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Memory Address") + kColumnHeading);
    app.window->View()->Editor().CloseAdvanced(false);

    app.Select(&app.product->Hartbus());
    app.window->Action(Command::kAddNode)->trigger();
    CVelaNode* node = app.product->Hartbus().CurrentNodes().front();
    app.Select(node);
    QCOMPARE(app.window->View()->Grid()->item(5, 1)->data(Qt::AccessibleTextRole).toString(),
             QString());
    app.product->Hartbus().SetMode(kModeMultiDrop);
    app.window->RebuildTree();
    CVelaNode* multi = app.product->Hartbus().AddNode();
    app.window->RebuildTree();
    app.Select(multi);
    app.Type(0, QStringLiteral("7"));
    QTreeWidgetItem* element = app.window->Tree()->ElementOf(multi);
    QCOMPARE(element->text(0), QString::fromStdString(multi->GetName()));
    const QString spoken = element->data(0, Qt::AccessibleTextRole).toString();
    QVERIFY2(spoken.isEmpty() || spoken == element->text(0), qPrintable(spoken));

    ConverterWindow* packed = app.window->PackedAsciiWindow();
    packed->show();
    QVERIFY(QTest::qWaitForWindowExposed(packed));
    QTest::keyClick(packed, Qt::Key_Escape);
    QVERIFY(packed->isVisible());
    packed->close();
  }
};

}  // namespace jqx::app::test

QTEST_MAIN(jqx::app::test::AppearanceTest)
#include "appearance_test.moc"
