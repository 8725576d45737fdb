#!/usr/bin/env python3
"""Draws the editor's own pictures (tool buttons, cursors, free-space icons, program
icon) into pictures/*.png with nothing but the standard library, so they can be
remade and changed. Run from this folder: python3 draw_pictures.py"""
import math
import struct
import zlib

TRANSPARENT = (0, 0, 0, 0)


def canvas(width, height, fill=TRANSPARENT):
    return [[fill for _ in range(width)] for _ in range(height)]


def write_png(name, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + b"".join(struct.pack("BBBB", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open("pictures/" + name, "wb") as out:
        out.write(png)


def put(pixels, x, y, colour):
    if 0 <= y < len(pixels) and 0 <= x < len(pixels[0]):
        pixels[y][x] = colour


def rect(pixels, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            put(pixels, x, y, colour)


def line(pixels, x0, y0, x1, y1, colour, width=1):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1) * 2
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        y = y0 + (y1 - y0) * i / steps
        r = (width - 1) / 2
        for dy in range(-int(r) - 1, int(r) + 2):
            for dx in range(-int(r) - 1, int(r) + 2):
                if dx * dx + dy * dy <= r * r + 0.25:
                    put(pixels, int(round(x + dx)), int(round(y + dy)), colour)


def disc(pixels, cx, cy, radius, colour):
    for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
        for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                put(pixels, x, y, colour)


OUTLINE = (30, 30, 30, 255)


def brush(pixels, ox, oy):
    line(pixels, ox + 24, oy + 3, ox + 12, oy + 17, (150, 90, 40, 255), 4)   # handle
    line(pixels, ox + 12, oy + 17, ox + 10, oy + 19, (190, 190, 200, 255), 5)  # ferrule
    disc(pixels, ox + 7, oy + 23, 4.5, (40, 80, 200, 255))                    # paint-laden tip
    line(pixels, ox + 4, oy + 27, ox + 2, oy + 29, (40, 80, 200, 255), 3)


def eraser(pixels, ox, oy):
    for i in range(12):
        line(pixels, ox + 6 + i, oy + 22 - i, ox + 14 + i, oy + 28 - i, (235, 120, 150, 255), 2)
    for i in range(8):
        line(pixels, ox + 18 + i, oy + 10 - i, ox + 26 + i, oy + 16 - i, (90, 120, 220, 255), 2)
    line(pixels, ox + 6, oy + 22, ox + 14, oy + 28, OUTLINE)
    line(pixels, ox + 4, oy + 29, ox + 28, oy + 29, (120, 120, 120, 255))


def picker(pixels, ox, oy):
    line(pixels, ox + 5, oy + 27, ox + 19, oy + 13, (200, 200, 210, 255), 4)  # glass tube
    line(pixels, ox + 4, oy + 28, ox + 8, oy + 24, (40, 160, 60, 255), 3)     # drawn-up colour
    disc(pixels, ox + 23, oy + 9, 5.5, (60, 60, 70, 255))                     # rubber bulb
    line(pixels, ox + 17, oy + 11, ox + 21, oy + 15, OUTLINE, 3)


GLYPHS = {"brush": brush, "eraser": eraser, "picker": picker}
FACE = (212, 208, 200, 255)
LIGHT = (255, 255, 255, 255)
SHADE = (128, 128, 128, 255)
DARK = (64, 64, 64, 255)


def button(draw, sunken):
    pixels = canvas(42, 42, FACE)
    top, bottom = (DARK, LIGHT) if sunken else (LIGHT, DARK)
    inner_top, inner_bottom = (SHADE, FACE) if sunken else (FACE, SHADE)
    rect(pixels, 0, 0, 41, 0, top)
    rect(pixels, 0, 0, 0, 41, top)
    rect(pixels, 0, 41, 41, 41, bottom)
    rect(pixels, 41, 0, 41, 41, bottom)
    rect(pixels, 1, 1, 40, 1, inner_top)
    rect(pixels, 1, 1, 1, 40, inner_top)
    rect(pixels, 1, 40, 40, 40, inner_bottom)
    rect(pixels, 40, 1, 40, 40, inner_bottom)
    shift = 6 if sunken else 5
    draw(pixels, shift, shift)
    return pixels


for name, draw in GLYPHS.items():
    write_png(name + "_raised.png", button(draw, False))
    write_png(name + "_sunken.png", button(draw, True))
    cursor = canvas(32, 32)
    draw(cursor, 0, 0)
    write_png(name + "_cursor.png", cursor)

check = canvas(32, 32)
line(check, 5, 17, 12, 25, (20, 150, 40, 255), 5)
line(check, 12, 25, 27, 7, (20, 150, 40, 255), 5)
write_png("free_space_fits.png", check)

prohibited = canvas(32, 32)
disc(prohibited, 15.5, 15.5, 14, (200, 30, 30, 255))
disc(prohibited, 15.5, 15.5, 10, TRANSPARENT)
line(prohibited, 7, 7, 24, 24, (200, 30, 30, 255), 4)
write_png("free_space_short.png", prohibited)

# Program icon: a quill over a framed sprite grid, drawn on a 32-unit square. The
# window uses 32, 64 and 128; the installed package also takes 48 and 256 and the
# same drawing as SVG for the hicolor theme's scalable size.
ICON_FRAME = (2, 6, 25, 29)
ICON_FRAME_COLOUR = (40, 40, 70)
ICON_CELLS = [(0, 2, (230, 80, 60)), (1, 1, (240, 200, 60)), (2, 2, (230, 80, 60)), (1, 2, (250, 250, 250)),
              (0, 3, (70, 140, 230)), (2, 3, (70, 140, 230)), (1, 3, (70, 140, 230))]
QUILL_COLOUR = (90, 170, 90)
QUILL_SPINE_COLOUR = (250, 250, 240)


def quill_point(t):
    """The quill's spine runs from (29, 2) down to (9, 26); its vane is widest halfway."""
    return 29 - t * 20, 2 + t * 24, math.sin(t * math.pi) * 3.5


for size in (32, 48, 64, 128, 256):
    icon = canvas(size, size)
    s = size / 32
    x0, y0, x1, y1 = ICON_FRAME
    rect(icon, int(x0 * s), int(y0 * s), int(x1 * s), int(y1 * s), ICON_FRAME_COLOUR + (255,))
    for cx, cy, colour in ICON_CELLS:
        rect(icon, int((4 + 6 * cx) * s), int((4 + 5 * cy) * s), int((9 + 6 * cx) * s) - 1,
             int((8 + 5 * cy) * s) - 1, colour + (255,))
    # Cross strokes close enough together that the vane comes out solid at every size.
    strokes = int(88 * s)
    for i in range(strokes):
        x, y, half = (value * s for value in quill_point(i / strokes))
        line(icon, int(x - half), int(y - half), int(x + half), int(y + half), QUILL_COLOUR + (255,))
    line(icon, int(29 * s), int(2 * s), int(9 * s), int(26 * s), QUILL_SPINE_COLOUR + (255,), max(1, int(s)))
    write_png("quillfern_%d.png" % size, icon)


def svg_colour(colour):
    return "#%02x%02x%02x" % colour


def write_icon_svg(name):
    x0, y0, x1, y1 = ICON_FRAME
    shapes = ['<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
              % (x0, y0, x1 - x0 + 1, y1 - y0 + 1, svg_colour(ICON_FRAME_COLOUR))]
    for cx, cy, colour in ICON_CELLS:
        shapes.append('<rect x="%d" y="%d" width="5" height="4" fill="%s"/>'
                      % (4 + 6 * cx, 4 + 5 * cy, svg_colour(colour)))
    steps = 40
    points = [quill_point(i / steps) for i in range(steps + 1)]
    outline = [(x + half, y + half) for x, y, half in points] + [(x - half, y - half) for x, y, half in reversed(points)]
    shapes.append('<polygon points="%s" fill="%s"/>'
                  % (" ".join("%.2f,%.2f" % point for point in outline), svg_colour(QUILL_COLOUR)))
    shapes.append('<line x1="29" y1="2" x2="9" y2="26" stroke="%s" stroke-width="1"/>'
                  % svg_colour(QUILL_SPINE_COLOUR))
    svg = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
           + "".join("  %s\n" % shape for shape in shapes) + "</svg>\n")
    with open("pictures/" + name, "w") as out:
        out.write(svg)


write_icon_svg("quillfern.svg")
