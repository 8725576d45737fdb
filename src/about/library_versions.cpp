#include "about/library_versions.h"

#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#ifdef QUILLFERN_HAVE_IMAGEQUANT
#include <libimagequant.h>
#endif

namespace {

std::string dotted(int major, int minor, int patch)
{
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

} // namespace

std::vector<LibraryVersion> libraryVersions()
{
    std::vector<LibraryVersion> libraries = {
        {"libpng", png_get_libpng_ver(nullptr)},
        // giflib has no call that reports its version, so this is the header's.
        {"giflib", dotted(GIFLIB_MAJOR, GIFLIB_MINOR, GIFLIB_RELEASE)},
        {"zlib", zlibVersion()},
    };
#ifdef QUILLFERN_HAVE_IMAGEQUANT
    // liq_version() gives major * 10000 + minor * 100 + patch.
    const int number = liq_version();
    libraries.push_back({"libimagequant", dotted(number / 10000, number / 100 % 100, number % 100)});
#endif
    return libraries;
}
