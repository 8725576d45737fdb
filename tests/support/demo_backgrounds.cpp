// The demo ROM's 55 battle backgrounds: six landscapes (plains, lake, desert, forest,
// cave, castle), each seen in nine lights. A scene is painted whole, then cut into
// tiles; each tile row takes its colours from one 16-colour row of the palette: the
// sky rows, the land rows and the ground rows.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

#include "support/demo_rom.h"

namespace {

// What a pixel of a scene shows; each palette row holds the colours of some of them.
enum Look : uint8_t {
    // The sky looks must be consecutive from 0, because paintSky casts 0-9 directly to Look and
    // looksInLight indexes sky0 + i.
    sky0, sky1, sky2, sky3, sky4, sky5, sky6, sky7, sky8, sky9,
    cloud, mountainDark, mountain, mountainLight, snow,
    hillDark, hill, hillLight, grass, trunk, leavesDark, leaves,
    waterDark, water, foam,
    groundDark, ground, groundLight, rockDark, rock, rockLight,
    // lookCount sizes the colour table that looksInLight returns.
    lookCount
};

// The 16 looks of the sky rows (tile rows 0-7), the land rows (8-12) and the ground
// rows (13-18), in palette order.
constexpr std::array<std::array<Look, 16>, 3> rowLooks = {{
    {sky0, sky1, sky2, sky3, sky4, sky5, sky6, sky7, sky8, sky9, cloud, mountainDark, mountain, mountainLight, snow,
     sky9},
    {sky8, sky9, mountainDark, mountain, mountainLight, snow, hillDark, hill, hillLight, trunk, leavesDark, leaves,
     waterDark, water, foam, grass},
    {hillDark, hill, hillLight, grass, groundDark, ground, groundLight, rockDark, rock, rockLight, waterDark, water,
     foam, trunk, leavesDark, leaves},
}};

constexpr int sceneCount = 6;
constexpr int lightCount = 9;
// 256 by 152 pixels is 32 tile columns by 19 tile rows, which gives the 608-entry map that
// tileScene fills.
constexpr int width = 256;
constexpr int height = 152;

int paletteRowOfTileRow(int tileRow)
{
    // Tile rows 0-7 map to palette row 0, rows 8-12 to row 1, and rows 13-18 to row 2. For
    // example, tile row 12 uses palette row 1.
    return tileRow < 8 ? 0 : tileRow < 13 ? 1 : 2;
}

// A painted scene: one look per pixel.
struct Scene {
    // A pixel nothing paints stays sky0. tileScene turns any look that is not in its tile row's 16
    // into index 0.
    std::vector<Look> pixels = std::vector<Look>(size_t(width * height), sky0);
    // at does no bounds check, so callers that use it directly keep x and y inside the scene
    // themselves; put clips instead.
    Look& at(int x, int y) { return pixels[size_t(y * width + x)]; }
    void put(int x, int y, Look look)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            at(x, y) = look;
    }
};

// Ordered dither threshold, so gradients come out as even patterns.
double ditherAt(int x, int y)
{
    static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The threshold lies strictly between 0 and 1, for example 0.5/16 = 0.03125 at (0, 0). Added
    // before truncation, it decides whether a pixel rounds up to the next sky shade.
    return (bayer[y % 4][x % 4] + 0.5) / 16.0;
}

void paintSky(Scene& scene, int horizon)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            scene.at(x, y) = Look(std::min(9, int(y * 9.0 / horizon + ditherAt(x, y))));
}

