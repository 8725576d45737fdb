/*
 * Stores a colour in the palette this portrait shares, with the index masked to 0-15.
 */
#include "rom/portraits/portrait_adapter.h"

void PortraitAdapter::storeColour(int portrait, int index, RgbColor colour)
{
    const int palette = set_.portrait(portrait).paletteIndex;
    set_.palette(palette)[size_t(index & 15)] = colour;
}
