#pragma once

#include <string>

#include "image/rgba_image.h"

// A true-colour test sprite as drawing programs and renderers export them: a lit
// sphere with a soft shadow side, a highlight, a gradient cape and a little grain,
// every pixel a colour of its own nearly, on a flat coloured background (opaque), or
// with the background fully transparent and an edge of partial alpha (withAlpha).
RgbaImage shadedSprite(int side, bool withAlpha);

// Writes an RGBA picture as an 8-bit RGBA PNG (or RGB when every pixel is opaque and
// `keepAlpha` is false); false when the file could not be written.
bool writeTrueColourPng(const std::string& path, const RgbaImage& picture, bool keepAlpha = true);
