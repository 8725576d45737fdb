#pragma once

#include <QComboBox>
#include <QSignalBlocker>
#include <string>
#include <vector>

// Fills a list only when its items differ from what it shows, so that showing the
// same state again costs nothing and keeps the list's scroll position.
inline void showItems(QComboBox* list, const std::vector<std::string>& items)
{
    bool same = list->count() == int(items.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->itemText(i).toStdString() == items[size_t(i)];
    if (same)
        return;
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& item : items)
        list->addItem(QString::fromStdString(item));
}

inline void showSelection(QComboBox* list, int item)
{
    if (list->currentIndex() != item) {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(item);
    }
    // A name the closed box cuts is shown whole when the pointer rests on it.
    list->setToolTip(list->currentText());
}
