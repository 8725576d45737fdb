/*
 * Builds the text for --version and the comma-separated list of libraries from name and version
 * pairs.
 */
#include "about/program_notice.h"

#include "about/program_version.h"

std::string libraryList(const std::vector<LibraryVersion>& libraries)
{
    std::string list;
    for (const LibraryVersion& library : libraries) {
        // The separator goes only between entries, so an empty list gives an empty string and one
        // library gives no comma.
        if (!list.empty())
            list += ", ";
        list += library.name + " " + library.version;
    }
    return list;
}

std::string versionNotice(const std::string& programName, const std::vector<LibraryVersion>& libraries)
{
    return programName + " " + programVersion + "\n" + copyrightNotice + "\n" + licenceNotice + "\n" +
           "Libraries: " + libraryList(libraries);
}
