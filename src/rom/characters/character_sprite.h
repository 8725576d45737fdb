#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One picture a field sprite set shows: a pose of the shared pose table (16x24, six
// tiles two across and three down), a special picture (16x16 of four tiles, or 32x32
// of sixteen) or the vehicles' whole sheet.
struct SpritePicture {
    int width = 0;
    int height = 0;
    int pose = -1; // the pose table's number; -1 for pictures that are not poses
    // The set's tile each 8x8 cell shows, row by row; -1 where the cell shows no tile
    // (it stays colour 0 and is never written).
    std::vector<int> tiles;
};

// One field sprite set: where its tiles lie in the graphics block and which pictures
// it shows. The tiles themselves are the block's bytes (CharacterSpriteSet::graphics):
// sets whose graphics overlap show the same bytes, so an edit of one shows in the other.
struct CharacterSprite {
    // The 22 playable and guest characters: 40 frames of 16x24 from a pool of 181 tiles.
    static constexpr int frameCount = 40;
    static constexpr int frameWidth = 16;
    static constexpr int frameHeight = 24;
    static constexpr int tileCount = 181;
    static constexpr int graphicsBytes = tileCount * 32; // 5792

    int32_t graphicsOffset = 0; // inside the graphics block
    // The tiles the set owns: the gap to the next set in address order.
    int ownTiles = 0;
    uint8_t paletteIndex = 0;   // the 22: the battle palette they are drawn with
    bool hasFixedPalette = false;
    // False when the ROM's graphics address puts the tiles outside the graphics block:
    // the set then shows blank tiles, cannot be edited and the save never writes it.
    bool graphicsInBlock = true;
    std::vector<SpritePicture> pictures;
};