// A mountain range: triangle peaks over a base line, lit from the left, snow on top.
void paintMountains(Scene& scene, int base, const std::vector<std::array<int, 3>>& peaks, bool snowCaps)
{
    // Each peak is {centre, top, halfWidth}.
    for (const auto& [centre, top, halfWidth] : peaks) {
        for (int x = centre - halfWidth; x <= centre + halfWidth; ++x) {
            // The summit falls linearly from top at the centre to base at either edge. For the
            // peak {80, 36, 36} over base 88, x = 62 gives 36 + 18 * 52 / 36 = 62.
            const int summit = top + std::abs(x - centre) * (base - top) / halfWidth;
            for (int y = summit; y < base; ++y) {
                Look look = x < centre ? mountainLight : x == centre ? mountain : mountainDark;
                // The lower half of each column is plain mountain, so the lit and dark sides show
                // only near the slope.
                if (y > summit + (base - summit) / 2)
                    look = mountain;
                // Snow covers only the top quarter of the peak's height, and only within 6 pixels
                // below the slope.
                if (snowCaps && y < top + (base - top) / 4 && y < summit + 6)
                    look = snow;
                scene.put(x, y, look);
            }
        }
    }
}

// Rolling ground from `top` down: a sine profile, shaded near its crest.
void paintHills(Scene& scene, int top, double amplitude, double period, Look light, Look body, Look dark)
{
    for (int x = 0; x < width; ++x) {
        // 6.2832 is about 2π, so period is in pixels and the crest swings between top and top + 2
        // * amplitude.
        const int crest = top + int(amplitude * (1 + std::sin(x * 6.2832 / period)));
        for (int y = crest; y < height; ++y)
            scene.put(x, y, y < crest + 3 ? light : y < crest + 14 ? body : dark);
    }
}

// Flat ground with a pattern that repeats every two tiles, so it takes few tiles.
void paintBand(Scene& scene, int top, int bottom, Look light, Look body, Look dark)
{
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < width; ++x) {
            // The pattern depends only on x mod 16 and y mod 8, so it repeats every two tile
            // columns and every tile row. For example, u = 0, v = 0 gives light.
            const int u = x % 16, v = y % 8;
            scene.at(x, y) = (u * 5 + v * 3) % 13 == 0 ? light : (u + 2 * v) % 11 == 0 ? dark : body;
        }
    }
}

void paintEllipse(Scene& scene, double cx, double cy, double rx, double ry, Look look)
{
    // The loop scans the bounding box and keeps points whose normalised distance is at most 1; put
    // drops the points outside the scene.
    for (int y = int(cy - ry); y <= int(cy + ry); ++y)
        for (int x = int(cx - rx); x <= int(cx + rx); ++x)
            if (std::pow((x - cx) / rx, 2) + std::pow((y - cy) / ry, 2) <= 1)
                scene.put(x, y, look);
}

void paintTree(Scene& scene, int x, int foot, int size)
{
    // The trunk is 3 pixels wide and size pixels tall, ending just above foot.
    for (int y = foot - size; y < foot; ++y)
        for (int dx = -1; dx <= 1; ++dx)
            scene.put(x + dx, y, trunk);
    // The lighter crown is drawn second, smaller and shifted up-left, so a dark rim stays on its
    // lower right.
    paintEllipse(scene, x, foot - size - size / 3, size * 0.55, size * 0.6, leavesDark);
    paintEllipse(scene, x - 1, foot - size - size / 3 - 1, size * 0.45, size * 0.48, leaves);
}

void paintWaves(Scene& scene, int top)
{
    for (int y = top; y < height; ++y)
        for (int x = 0; x < width; ++x)
            scene.at(x, y) = (x + (y / 4) * 5) % 16 < 3 && y % 4 == 0 ? foam : (y / 3) % 3 == 0 ? waterDark : water;
}

