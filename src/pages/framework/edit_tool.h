#pragma once

#include <cstdint>

// What a press or drag in the magnified view does.
enum class EditTool : uint8_t { Brush = 0, Eraser = 1, Picker = 2 };
