/*
 * Switches the whole application between the look it started with, Fusion with its standard
 * palette (light), and Fusion with a palette built here (dark). The starting style name and
 * palette are captured on the first call to systemLook, which applyTheme makes before it changes
 * anything.
 */
#include "app/theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// What the program started with, so System gives it back after Light or Dark.
struct SystemLook {
    QString styleName;
    QPalette palette;
};

const SystemLook& systemLook()
{
    // The static is filled once, on the first call. Every later change of style goes through
    // applyTheme after that call, so it keeps the look from before any theme was applied.
    static const SystemLook look{QApplication::style()->name(), QApplication::palette()};
    return look;
}

QPalette darkPalette()
{
    QPalette dark;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 32);
    const QColor text(225, 225, 225);
    const QColor disabledText(120, 120, 120);
    const QColor highlight(60, 110, 180);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, disabledText);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::white);
    dark.setColor(QPalette::Light, QColor(70, 70, 74));
    dark.setColor(QPalette::Midlight, QColor(58, 58, 62));
    dark.setColor(QPalette::Mid, QColor(40, 40, 42));
    dark.setColor(QPalette::Dark, QColor(25, 25, 26));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, highlight);
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(110, 160, 230));
    // Only these three text roles are greyed when disabled; the other roles keep the colours set
    // above.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabledText);
    return dark;
}

} // namespace

void applyTheme(int theme)
{
    const SystemLook& system = systemLook();
    // Any number other than 1 or 2 restores the captured system style and palette.
    if (theme != 1 && theme != 2) {
        QApplication::setStyle(QStyleFactory::create(system.styleName));
        QApplication::setPalette(system.palette);
        return;
    }
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // style() is read after setStyle, so the light palette is Fusion's own standard one.
    QApplication::setPalette(theme == 2 ? darkPalette() : QApplication::style()->standardPalette());
}
