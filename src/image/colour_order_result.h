#pragma once

// Whether a load that keeps the file's own colour order could keep it.
enum class ColourOrderResult {
    Kept,             // the pixels are the file's indices, the palette its table in order
    NotPaletted,      // the file has no colour table (true colour, grey), so no order to keep
    IndexBeyondLimit, // a pixel uses an index at or above the caller's colour limit
};
