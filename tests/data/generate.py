#!/usr/bin/python3
"""Prepares the picture files the image-file tests read, and their manifest.

Run with Debian's own /usr/bin/python3 (it sees python3-pil) and ImageMagick's
/usr/bin/convert on PATH. The tests need neither: the files and manifest.txt are
committed. What the manifest expects of a file is what Pillow reads from it, not what
our readers return; the few layouts the readers refuse on purpose are listed in
REFUSED with the reason.

  corpus/     copies of sample files made by other projects (see SOURCES.md)
  generated/  files written here by ImageMagick (im_*) and Pillow (pil_*), and a few
              of them changed by hand afterwards (see generate_gif)
  written/    files our own writers made from the picture in the round-trip test
              (rewrite them with QUILLFERN_WRITE_FIXTURES=<dir> quillfern_tests)

file_order_manifest.txt records, for every paletted file that the readers accept,
the indices and colour table the file itself holds, for the loads that keep them.
"""
import os
import shutil
import struct
import subprocess
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = "/work/shared/corpus"
GEN = os.path.join(HERE, "generated")

# Codes of ImageFileResult.
OK, TOO_MANY, TOO_LARGE, CANNOT_OPEN, NOT_AN_IMAGE = 0, 1, 2, 3, 4

CORPUS_FILES = [
    "bmp/g/pal1.bmp", "bmp/g/pal1wb.bmp", "bmp/g/pal1bg.bmp", "bmp/g/pal4.bmp", "bmp/g/pal4rle.bmp",
    "bmp/g/pal8.bmp", "bmp/g/pal8-0.bmp", "bmp/g/pal8topdown.bmp", "bmp/g/pal8v4.bmp", "bmp/g/pal8v5.bmp",
    "bmp/g/pal8w124.bmp", "bmp/g/pal8w125.bmp", "bmp/g/pal8w126.bmp", "bmp/g/pal8os2.bmp", "bmp/g/pal8rle.bmp",
    "bmp/g/rgb16.bmp", "bmp/g/rgb16-565.bmp", "bmp/g/rgb24.bmp", 
    "bmp/g/rgb32.bmp", 
    "bmp/q/pal8offs.bmp", "bmp/q/pal2.bmp", "bmp/q/rgb24png.bmp", "bmp/q/pal4rletrns.bmp",
    "bmp/b/badbitcount.bmp", "bmp/b/badbitssize.bmp", "bmp/b/badheadersize.bmp", "bmp/b/badpalettesize.bmp",
    "bmp/b/badplanes.bmp", "bmp/b/badrle.bmp", "bmp/b/badwidth.bmp", "bmp/b/reallybig.bmp",
    "bmp/b/rletopdown.bmp", "bmp/b/shortfile.bmp",
    "bmp/sdl2_image/sample.bmp", "bmp/sdl2_image/palette.bmp", "bmp/sdl2_image/svg.bmp",
    "pcx/kimageformats/indexed4.pcx", "pcx/kimageformats/indexed4.png",
    "pcx/kimageformats/indexed8.pcx", "pcx/kimageformats/rgb.pcx", "pcx/kimageformats/16color.pcx",
    "pcx/pillow/01r_00.pcx", "pcx/pillow/ossfuzz-4836216264589312.pcx", "pcx/pillow/p_4_planes.pcx",
    "pcx/pillow/pcx_overrun2.bin", "pcx/sdl2_image/sample.pcx",
    "png/pngsuite/basn0g01.png", "png/pngsuite/basn0g02.png", "png/pngsuite/basn0g04.png",
    "png/pngsuite/basn0g08.png", "png/pngsuite/basn0g16.png", "png/pngsuite/basn2c08.png",
    "png/pngsuite/basn2c16.png", "png/pngsuite/basn3p01.png", "png/pngsuite/basn3p02.png",
    "png/pngsuite/basn3p04.png", "png/pngsuite/basn3p08.png", "png/pngsuite/basn4a08.png",
    "png/pngsuite/basn4a16.png", "png/pngsuite/basn6a08.png", "png/pngsuite/basn6a16.png",
    "png/pngsuite/ftbbn0g04.png", "png/pngsuite/ftbbn2c16.png", "png/pngsuite/ftbbn3p08.png",
    "png/pngsuite/ftbrn2c08.png", "png/pngsuite/ftbwn0g16.png", "png/pngsuite/ftp1n3p08.png",
    "png/pngsuite/ibasn0g08.png", "png/pngsuite/ibasn2c16.png", "png/pngsuite/ibasn3p08.png",
    "png/pngsuite/ibasn6a08.png", "png/pngsuite/iftbbn3p08.png",
    "png/pngsuite/interlaced/ibasn3p01.png", "png/pngsuite/interlaced/ibasn3p02.png",
    "png/pngsuite/interlaced/ibasn3p04.png", "png/pngsuite/interlaced/ibasn0g04.png",
    "png/testpngs/palette-1-tRNS.png", "png/testpngs/palette-2-tRNS.png", "png/testpngs/palette-4-tRNS.png",
    "png/testpngs/palette-8-tRNS.png", "png/testpngs/gray-8-tRNS.png", "png/testpngs/badpal/small-palette-4.png",
    "png/testpngs/crashers/bad_iCCP.png", "png/testpngs/crashers/badadler.png",
    "png/testpngs/crashers/badcrc.png", "png/testpngs/crashers/huge_IDAT.png",
    "png/sdl2_image/sample.png",
]

