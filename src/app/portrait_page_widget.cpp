/*
 * Builds the Portraits tab on the shared page controls, adding an entry list, a palette list and
 * Copy and Clear buttons. Each user action is forwarded as one call to PortraitPage. After every
 * refresh, refreshOwn puts the page's current portrait and palette selection back into the two
 * lists.
 */
#include "app/portrait_page_widget.h"

#include <QComboBox>
#include <QPushButton>

#include "app/list_filling.h"
#include "pages/entries/portrait_page.h"

PortraitPageWidget::PortraitPageWidget(PortraitPage& page, QWidget* parent)
    : PageWidget(page, ids::portraitPage, parent), portraits_(page)
{
    placePreview(10, 29, 27, 25);
    entries_ = makeList(ids::portraitPage.entryList, 10, 7, 100, 96);
    palettes_ = makeList(ids::portraitPage.paletteList, 13, 104, 90, 125);
    // Both lists are filled before their signals are connected, so filling them sends no selection
    // calls to the page.
    showItems(entries_, PortraitPage::portraitNameList());
    showItems(palettes_, page.paletteNames());
    connect(makeButton(ids::portraitPage.copyButton, "Copy Image", 90, 230, 70, 20), &QPushButton::clicked, this,
            [this] { portraits_.copy(); });
    connect(makeButton(ids::portraitPage.clearButton, "Clear Image", 170, 230, 70, 20), &QPushButton::clicked, this,
            [this] { portraits_.clear(); });
    connect(entries_, &QComboBox::currentIndexChanged, this, [this](int item) { portraits_.selectPortrait(item); });
    connect(palettes_, &QComboBox::currentIndexChanged, this, [this](int item) { portraits_.selectPalette(item); });
}

void PortraitPageWidget::refreshOwn()
{
    // The page, not the list, holds the selection: the lists only show what it reports.
    showSelection(entries_, portraits_.currentPortrait());
    showSelection(palettes_, portraits_.paletteItem());
}
