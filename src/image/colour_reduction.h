#pragma once

#include <span>

#include "image/figure_mask.h"
#include "image/indexed_image.h"
#include "image/rgb_color.h"
#include "image/rgba_image.h"

// A picture whose colours were fitted to what a game entry can show, and how well:
// the indexed picture an import takes (colour 0 the background, see FigureMask), the
// number of colours its pixels use (colour 0 included), and the mean squared error of
// the figure: the squared differences of the 8-bit red, green and blue values between
// the file's pixel and the colour it became, averaged over the figure's pixels and
// the three channels (0 when the figure kept every colour exactly, or has no pixel).
// `ok` is false when memory ran out or the palette to map onto has fewer than 2 or
// more than 256 colours; the picture is then empty.
struct ColourReduction {
    bool ok = false;
    IndexedImage picture;
    int coloursUsed = 0;
    double meanSquaredError = 0.0;
};

// Reduces a picture to at most maxColours colours (2 to 256) on the game's 32 steps
// per channel, each written as the game shows it (step s as s x 8): colour 0 is the
// background (its colour the file's, as the game stores it), and the figure gets at
// most maxColours - 1 colours of its own, none of them colour 0. A figure with few
// enough colours keeps them, as the game stores them. Otherwise two choices of colours
// are made, libimagequant's (posterised to 5 bits per channel) and a median cut of the
// figure's colours; a few k-means rounds on the steps bring each one's colours to the
// step nearest the mean of their pixels, and the one of the smaller squared error is
// kept. Each pixel takes its nearest colour, or with dithering the colour error
// diffusion chooses among the colours near its own (as mapOntoPalette dithers). The
// colours are numbered in order of first appearance after colour 0; colorCount is the
// number in use.
ColourReduction reduceColours(const RgbaImage& picture, int maxColours, bool dither);

// Maps a picture onto a palette that stays as it is: background pixels become colour
// 0, every figure pixel the nearest of colours 1 .. size - 1 (least squared
// difference of the 8-bit red, green and blue values; a tie goes to the lower
// number), or with dithering the colour Floyd-Steinberg error diffusion (serpentine,
// within the figure) chooses between the two colours around the pixel's own: its
// nearest, and the nearest colour on its other side (the pixel's colour on the segment
// joining them, give or take its distance to the nearest or 8). A flat area between two
// colours mixes those two and never shows far colours as specks. The picture's palette is `palette`, whole,
// and colorCount its size (2 to 256).
ColourReduction mapOntoPalette(const RgbaImage& picture, std::span<const RgbColor> palette, bool dither);
// The same with the background already known (an indexed picture's colour 0).
ColourReduction mapOntoPalette(const RgbaImage& picture, const FigureMask& mask, std::span<const RgbColor> palette,
                               bool dither);
