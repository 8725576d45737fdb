// The demo ROM's 22 characters: a small figure in every one of the 40 frames,
// standing and walking in three directions, with arms raised and kneeling.
#include <algorithm>
#include <array>

#include "support/demo_canvas.h"
#include "support/demo_rom.h"

namespace {

// Colour indices of a character palette; 0 is transparent.
enum Paint : uint8_t {
    // Each value is the position of its colour in the list palette() builds, in the same order.
    outline = 1,
    skinDark = 2,
    skin = 3,
    hairDark = 4,
    hair = 5,
    hairLight = 6,
    clothesDark = 7,
    clothes = 8,
    clothesLight = 9,
    trousersDark = 10,
    trousers = 11,
    eyeWhite = 12,
    boots = 13,
    accent = 14,
    accentLight = 15,
};

// Facing(n) is built from n = 0, 1, 2, so this order fixes which frames show which side.
enum class Facing { Front, Back, Side };

struct Pose {
    Facing facing;
    int step;        // -1, 0, 1: which leg is forward
    bool armsUp;
    bool kneeling;
};

// Frames 0-24 are drawn; 25-39 show the tiles of frames 0-14 again, as the builder's
// frame layout has it.
Pose poseOf(int frame)
{
    // frame / 3 or frame % 3 picks a facing and steps[frame % 3] a step. Frame 7 is Side with step
    // -1, and frame 19 is Back with step -1, kneeling.
    const int steps[3] = {0, -1, 1};
    if (frame < 9)
        return {Facing(frame / 3), steps[frame % 3], false, false};
    if (frame < 15)
        return {Facing(frame % 3), 0, true, false};
    if (frame < 21)
        return {Facing(frame % 3), steps[frame % 3], false, frame >= 18};
    // Frames 21-24 face front; 22 and 24 raise the arms, and 24 also kneels.
    return {Facing::Front, steps[frame % 3], frame % 2 == 0, frame == 24};
}

std::vector<uint8_t> figure(int character, const Pose& pose)
{
    // 16x24 is two columns by three rows of 8x8 tiles, the six cells drawPose copies.
    DemoCanvas canvas(16, 24);
    // Kneeling lowers the body, arms and head by three pixels, and the legs are drawn folded
    // instead.
    const int drop = pose.kneeling ? 3 : 0;
    // Legs and boots.
    if (!pose.kneeling) {
        // The leg on the side of the step is a row longer, and its boot sits one pixel further out
        // and down; step 0 shortens both legs.
        canvas.fillRect(5, 16, 2, 6 + (pose.step < 0 ? 0 : -1), trousers);
        canvas.fillRect(9, 16, 2, 6 + (pose.step > 0 ? 0 : -1), trousersDark);
        canvas.fillRect(4 + (pose.step < 0 ? -1 : 0), 21 + (pose.step < 0 ? 1 : 0), 3, 2, boots);
        canvas.fillRect(9 + (pose.step > 0 ? 1 : 0), 21 + (pose.step > 0 ? 1 : 0), 3, 2, boots);
    } else {
        canvas.fillRect(4, 19, 8, 2, trousers);
        canvas.fillRect(3, 21, 4, 2, boots);
        canvas.fillRect(10, 21, 3, 2, boots);
    }
    // Body and arms.
    canvas.fillRect(4, 10 + drop, 8, 7, clothes);
    canvas.fillRect(4, 10 + drop, 8, 2, clothesLight);
    canvas.fillRect(4, 15 + drop, 8, 1, accent);
    if (pose.armsUp) {
        canvas.fillRect(1, 3 + drop, 2, 9, clothesDark);
        canvas.fillRect(13, 3 + drop, 2, 9, clothesDark);
        canvas.fillRect(1, 1 + drop, 2, 2, skin);
        canvas.fillRect(13, 1 + drop, 2, 2, skin);
    } else if (pose.facing != Facing::Side) {
        // Arm length trades with the step: step -1 makes the left arm 6 rows and the right 4, with
        // the hands moved to match.
        canvas.fillRect(2, 11 + drop, 2, 5 - pose.step, clothesDark);
        canvas.fillRect(12, 11 + drop, 2, 5 + pose.step, clothesDark);
        canvas.fillRect(2, 16 + drop - pose.step, 2, 1, skin);
        canvas.fillRect(12, 16 + drop + pose.step, 2, 1, skin);
    } else {
        // Seen from the side only one arm shows, moved a pixel forward or back by the step.
        canvas.fillRect(7 + pose.step, 11 + drop, 2, 5, clothesDark);
        canvas.fillRect(7 + pose.step, 16 + drop, 2, 1, skin);
    }
    // Head: face, then hair in one of four styles.
    const int style = character % 4;
    // The head is filled after the body, so it covers the top of the torso; only its lower band is
    // darker.
    canvas.fillShadedEllipse(8, 6 + drop, 4.5, 4.5, skin, skin, skinDark);
    switch (pose.facing) {
    case Facing::Front:
        canvas.fillRect(3, 1 + drop, 10, 3, hair);
        canvas.fillRect(4, 1 + drop, 8, 1, hairLight);
        canvas.set(6, 6 + drop, outline);
        canvas.set(9, 6 + drop, outline);
        canvas.set(5, 6 + drop, eyeWhite);
        canvas.set(10, 6 + drop, eyeWhite);
        break;
    case Facing::Back: canvas.fillShadedEllipse(8, 5 + drop, 4.5, 5, hairLight, hair, hairDark); break;
    case Facing::Side:
        canvas.fillRect(6, 1 + drop, 7, 3, hair);
        canvas.fillRect(10, 3 + drop, 3, 5, hairDark);
        canvas.set(5, 6 + drop, outline);
        break;
    }
    if (style == 1)
        canvas.fillRect(11, 4 + drop, 3, 8, hairDark); // a ponytail
    if (style == 2)
        canvas.fillTriangle(3, 2 + drop, 13, 2 + drop, 8, -2 + drop, accentLight); // a pointed hat
    if (style == 3)
        canvas.fillRect(3, 3 + drop, 10, 1, accent); // a headband
    // The outline comes after every fill so it rings the finished figure, and before the mirror so
    // both facings match.
    canvas.outline(outline);
    // Odd characters face the other way in side poses, giving both side directions from one
    // drawing.
    if (pose.facing == Facing::Side && character % 2)
        canvas.mirrorLeftRight();
    return canvas.pixels();
}

std::array<RgbColor, 16> palette(int number)
{
    // Each palette turns the hue 37 degrees further and cycles skin brightness through 0.75, 0.8,
    // 0.85 and 0.9.
    const double hue = number * 37.0;
    const double skinValue = 0.75 + 0.05 * (number % 4);
    return {
        RgbColor(0, 0, 0),
        demoColour(hue, 0.5, 0.12),
        demoColour(25, 0.55, skinValue * 0.7),
        demoColour(25, 0.4, skinValue),
        demoColour(hue + 40, 0.6, 0.3),
        demoColour(hue + 40, 0.65, 0.6),
        demoColour(hue + 40, 0.5, 0.85),
        demoColour(hue, 0.6, 0.4),
        demoColour(hue, 0.6, 0.7),
        demoColour(hue, 0.4, 0.95),
        demoColour(hue + 200, 0.4, 0.3),
        demoColour(hue + 200, 0.4, 0.5),
        demoColour(0, 0, 0.97),
        demoColour(30, 0.5, 0.3),
        demoColour(hue + 160, 0.8, 0.8),
        demoColour(hue + 160, 0.5, 1.0),
    };
}

// A pose's six cells into the set's tiles, through the layout.
void drawPose(CharacterRomData& data, int set, int pose, const std::vector<uint8_t>& pixels)
{
    std::vector<uint8_t>& tiles = data.tilePixels[size_t(set)];
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The layout holds six entries per pose in cell order, left then right, top to bottom.
            // Dividing an entry by 32 gives the tile, which holds 64 one-byte pixels. Pixel (9,
            // 17) of pose 2 uses entry 12 + 4 + 1 = 17.
            const int tile = data.frameLayout[size_t(6 * pose + 2 * (y / 8) + x / 8)] / 32;
            const size_t at = size_t(64 * tile + 8 * (y % 8) + x % 8);
            // Tiles past the end of the set's storage are skipped rather than written.
            if (at < tiles.size())
                tiles[at] = pixels[size_t(16 * y + x)];
        }
    }
}

