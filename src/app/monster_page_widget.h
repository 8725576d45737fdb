#pragma once

#include "app/page_widget.h"

class MonsterPage;

// The Monsters and Espers tabs' page.
class MonsterPageWidget : public PageWidget {
    Q_OBJECT
public:
    MonsterPageWidget(MonsterPage& page, QWidget* parent);

protected:
    void refreshOwn() override;

private:
    MonsterPage& monsters_;
    QComboBox* entries_;
    QComboBox* images_;
    QComboBox* palettes_;
    QComboBox* sizes_;
    QComboBox* depths_;
    QLabel* mold_;
    QLabel* freeSpace_;
    QLabel* fitsIcon_;
    QLabel* shortIcon_;
    int listsShown_ = -1; // the page's lists revision the two lists show
};
