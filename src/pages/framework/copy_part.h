#pragma once

// How much of the shown entry a copy replaces: all of it, or only the sprite selected
// on the character page.
enum class CopyPart { Whole, SelectedSprite };
