#pragma once

// Which way Flip mirrors a picture: Horizontal swaps left and right, Vertical top and
// bottom.
enum class FlipDirection { Horizontal, Vertical };
