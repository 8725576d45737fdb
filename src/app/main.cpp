// quillfern: the editor's window.
#include <QApplication>

#include "app/main_window.h"
#include "app/pictures.h"
#include "app/qsettings_store.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillfern");
    QApplication::setOrganizationName("Ostrevin");
    QApplication::setWindowIcon(programIcon());

    QSettingsStore settings;
    MainWindow window(settings);
    window.show();
    // quillfern [ROM]: open the given ROM as File > Open would.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        window.openRomPath(arguments.at(1));
    const int result = QApplication::exec();
    settings.sync();
    return result;
}
