#include "app/about_box.h"

#include <QMessageBox>

#include "about/library_versions.h"
#include "about/program_notice.h"
#include "about/program_version.h"

std::vector<LibraryVersion> editorLibraryVersions()
{
    // Qt comes first, then the core's libraries in their own order. qVersion gives the Qt loaded
    // at run time.
    std::vector<LibraryVersion> libraries = {{"Qt", qVersion()}};
    for (const LibraryVersion& library : libraryVersions())
        libraries.push_back(library);
    return libraries;
}

QString aboutText()
{
    return QString("<h3>Quillfern %1</h3>"
                   "<p>A graphics editor for the battle sprites of monsters and espers, the portraits and the "
                   "character sprites in the SNES ROM of Final Fantasy III (North American release).</p>"
                   "<p>%2</p>"
                   "<p>Licence: %3. Quillfern is free software: you can redistribute it and/or modify it under "
                   "the terms of the GNU General Public License as published by the Free Software Foundation, "
                   "either version 3 of the License, or (at your option) any later version. It comes with "
                   "ABSOLUTELY NO WARRANTY. See "
                   "<a href=\"https://www.gnu.org/licenses/gpl-3.0.html\">https://www.gnu.org/licenses/gpl-3.0.html</a>."
                   "</p>"
                   "<p>Libraries: %4</p>")
        .arg(programVersion, QString(copyrightNotice).toHtmlEscaped(), licenceName,
             QString::fromStdString(libraryList(editorLibraryVersions())).toHtmlEscaped());
}

void showAboutBox(QWidget* parent)
{
    QMessageBox::about(parent, "About Quillfern", aboutText());
}
