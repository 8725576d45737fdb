#include "pages/exchange/picture_export.h"

#include "image/bmp_file.h"
#include "image/file_error.h"
#include "image/gif_file.h"
#include "image/pcx_file.h"
#include "image/png_file.h"
#include "pages/user_interface.h"

bool exportPicture(UserInterface& ui, const IndexedImage& picture, const std::string& path, ExportFileType type,
                   int width, int height)
{
    bool written = false;
    switch (type) {
    case ExportFileType::Bmp: written = WriteBmp(picture, path, width, height); break;
    case ExportFileType::Pcx: written = WritePcx(picture, path, width, height); break;
    case ExportFileType::Png: written = WritePng(picture, path, width, height); break;
    case ExportFileType::Gif: written = WriteGif(picture, path, width, height); break;
    case ExportFileType::Bin: return false; // the raw pair is the portrait page's own
    }
    // An export that silently wrote nothing would be found out only when the file is
    // missed; say so at once.
    if (!written)
        ui.tell(errorWritingFile(path), MessageIcon::Error);
    return written;
}
