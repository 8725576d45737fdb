// quillfern: the editor's window.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "about/program_notice.h"
#include "about/program_version.h"
#include "app/about_box.h"
#include "app/main_window.h"
#include "app/pictures.h"
#include "app/qsettings_store.h"
#include "app/startup_heap.h"

namespace {

const char* usage = "Usage: quillfern [ROM]\n"
                    "Opens the graphics editor, with the ROM file (.smc or .sfc) when one is given.\n"
                    "\n"
                    "  --help     print this text and exit\n"
                    "  --version  print the version, the licence and the libraries' versions, and exit\n";

// --help and --version are answered before QApplication exists, so they work without
// a display (in a terminal over ssh, in a package check).
bool answeredAtOnce(int argc, char** argv, int& exitCode)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", versionNotice("quillfern", editorLibraryVersions()).c_str());
            exitCode = 0;
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            exitCode = 0;
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    if (answeredAtOnce(argc, argv, exitCode))
        return exitCode;

    prepareStartupHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillfern");
    QApplication::setOrganizationName("Ostrevin");
    QApplication::setApplicationVersion(programVersion);
    // Lets the desktop match the window with the installed .desktop file (its icon
    // and name in a task bar under Wayland).
    QApplication::setDesktopFileName("io.github.ostrevin.Quillfern");
    QApplication::setWindowIcon(programIcon());

    QSettingsStore settings;
    MainWindow window(settings);
    window.show();
    // quillfern [ROM]: open the given ROM as File > Open would.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        window.openRomPath(arguments.at(1));
    // For timing the start-up (bench_startup): leave as soon as the event loop runs,
    // the window shown and the ROM open.
    if (qEnvironmentVariableIsSet("QUILLFERN_QUIT_AT_START"))
        QTimer::singleShot(0, &app, &QApplication::quit);
    const int result = QApplication::exec();
    settings.sync();
    return result;
}
