#include "app/character_page_widget.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include "app/animation_panel.h"
#include "app/list_filling.h"
#include "pages/entries/character_page.h"

CharacterPageWidget::CharacterPageWidget(CharacterPage& page, QWidget* parent)
    : PageWidget(page, ids::characterPage, parent), characters_(page)
{
    placePreview(15, 27, 85, 80);
    entries_ = makeList(ids::characterPage.entryList, 13, 7, 91, 96);
    palettes_ = makeList(ids::characterPage.paletteList, 13, 108, 90, 125);
    showItems(entries_, CharacterPage::characterNameList());
    showPaletteNames();
    connect(palettes_, &QComboBox::activated, this, [this](int item) {
        characters_.choosePalette(item);
        setFocus();
    });
    if (auto* import = findChild<QPushButton*>(QString::number(ids::characterPage.importButton)))
        import->setText("Import Sprites");
    connect(makeButton(ids::characterPage.clearButton, "Clear Sprite", 90, 230, 70, 20), &QPushButton::clicked,
            this, [this] { characters_.clear(); });
    connect(makeButton(ids::characterPage.copyButton, "Copy Sprite", 170, 230, 70, 20), &QPushButton::clicked, this,
            [this] { characters_.copy(); });
    connect(entries_, &QComboBox::currentIndexChanged, this, [this](int item) { characters_.selectCharacter(item); });
    // After a character is chosen, the arrow keys go back to moving the frame.
    connect(entries_, &QComboBox::activated, this, [this] { setFocus(); });
    setFocusPolicy(Qt::StrongFocus);
    // Beside the sheet, in the room between it and the view.
    animation_ = new AnimationPanel(page.animation(), this);
    animation_->move(166, 40);
}

void CharacterPageWidget::showEvent(QShowEvent* event)
{
    PageWidget::showEvent(event);
    // The arrow keys move the selected frame from the start, without a click first.
    setFocus();
}

void CharacterPageWidget::previewPressed(int x, int y)
{
    setFocus();
    characters_.clickPreview(x, y);
}

void CharacterPageWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left: characters_.moveSelection(-1, 0); break;
    case Qt::Key_Right: characters_.moveSelection(1, 0); break;
    case Qt::Key_Up: characters_.moveSelection(0, -1); break;
    case Qt::Key_Down: characters_.moveSelection(0, 1); break;
    default: PageWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void CharacterPageWidget::refreshOwn()
{
    animation_->refresh();
    showSelection(entries_, characters_.currentCharacter());
    showPaletteNames();
    palettes_->setEnabled(characters_.paletteChoosable());
    showSelection(palettes_, characters_.paletteItem());
}

void CharacterPageWidget::showPaletteNames()
{
    // A character lists the battle palettes, another set all field palettes: the
    // list is filled again only when that changes.
    const std::vector<std::string> names = characters_.paletteNames();
    if (names == paletteNamesShown_)
        return;
    showItems(palettes_, names);
    paletteNamesShown_ = names;
}
