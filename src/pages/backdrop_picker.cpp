/*
 * Holds the picker's scroll row and choice: setPosition turns a row into firstVisible (4 times the
 * row, clamped to rows 0..13), and scroll requests and box clicks both go through it or set
 * background.
 */
#include "pages/backdrop_picker.h"

#include <algorithm>

void BackdropPicker::open(int currentBackground)
{
    background = Backdrops::sanitised(currentBackground);
    savedBackground = background;
    // Scrolls so the chosen backdrop's row comes first: backdrop 23 gives row 5, so firstVisible
    // is 20.
    setPosition(background / 4);
}

void BackdropPicker::setPosition(int position)
{
    firstVisible = 4 * std::clamp(position, 0, lastPosition);
}

void BackdropPicker::scroll(ScrollRequest request, int thumbPosition)
{
    const int position = scrollPosition();
    switch (request) {
    case ScrollRequest::LineUp: setPosition(position - 1); break;
    case ScrollRequest::LineDown: setPosition(position + 1); break;
    // A page is two rows, the eight boxes on show.
    case ScrollRequest::PageUp: setPosition(position - 2); break;
    case ScrollRequest::PageDown: setPosition(position + 2); break;
    case ScrollRequest::Top: setPosition(0); break;
    case ScrollRequest::Bottom: setPosition(lastPosition); break;
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::ThumbTrack: setPosition(thumbPosition); break;
    case ScrollRequest::EndScroll: break;
    }
}

void BackdropPicker::clickBox(int box)
{
    // Clicks outside boxes 0..7 are ignored; a valid click changes the choice at once, and cancel
    // restores savedBackground.
    if (box >= 0 && box < boxCount)
        background = uint8_t(backdropInBox(box));
}
