#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QRect>

#include <algorithm>
#include <cmath>

// The small dialogs are laid out in dialog units of a font 6 pixels wide on average.
// A wider font (another system font, a larger text size) would cut their texts, so
// the whole layout grows by the factor the tightest text needs, keeping its
// proportions. With the standard font nothing moves.
inline void fitToText(QDialog* dialog)
{
    double factor = 1.0;
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto* label = qobject_cast<QLabel*>(child);
        const bool hasText = (label && !label->wordWrap() && !label->text().isEmpty()) ||
                             (qobject_cast<QAbstractButton*>(child) && !child->isHidden());
        if (!hasText || child->width() <= 0 || child->height() <= 0)
            continue;
        const QSize needed = child->sizeHint();
        factor = std::max({factor, double(needed.width()) / child->width(), double(needed.height()) / child->height()});
    }
    if (factor <= 1.0)
        return;
    const auto scaled = [factor](int value) { return int(std::ceil(value * factor)); };
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect at = child->geometry();
        child->setGeometry(scaled(at.x()), scaled(at.y()), scaled(at.width()), scaled(at.height()));
    }
    dialog->setFixedSize(scaled(dialog->width()), scaled(dialog->height()));
}
