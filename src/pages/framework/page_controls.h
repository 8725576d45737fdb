#pragma once

#include <array>
#include <string>

#include "pages/framework/edit_tool.h"

// What the shared controls of a page show after an operation: the colour sliders
// and their labels, the Transparent box, the tool, the magnification and both view
// scroll bars. A scroll bar is shown only while its maximum is above 0.
struct PageControls {
    std::array<int, 3> sliders{}; // red, green, blue as 5-bit positions 0..31
    bool colourControlsEnabled = false;
    bool transparentChecked = true;
    EditTool tool = EditTool::Brush;
    int selectedColor = 0;
    int magnification = 4;
    std::string magnificationLabel;
    int scrollX = 0;
    int scrollY = 0;
    int scrollMaxX = 0;
    int scrollMaxY = 0;
};
