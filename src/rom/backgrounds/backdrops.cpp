#include "rom/backgrounds/backdrops.h"

#include <algorithm>
#include <array>

#include "image/builtin_backdrops.h"

namespace {

constexpr int plainBlack = 5;
constexpr int plainBlue = 6;
constexpr int firstBattleBackdrop = 7;
// Battle backgrounds 49 and 50 are not offered: backdrops 56-59 show 51-54.
constexpr int firstLateBackdrop = 56;
constexpr int lateBackgroundShift = 2;
// Previews show the middle of the 256x152 background, the part that is decoded.
constexpr int previewSourceX = 64;
constexpr int previewSourceY = 12;

// The program's own pictures never change: drawn once, copied for every ROM opened.
const std::array<Surface, builtinBackdropCount>& builtinBackdrops()
{
    static const std::array<Surface, builtinBackdropCount> drawn = [] {
        std::array<Surface, builtinBackdropCount> pictures;
        for (int n = 0; n < builtinBackdropCount; ++n)
            pictures[size_t(n)] = makeBuiltinBackdrop(n);
        return pictures;
    }();
    return drawn;
}

} // namespace

int Backdrops::battleBackgroundFor(int backdrop)
{
    if (backdrop >= firstLateBackdrop && backdrop < count)
        return backdrop - firstBattleBackdrop + lateBackgroundShift;
    if (backdrop >= firstBattleBackdrop && backdrop < firstLateBackdrop)
        return backdrop - firstBattleBackdrop;
    return -1;
}

uint8_t Backdrops::sanitised(int storedBackground)
{
    return (storedBackground < 0 || storedBackground >= count) ? 0 : uint8_t(storedBackground);
}

const Surface& Backdrops::preview(int n) const
{
    const size_t shown = sanitised(n);
    if (!previewDrawn_[shown]) {
        drawPreview(int(shown));
        previewDrawn_[shown] = true;
    }
    return previews_[shown];
}

void Backdrops::drawPreview(int n) const
{
    Surface& preview = previews_[size_t(n)];
    if (n < builtinBackdropCount) {
        preview = builtinBackdrops()[size_t(n)];
        return;
    }
    // A preview drawn before keeps its buffer and starts black again.
    if (preview.width == previewSize && preview.height == previewSize)
        std::fill(preview.pixels.begin(), preview.pixels.end(), 0xFF000000u);
    else
        preview = Surface(previewSize, previewSize);
    if (n == plainBlack || n == plainBlue) {
        IndexedImage plain;
        plain.Create(previewSize, previewSize);
        plain.palette[0] = n == plainBlue ? RgbColor(30, 60, 240) : RgbColor(0, 0, 0);
        plain.Draw(preview, nullptr);
        return;
    }
    const IndexedImage& image = battleBackgrounds.backgrounds[size_t(battleBackgroundFor(n))].image;
    if (image.hasPixels())
        image.DrawMagnified(1, preview, previewSourceX, previewSourceY, nullptr);
}

void Backdrops::ApplyBackdrop(int background, const RomImage& rom)
{
    // Without a ROM the game's backdrops stay blank until one is opened.
    if (!backgroundsLoaded) {
        if (rom.size() > 0)
            battleBackgrounds.load(rom);
        previewDrawn_.reset();
        backgroundsLoaded = rom.size() > 0;
    }
    smallBackdrop.GrabFromDC(preview(background), previewSize, previewSize);

    // Doubling visits the small picture's colours in the same order of first
    // appearance, so the large picture's palette is the small one's and every pixel
    // keeps its index.
    if (!largeBackdrop.Create(2 * previewSize, 2 * previewSize))
        return;
    largeBackdrop.palette = smallBackdrop.palette;
    largeBackdrop.colorCount = smallBackdrop.colorCount;
    for (int y = 0; y < 2 * previewSize; ++y)
        for (int x = 0; x < 2 * previewSize; ++x)
            largeBackdrop.setPixel(x, y, smallBackdrop.pixel(x / 2, y / 2));
}
