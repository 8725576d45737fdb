/*
 * Lays out the Monsters and Espers page's own controls on top of the shared ones from PageWidget
 * and ties them to one MonsterPage. Picks in the five lists and clicks on the three extra buttons
 * each go straight to one MonsterPage call. refreshOwn, which PageWidget runs near the end of each
 * refresh, copies the page's MonsterControls back into the lists, the mold and free-space labels
 * and the two free-space icons. The entry and image lists are refilled only when the page's lists
 * revision moves.
 */
#include "app/monster_page_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/dialog_units.h"
#include "app/list_filling.h"
#include "app/pictures.h"
#include "pages/entries/monster_page.h"

MonsterPageWidget::MonsterPageWidget(MonsterPage& page, QWidget* parent)
    : PageWidget(page, ids::monsterPage, parent), monsters_(page)
{
    placePreview(10, 30, 85, 85);
    entries_ = makeList(ids::monsterPage.entryList, 10, 7, 100, 197);
    // As wide as the room before the view allows: "Image 12 - Mosshound" is long.
    images_ = makeList(ids::monsterImageList, 110, 30, 101, 100);
    palettes_ = makeList(ids::monsterPage.paletteList, 110, 50, 101, 100);
    sizes_ = makeList(ids::monsterSizeList, 110, 70, 101, 37);
    depths_ = makeList(ids::monsterDepthList, 110, 90, 101, 35);
    // The item order is the index the page's size and depth selections use, since refreshOwn shows
    // sizeItem and depthItem straight into these lists: item 0 is 64x64 or 8 Colors, item 1 the
    // other.
    showItems(sizes_, {"64x64", "128x128"});
    showItems(depths_, {"8 Colors", "16 Colors"});
    showItems(palettes_, page.paletteNames());

    mold_ = new QLabel("Mold: 0", this);
    identify(mold_, ids::monsterMoldLabel);
    placeAt(mold_, 110, 110, 90, 10);
    freeSpace_ = new QLabel("Free Space:", this);
    identify(freeSpace_, ids::monsterFreeSpaceLabel);
    placeAt(freeSpace_, 340, 14, 79, 15);
    // Shifted 10 pixels left of its layout place and widened to 140 pixels, so longer free-space
    // texts fit.
    freeSpace_->setGeometry(freeSpace_->x() - 10, freeSpace_->y(), 140, freeSpace_->height());
    shortIcon_ = new QLabel(this);
    identify(shortIcon_, ids::monsterFreeSpaceBad);
    // The two icons share one place and both start hidden; after each refresh exactly one shows,
    // chosen by whether the page says the free space fits.
    placeAt(shortIcon_, 314, 7, 20, 20);
    shortIcon_->setPixmap(freeSpacePicture(false));
    shortIcon_->hide();
    fitsIcon_ = new QLabel(this);
    identify(fitsIcon_, ids::monsterFreeSpaceGood);
    placeAt(fitsIcon_, 314, 7, 20, 20);
    fitsIcon_->setPixmap(freeSpacePicture(true));
    fitsIcon_->hide();

    connect(makeButton(ids::monsterPage.copyButton, "Copy Image", 90, 230, 70, 20), &QPushButton::clicked, this,
            [this] { monsters_.copy(); });
    connect(makeButton(ids::monsterPage.clearButton, "Clear Image", 170, 230, 70, 20), &QPushButton::clicked, this,
            [this] { monsters_.clear(); });
    connect(makeButton(ids::monsterNewImage, "New Image", 250, 230, 70, 20), &QPushButton::clicked, this,
            [this] { monsters_.newImage(); });

    connect(entries_, &QComboBox::currentIndexChanged, this, [this](int item) { monsters_.selectEntry(item); });
    connect(images_, &QComboBox::currentIndexChanged, this, [this](int item) { monsters_.selectImage(item); });
    connect(palettes_, &QComboBox::currentIndexChanged, this, [this](int item) { monsters_.selectPalette(item); });
    connect(sizes_, &QComboBox::currentIndexChanged, this, [this](int item) { monsters_.selectSize(item); });
    connect(depths_, &QComboBox::currentIndexChanged, this, [this](int item) { monsters_.selectDepth(item); });
}

void MonsterPageWidget::refreshOwn()
{
    const MonsterControls shown = monsters_.monsterControls();
    // listsShown_ starts at -1, so the first refresh always fills the two lists; after that they
    // are refilled only when the page reports a new revision, not on every repaint.
    if (listsShown_ != monsters_.listsRevision()) {
        listsShown_ = monsters_.listsRevision();
        showItems(entries_, monsters_.entryNames());
        showItems(images_, monsters_.imageNames());
    }
    showSelection(entries_, shown.entryItem);
    showSelection(images_, shown.imageItem);
    showSelection(palettes_, shown.paletteItem);
    showSelection(sizes_, shown.sizeItem);
    showSelection(depths_, shown.depthItem);
    mold_->setText(QString::fromStdString(shown.moldLabel));
    freeSpace_->setText(QString::fromStdString(shown.freeSpaceLabel));
    freeSpace_->setToolTip(QString::fromStdString(shown.freeSpaceDetail));
    fitsIcon_->setVisible(shown.freeSpaceFits);
    shortIcon_->setVisible(!shown.freeSpaceFits);
}
