// The demo ROM's monsters and espers: creatures of six body plans, named after what
// they look like, in both depths and sizes, with palette swaps sharing one graphic.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "support/demo_canvas.h"
#include "support/demo_rom.h"

namespace {

// Monster k is prefixes[k % 16] + kinds[k / 16]: the sixteen monsters of a kind are
// one creature in sixteen colourings, and every fourth of them has a shape of its own.
constexpr std::array<const char*, 16> prefixes = {"Moss", "Fire", "Ice", "Mud", "Sand", "Sea", "Ash",  "Iron",
                                                  "Sky",  "Bog",  "Dusk", "Sun", "Rot",  "Vine", "Bone", "Gold"};
// Hue, saturation and brightness of each prefix's colouring.
constexpr std::array<std::array<double, 3>, 16> prefixColours = {{{110, 0.6, 0.8},
                                                                  {8, 0.85, 1.0},
                                                                  {190, 0.45, 1.0},
                                                                  {28, 0.6, 0.6},
                                                                  {45, 0.5, 0.95},
                                                                  {215, 0.7, 0.9},
                                                                  {0, 0.05, 0.7},
                                                                  {210, 0.2, 0.75},
                                                                  {200, 0.35, 1.0},
                                                                  {75, 0.5, 0.55},
                                                                  {275, 0.55, 0.8},
                                                                  {32, 0.9, 1.0},
                                                                  {95, 0.45, 0.6},
                                                                  {85, 0.7, 0.85},
                                                                  {45, 0.12, 0.95},
                                                                  {50, 0.8, 0.95}}};

// The plan picks which draw function creature runs; kinds and espers both choose from the same
// six.
enum class BodyPlan { Beast, Blob, Winged, Upright, Serpent, Bug };

// kinds[i] names and shapes monsters 16 * i to 16 * i + 15, so the 24 kinds cover all 384
// monsters.
struct Kind {
    const char* name;
    BodyPlan plan;
    bool big; // its later shapes are 128x128
};

constexpr std::array<Kind, 24> kinds = {{{"hound", BodyPlan::Beast, false},  {"wisp", BodyPlan::Blob, false},
                                         {"crab", BodyPlan::Bug, false},     {"drake", BodyPlan::Winged, true},
                                         {"toad", BodyPlan::Blob, false},    {"golem", BodyPlan::Upright, true},
                                         {"bat", BodyPlan::Winged, false},   {"worm", BodyPlan::Serpent, false},
                                         {"imp", BodyPlan::Upright, false},  {"beetle", BodyPlan::Bug, false},
                                         {"snake", BodyPlan::Serpent, false}, {"eye", BodyPlan::Blob, false},
                                         {"slime", BodyPlan::Blob, false},   {"moth", BodyPlan::Winged, false},
                                         {"ape", BodyPlan::Beast, false},    {"lizard", BodyPlan::Beast, false},
                                         {"rat", BodyPlan::Beast, false},    {"knight", BodyPlan::Upright, false},
                                         {"mage", BodyPlan::Upright, false}, {"fish", BodyPlan::Serpent, false},
                                         {"bird", BodyPlan::Winged, false},  {"bear", BodyPlan::Beast, true},
                                         {"spider", BodyPlan::Bug, true},    {"skull", BodyPlan::Blob, false}}};

// The hue is never painted; it only picks the prefix colouring whose hue lies nearest.
struct Esper {
    const char* name;
    BodyPlan plan;
    double hue;
};

constexpr std::array<Esper, 27> espers = {{{"Zelara", BodyPlan::Winged, 200},   {"Morion", BodyPlan::Upright, 20},
                                           {"Taleth", BodyPlan::Serpent, 140},  {"Veyara", BodyPlan::Winged, 300},
                                           {"Kirion", BodyPlan::Beast, 40},     {"Oseth", BodyPlan::Blob, 260},
                                           {"Brara", BodyPlan::Upright, 0},     {"Lumion", BodyPlan::Winged, 55},
                                           {"Nyxeth", BodyPlan::Serpent, 240},  {"Zelion", BodyPlan::Beast, 170},
                                           {"Moreth", BodyPlan::Upright, 90},   {"Talara", BodyPlan::Winged, 330},
                                           {"Veyion", BodyPlan::Bug, 120},      {"Kireth", BodyPlan::Serpent, 15},
                                           {"Osara", BodyPlan::Blob, 185},      {"Bration", BodyPlan::Beast, 30},
                                           {"Lumeth", BodyPlan::Upright, 60},   {"Nyxara", BodyPlan::Winged, 280},
                                           {"Zeleth", BodyPlan::Serpent, 100},  {"Morara", BodyPlan::Beast, 350},
                                           {"Talion", BodyPlan::Upright, 210},  {"Veyeth", BodyPlan::Blob, 150},
                                           {"Kirara", BodyPlan::Winged, 10},    {"Osion", BodyPlan::Bug, 70},
                                           {"Brareth", BodyPlan::Upright, 230}, {"Lumara", BodyPlan::Serpent, 45},
                                           {"Nyxion", BodyPlan::Beast, 265}}};

// The colour indices a creature is painted with. A 16-colour picture has a second
// palette for belly, spots and claws; an 8-colour one paints those in its accent.
struct Paints {
    // These seven indices fall in the first palette of a pair, matching entries 1 to 7 of
    // colourPalettePair.
    uint8_t outline = 1, dark = 2, body = 3, light = 4, accentDark = 5, accent = 6, eye = 7;
    uint8_t bellyDark, belly, bellyLight, spotDark, spot, claw;

