#pragma once

#include <string>

#include "image/surface.h"

// What the import dialog's preview panel shows for the file under the cursor: the
// picture over the backdrop (128x128), and two labels: the size and colour count on
// success, or the error text in sizeLabel and an empty colourLabel.
struct ImportPreview {
    Surface picture;
    std::string sizeLabel;
    std::string colourLabel;
    // When the colours were reduced or mapped onto the palette (colourLabel then says
    // how many the picture uses): how far they are from the file's ("mean error 6.2
    // of 255", the root of the mean squared difference per channel).
    std::string figures;
    // An extra line for options of the panel (such as keeping the file's colour
    // order); empty when there is nothing to say.
    std::string note;
};
