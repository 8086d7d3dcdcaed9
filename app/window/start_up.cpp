/*
 * Takes the program from its command line to its exit status. The options are read before
 * QApplication exists, so help, version and usage errors need no display. After that come the
 * start-up window, the catalogue, the product, the optional simulated gateway and the main window,
 * each relying on those before it. The run then either writes the pictures and ends, or shows the
 * window and enters the event loop. The long-lived objects are locals of RunProgram(), so their
 * order of declaration also decides the order in which they are destroyed.
 */
#include "app/window/start_up.h"

#include <QApplication>
#include <QFile>
#include <QSplashScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/config/config_view.h"
#include "app/config/port_dialog.h"
#include "app/shared/first_paint_report.h"
#include "app/shared/icons.h"
#include "app/shared/message_prompt.h"
#include "app/window/main_window.h"
#include "app/window/news.h"
#include "app/window/screenshots.h"
#include "catalogue/catalogue.h"
#include "catalogue/lookup_libraries.h"
#include "model/pending_load.h"
#include "model/product.h"
#include "sim/gateway_server.h"

namespace jqx::app {
namespace {

// Goes to standard output for help and to the error stream after an unknown option. An option
// added to ReadOptions() needs its line here.
constexpr const char* kUsage =
    "Usage: jqx-zp-cfg [--demo] [FILE.xml]\n"
    "The configuration and diagnostics program of the NM350-ZP-RS gateway.\n"
    "  FILE.xml   open this configuration (otherwise a new one)\n"
    "  --demo     start a simulated gateway on a pseudo-terminal and use its port\n"
    "  --screenshots DIR  write pictures of the window and its dialogs to DIR and end\n"
    "  -h, --help show this help\n"
    "  --version  show the version\n"
    "Qt's own options (-style, -platform, -reverse, ...) are accepted as well.\n";

// Qt's standard options, left for QApplication; those in the first list
// take the next argument as their value.
constexpr const char* kQtOptionsWithValue[] = {"-style",
                                               "-stylesheet",
                                               "-platform",
                                               "-platformpluginpath",
                                               "-platformtheme",
                                               "-plugin",
                                               "-qmljsdebugger",
                                               "-session",
                                               "-display",
                                               "-geometry",
                                               "-qwindowgeometry",
                                               "-qwindowicon",
                                               "-qwindowtitle",
                                               "-name",
                                               "-title",
                                               "-font",
                                               "-fn",
                                               "-bg",
                                               "-background",
                                               "-fg",
                                               "-foreground",
                                               "-btn",
                                               "-button"};
// These take no value, so the argument after them is read on its own. A flag put into the list
// above by mistake would swallow a file name that follows it.
constexpr const char* kQtFlags[] = {"-reverse", "-widgetcount", "-nograb", "-dograb",
                                    "-sync",    "-visual",      "-ncols",  "-cmap"};

bool Listed(const char* arg, const auto& list) {
  // The string view makes the comparison below one of characters; two plain pointers would be
  // compared by address.
  const std::string_view option = arg[1] == '-' ? arg + 1 : arg;  // --style as -style
  for (const char* known : list) {
    if (option == known) return true;
  }
  return false;
}

// Empty strings carry meaning: no file stands for a new configuration, and no screenshots folder
// for a normal run.
struct Options {
  bool demo = false;
  std::string file;  // bytes as given: a path need not be UTF-8
  QString screenshots;
};

// Reads the options; returns an exit status when the program should end
// (help, version, a usage error), -1 otherwise.
int ReadOptions(int argc, char** argv, Options& options) {
  // Arguments are handled from left to right and the first one that ends the program decides:
  // "--help" before an unknown option gives 0, after it 2.
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      std::cout << kUsage;
      return 0;
    }
    if (std::strcmp(arg, "--version") == 0) {
      std::cout << "jqx-zp-cfg " JQX_VERSION "\n";
      return 0;
    }
    if (std::strcmp(arg, "--demo") == 0) {
      options.demo = true;
    } else if (std::strcmp(arg, "--screenshots") == 0 && i + 1 < argc) {
      // Takes the folder along with the option. As the last argument, without a folder, the option
      // fails the condition above and ends up as an unknown one with status 2.
      options.screenshots = QString::fromLocal8Bit(argv[++i]);
    } else if (Listed(arg, kQtOptionsWithValue)) {
      // Steps over the value so that it is not taken for the file name: in "-style fusion a.xml"
      // the file is a.xml. QApplication reads the pair itself later.
      ++i;
    } else if (Listed(arg, kQtFlags)) {
      continue;
    } else if (arg[0] == '-' && arg[1] != '\0') {
      std::cerr << "jqx-zp-cfg: unknown option " << arg << "\n" << kUsage;
      return 2;
    } else if (options.file.empty()) {
      // A lone "-" also arrives here and counts as a file name.
      options.file = arg;
    } else {
      std::cerr << "jqx-zp-cfg: only one file can be opened\n";
      return 2;
    }
  }
  return -1;
}

