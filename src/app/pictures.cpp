#include "app/pictures.h"

namespace {

const char* toolName(int tool)
{
    switch (tool) {
    case 1: return "eraser";
    case 2: return "picker";
    default: return "brush";
    }
}

} // namespace

QIcon toolPicture(int tool, bool sunken)
{
    return QIcon(QString(":/pictures/%1_%2.png").arg(toolName(tool), sunken ? "sunken" : "raised"));
}

QCursor toolCursor(int tool)
{
    // The hot spot is the tip that touches the picture: lower left for all three.
    const QPixmap picture(QString(":/pictures/%1_cursor.png").arg(toolName(tool)));
    return QCursor(picture, tool == 1 ? 6 : 3, 28);
}

QPixmap freeSpacePicture(bool fits)
{
    return QPixmap(fits ? ":/pictures/free_space_fits.png" : ":/pictures/free_space_short.png");
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {32, 64, 128})
        icon.addFile(QString(":/pictures/quillfern_%1.png").arg(size), QSize(size, size));
    return icon;
}
