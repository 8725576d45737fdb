// The demo ROM's 19 portraits: faces with different hair, skin, eyes and clothes in
// front of a striped background, each with a palette of its own.
#include <array>

#include "support/demo_canvas.h"
#include "support/demo_rom.h"

namespace {

// Colour indices of a portrait's palette.
enum Paint : uint8_t {
    // Nothing reads the Paint names themselves: each value is a palette slot, and paletteFor must
    // list its sixteen colours in this same order.
    backgroundDark = 0, // the stripes' two colours; 0 is also "nothing drawn yet"
    backgroundLight = 1,
    outline = 2,
    hairDark = 3,
    hair = 4,
    hairLight = 5,
    skinDark = 6,
    skin = 7,
    skinLight = 8,
    eyeWhite = 9,
    iris = 10,
    mouth = 11,
    clothesDark = 12,
    clothes = 13,
    clothesLight = 14,
    jewel = 15,
};

// Selects what face draws before and after the head. Short and Long share one fringe, and Long
// also gets hair behind the head.
enum class HairStyle { Short, Long, Spiky, Hood, Bald };

// Hues are in degrees, and saturations and values run from 0 to 1, as demoColour takes them. A
// hair saturation of 0 gives grey hair whatever its hue.
struct Look {
    HairStyle style;
    double hairHue, hairSaturation, hairValue;
    double skinHue, skinValue;
    double eyeHue;
    double clothesHue;
    double backgroundHue;
};

// Entry k is portrait k, and its fields follow the struct's order: style, hair hue, saturation and
// value, skin hue and value, eye, clothes and background hues.
constexpr std::array<Look, PortraitRomData::portraitCount> looks = {{
    {HairStyle::Long, 120, 0.5, 0.7, 28, 0.95, 120, 0, 200},
    {HairStyle::Short, 45, 0.7, 0.95, 25, 0.9, 210, 220, 30},
    {HairStyle::Spiky, 50, 0.8, 1.0, 22, 0.85, 200, 20, 260},
    {HairStyle::Long, 40, 0.5, 0.95, 30, 1.0, 200, 300, 140},
    {HairStyle::Bald, 0, 0.0, 0.9, 20, 0.75, 30, 35, 190},
    {HairStyle::Short, 25, 0.6, 0.35, 24, 0.8, 30, 0, 50},
    {HairStyle::Hood, 0, 0.0, 0.5, 26, 0.9, 0, 0, 230},
    {HairStyle::Long, 0, 0.0, 0.95, 28, 0.95, 240, 260, 320},
    {HairStyle::Spiky, 30, 0.7, 0.6, 18, 0.7, 100, 120, 45},
    {HairStyle::Short, 210, 0.6, 0.6, 28, 0.95, 210, 200, 10},
    {HairStyle::Long, 300, 0.5, 0.8, 30, 1.0, 280, 330, 170},
    {HairStyle::Bald, 0, 0.0, 0.6, 22, 0.6, 60, 90, 280},
    {HairStyle::Hood, 0, 0.0, 0.9, 25, 0.85, 120, 140, 350},
    {HairStyle::Spiky, 0, 0.9, 0.85, 24, 0.9, 0, 30, 215},
    {HairStyle::Short, 0, 0.0, 0.3, 22, 0.75, 90, 80, 110},
    {HairStyle::Long, 180, 0.6, 0.8, 27, 0.95, 180, 180, 240},
    {HairStyle::Hood, 0, 0.0, 0.2, 20, 0.65, 0, 270, 60},
    {HairStyle::Short, 15, 0.8, 0.75, 25, 0.9, 150, 100, 300},
    {HairStyle::Spiky, 270, 0.4, 0.9, 30, 1.0, 300, 45, 90},
}};

// Slot i of the result is the colour for Paint value i. Dark and light shades come from scaling
// the value, e.g. hair value 0.9 gives 0.45, 0.72 and 0.9.
std::array<RgbColor, 16> paletteFor(const Look& look)
{
    // The jewel takes the clothes hue plus 180, which demoColour wraps: clothes hue 300 gives 480,
    // read as 120.
    return {
        demoColour(look.backgroundHue, 0.5, 0.35),
        demoColour(look.backgroundHue, 0.45, 0.5),
        demoColour(look.skinHue, 0.6, 0.12),
        demoColour(look.hairHue, look.hairSaturation, look.hairValue * 0.5),
        demoColour(look.hairHue, look.hairSaturation, look.hairValue * 0.8),
        demoColour(look.hairHue, look.hairSaturation * 0.7, look.hairValue),
        demoColour(look.skinHue, 0.55, look.skinValue * 0.65),
        demoColour(look.skinHue, 0.45, look.skinValue * 0.85),
        demoColour(look.skinHue, 0.3, look.skinValue),
        demoColour(0, 0, 0.97),
        demoColour(look.eyeHue, 0.75, 0.6),
        demoColour(355, 0.6, 0.65),
        demoColour(look.clothesHue, 0.65, 0.35),
        demoColour(look.clothesHue, 0.6, 0.6),
        demoColour(look.clothesHue, 0.45, 0.85),
        demoColour(look.clothesHue + 180, 0.8, 1.0),
    };
}

// Hair in front of the forehead: the top of an ellipse, down to row `lowest`.
void drawFringe(DemoCanvas& canvas, double radiusX, double radiusY, int lowest)
{
    // A scratch canvas, so the whole ellipse can be drawn and then only its rows 0 to `lowest`
    // copied. Pixels still 0 there are left alone, so the face below is kept.
    DemoCanvas fringe(40, 40);
    fringe.fillShadedEllipse(20, 15, radiusX, radiusY, hairLight, hair, hairDark);
    for (int y = 0; y <= lowest; ++y)
        for (int x = 0; x < 40; ++x)
            if (fringe.at(x, y))
                canvas.set(x, y, fringe.at(x, y));
}

// Draws back to front, each fill painting over what came before. The result is 40x40 palette
// indices, row by row.
std::vector<uint8_t> face(const Look& look)
{
    DemoCanvas canvas(40, 40);
    // Shoulders and neck.
    canvas.fillShadedEllipse(20, 43, 18, 10, clothesLight, clothes, clothesDark);
    canvas.fillTriangle(15, 34, 25, 34, 20, 40, clothesDark);
    // The neck covers columns 17 to 22 and rows 27 to 34, from under the chin down into the
    // collar.
    canvas.fillRect(17, 27, 6, 8, skinDark);
    // Hair behind the head, then the head.
    if (look.style == HairStyle::Long)
        canvas.fillShadedEllipse(20, 22, 13, 16, hair, hairDark, hairDark);
    // A hood is drawn before the head, so the face covers its middle and only the rim stays in
    // view.
    if (look.style == HairStyle::Hood)
        canvas.fillShadedEllipse(20, 19, 14, 17, clothesLight, clothes, clothesDark);
    canvas.fillShadedEllipse(20, 19, 9.5, 11.5, skinLight, skin, skinDark);
    canvas.fillEllipse(11, 20, 1.5, 2.5, skinDark); // ears
    canvas.fillEllipse(29, 20, 1.5, 2.5, skinDark);
    switch (look.style) {
    case HairStyle::Short:
    case HairStyle::Long: drawFringe(canvas, 11, 9, 13); break;
    case HairStyle::Spiky:
        for (int i = 0; i < 5; ++i) {
            // Five spikes, each with its base on row 13 and its tip on row 2 or 5 in turn. For i =
            // 1 the base runs from 14.5 to 19.5 and the tip is at (14, 5), in the mid hair shade.
            canvas.fillTriangle(10 + 4.5 * i, 13, 15 + 4.5 * i, 13, 9 + 5 * i, 2 + (i % 2) * 3,
                                i % 2 ? hair : hairLight);
        }
        // The fringe comes after the spikes, so it covers their lower parts wherever its ellipse
        // reaches, from row 7 down to row 12.
        drawFringe(canvas, 11, 8, 12);
        break;
    // A band over the forehead on rows 7 to 10 makes the hood's brim.
    case HairStyle::Hood: canvas.fillRect(11, 7, 18, 4, clothesDark); break;
    case HairStyle::Bald:
        canvas.fillEllipse(20, 29, 7, 4, hair); // a beard
        canvas.fillRect(18, 26, 4, 1, hairDark);
        break;
    }
    // Eyes, brows, nose, mouth.
    for (int side : {14, 23}) {
        canvas.fillRect(side, 18, 4, 3, eyeWhite);
        // The iris takes the middle two columns of the 4x3 eye white, and one outline pixel on the
        // middle row is the pupil.
        canvas.fillRect(side + 1, 18, 2, 3, iris);
        canvas.set(side + 1, 19, outline);
        // The brow sits one row above the eye, on row 16.
        canvas.fillRect(side, 16, 4, 1, hairDark);
    }
    // The nose is one column at x = 20, rows 21 to 23.
    canvas.fillRect(20, 21, 1, 3, skinDark);
    canvas.fillRect(18, 26, 5, 1, mouth);
    // Centred just below the right ear, which sits at (29, 20).
    canvas.fillEllipse(30, 24, 1, 1.5, jewel); // an earring
    // Pixels still 0 after this call are what the stripe pass below counts as background. Bands
    // are 4 wide along diagonals: x + y from 0 to 3 stays backgroundDark, and from 4 to 7 becomes
    // backgroundLight.
    canvas.outline(outline);
    // The background behind everything: two colours in diagonal stripes.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (canvas.at(x, y) == 0 && (x + y) / 4 % 2)
                canvas.set(x, y, backgroundLight);
    return canvas.pixels();
}

} // namespace

// Portrait k gets palette k and the picture drawn from looks[k], so the palette indices run 0, 1,
// 2 and so on.
PortraitRomData demoPortraits()
{
    PortraitRomData data;
    for (int k = 0; k < PortraitRomData::portraitCount; ++k) {
        data.palettes[size_t(k)] = paletteFor(looks[size_t(k)]);
        data.paletteIndices[size_t(k)] = uint8_t(k);
        data.pictures[size_t(k)] = face(looks[size_t(k)]);
    }
    return data;
}
