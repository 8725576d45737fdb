/*
 * Starts programs and opens files in the desktop's default program. Each call returns an empty
 * string on success and a readable reason on failure.
 */
#include "app/qt_program_launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

std::string QtProgramLauncher::startProgram(const std::vector<std::string>& words)
{
    if (words.empty())
        return "no program is named";
    QProcess process;
    process.setProgram(QString::fromStdString(words.front()));
    QStringList arguments;
    // The first word is the program and each further word is one argument, passed as it stands
    // without any shell splitting.
    for (size_t i = 1; i < words.size(); ++i)
        arguments.append(QString::fromStdString(words[i]));
    process.setArguments(arguments);
    if (process.startDetached())
        return {};
    const QString reason = process.errorString();
    // An empty error text from Qt is replaced by a general reason, so a failure never reads as
    // success.
    return reason.isEmpty() ? std::string("the program was not found or may not be run") : reason.toStdString();
}

std::string QtProgramLauncher::openWithDefaultProgram(const std::string& path)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path))))
        return {};
    return "this desktop names no program for PNG pictures";
}
