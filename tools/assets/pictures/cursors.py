"""The three pointers (data/data/m1.cur to m3.cur) in the Windows cursor
format: a 32 x 32 picture of 32 bits a pixel with its alpha, an AND mask and
the hotspot, the pixel that points. Their 2x twins (m1@2x.cur, ...) are
64 x 64 with the hotspot at twice its place."""
import math
import struct

import cairo
import numpy as np

import canvas
from canvas import lighter, rgb, rounded_rect
from palette import BOW, GOLD, INK

SIZE = 32


def _outlined(ctx, fill):
    rgb(ctx, fill)
    ctx.fill_preserve()
    rgb(ctx, INK)
    ctx.set_line_width(1.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def arrow():
    """m1: the normal pointer, a cream arrow; it points with its tip."""
    surface, ctx = canvas.new(SIZE, SIZE)
    for x, y in ((1.5, 1.5), (1.5, 22), (6.5, 17.5), (10.5, 26), (14, 24.5), (10.5, 16.5),
                 (17, 16.5)):
        ctx.line_to(x, y)
    ctx.close_path()
    ctx.set_source(canvas.vertical_gradient(0, 26, [(0, (255, 255, 255)), (1, lighter(GOLD, 0.5))]))
    ctx.fill_preserve()
    rgb(ctx, INK)
    ctx.set_line_width(1.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    return surface, (1, 1)


def hand():
    """m2: over a button, a pointing hand; it points with the fingertip."""
    surface, ctx = canvas.new(SIZE, SIZE)
    rounded_rect(ctx, 13.5, 12.5, 4.5, 7, 2.2)
    rounded_rect(ctx, 17.5, 13, 4.5, 7, 2.2)
    rounded_rect(ctx, 21.5, 14, 4.5, 7, 2.2)
    _outlined(ctx, (255, 255, 255))
    ctx.move_to(8, 18)
    ctx.line_to(4.5, 14.5)
    ctx.curve_to(2, 12.5, 0.5, 16, 3, 18.5)
    ctx.line_to(9, 26)
    ctx.curve_to(11, 29, 13, 29.5, 17, 29.5)
    ctx.line_to(21, 29.5)
    ctx.curve_to(24.5, 29.5, 26, 27, 26, 23.5)
    ctx.line_to(26, 18)
    ctx.line_to(13.5, 16)
    ctx.line_to(13.5, 3.5)
    ctx.curve_to(13.5, 0.3, 8.5, 0.3, 8.5, 3.5)
    ctx.close_path()
    _outlined(ctx, (255, 255, 255))
    ctx.move_to(9, 7)
    ctx.line_to(13, 7)
    rgb(ctx, INK, 0.35)
    ctx.set_line_width(1)
    ctx.stroke()
    return surface, (11, 1)


def pin():
    """m3: over the board and its panels, a pin to pop bubbles with; it points
    with the needle's tip."""
    surface, ctx = canvas.new(SIZE, SIZE)
    ctx.move_to(1.5, 1.5)
    ctx.line_to(15, 13)
    ctx.line_to(13, 15)
    ctx.close_path()
    ctx.set_source(canvas.vertical_gradient(0, 15, [(0, (150, 156, 170)), (1, (230, 232, 240))]))
    ctx.fill_preserve()
    rgb(ctx, INK)
    ctx.set_line_width(1.2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    ctx.arc(19, 19, 7.5, 0, 2 * math.pi)
    gradient = cairo.RadialGradient(16.5, 16.5, 1, 19, 19, 8)
    gradient.add_color_stop_rgb(0, *(v / 255 for v in lighter(BOW, 0.6)))
    gradient.add_color_stop_rgb(1, *(v / 255 for v in BOW))
    ctx.set_source(gradient)
    ctx.fill_preserve()
    rgb(ctx, INK)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.arc(16.8, 16.5, 2, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    return surface, (1, 1)


def cursor_bytes(surface, hotspot):
    """The .cur file of a square ARGB surface of 32 or 64 pixels with the given
    hotspot, in the surface's pixels."""
    size = surface.get_width()
    rgba = np.asarray(canvas.to_rgba(surface))
    bgra = rgba[::-1, :, [2, 1, 0, 3]]  # rows bottom first
    xor = bgra.astype(np.uint8).tobytes()
    transparent = rgba[::-1, :, 3] < 128
    # A row of the mask is padded to 4 bytes: these sizes need none.
    and_mask = np.packbits(transparent, axis=1).tobytes()
    image = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask),
                        0, 0, 0, 0) + xor + and_mask
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, hotspot[0], hotspot[1], len(image), 22)
    return header + entry + image


CURSORS = {"m1.cur": arrow, "m2.cur": hand, "m3.cur": pin}


def write(folder):
    """Writes every pointer at the current scale (canvas.scaled) and returns
    them by their 1x file name, each with its hotspot in its own pixels."""
    folder.mkdir(parents=True, exist_ok=True)
    pictures = {}
    for name, draw in CURSORS.items():
        surface, hotspot = draw()
        hotspot = tuple(v * canvas.scale() for v in hotspot)
        (folder / canvas.twin_name(name)).write_bytes(cursor_bytes(surface, hotspot))
        pictures[name] = (canvas.to_rgba(surface), hotspot)
    return pictures