# Layouts the readers refuse by design although Pillow reads them.
REFUSED = {
    "corpus/bmp/g/pal8os2.bmp": (NOT_AN_IMAGE, "12-byte OS/2 header"),
    "corpus/bmp/q/pal2.bmp": (CANNOT_OPEN, "2 bits per pixel"),
    "corpus/bmp/b/badrle.bmp": (NOT_AN_IMAGE, "a run reaches past the end of its line"),
    "corpus/bmp/b/rletopdown.bmp": (NOT_AN_IMAGE, "run-length data in a top-down file"),
    "corpus/bmp/b/reallybig.bmp": (TOO_LARGE, "3000000 x 2000000, above any caller's limits"),
    "corpus/pcx/kimageformats/16color.pcx": (NOT_AN_IMAGE, "4 planes of 1 bit"),
    "corpus/pcx/pillow/p_4_planes.pcx": (NOT_AN_IMAGE, "4 planes of 1 bit"),
    "corpus/png/testpngs/crashers/badcrc.png": (NOT_AN_IMAGE, "IDAT checksum wrong; libpng refuses it"),
    "corpus/png/testpngs/crashers/huge_IDAT.png": (NOT_AN_IMAGE, "IDAT longer than the file; libpng refuses it"),
}
# Reference pictures, not files to read.
NOT_READ = {"corpus/pcx/kimageformats/indexed4.png"}
# Pillow cannot read this 4-bit one-plane PCX; KDE's reference picture holds its pixels.
REFERENCE = {"corpus/pcx/kimageformats/indexed4.pcx": "corpus/pcx/kimageformats/indexed4.png"}
# Pillow 9.4 cannot read 4-bit one-plane PCX files either; for these ImageMagick decodes
# them to PNG and Pillow reads that.
DECODED_BY_IMAGEMAGICK = {"written/picture.pcx"}
# Pillow 9.4 misreads run-length BMP files with 4-bit runs or delta codes (it takes a
# delta's two bytes twice and loses the last pixel of an odd 4-bit block); ImageMagick
# reads them as the uncompressed pal4.bmp shows the same picture. For these, ImageMagick
# decodes and the file's indices come from matching its colours to the (distinct)
# colour table.
DECODED_BY_IMAGEMAGICK |= {"corpus/bmp/g/pal4rle.bmp", "corpus/bmp/q/pal4rletrns.bmp"}
INDICES_FROM_COLOURS = {"corpus/bmp/g/pal4rle.bmp", "corpus/bmp/q/pal4rletrns.bmp"}


def run(*args):
    subprocess.run(list(args), check=True)


