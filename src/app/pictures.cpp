/*
 * Hands out the editor's compiled-in pictures as icons, cursors and pixmaps, each read from a Qt
 * resource path. The static tables are built on their first call, so loadPictures has to have
 * registered the resources by then.
 */
#include "app/pictures.h"

void loadPictures()
{
    Q_INIT_RESOURCE(quillfern);
}

QIcon toolPicture(int tool, bool sunken)
{
    // Built once, on the first call: one row per tool, with column 0 raised and column 1 sunken.
    static const QIcon pictures[3][2] = {
        {QIcon(":/pictures/brush_raised.png"), QIcon(":/pictures/brush_sunken.png")},
        {QIcon(":/pictures/eraser_raised.png"), QIcon(":/pictures/eraser_sunken.png")},
        {QIcon(":/pictures/picker_raised.png"), QIcon(":/pictures/picker_sunken.png")},
    };
    // A tool outside 0 to 2 falls back to row 0, so tool 5 gets the brush picture rather than
    // reading past the table.
    return pictures[tool >= 0 && tool < 3 ? tool : 0][sunken ? 1 : 0];
}

QCursor toolCursor(int tool)
{
    // The hot spot is the tip that touches the picture: lower left for all three.
    static const QCursor cursors[3] = {
        QCursor(QPixmap(":/pictures/brush_cursor.png"), 3, 28),
        QCursor(QPixmap(":/pictures/eraser_cursor.png"), 6, 28),
        QCursor(QPixmap(":/pictures/picker_cursor.png"), 3, 28),
    };
    // Same fallback as the pictures: an out-of-range tool shows the brush cursor.
    return cursors[tool >= 0 && tool < 3 ? tool : 0];
}

QPixmap freeSpacePicture(bool fits)
{
    return QPixmap(fits ? ":/pictures/free_space_fits.png" : ":/pictures/free_space_short.png");
}

QIcon programIcon()
{
    QIcon icon;
    // One file per size lets Qt pick the closest picture when the icon is drawn at 32, 64 or 128
    // pixels.
    for (int size : {32, 64, 128})
        icon.addFile(QString(":/pictures/quillfern_%1.png").arg(size), QSize(size, size));
    return icon;
}