Scene paintScene(int sceneIndex)
{
    Scene scene;
    // Later painting covers earlier painting, so each case paints from back to front: sky, then
    // mountains, hills, trees, and finally the ground band.
    switch (sceneIndex) {
    case 0: // plains under snowy mountains
        paintSky(scene, 80);
        paintEllipse(scene, 100, 24, 14, 5, cloud);
        paintEllipse(scene, 150, 30, 18, 5, cloud);
        paintMountains(scene, 88, {{80, 36, 36}, {122, 28, 40}, {170, 40, 34}}, true);
        paintHills(scene, 76, 6, 70, hillLight, hill, hillDark);
        for (int x : {76, 96, 150, 176})
            paintTree(scene, x, 98 + (x % 3) * 3, 14);
        paintBand(scene, 104, height, groundLight, grass, groundDark);
        break;
    case 1: // a lake below mountains
        paintSky(scene, 76);
        paintEllipse(scene, 140, 18, 20, 4, cloud);
        paintMountains(scene, 80, {{90, 40, 44}, {150, 34, 46}}, true);
        paintHills(scene, 72, 3, 50, hillLight, hill, hillDark);
        paintWaves(scene, 88);
        break;
    case 2: // desert dunes
        paintSky(scene, 88);
        paintHills(scene, 70, 8, 90, hillLight, hill, hillDark);
        paintHills(scene, 96, 5, 60, groundLight, ground, groundDark);
        for (int x : {88, 160}) {
            for (int y = 92; y < 118; ++y)
                for (int dx = -2; dx <= 2; ++dx)
                    scene.put(x + dx, y, dx < 0 ? leaves : leavesDark);
            for (int y = 100; y < 104; ++y)
                scene.put(x - 3, y, leaves), scene.put(x + 3, y - 4, leavesDark);
        }
        break;
    case 3: // a forest
        paintSky(scene, 64);
        paintMountains(scene, 72, {{100, 44, 50}, {170, 50, 40}}, false);
        paintHills(scene, 66, 2, 40, leavesDark, leavesDark, leavesDark);
        for (int x = 60; x < 200; x += 12)
            paintTree(scene, x + (x % 5), 100 + (x / 12 % 3) * 4, 11 + x % 5);
        paintBand(scene, 104, height, groundLight, ground, groundDark);
        break;
    case 4: // a cave: dark vault, hanging rock, stone floor
        paintSky(scene, 60);
        // These ellipses are centred on y = 0, so only their lower halves show, as rock hanging
        // from the vault.
        for (int x = 60; x < 200; x += 14)
            paintEllipse(scene, x, 0, 5, 20 + x % 13, mountainDark);
        paintMountains(scene, 104, {{64, 40, 30}, {196, 44, 30}}, false);
        paintHills(scene, 98, 3, 80, hillLight, hill, hillDark);
        paintBand(scene, 104, height, rockLight, rock, rockDark);
        break;
    // Every index from 5 up lands here.
    default: // a castle wall with battlements and windows
        paintSky(scene, 70);
        for (int y = 64; y < 104; ++y)
            for (int x = 0; x < width; ++x)
                scene.at(x, y) = y % 8 == 0 || (x + (y / 8) * 8) % 16 == 0 ? mountainDark : mountain;
        for (int x = 0; x < width; x += 16)
            for (int y = 56; y < 64; ++y)
                for (int dx = 0; dx < 8; ++dx)
                    scene.put(x + dx, y, dx == 0 ? mountainLight : mountain);
        // Windows start at x = 80, 112, 144 and 176, each 6 pixels wide; the top two rows are lit.
        for (int x = 80; x < 190; x += 32)
            for (int y = 72; y < 90; ++y)
                for (int dx = 0; dx < 6; ++dx)
                    scene.put(x + dx, y, y < 74 ? mountainLight : hillDark);
        paintBand(scene, 104, height, rockLight, rock, rockDark);
        break;
    }
    return scene;
}

struct SceneColours {
    // Hues are in degrees and the others are the values passed to demoColour.
    double skyTopHue, skyTopValue, horizonHue, horizonValue, saturation;
    double landShift, brightness; // hue shift of hills and leaves, overall brightness
};

// The nine lights: day, dusk, night, mist, autumn, winter, strange, dawn, storm.
constexpr std::array<SceneColours, lightCount> lights = {{
    {215, 0.75, 195, 1.0, 0.6, 0, 1.0},
    {260, 0.45, 25, 0.95, 0.7, 10, 0.8},
    {235, 0.15, 230, 0.4, 0.6, 0, 0.45},
    {200, 0.8, 190, 0.9, 0.15, 0, 0.85},
    {205, 0.7, 45, 0.9, 0.5, -70, 0.95},
    {210, 0.85, 200, 1.0, 0.25, 0, 1.0},
    {290, 0.5, 160, 0.8, 0.6, 150, 0.8},
    {320, 0.5, 40, 1.0, 0.5, 0, 0.9},
    {220, 0.3, 210, 0.55, 0.2, 0, 0.6},
}};

