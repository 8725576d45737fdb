#pragma once

#include "image/indexed_image.h"
#include "rom/operation_result.h"
#include "rom/portraits/portrait_set.h"

// What the editor's pages and the command line do to a portrait, written once: take
// a picture, store a colour of its palette, save the set.
class PortraitAdapter {
public:
    explicit PortraitAdapter(PortraitSet& set) : set_(set) {}

    // At most 40x40 and 16 colours (false, nothing changed, otherwise); all 16 colours
    // of the portrait's palette are replaced.
    bool takePicture(int portrait, const IndexedImage& picture) { return set_.importImage(portrait, picture); }
    // Colour `index` of the portrait's palette; every portrait drawn with it shows it.
    void storeColour(int portrait, int index, RgbColor colour);
    OperationResult save(RomImage& rom) { return set_.save(rom); }

private:
    PortraitSet& set_;
};
