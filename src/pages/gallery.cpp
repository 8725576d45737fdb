#include "pages/gallery.h"

#include <algorithm>

#include "pages/editor.h"
#include "pages/name_filter.h"
#include "rom/characters/character_sprite_set.h"
#include "rom/entry_names.h"
#include "rom/monsters/monster_set.h"
#include "rom/portraits/portrait_set.h"

namespace {

// The pose a character stands in, facing the player (the walk down passes through it).
constexpr int standingPose = 1;

// The picture a set's thumbnail shows: the standing pose where the set has it, else its first.
int standingPicture(const CharacterSpriteSet& set, int entry)
{
    const auto& pictures = set.sprites[size_t(entry)].pictures;
    for (size_t p = 0; p < pictures.size(); ++p)
        if (pictures[p].pose == standingPose)
            return int(p);
    return 0;
}

// The picture at `scale` (1/2 shrinks by taking every second pixel) in `colours`, colour
// 0 left as the gallery's background, centred in a thumbnail.
Surface drawThumbnail(const IndexedImage& picture, const std::array<RgbColor, 256>& colours, int numerator,
                      int denominator)
{
    Surface shown(Gallery::thumbnailSide, Gallery::thumbnailSide, Gallery::background);
    if (!picture.hasPixels())
        return shown;
    const int width = std::min(Gallery::thumbnailSide, picture.width * numerator / denominator);
    const int height = std::min(Gallery::thumbnailSide, picture.height * numerator / denominator);
    const int left = (Gallery::thumbnailSide - width) / 2;
    const int top = (Gallery::thumbnailSide - height) / 2;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = shown.row(top + y);
        for (int x = 0; x < width; ++x) {
            const uint8_t index = picture.pixel(x * denominator / numerator, y * denominator / numerator);
            if (index != 0)
                row[left + x] = colours[index].toArgb();
        }
    }
    return shown;
}

} // namespace

PictureKind Gallery::tab() const
{
    return editor_.currentTab();
}

int Gallery::itemCount() const
{
    switch (tab()) {
    case PictureKind::Monster:
    case PictureKind::Esper: return MonsterPage::itemCount(tab());
    case PictureKind::Portrait: return PortraitSet::portraitCount;
    case PictureKind::Character:
    case PictureKind::Sprite:
    case PictureKind::Vehicles: return CharacterSpriteSet::entryCount;
    }
    return 0;
}

std::string Gallery::label(int item) const
{
    std::string name;
    switch (tab()) {
    case PictureKind::Monster:
    case PictureKind::Esper:
        name = editor_.data().monsters().graphic(MonsterPage::entryForItem(tab(), item)).name;
        break;
    case PictureKind::Portrait: name = portraitNames[size_t(item)]; break;
    case PictureKind::Character:
    case PictureKind::Sprite:
    case PictureKind::Vehicles: name = CharacterSpriteSet::entryName(item); break;
    }
    return numberedName(item, name);
}

int Gallery::currentItem() const
{
    switch (tab()) {
    case PictureKind::Monster:
    case PictureKind::Esper: return editor_.monsterPage().monsterControls().entryItem;
    case PictureKind::Portrait: return editor_.portraitPage().currentPortrait();
    case PictureKind::Character:
    case PictureKind::Sprite:
    case PictureKind::Vehicles: return editor_.characterPage().currentCharacter();
    }
    return 0;
}

std::vector<int> Gallery::shownItems() const
{
    std::vector<int> shown;
    for (int item = 0; item < itemCount(); ++item)
        if (nameMatchesFilter(label(item), filter_))
            shown.push_back(item);
    return shown;
}

Surface Gallery::thumbnail(int item) const
{
    if (item < 0 || item >= itemCount())
        return Surface(thumbnailSide, thumbnailSide, background);
    const GameData& data = editor_.data();
    switch (tab()) {
    case PictureKind::Monster:
    case PictureKind::Esper: {
        // Composed from the entry's slot and palette as they are now.
        const IndexedImage& picture = data.monsters().graphic(MonsterPage::entryForItem(tab(), item)).picture();
        return drawThumbnail(picture, picture.palette, 1, picture.width > thumbnailSide ? 2 : 1);
    }
    case PictureKind::Portrait: {
        const IndexedImage picture = data.portraits().picture(item);
        return drawThumbnail(picture, picture.palette, 1, 1);
    }
    case PictureKind::Character:
    case PictureKind::Sprite:
    case PictureKind::Vehicles: {
        const IndexedImage frame = data.characters().picture(item, standingPicture(data.characters(), item));
        // Small pictures at twice their size, the vehicles' sheet at half.
        if (frame.width > thumbnailSide)
            return drawThumbnail(frame, frame.palette, 1, 2);
        return drawThumbnail(frame, frame.palette, frame.width * 2 <= thumbnailSide ? 2 : 1, 1);
    }
    }
    return Surface(thumbnailSide, thumbnailSide, background);
}

void Gallery::choose(int item)
{
    if (item < 0 || item >= itemCount())
        return;
    switch (tab()) {
    case PictureKind::Monster:
    case PictureKind::Esper: editor_.monsterPage().selectEntry(item); break;
    case PictureKind::Portrait: editor_.portraitPage().selectPortrait(item); break;
    case PictureKind::Character:
    case PictureKind::Sprite:
    case PictureKind::Vehicles: editor_.characterPage().selectCharacter(item); break;
    }
}