// What each look is painted in; cave and castle turn the land's looks to stone.
std::array<RgbColor, lookCount> looksInLight(int sceneIndex, const SceneColours& light)
{
    std::array<RgbColor, lookCount> colours{};
    const double b = light.brightness;
    // The ten sky shades blend from the sky-top colour (i = 0) to the horizon colour (i = 9). The
    // cave ignores the light's hues and grows its dark brown with depth and brightness.
    for (int i = 0; i <= 9; ++i) {
        const double t = i / 9.0;
        const double hue = light.skyTopHue + (light.horizonHue - light.skyTopHue) * t;
        const double value = light.skyTopValue + (light.horizonValue - light.skyTopValue) * t;
        colours[size_t(sky0 + i)] = sceneIndex == 4 ? demoColour(30, 0.4, 0.08 + 0.12 * t * b)
                                                    : demoColour(hue, light.saturation, value);
    }
    // Scenes 4 and 5 are the cave and the castle.
    const bool stone = sceneIndex >= 4;
    // Worked example: the autumn light's -70 turns the usual hue of 110 into 40.
    const double green = (sceneIndex == 2 ? 45 : 110) + light.landShift;
    colours[cloud] = demoColour(light.horizonHue, 0.1, std::min(1.0, light.horizonValue + 0.1));
    colours[mountainDark] = demoColour(stone ? 30 : 225, 0.25, 0.3 * b);
    colours[mountain] = demoColour(stone ? 30 : 220, 0.2, 0.45 * b);
    colours[mountainLight] = demoColour(stone ? 35 : 215, 0.15, 0.62 * b);
    colours[snow] = demoColour(210, 0.05, 0.95 * b);
    colours[hillDark] = demoColour(stone ? 25 : green, stone ? 0.3 : 0.6, 0.3 * b);
    colours[hill] = demoColour(stone ? 25 : green, stone ? 0.3 : 0.6, 0.5 * b);
    colours[hillLight] = demoColour(stone ? 30 : green, stone ? 0.25 : 0.5, 0.7 * b);
    colours[grass] = demoColour(green - 10, 0.55, 0.55 * b);
    colours[trunk] = demoColour(25, 0.6, 0.35 * b);
    colours[leavesDark] = demoColour(green + 20, 0.7, 0.3 * b);
    colours[leaves] = demoColour(green + 10, 0.65, 0.55 * b);
    colours[waterDark] = demoColour(215, 0.8, 0.4 * b);
    colours[water] = demoColour(205, 0.7, 0.6 * b);
    colours[foam] = demoColour(195, 0.15, 0.95 * b);
    colours[groundDark] = demoColour(sceneIndex == 2 ? 40 : 30, 0.55, 0.35 * b);
    colours[ground] = demoColour(sceneIndex == 2 ? 42 : 32, 0.5, 0.55 * b);
    colours[groundLight] = demoColour(sceneIndex == 2 ? 45 : 35, 0.4, 0.75 * b);
    colours[rockDark] = demoColour(30, 0.1, 0.25 * b);
    colours[rock] = demoColour(30, 0.1, 0.42 * b);
    colours[rockLight] = demoColour(35, 0.08, 0.6 * b);
    return colours;
}