def source_pictures():
    """A 16-colour picture 23 x 13 (odd width on purpose), a 3-colour one, a 2-colour one
    and a 40-colour one, all RGB."""
    colours16 = [(0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0),
                 (0, 255, 255), (255, 0, 255), (128, 0, 0), (0, 128, 0), (0, 0, 128), (128, 128, 0),
                 (0, 128, 128), (128, 0, 128), (192, 192, 192), (200, 100, 50)]
    pictures = {}
    for name, colours, size in (("c16", colours16, (23, 13)), ("c3", colours16[2:5], (21, 11)),
                                ("c2", colours16[:2], (19, 9)),
                                ("c40", [(i * 6, 255 - i * 5, (i * 37) % 256) for i in range(40)], (31, 17))):
        im = Image.new("RGB", size)
        w, h = size
        im.putdata([colours[(x * 3 + y * 5 + (x * y) // 7) % len(colours)] for y in range(h) for x in range(w)])
        path = os.path.join(GEN, "src_%s.png" % name)
        im.save(path)
        pictures[name] = path
    return pictures


def generate_bmp(src):
    d = os.path.join(GEN, "bmp")
    os.makedirs(d, exist_ok=True)
    im = lambda *a: run("convert", *a)
    im(src["c2"], "-type", "bilevel", "BMP3:" + os.path.join(d, "im_pal1.bmp"))
    im(src["c16"], "-type", "palette", "BMP3:" + os.path.join(d, "im_pal4.bmp"))
    im(src["c3"], "-type", "palette", "BMP:" + os.path.join(d, "im_pal4_v5.bmp"))
    # ImageMagick run-length encodes 8-bit files unless told otherwise.
    im(src["c40"], "-type", "palette", "-compress", "None", "BMP3:" + os.path.join(d, "im_pal8.bmp"))
    im(src["c40"], "-type", "palette", "-compress", "None", "BMP:" + os.path.join(d, "im_pal8_v5.bmp"))
    im(src["c40"], "-type", "palette", "-compress", "RLE", "BMP3:" + os.path.join(d, "im_pal8_rle.bmp"))
    # A 16-colour picture asked for run-length data comes out as RLE8 (ImageMagick
    # writes no RLE4), and a paletted PNG of more than 16 colours turns into RLE8 with
    # no option at all: the file a user first meets.
    im(src["c16"], "-type", "palette", "-compress", "RLE", "BMP3:" + os.path.join(d, "im_rle8_c16.bmp"))
    im(os.path.join(GEN, "png", "im_pal8.png"), "BMP3:" + os.path.join(d, "im_rle8_from_png8.bmp"))
    im(src["c16"], "-type", "truecolor", "BMP3:" + os.path.join(d, "im_rgb24.bmp"))
    im(src["c16"], "-type", "truecolor", "BMP:" + os.path.join(d, "im_rgb24_v5.bmp"))
    im(src["c16"], "-type", "truecolor", "-define", "bmp:subtype=RGB565", "BMP:" + os.path.join(d, "im_rgb565.bmp"))
    im(src["c16"], "-type", "truecolor", "-define", "bmp:subtype=RGB555", "BMP:" + os.path.join(d, "im_rgb555.bmp"))
    im(src["c16"], "-alpha", "set", "BMP:" + os.path.join(d, "im_argb32.bmp"))
    im(src["c16"], "-alpha", "set", "-define", "bmp:format=bmp4", "BMP:" + os.path.join(d, "im_argb32_v4.bmp"))
    c16 = Image.open(src["c16"])
    c16.convert("1").save(os.path.join(d, "pil_1.bmp"))
    c16.convert("L").save(os.path.join(d, "pil_l.bmp"))
    c16.quantize(16).save(os.path.join(d, "pil_p.bmp"))
    c16.save(os.path.join(d, "pil_rgb.bmp"))
    c16.convert("RGBA").save(os.path.join(d, "pil_rgba.bmp"))


def generate_pcx(src):
    d = os.path.join(GEN, "pcx")
    os.makedirs(d, exist_ok=True)
    im = lambda *a: run("convert", *a)
    # ImageMagick writes a two-colour picture as three planes, not as one of 1 bit.
    im(src["c2"], "-monochrome", "PCX:" + os.path.join(d, "im_bilevel.pcx"))
    im(src["c16"], "-type", "palette", "PCX:" + os.path.join(d, "im_pal8.pcx"))
    im(src["c40"], "-type", "palette", "PCX:" + os.path.join(d, "im_pal8_40.pcx"))
    im(src["c16"], "-type", "truecolor", "PCX:" + os.path.join(d, "im_rgb.pcx"))
    c16 = Image.open(src["c16"])
    c16.convert("1").save(os.path.join(d, "pil_1.pcx"))
    c16.convert("L").save(os.path.join(d, "pil_l.pcx"))
    c16.quantize(16).save(os.path.join(d, "pil_p.pcx"))
    c16.save(os.path.join(d, "pil_rgb.pcx"))
    Image.open(src["c40"]).save(os.path.join(d, "pil_rgb_40.pcx"))


def generate_png(src):
    d = os.path.join(GEN, "png")
    os.makedirs(d, exist_ok=True)
    # Without dates the files come out the same on every run.
    im = lambda *a: run("convert", a[0], "-define", "png:exclude-chunk=date,time", *a[1:])
    for bits, picture in ((1, "c2"), (2, "c3"), (4, "c16")):
        im(src[picture], "-define", "png:bit-depth=%d" % bits, "-define", "png:color-type=3",
           "PNG8:" + os.path.join(d, "im_pal%d.png" % bits))
    im(src["c40"], "PNG8:" + os.path.join(d, "im_pal8.png"))
    im(src["c40"], "-interlace", "PNG", "PNG8:" + os.path.join(d, "im_pal8_interlaced.png"))
    im(src["c3"], "-interlace", "PNG", "-define", "png:bit-depth=2", "-define", "png:color-type=3",
       "PNG8:" + os.path.join(d, "im_pal2_interlaced.png"))
    im(src["c16"], "-transparent", "#FF0000", "PNG8:" + os.path.join(d, "im_pal8_trns.png"))
    im(src["c16"], "PNG24:" + os.path.join(d, "im_rgb24.png"))
    im(src["c16"], "-interlace", "PNG", "PNG24:" + os.path.join(d, "im_rgb24_interlaced.png"))
    im(src["c16"], "-alpha", "set", "PNG32:" + os.path.join(d, "im_rgba32.png"))
    im(src["c16"], "PNG48:" + os.path.join(d, "im_rgb48.png"))
    im(src["c16"], "-alpha", "set", "PNG64:" + os.path.join(d, "im_rgba64.png"))
    for bits in (1, 2, 4, 8, 16):
        im(src["c16"], "-colorspace", "gray", "-depth", str(bits), "-define", "png:color-type=0",
           "-define", "png:bit-depth=%d" % bits, "PNG:" + os.path.join(d, "im_grey%d.png" % bits))
    im(src["c16"], "-colorspace", "gray", "-alpha", "set", "-define", "png:color-type=4",
       "PNG:" + os.path.join(d, "im_grey_alpha8.png"))
    c16 = Image.open(src["c16"])
    p16 = c16.quantize(16)
    p16.save(os.path.join(d, "pil_p4_trns5.png"), bits=4, transparency=bytes([255] * 5 + [0] + [255] * 10))
    p16.save(os.path.join(d, "pil_p8.png"))
    Image.open(src["c3"]).quantize(3).save(os.path.join(d, "pil_p8_trns.png"), transparency=1)
    c16.save(os.path.join(d, "pil_rgb_trns_green.png"), transparency=(0, 255, 0))
    c16.convert("L").save(os.path.join(d, "pil_l.png"))
    c16.convert("LA").save(os.path.join(d, "pil_la.png"))
    rgba = c16.convert("RGBA")
    rgba.putdata([(r, g, b, 0 if (r, g, b) == (255, 0, 0) else 255) for r, g, b, a in rgba.getdata()])
    rgba.save(os.path.join(d, "pil_rgba_alpha0.png"))
    Image.open(src["c40"]).save(os.path.join(d, "pil_rgb_40.png"))


def gif_first_table(data):
    """How many entries the colour table of a GIF's first image holds, and whether it
    is the image's own (local) table rather than the global one."""
    flags = data[10]
    global_entries = 2 << (flags & 7) if flags & 0x80 else 0
    at = 13 + 3 * global_entries
    while data[at] == 0x21:  # an extension: introducer, label, then sub-blocks
        at += 2
        while data[at]:
            at += data[at] + 1
        at += 1
    assert data[at] == 0x2C, "no image descriptor"
    local = data[at + 9]
    if local & 0x80:
        return 2 << (local & 7), True
    return global_entries, False


def generate_gif(src):
    """GIF files of every kind the reader takes. Pillow writes a frame interlaced when
    both its sides are 16 or more, so pil_c40.gif is interlaced and pil_p16.gif not.
    pil_local_table.gif carries the same table twice, global and local; its global
    table is then inverted here, so only a reader that takes the local table gets the
    picture right."""
    d = os.path.join(GEN, "gif")
    os.makedirs(d, exist_ok=True)
    im = lambda *a: run("convert", *a)
    im(src["c16"], "GIF:" + os.path.join(d, "im_c16.gif"))
    im(src["c40"], "GIF:" + os.path.join(d, "im_c40.gif"))
    im(src["c2"], "GIF87:" + os.path.join(d, "im_gif87.gif"))
    im(src["c16"], "-transparent", "#FF0000", "GIF:" + os.path.join(d, "im_trns.gif"))
    im(src["c40"], "-interlace", "GIF", "GIF:" + os.path.join(d, "im_interlaced.gif"))
    # The image placed at (5, 4) of a 40 x 30 screen; outside it is the transparent index.
    im(src["c16"], "-transparent", "#FF0000", "-page", "40x30+5+4", "GIF:" + os.path.join(d, "im_offset_trns.gif"))
    # Two frames; the second, in other colours, has a table of its own.
    im(src["c16"], "(", src["c16"], "-negate", ")", "GIF:" + os.path.join(d, "im_two_frames.gif"))
    c16 = Image.open(src["c16"])
    p16 = c16.quantize(16)
    # Pillow keeps all 256 entries of a quantized picture's table here, but cuts it to
    # the 16 used when it marks one transparent or writes several frames.
    p16.save(os.path.join(d, "pil_p16.gif"))
    p16.save(os.path.join(d, "pil_trns5.gif"), transparency=5)
    Image.open(src["c3"]).quantize(3).save(os.path.join(d, "pil_p3.gif"))
    Image.open(src["c40"]).quantize(40).save(os.path.join(d, "pil_c40.gif"))
    second = c16.transpose(Image.Transpose.FLIP_LEFT_RIGHT).quantize(16)
    p16.save(os.path.join(d, "pil_two_frames.gif"), save_all=True, append_images=[second])
    local = os.path.join(d, "pil_local_table.gif")
    p16.save(local, include_color_table=True)
    data = bytearray(open(local, "rb").read())
    assert data[10] & 0x80 and gif_first_table(data)[1], "Pillow wrote no local table"
    for at in range(13, 13 + 3 * (2 << (data[10] & 7))):
        data[at] = 255 - data[at]
    open(local, "wb").write(bytes(data))


# A palette order that first appearance would not give: index 0, the transparent
# colour, is used only in the lower right corner and the top-left pixel uses index 9.
ORDER_TABLE = [(255, 0, 255), (0, 0, 0), (255, 255, 255), (200, 40, 40), (40, 200, 40), (40, 40, 200),
               (230, 200, 60), (60, 200, 230), (150, 90, 30), (20, 60, 110), (250, 160, 190), (120, 120, 120),
               (90, 20, 90), (180, 220, 140), (30, 130, 90), (240, 240, 200)]
ORDER_SEQUENCE = [9, 3, 14, 7, 12, 1, 5, 11, 2, 15, 6, 13, 4, 10, 8]


def ordered_picture(width, height, table, sequence, corner_index=0):
    """A paletted picture whose pixels walk through `sequence`, with corner_index in a
    4 x 3 block at the lower right."""
    im = Image.new("P", (width, height))
    im.putpalette([c for colour in table for c in colour])
    im.putdata([corner_index if x >= width - 4 and y >= height - 3 else
                sequence[(x * 3 + y * 5 + (x * y) // 7) % len(sequence)]
                for y in range(height) for x in range(width)])
    return im


def generate_order():
    """Paletted files whose table order differs from the order of first appearance, for
    the loads that keep a file's own indices. Pillow writes PNG files of the depth the
    palette's length asks for, and BMP and PCX files of 8 bits; ImageMagick, given a
    paletted picture and -type palette, keeps its colour map in BMP and PCX files (its
    PNG writer renumbers, so it makes none here)."""
    d = {kind: os.path.join(GEN, kind) for kind in ("bmp", "pcx", "png")}
    p4 = ordered_picture(24, 14, ORDER_TABLE, ORDER_SEQUENCE)
    p4.save(os.path.join(d["png"], "pil_order_p4.png"))
    p4.save(os.path.join(GEN, "gif", "pil_order_p4.gif"), optimize=False)
    run("convert", os.path.join(d["png"], "pil_order_p4.png"), "-type", "palette", "-compress", "RLE",
        "BMP3:" + os.path.join(d["bmp"], "im_order_rle8.bmp"))
    p4.save(os.path.join(d["bmp"], "pil_order_p8.bmp"))
    p4.save(os.path.join(d["pcx"], "pil_order_p8.pcx"))
    run("convert", os.path.join(d["png"], "pil_order_p4.png"), "-type", "palette",
        "BMP3:" + os.path.join(d["bmp"], "im_order_p4.bmp"))
    run("convert", os.path.join(d["png"], "pil_order_p4.png"), "-type", "palette",
        "PCX:" + os.path.join(d["pcx"], "im_order_p8.pcx"))
    # 40 entries make an 8-bit file whose pixels still use only the first 16.
    extra = [(i * 6, 255 - i * 5, (i * 37) % 256) for i in range(24)]
    ordered_picture(24, 14, ORDER_TABLE + extra, ORDER_SEQUENCE).save(os.path.join(d["png"], "pil_order_p8.png"))
    p2 = ordered_picture(13, 7, [(255, 0, 255), (10, 20, 30), (250, 250, 250), (200, 40, 40)], [2, 3, 1])
    p2.save(os.path.join(d["png"], "pil_order_p2.png"))
    # White first: index 0 is the colour a file of black and white marks as paper.
    p1 = ordered_picture(11, 5, [(255, 255, 255), (0, 0, 0)], [1, 0, 1])
    p1.save(os.path.join(d["png"], "pil_order_p1.png"))
    run("convert", os.path.join(d["png"], "pil_order_p1.png"), "-type", "palette",
        "BMP3:" + os.path.join(d["bmp"], "im_order_p1.bmp"))
    # Index 20 of a 24-entry table: one index past what a 16-colour picture holds.
    index20 = ordered_picture(12, 6, ORDER_TABLE + extra[:8], [3, 20, 7, 1], corner_index=5)
    index20.save(os.path.join(d["png"], "pil_index20.png"))
    index20.save(os.path.join(d["bmp"], "pil_index20.bmp"))
    index20.save(os.path.join(d["pcx"], "pil_index20.pcx"))


def copy_corpus():
    for rel in CORPUS_FILES:
        target = os.path.join(HERE, "corpus", rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(CORPUS, rel), target)


def fnv1a(data):
    h = 0xCBF29CE484222325
    for b in data:
        h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def rgb_pixels(im):
    """Pillow's colours of every pixel, row by row; 16-bit grey is cut to its high byte."""
    if im.mode in ("I", "I;16", "I;16B"):
        return [(v >> 8,) * 3 for v in im.getdata()]
    if im.mode == "P" and im.format == "PNG":
        # An index past a short PLTE has no colour; Pillow shows a grey of its own, the
        # reader black. Compare with black there.
        pal = im.getpalette() or []
        entries = [tuple(pal[i:i + 3]) for i in range(0, len(pal) - 2, 3)]
        return [entries[i] if i < len(entries) else (0, 0, 0) for i in im.getdata()]
    return list(im.convert("RGB").getdata())


def channel_mask(path):
    """The bits of each channel a 16-bit BMP holds: its colours are compared in those bits
    only, since the reader widens a 5-bit channel v to v x 8 and Pillow to v x 255 / 31."""
    data = open(path, "rb").read()
    if not path.endswith(".bmp") or len(data) < 54 or data[:2] != b"BM" or struct.unpack("<H", data[28:30])[0] != 16:
        return (0xFF, 0xFF, 0xFF)
    masks = (0x7C00, 0x03E0, 0x001F)
    if struct.unpack("<I", data[30:34])[0] == 3:
        masks = struct.unpack("<III", data[54:66])
    return tuple((0xFF << (8 - bin(m).count("1"))) & 0xFF for m in masks)


def transparent_colour(im):
    t = im.info.get("transparency")
    if t is None:
        return None
    if im.mode == "P":
        alphas = t if isinstance(t, (bytes, bytearray)) else bytes([255] * t + [0])
        if 0 not in alphas:
            return None
        i = alphas.index(0)
        pal = im.getpalette()
        return tuple(pal[3 * i:3 * i + 3]) if pal and len(pal) >= 3 * i + 3 else (0, 0, 0)
    if isinstance(t, tuple):  # Pillow keeps the 16-bit key of a 16-bit file
        return tuple(v >> 8 for v in t) if max(t) > 255 else t
    if im.mode in ("I", "I;16", "I;16B"):
        return (t >> 8,) * 3
    if im.mode == "1":
        return (255 if t else 0,) * 3
    return (t,) * 3


def plte_length(path):
    data = open(path, "rb").read()
    at = 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"PLTE":
            return length // 3
        at += 12 + length
    return 0


def describe(rel):
    path = os.path.join(HERE, rel)
    if rel in REFUSED:
        return "%s %d - - - - - - - # %s" % (rel, REFUSED[rel][0], REFUSED[rel][1])
    try:
        if rel in DECODED_BY_IMAGEMAGICK:
            decoded = os.path.join(GEN, "decoded.png")
            run("convert", path, "PNG24:" + decoded)
            im = Image.open(decoded)
            im.load()
            os.remove(decoded)
        else:
            im = Image.open(os.path.join(HERE, REFERENCE.get(rel, rel)))
            im.load()
    except Exception as error:  # Pillow refuses it: damaged or not a picture
        message = str(error).replace(HERE + "/", "").replace("\n", " ")
        return "%s %d - - - - - - - # Pillow: %s" % (rel, NOT_AN_IMAGE, message[:60])
    mask = channel_mask(path)
    pixels = rgb_pixels(im)
    distinct = len(set(pixels))
    result = OK if distinct <= 256 else TOO_MANY
    flat = bytes(c & m for p in pixels for c, m in zip(p, mask))
    trns = transparent_colour(im)
    trns_text = "%02x%02x%02x" % trns if trns else "-"
    plte = plte_length(path) if path.endswith(".png") else 0
    how = "ImageMagick to PNG, then Pillow" if rel in DECODED_BY_IMAGEMAGICK else "Pillow mode " + im.mode
    return "%s %d %d %d %016x %02x%02x%02x %d %s %d # %s" % (
        rel, result, im.width, im.height, fnv1a(flat), mask[0], mask[1], mask[2], distinct, trns_text, plte, how)


def file_table_length(path, data):
    """How many entries the colour table of a paletted file holds, from its header; 0
    for a file without one."""
    if path.endswith(".png"):
        return plte_length(path) if data[25] == 3 else 0
    if path.endswith(".gif"):
        return gif_first_table(data)[0]
    if path.endswith(".bmp"):
        bits = struct.unpack("<H", data[28:30])[0]
        used = struct.unpack("<I", data[46:50])[0]
        return (used or 1 << bits) if bits <= 8 else 0
    if data[65] != 1 or data[3] not in (1, 4, 8):
        return 0
    return {1: 2, 4: 16, 8: 256}[data[3]]


def file_indices(rel, data, length):
    """The indices and table the file holds, as Pillow reads them. Pillow shows a table
    of black and white as mode 1 and a grey ramp as mode L; it cannot read 4-bit
    one-plane PCX files, whose indices come from the colours of the reference picture
    (or ImageMagick's reading) and the header's 16 entries, all distinct."""
    path = os.path.join(HERE, rel)
    if rel in INDICES_FROM_COLOURS:
        hs = struct.unpack("<I", data[14:18])[0]
        table = [tuple(data[14 + hs + 4 * i:17 + hs + 4 * i][::-1]) for i in range(length)]
        assert len(set(table)) == length, rel
        decoded = os.path.join(GEN, "decoded.png")
        run("convert", path, "PNG24:" + decoded)
        im = Image.open(decoded).convert("RGB")
        os.remove(decoded)
        return [table.index(p) for p in im.getdata()], table, im.size
    if path.endswith(".pcx") and data[3] == 4:
        table = [tuple(data[16 + 3 * i:19 + 3 * i]) for i in range(16)]
        assert len(set(table)) == 16, rel
        if rel in REFERENCE:
            im = Image.open(os.path.join(HERE, REFERENCE[rel])).convert("RGB")
        else:
            decoded = os.path.join(GEN, "decoded.png")
            run("convert", path, "PNG24:" + decoded)
            im = Image.open(decoded).convert("RGB")
            os.remove(decoded)
        return [table.index(p) for p in im.getdata()], table, im.size
    im = Image.open(path)
    im.load()
    if im.mode == "1":
        return [v // 255 for v in im.getdata()], [(0, 0, 0), (255, 255, 255)], im.size
    if im.mode == "L":
        return list(im.getdata()), [(i, i, i) for i in range(length)], im.size
    assert im.mode == "P", rel
    pal = im.getpalette()
    assert len(pal) == 3 * length, rel
    return list(im.getdata()), [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)], im.size


def write_order_manifest(files):
    with open(os.path.join(HERE, "file_order_manifest.txt"), "w") as out:
        out.write("# path width height table-length fnv1a-of-table fnv1a-of-indices highest-index\n")
        out.write("# Written by generate.py: every paletted file the readers accept (result 0 in manifest.txt),\n"
                  "# with the indices and colour table it holds, as Pillow %s reads them.\n" % Image.__version__)
        for rel in files:
            path = os.path.join(HERE, rel)
            data = open(path, "rb").read()
            if not describe(rel).split()[1] == str(OK):
                continue
            length = file_table_length(path, data)
            if length == 0:
                continue
            indices, table, size = file_indices(rel, data, length)
            out.write("%s %d %d %d %016x %016x %d\n" % (rel, size[0], size[1], length,
                                                           fnv1a(bytes(c for e in table for c in e)),
                                                           fnv1a(bytes(indices)), max(indices)))


def main():
    os.makedirs(GEN, exist_ok=True)
    if os.path.isdir(CORPUS):
        copy_corpus()
    src = source_pictures()
    generate_png(src)
    generate_bmp(src)
    generate_pcx(src)
    generate_gif(src)
    generate_order()
    files = []
    for folder in ("corpus", "generated", "written"):
        for root, _, names in os.walk(os.path.join(HERE, folder)):
            for name in sorted(names):
                rel = os.path.relpath(os.path.join(root, name), HERE)
                if rel not in NOT_READ and not name.startswith("src_"):
                    files.append(rel)
    with open(os.path.join(HERE, "manifest.txt"), "w") as out:
        out.write("# path result width height fnv1a-of-rgb channel-mask colours transparent plte-length"
                  " # how it was judged\n")
        out.write("# Written by generate.py from what Pillow %s reads; result codes of ImageFileResult.\n"
                  % Image.__version__)
        for rel in sorted(files):
            out.write(describe(rel) + "\n")
    write_order_manifest(sorted(files))


if __name__ == "__main__":
    sys.exit(main())
