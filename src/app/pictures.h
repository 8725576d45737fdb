#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

// The editor's own pictures, drawn by resources/draw_pictures.py.

// Makes the compiled-in pictures available; once, before the first window.
void loadPictures();

// Tool 0 brush, 1 eraser, 2 picker; the sunken picture for the active tool.
QIcon toolPicture(int tool, bool sunken);
QCursor toolCursor(int tool);
QPixmap freeSpacePicture(bool fits);
QIcon programIcon();