    // With 16 colours the extra paints use indices 10 to 15, in the second palette. Any other
    // count falls back to the accent and eye indices 5, 6 and 7.
    explicit Paints(int colourCount)
        : bellyDark(colourCount == 16 ? 10 : 5), belly(colourCount == 16 ? 11 : 6),
          bellyLight(colourCount == 16 ? 12 : 6), spotDark(colourCount == 16 ? 13 : 5),
          spot(colourCount == 16 ? 14 : 5), claw(colourCount == 16 ? 15 : 7)
    {
    }
};

// Small deterministic generator: the same shapes on every run.
struct Variation {
    uint32_t state;
    // A linear congruential step that wraps modulo 2^32 through unsigned overflow. The top 24
    // bits, scaled by 2^-24, give a fraction in [0, 1), so the result is at least low and below
    // high. Each call advances the state, so adding or reordering next calls changes the rest of
    // that creature.
    double next(double low, double high)
    {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * double(state >> 8) / double(1u << 24);
    }
};

void drawEye(DemoCanvas& c, double x, double y, double r, const Paints& p)
{
    // A round eye in the eye paint, then a smaller pupil shifted right by 0.3 r.
    c.fillEllipse(x, y, r, r, p.eye);
    c.fillEllipse(x + r * 0.3, y, r * 0.5, r * 0.6, p.outline);
}

// s is the drawing size, the canvas side less two. Later fills cover earlier ones, so the legs and
// tail go first and the body hides their tops; the head sits left of and above the body.
void drawBeast(DemoCanvas& c, double s, Variation& v, const Paints& p)
{
    // Four next calls shape each beast, in this order: body width, body height, tail tip height
    // and head radius.
    const double bodyX = s * 0.55, bodyY = s * 0.55, bodyW = s * v.next(0.22, 0.3), bodyH = s * v.next(0.14, 0.19);
    const double legW = s * 0.07;
    // Legs stand at 0.3 and 0.7 body widths either side. With s = 62 the body centre is at 34.1,
    // so each leg runs from row 34 for int(55.8 - 34.1) = 21 rows.
    for (double at : {-0.7, -0.3, 0.3, 0.7})
        c.fillRect(int(bodyX + at * bodyW - legW / 2), int(bodyY), int(legW), int(s * 0.9 - bodyY), p.dark);
    c.fillTriangle(bodyX + bodyW * 0.8, bodyY - bodyH * 0.3, bodyX + bodyW * 0.9, bodyY + bodyH * 0.2,
                   s * 0.95, s * v.next(0.2, 0.4), p.accent);
    c.fillShadedEllipse(bodyX, bodyY, bodyW, bodyH, p.light, p.body, p.dark);
    c.fillShadedEllipse(bodyX, bodyY + bodyH * 0.45, bodyW * 0.7, bodyH * 0.45, p.bellyLight, p.belly, p.bellyDark);
    for (int i = 0; i < 3; ++i)
        c.fillEllipse(bodyX - bodyW * 0.4 + i * bodyW * 0.35, bodyY - bodyH * 0.45, s * 0.035, s * 0.025, p.spot);
    const double headX = bodyX - bodyW * 0.95, headY = bodyY - bodyH * 0.9, headR = s * v.next(0.1, 0.14);
    // The ear is drawn before the head so the head covers its base.
    c.fillTriangle(headX - headR * 0.2, headY - headR * 0.6, headX + headR * 0.6, headY - headR * 0.5,
                   headX + headR * 0.3, headY - headR * 1.7, p.accentDark);
    c.fillShadedEllipse(headX, headY, headR, headR * 0.85, p.light, p.body, p.dark);
    c.fillEllipse(headX - headR * 0.8, headY + headR * 0.25, headR * 0.5, headR * 0.35, p.bellyLight);
    c.fillTriangle(headX - headR * 0.9, headY + headR * 0.5, headX - headR * 0.6, headY + headR * 0.5,
                   headX - headR * 0.75, headY + headR * 0.9, p.claw);
    drawEye(c, headX - headR * 0.2, headY - headR * 0.2, headR * 0.25, p);
}

void drawBlob(DemoCanvas& c, double s, Variation& v, const Paints& p)
{
    const double x = s * 0.5, y = s * 0.6, w = s * v.next(0.3, 0.4), h = s * v.next(0.22, 0.3);
    // Four feet along the bottom edge, drawn before the body so the body covers their tops.
    for (int i = 0; i < 4; ++i)
        c.fillEllipse(x - w * 0.75 + i * w * 0.5, y + h * 0.85, s * 0.05, s * 0.06, p.dark);
    c.fillShadedEllipse(x, y, w, h, p.light, p.body, p.dark);
    c.fillEllipse(x - w * 0.45, y - h * 0.5, w * 0.18, h * 0.15, p.bellyLight);
    const double eyeR = s * v.next(0.05, 0.08);
    drawEye(c, x - w * 0.35, y - h * 0.1, eyeR, p);
    drawEye(c, x + w * 0.25, y - h * 0.1, eyeR, p);
    c.fillEllipse(x, y + h * 0.4, w * 0.35, h * 0.12, p.accentDark);
    c.fillTriangle(x - w * 0.2, y + h * 0.3, x - w * 0.1, y + h * 0.3, x - w * 0.15, y + h * 0.45, p.claw);
    c.fillTriangle(x + w * 0.1, y + h * 0.3, x + w * 0.2, y + h * 0.3, x + w * 0.15, y + h * 0.45, p.claw);
    c.fillEllipse(x + w * 0.5, y + h * 0.35, s * 0.04, s * 0.03, p.spot);
}

void drawWinged(DemoCanvas& c, double s, Variation& v, const Paints& p)
{
    // lift raises the wing tips above the body, by 0.1 s to 0.35 s.
    const double x = s * 0.5, y = s * 0.55, span = s * v.next(0.38, 0.46), lift = s * v.next(0.1, 0.35);
    // Dark outer wings go first, then smaller lighter ones over them, so a dark rim stays around
    // each wing.
    c.fillTriangle(x, y - s * 0.1, x - span, y - lift, x - span * 0.6, y + s * 0.15, p.accentDark);
    c.fillTriangle(x, y - s * 0.1, x + span, y - lift, x + span * 0.6, y + s * 0.15, p.accentDark);
    c.fillTriangle(x, y - s * 0.06, x - span * 0.85, y - lift * 0.9, x - span * 0.5, y + s * 0.08, p.accent);
    c.fillTriangle(x, y - s * 0.06, x + span * 0.85, y - lift * 0.9, x + span * 0.5, y + s * 0.08, p.accent);
    c.fillRect(int(x - s * 0.08), int(y + s * 0.18), int(s * 0.04), int(s * 0.12), p.claw);
    c.fillRect(int(x + s * 0.04), int(y + s * 0.18), int(s * 0.04), int(s * 0.12), p.claw);
    c.fillShadedEllipse(x, y, s * 0.12, s * 0.2, p.light, p.body, p.dark);
    c.fillShadedEllipse(x, y + s * 0.05, s * 0.07, s * 0.12, p.bellyLight, p.belly, p.bellyDark);
    // The head sits 0.24 s above the body centre and overlaps the top of the body.
    const double headY = y - s * 0.24;
    c.fillShadedEllipse(x, headY, s * 0.1, s * 0.09, p.light, p.body, p.dark);
    c.fillTriangle(x - s * 0.03, headY + s * 0.04, x + s * 0.03, headY + s * 0.04, x, headY + s * 0.12, p.claw);
    drawEye(c, x - s * 0.04, headY - s * 0.01, s * 0.025, p);
    drawEye(c, x + s * 0.04, headY - s * 0.01, s * 0.025, p);
}

void drawUpright(DemoCanvas& c, double s, Variation& v, const Paints& p)
{
    const double x = s * 0.5, torsoY = s * 0.5, torsoW = s * v.next(0.13, 0.2), torsoH = s * v.next(0.17, 0.22);
    // Legs first, then arms just outside the torso's width, then a staff in the claw paint over
    // the right arm; the torso is filled after all of them.
    c.fillRect(int(x - torsoW * 0.7), int(torsoY), int(s * 0.09), int(s * 0.42), p.dark);
    c.fillRect(int(x + torsoW * 0.7 - s * 0.09), int(torsoY), int(s * 0.09), int(s * 0.42), p.dark);
    c.fillRect(int(x - torsoW - s * 0.08), int(torsoY - torsoH * 0.6), int(s * 0.08), int(s * 0.3), p.body);
    c.fillRect(int(x + torsoW), int(torsoY - torsoH * 0.6), int(s * 0.08), int(s * 0.3), p.body);
    c.fillRect(int(x + torsoW + s * 0.02), int(s * 0.12), int(s * 0.03), int(s * 0.55), p.claw);
    c.fillShadedEllipse(x, torsoY, torsoW, torsoH, p.light, p.body, p.dark);
    c.fillShadedEllipse(x, torsoY + torsoH * 0.2, torsoW * 0.55, torsoH * 0.6, p.bellyLight, p.belly, p.bellyDark);
    // The head's centre sits 0.08 s above the torso's top. The crest triangle's height is the
    // generator's third draw.
    const double headY = torsoY - torsoH - s * 0.08;
    c.fillShadedEllipse(x, headY, s * 0.1, s * 0.1, p.light, p.body, p.dark);
    c.fillTriangle(x - s * 0.12, headY - s * 0.04, x + s * 0.12, headY - s * 0.04, x, headY - s * v.next(0.15, 0.25),
                   p.accent);
    drawEye(c, x - s * 0.04, headY + s * 0.01, s * 0.025, p);
    drawEye(c, x + s * 0.04, headY + s * 0.01, s * 0.025, p);
    c.fillEllipse(x, torsoY - torsoH * 0.3, s * 0.03, s * 0.03, p.spot);
}

void drawSerpent(DemoCanvas& c, double s, Variation& v, const Paints& p)
{
    const double waves = v.next(1.0, 2.0), height = s * v.next(0.1, 0.18);
    // Segments go from the tail (i = 24) to the neck (i = 0), so each nearer one covers the last.
    // The radius shrinks from 0.11 s at the neck to 0.04 s at the tail.
    for (int i = 24; i >= 0; --i) {
        const double t = i / 24.0;
        const double x = s * (0.22 + 0.66 * t);
        // 6.2832 is about 2π, so waves counts the whole periods of the body's sine curve, between
        // one and two.
        const double y = s * 0.58 + height * std::sin(t * waves * 6.2832);
        const double r = s * (0.11 - 0.07 * t);
        c.fillShadedEllipse(x, y, r, r, p.light, p.body, p.dark);
        // Belly patches go on i = 0, 4, ..., 24 and spots on i = 3, 9, 15 and 21.
        if (i % 4 == 0)
            c.fillEllipse(x, y + r * 0.45, r * 0.6, r * 0.35, p.belly);
        if (i % 6 == 3)
            c.fillEllipse(x, y - r * 0.4, r * 0.3, r * 0.3, p.spot);
    }
    // The head lies left of the first segment at 0.22 s and is drawn last, so it covers the neck.
    const double headX = s * 0.16, headY = s * 0.5;
    c.fillShadedEllipse(headX, headY, s * 0.12, s * 0.09, p.light, p.body, p.dark);
    c.fillTriangle(headX - s * 0.1, headY + s * 0.02, headX - s * 0.04, headY + s * 0.03, headX - s * 0.08,
                   headY + s * 0.1, p.claw);
    c.fillTriangle(headX, headY - s * 0.06, headX + s * 0.08, headY - s * 0.05, headX + s * 0.06, headY - s * 0.16,
                   p.accent);
    drawEye(c, headX - s * 0.03, headY - s * 0.02, s * 0.03, p);
}

void drawBug(DemoCanvas& c, double s, Variation& v, const Paints& p)
{
    const double x = s * 0.52, y = s * 0.58, w = s * v.next(0.2, 0.27), h = s * v.next(0.13, 0.18);
    // Three leg pairs at x - w, x and x + w, each a dark and an accent triangle reaching nearly to
    // 0.9 s.
    for (int i = 0; i < 3; ++i) {
        const double footX = x - w + i * w;
        c.fillTriangle(footX - s * 0.02, y, footX + s * 0.02, y, footX - s * 0.08, s * 0.9, p.dark);
        c.fillTriangle(footX + s * 0.02, y - h * 0.2, footX + s * 0.05, y, footX + s * 0.12, s * 0.88, p.accentDark);
    }
    c.fillShadedEllipse(x, y, w, h, p.light, p.body, p.dark);
    // A line in the outline paint down the shell's middle splits it in two.
    c.fillRect(int(x - s * 0.01), int(y - h), int(s * 0.02), int(2 * h), p.outline);
    for (int i = 0; i < 4; ++i)
        c.fillEllipse(x - w * 0.5 + (i % 2) * w * 0.9, y - h * 0.3 + (i / 2) * h * 0.6, s * 0.04, s * 0.03, p.spot);
    const double headX = x - w - s * 0.06;
    // The head is painted in the belly colours and sits left of the shell.
    c.fillShadedEllipse(headX, y - h * 0.3, s * 0.09, s * 0.08, p.bellyLight, p.belly, p.bellyDark);
    c.fillTriangle(headX - s * 0.05, y - h * 0.4, headX - s * 0.02, y - h * 0.6, headX - s * 0.14, y - h * 1.8,
                   p.claw);
    drawEye(c, headX - s * 0.03, y - h * 0.4, s * 0.025, p);
}

std::vector<uint8_t> creature(BodyPlan plan, bool isLarge, int colourCount, uint32_t seed)
{
    // Large creatures use a 128-pixel canvas and others 64; both are whole multiples of 8, as
    // moldOf needs.
    const int side = isLarge ? 128 : 64;
    DemoCanvas canvas(side, side);
    // The seed is multiplied and offset before use, so nearby seeds start the generator far apart.
    Variation variation{seed * 2654435761u + 12345u};
    const Paints paints(colourCount);
    const double s = side - 2; // a pixel of room on each side for the outline
    switch (plan) {
    case BodyPlan::Beast: drawBeast(canvas, s, variation, paints); break;
    case BodyPlan::Blob: drawBlob(canvas, s, variation, paints); break;
    case BodyPlan::Winged: drawWinged(canvas, s, variation, paints); break;
    case BodyPlan::Upright: drawUpright(canvas, s, variation, paints); break;
    case BodyPlan::Serpent: drawSerpent(canvas, s, variation, paints); break;
    case BodyPlan::Bug: drawBug(canvas, s, variation, paints); break;
    }
    canvas.outline(paints.outline);
    // Odd seeds are mirrored. The beasts, serpents and bugs are drawn with their heads on the
    // left, so these face right.
    if (seed % 2)
        canvas.mirrorLeftRight();
    return canvas.pixels();
}

// The 8x8-pixel cells of a picture that hold a visible pixel.
template <size_t cellCount>
std::array<uint8_t, cellCount> moldOf(const std::vector<uint8_t>& pixels, int side)
{
    // cellCount must be (side / 8) squared: 64 for a 64-pixel picture, 256 for 128. A cell gets 1
    // once any of its pixels is non-zero.
    std::array<uint8_t, cellCount> cells{};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (pixels[size_t(y * side + x)])
                cells[size_t((y / 8) * (side / 8) + x / 8)] = 1;
    return cells;
}

template <typename Mold>
int findOrAdd(std::vector<Mold>& molds, const Mold& mold)
{
    // Linear search by whole-array equality: identical molds share one index, and a new one is
    // appended and gets the last index.
    const auto found = std::find(molds.begin(), molds.end(), mold);
    if (found != molds.end())
        return int(found - molds.begin());
    molds.push_back(mold);
    return int(molds.size() - 1);
}

// Places a new graphic and returns the record that shows it.
MonsterRomRecord placeCreature(MonsterRomData& data, BodyPlan plan, bool isLarge, int colourCount, uint32_t seed)
{
    const std::vector<uint8_t> pixels = creature(plan, isLarge, colourCount, seed);
    MonsterRomRecord record;
    // The pointer is taken before placing, and the same value goes to placeGraphic, so the record
    // and its graphic agree.
    record.pointer = data.nextPointer();
    record.colourCount = colourCount;
    record.isLarge = isLarge;
    record.moldIndex = isLarge ? findOrAdd(data.largeMolds, moldOf<256>(pixels, 128))
                               : findOrAdd(data.smallMolds, moldOf<64>(pixels, 64));
    data.placeGraphic(record.pointer, pixels, isLarge, colourCount, record.moldIndex);
    return record;
}

// Palette pair 2n, 2n + 1: body, accent and eye colours in the first, belly, spots
// and claws in the second, as Paints uses them.
void colourPalettePair(MonsterRomData& data, int pair, double hue, double saturation, double value)
{
    // Entries 1 to 7 line up with the first seven indices of Paints, and 10 to 15 with its
    // 16-colour belly, spot and claw indices. Saturation and value scale the body shades.
    const std::array<RgbColor, 16> colours = {
        RgbColor(0, 0, 0),
        demoColour(hue, saturation, 0.16),
        demoColour(hue, saturation, 0.45 * value),
        demoColour(hue, saturation, 0.7 * value),
        demoColour(hue, saturation * 0.75, 0.95 * value),
        demoColour(hue + 150, 0.7, 0.5),
        demoColour(hue + 150, 0.6, 0.85),
        demoColour(55, 0.25, 1.0),
        RgbColor(0, 0, 0),
        demoColour(hue + 30, saturation, 0.25),
        demoColour(hue + 30, saturation * 0.6, 0.6),
        demoColour(hue + 30, saturation * 0.5, 0.8),
        demoColour(hue + 30, saturation * 0.3, 0.97),
        demoColour(hue - 60, 0.8, 0.5),
        demoColour(hue - 60, 0.7, 0.85),
        demoColour(40, 0.1, 0.95),
    };
    // Pair n occupies palettes entries 16 n to 16 n + 15.
    for (size_t i = 0; i < colours.size(); ++i)
        data.palettes[size_t(pair) * 16 + i] = colours[i];
}

double hueDistance(double a, double b)
{
    // Distance the short way round the colour wheel: 350 and 10 give fmod(340, 360) = 340, then
    // min(340, 20) = 20.
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

} // namespace

MonsterRomData demoMonsters()
{
    MonsterRomData data;
    // Monster k colours with pair k; its shade varies a little with its kind.
    for (int k = 0; k < 384; ++k) {
        // The hue moves 3 degrees per kind, and the value drops by 0, 0.08 or 0.16 in turn. k = 37
        // is prefix 5 of kind 2, with hue 215 + 6 = 221 and value 0.9 - 0.16 = 0.74.
        const auto& colour = prefixColours[size_t(k % 16)];
        colourPalettePair(data, k, colour[0] + (k / 16) * 3.0, colour[1], colour[2] - (k / 16 % 3) * 0.08);
    }
    for (int k = 0; k < 384; ++k) {
        const Kind& kind = kinds[size_t(k / 16)];
        // Monster 17 is named Firewisp: prefix 1 and kind 1.
        data.monsterNames[size_t(k)] = std::string(prefixes[size_t(k % 16)]) + kind.name;
        const int variant = k % 16;
        MonsterRomRecord record;
        // Variants 0, 4, 8 and 12 get graphics of their own. The three after each copy it through
        // the chain of k - 1 records, which are filled in order.
        if (variant % 4 == 0) {
            // Big kinds stay 64 pixels for variants 0 and 4 and grow to 128 for 8 and 12.
            const bool isLarge = kind.big && variant >= 8;
            // Kind 0 gives 16, 8, 16 and 16 colours for variants 0, 4, 8 and 12, since (0 + 0, 1,
            // 2, 3) % 3 is 0, 1, 2, 0.
            const int colourCount = (k / 16 + variant / 4) % 3 == 1 ? 8 : 16;
            // Seeds here are multiples of four, hence even, so creature never mirrors a monster
            // graphic.
            record = placeCreature(data, kind.plan, isLarge, colourCount, uint32_t(k));
        } else {
            record = data.records[size_t(k - 1)]; // a palette swap of the one before
        }
        // Set after the copy, so each swap keeps the shared graphic but gets its own palette pair.
        record.paletteIndex = 2 * k;
        data.records[size_t(k)] = record;
    }
    // Espers: every third one large, the depth alternating; each keeps the palette
    // pair of a monster whose colouring suits its hue.
    for (int e = 0; e < 27; ++e) {
        const Esper& esper = espers[size_t(e)];
        data.esperNames[size_t(e)] = esper.name;
        // Espers 0, 3, ..., 24 are large. The colour count alternates by threes: 16 for 0-2, 8 for
        // 3-5, and so on. Seeds from 1000 stay clear of the monster seeds 0-383, and odd espers
        // come out mirrored.
        MonsterRomRecord record =
            placeCreature(data, esper.plan, e % 3 == 0, (e / 3) % 2 ? 8 : 16, uint32_t(1000 + e));
        size_t nearest = 0;
        // Strict < keeps the earliest prefix on a tie.
        for (size_t prefix = 1; prefix < prefixColours.size(); ++prefix)
            if (hueDistance(prefixColours[prefix][0], esper.hue) < hueDistance(prefixColours[nearest][0], esper.hue))
                nearest = prefix;
        // This is the pair of that prefix's monster in kind e % 24, so espers 24-26 reuse kinds
        // 0-2. Esper 3, hue 300, is nearest prefix 10 (hue 275, distance 25), giving pair 10 + 48
        // = 58 and palette 116.
        const int pair = int(nearest) + 16 * (e % 24);
        record.paletteIndex = 2 * pair;
        data.records[size_t(384 + e)] = record;
    }
    // The four unnamed entries show graphics of named ones in other colours.
    for (int u = 0; u < 4; ++u) {
        // Records 0, 16, 32 and 48, the first variant of kinds 0-3, are copied into 411-414 with
        // the palette pair of variant 5 of the same kind.
        MonsterRomRecord record = data.records[size_t(16 * u)];
        record.paletteIndex = 2 * (16 * u + 5);
        data.records[size_t(411 + u)] = record;
    }
    return data;
}