bool poseFits(const CharacterRomData& data, int set, int pose)
{
    for (int cell = 0; cell < 6; ++cell)
        if (data.frameLayout[size_t(6 * pose + cell)] / 32 >= data.tileCount[size_t(set)])
            return false;
    return true;
}

// An object or special picture: a round, lit gem of the set's own hue over its tiles,
// four tiles (16x16) at a time.
void drawObject(std::vector<uint8_t>& tiles, int set)
{
    // Only whole groups of four tiles are drawn; a shorter remainder stays clear.
    for (size_t first = 0; first + 256 <= tiles.size(); first += 256) {
        DemoCanvas canvas(16, 16);
        // The radius runs from 4 to 7 and cycles with the set and the group, so neighbouring
        // objects differ in size.
        const double radius = 4.0 + double((set + first / 256) % 4);
        canvas.fillShadedEllipse(8, 8, radius, radius - 1, set % 2 ? accentLight : hairLight, set % 2 ? accent : hair, hairDark);
        canvas.outline(outline);
        // Within a group the tiles go top-left, top-right, bottom-left, bottom-right.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                tiles[first + size_t(64 * (2 * (y / 8) + x / 8) + 8 * (y % 8) + x % 8)] = canvas.at(x, y);
    }
}

} // namespace

CharacterRomData demoCharacters()
{
    CharacterRomData data = CharacterRomData::make(1);
    data.gameLikePoses();
    for (size_t p = 0; p < data.palettes.size(); ++p)
        data.palettes[p] = palette(int(p));
    for (int c = 0; c < CharacterRomData::characters; ++c)
        data.paletteChoice[size_t(c)] = uint8_t(c % 9);
    for (int set = 0; set < CharacterRomData::sets; ++set) {
        std::vector<uint8_t>& tiles = data.tilePixels[size_t(set)];
        // Cleared first, so tiles that no pose or object reaches stay transparent.
        std::fill(tiles.begin(), tiles.end(), 0);
        // Sets 63 and up hold objects; lower sets are characters and NPCs.
        if (set >= 63) {
            drawObject(tiles, set);
            continue;
        }
        // Characters: frames 0-24 (25-39 show their tiles again); NPCs every pose of
        // those that fits them.
        for (int pose = 0; pose < 25; ++pose)
            if (set < CharacterRomData::characters || poseFits(data, set, pose))
                drawPose(data, set, pose, figure(set, poseOf(pose)));
    }
    // The vehicles: a checked floor of their palette's colours.
    for (size_t i = 0; i < data.vehiclePixels.size(); ++i)
        data.vehiclePixels[i] = uint8_t(1 + (i / 64 + (i % 8) / 4 + (i / 8 % 8) / 4) % 15);
    return data;
}