// Cuts the shown part of a scene (tile columns 8-23, rows 1-17) into tiles, each
// painted from its tile row's palette row; returns the graphics set and fills the map.
BackgroundRomData::GraphicsSet tileScene(const Scene& scene, uint32_t romOffset, std::vector<uint16_t>& map)
{
    BackgroundRomData::GraphicsSet set;
    set.romOffset = romOffset;
    set.compressed = true;
    // known maps tile contents to tile numbers, so identical tiles are stored once. The all-zero
    // tile is registered first as number 0.
    std::map<std::vector<uint8_t>, int> known;
    std::vector<std::vector<uint8_t>> tiles{std::vector<uint8_t>(64, 0)};
    known[tiles[0]] = 0;
    // Entries outside the cut area point to tile 0 with palette 5 in bits 10 and up.
    map.assign(608, uint16_t(5 << 10));
    // Only 17 rows of 16 columns are cut, 272 cells, so the 256-tile limit below holds only
    // because many cells repeat.
    for (int row = 1; row <= 17; ++row) {
        const int paletteRow = paletteRowOfTileRow(row);
        const auto& looks = rowLooks[size_t(paletteRow)];
        for (int column = 8; column <= 23; ++column) {
            std::vector<uint8_t> tile(64);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    const Look look = scene.pixels[size_t((row * 8 + y) * width + column * 8 + x)];
                    const auto found = std::find(looks.begin(), looks.end(), look);
                    tile[size_t(8 * y + x)] = found == looks.end() ? 0 : uint8_t(found - looks.begin());
                }
            }
            // emplace inserts only new contents. Either way, place points at the tile's number.
            auto [place, added] = known.emplace(tile, int(tiles.size()));
            if (added)
                tiles.push_back(tile);
            // Worked example: tile 37 in tile row 10 (palette row 1) gives 37 | 6 << 10 = 0x1825.
            map[size_t(row * 32 + column)] = uint16_t(place->second | (paletteRow + 5) << 10);
        }
    }
    // The limit is checked only after the whole scene has been cut.
    if (tiles.size() > 256)
        throw std::logic_error("demo background needs more than 256 tiles");
    // The set is sized to 128 or 256 tiles, and any tiles past the used ones stay zero.
    set.tileCount = tiles.size() <= 128 ? 128 : 256;
    set.pixels.assign(size_t(set.tileCount) * 64, 0);
    for (size_t t = 0; t < tiles.size(); ++t)
        std::copy(tiles[t].begin(), tiles[t].end(), set.pixels.begin() + long(64 * t));
    return set;
}

} // namespace

BackgroundRomData demoBackgrounds()
{
    BackgroundRomData data;
    for (int s = 0; s < sceneCount; ++s) {
        std::vector<uint16_t> map;
        // The graphics sets of the scenes sit 0x2800 apart from 0x3A0000.
        data.sets.push_back(tileScene(paintScene(s), 0x3A0000 + uint32_t(s) * 0x2800, map));
        data.tileMaps.push_back(std::move(map));
        for (int l = 0; l < lightCount; ++l) {
            const std::array<RgbColor, lookCount> colours = looksInLight(s, lights[size_t(l)]);
            // Palette s * 9 + l holds scene s in light l. Entry 16 * r + i shows rowLooks[r][i],
            // matching the indices tileScene wrote for that row.
            auto& palette = data.palettes[size_t(s * lightCount + l)];
            for (int row = 0; row < 3; ++row)
                for (int i = 0; i < 16; ++i)
                    palette[size_t(16 * row + i)] = colours[rowLooks[size_t(row)][size_t(i)]];
        }
    }
    // Background k shows scene k mod 6 in light (k / 6) mod 9.
    for (int k = 0; k < 55; ++k) {
        // Worked example: k = 13 shows scene 1 in light (13 / 6) % 9 = 2, which is palette 11.
        const int s = k % sceneCount;
        BackgroundRomData::Record& record = data.records[size_t(k)];
        // The first slot holds setByte for the scene's set, and the other two slots hold 255.
        record.sets = {data.setByte(size_t(s)), 255, 255};
        // Scene s's tile map is map s, because the maps were pushed in scene order.
        record.tileMap = uint8_t(s);
        record.palette = uint8_t(s * lightCount + (k / sceneCount) % lightCount);
    }
    return data;
}