// The simulated gateway of --demo; its port becomes the chosen one.
std::unique_ptr<sim::SimulatedGateway> StartDemoGateway() {
  // Returns null after telling the user when the gateway does not start; the port choice is then
  // left as it was and the program carries on. The message box needs the QApplication to exist.
  auto gateway = std::make_unique<sim::SimulatedGateway>();
  std::string error;
  if (!gateway->Start(&error)) {
    ShowMessageBox(nullptr, QStringLiteral("The simulated gateway did not start: %1")
                                .arg(QString::fromStdString(error)));
    return nullptr;
  }
  ThePortChoice() = {true, QString::fromStdString(gateway->DevicePath())};
  return gateway;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  Options options;
  // Statuses 0 and 2 end the program here, and -1 lets it go on.
  if (const int status = ReadOptions(argc, argv, options); status >= 0) return status;
  // The file is read and built while the window is made.
  std::unique_ptr<PendingLoad> readAhead;
  // Stays null without a file, and StartWith() is then given a null pointer.
  if (!options.file.empty()) readAhead = std::make_unique<PendingLoad>(options.file);

  // Has to come before the first pixmap or widget, and so before the start-up window.
  QApplication application(argc, argv);
  // QSettings and Qt's standard paths use these names by default, so they are set before the main
  // window is made.
  QApplication::setOrganizationName(QStringLiteral("jqx-zp-cfg"));
  QApplication::setApplicationName(QStringLiteral("jqx-zp-cfg"));
  QApplication::setApplicationVersion(QStringLiteral(JQX_VERSION));
  // Desktops match the window to the menu entry (and its icon) by this.
  QGuiApplication::setDesktopFileName(QStringLiteral("com.jqxautomation.JqxZpCfg"));
  QApplication::setWindowIcon(ProgramIcon());
  std::unique_ptr<QSplashScreen> news = ShowStartUpNews();

  // Installed just for loading the catalogue, with the start-up window as its parent, and taken
  // out again afterwards because it is a local object.
  MessagePrompt startUpPrompt(news.get());
  SetUserPrompt(&startUpPrompt);
  // Zero ends the program with status 1, since the main window is built on the catalogue.
  if (LoadCatalogue() == 0) return 1;
  SetUserPrompt(nullptr);
  // Without the lookup libraries the command data shows no unit and
  // manufacturer names; everything else works.
  std::string libraryError;
  if (!TheLookupLibraries().Load(&libraryError)) {
    ShowMessageBox(news.get(), QString::fromStdString(libraryError));
  }

  CProductZP480& product = TheProduct();
  product.Initialise();
  std::unique_ptr<sim::SimulatedGateway> gateway;
  // Started before the window is made, so the port choice is already set. Being declared earlier,
  // the gateway is also destroyed after the window.
  if (options.demo) gateway = StartDemoGateway();

  // Pictures are taken with a configuration folder of their own: opening
  // the example must not enter it into the user's recent files.
  QTemporaryDir scratchSettings;
  if (!options.screenshots.isEmpty()) {
    // The variable has to be set before the window is made. The temporary folder is declared
    // outside this block so that it lasts until the pictures are done; it is removed when the
    // function returns.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratchSettings.path()));
  }
  MainWindow window(product, TheCatalogue());
  window.StartWith(options.file, readAhead.get());
  // Released only after StartWith() has had its use of the pointer.
  readAhead.reset();
  if (!options.screenshots.isEmpty()) {
    // This branch never reaches CloseWhenShown(), so the start-up window is closed by hand.
    news->close();
    // The count is reduced to 0 or 1 because an exit status keeps only its low eight bits on Unix,
    // where 256 failures would look like success.
    return WriteScreenshots(window, options.screenshots) == 0 ? 0 : 1;
  }
  // Set up before the window is shown, so that the first paint cannot be missed.
  FirstPaintReport::WatchIfAsked(window.View()->Grid()->viewport());
  window.showMaximized();
  // Has to follow showMaximized(): before that the window may have no window handle, and the
  // start-up window would be closed at once.
  CloseWhenShown(*news, window);
  return QApplication::exec();
}

}  // namespace jqx::app
