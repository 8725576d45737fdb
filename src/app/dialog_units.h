#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

// Controls sit where the page and dialog layouts put them, given in dialog units of
// the standard dialog font: 4 horizontal units are 6 pixels, 8 vertical units 13.
inline QRect dialogUnits(int x, int y, int width, int height)
{
    return QRect(x * 6 / 4, y * 13 / 8, width * 6 / 4, height * 13 / 8);
}

inline void placeAt(QWidget* widget, int x, int y, int width, int height)
{
    widget->setGeometry(dialogUnits(x, y, width, height));
}

// Every control with an identifier carries it as its object name.
inline void identify(QWidget* widget, int id)
{
    widget->setObjectName(QString::number(id));
}
