"""The bubble characters, the bomb and the bomb's emblem, drawn at any size.

Every bubble differs from the others in shape or face as well as in colour, so
that players who confuse colours can still tell them apart:
  1 yellow: round, a smile and rosy cheeks
  2 red: round, black sunglasses
  3 grey: a rounded square (a pebble) with sleepy eyes
  4 green: round, a pink bow on top
  5 the bomb: black with a fuse and a spark
The mood "hover" changes each face; `pale` fades a picture towards white.
"""
import math
import random

import cairo

from canvas import darker, lighter, rgb
from palette import BOMB, BOW, BUBBLES, CHEEK, FACE, FIRE


def _squircle(ctx, cx, cy, r, power=4.0):
    steps = 64
    for i in range(steps):
        a = 2 * math.pi * i / steps
        c, s = math.cos(a), math.sin(a)
        x = cx + r * math.copysign(abs(c) ** (2 / power), c)
        y = cy + r * math.copysign(abs(s) ** (2 / power), s)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def _body(ctx, code, cx, cy, r):
    colours = BUBBLES[code]
    body, shade = colours["body"], colours["shade"]
    gradient = cairo.RadialGradient(cx - 0.35 * r, cy - 0.4 * r, 0.1 * r, cx, cy, 1.05 * r)
    for offset, colour in ((0, lighter(body, 0.6)), (0.45, body), (1, shade)):
        gradient.add_color_stop_rgb(offset, *(v / 255 for v in colour))
    if code == 3:
        _squircle(ctx, cx, cy, r * 0.96)
    else:
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(gradient)
    ctx.fill_preserve()
    ctx.set_line_width(max(1.0, r * 0.085))
    rgb(ctx, darker(shade, 0.35))
    ctx.stroke()


def _gloss(ctx, cx, cy, r):
    ctx.save()
    ctx.translate(cx - 0.4 * r, cy - 0.48 * r)
    ctx.rotate(-0.6)
    ctx.scale(0.3 * r, 0.16 * r)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()


def _dot_eye(ctx, x, y, r, tall=1.5):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(r * 0.11, r * 0.11 * tall)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    rgb(ctx, FACE)
    ctx.fill()
    ctx.arc(x + r * 0.03, y - r * 0.06, r * 0.045, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()


def _stroke_face(ctx, r, width=0.11):
    ctx.set_line_width(max(1.0, r * width))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    rgb(ctx, FACE)
    ctx.stroke()


def _happy_arc_eye(ctx, x, y, r):
    ctx.new_sub_path()
    ctx.arc(x, y + r * 0.06, r * 0.13, math.pi * 1.1, math.pi * 1.9)
    _stroke_face(ctx, r)


def _open_mouth(ctx, cx, cy, r, width=0.36, tongue=True):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * width, 0, math.pi)
    ctx.close_path()
    rgb(ctx, (120, 20, 30))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    if tongue:
        ctx.arc(cx, cy + r * width * 0.95, r * width * 0.6, 0, 2 * math.pi)
        rgb(ctx, (255, 110, 120))
        ctx.fill()
    ctx.restore()
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * width, 0, math.pi)
    ctx.close_path()
    _stroke_face(ctx, r, 0.08)


def _smile(ctx, cx, cy, r, width=0.34, start=0.2, end=0.8):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * width, math.pi * start, math.pi * end)
    _stroke_face(ctx, r)


def _cheeks(ctx, cx, cy, r):
    for side in (-1, 1):
        ctx.save()
        ctx.translate(cx + side * 0.56 * r, cy + 0.2 * r)
        ctx.scale(0.15 * r, 0.1 * r)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        rgb(ctx, CHEEK, 0.6)
        ctx.fill()


def _face_yellow(ctx, cx, cy, r, hover):
    if hover:
        for side in (-1, 1):
            _happy_arc_eye(ctx, cx + side * 0.33 * r, cy - 0.14 * r, r)
        _open_mouth(ctx, cx, cy + 0.14 * r, r)
    else:
        for side in (-1, 1):
            _dot_eye(ctx, cx + side * 0.32 * r, cy - 0.14 * r, r)
        _smile(ctx, cx, cy + 0.02 * r, r)
    _cheeks(ctx, cx, cy, r)


def _face_red(ctx, cx, cy, r, hover):
    lens_y = cy - (0.3 if hover else 0.14) * r
    for side in (-1, 1):
        lx = cx + side * 0.33 * r
        ctx.save()
        ctx.translate(lx, lens_y)
        ctx.scale(0.3 * r, 0.2 * r)
        ctx.move_to(-1, -0.9)
        ctx.line_to(1, -0.9)
        ctx.curve_to(1, 0.5, 0.5, 1, 0, 1)
        ctx.curve_to(-0.5, 1, -1, 0.5, -1, -0.9)
        ctx.close_path()
        ctx.restore()
        rgb(ctx, (22, 20, 30))
        ctx.fill()
        ctx.move_to(lx - 0.16 * r, lens_y - 0.08 * r)
        ctx.line_to(lx - 0.02 * r, lens_y - 0.12 * r)
        ctx.set_source_rgba(1, 1, 1, 0.9 if hover else 0.7)
        ctx.set_line_width(max(1.0, r * 0.07))
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    ctx.move_to(cx - 0.62 * r, lens_y - 0.17 * r)
    ctx.line_to(cx + 0.62 * r, lens_y - 0.17 * r)
    rgb(ctx, (22, 20, 30))
    ctx.set_line_width(max(1.0, r * 0.09))
    ctx.stroke()
    if hover:
        for side in (-1, 1):
            _dot_eye(ctx, cx + side * 0.3 * r, cy + 0.02 * r, r, tall=1.0)
        _open_mouth(ctx, cx, cy + 0.26 * r, r, width=0.3, tongue=False)
    else:
        ctx.move_to(cx - 0.22 * r, cy + 0.34 * r)
        ctx.curve_to(cx - 0.05 * r, cy + 0.44 * r, cx + 0.2 * r, cy + 0.4 * r, cx + 0.34 * r,
                     cy + 0.22 * r)
        _stroke_face(ctx, r)


def _face_grey(ctx, cx, cy, r, hover):
    if hover:
        for side in (-1, 1):
            ex = cx + side * 0.32 * r
            ctx.arc(ex, cy - 0.12 * r, 0.2 * r, 0, 2 * math.pi)
            rgb(ctx, (255, 255, 255))
            ctx.fill_preserve()
            ctx.set_line_width(max(0.8, r * 0.06))
            rgb(ctx, FACE)
            ctx.stroke()
            ctx.arc(ex, cy - 0.1 * r, 0.1 * r, 0, 2 * math.pi)
            rgb(ctx, FACE)
            ctx.fill()
        ctx.arc(cx, cy + 0.33 * r, 0.11 * r, 0, 2 * math.pi)
        rgb(ctx, (110, 30, 40))
        ctx.fill_preserve()
        _stroke_face(ctx, r, 0.07)
    else:
        for side in (-1, 1):
            ex = cx + side * 0.32 * r
            ctx.new_sub_path()
            ctx.arc(ex, cy - 0.16 * r, 0.16 * r, math.pi * 0.15, math.pi * 0.85)
            _stroke_face(ctx, r)
        ctx.move_to(cx - 0.14 * r, cy + 0.32 * r)
        ctx.line_to(cx + 0.14 * r, cy + 0.32 * r)
        _stroke_face(ctx, r)


def _bow(ctx, x, y, r):
    s = r * 0.34
    for side in (-1, 1):
        ctx.move_to(x, y)
        ctx.curve_to(x + side * s * 1.6, y - s * 1.3, x + side * s * 2.0, y + s * 0.9, x, y)
        ctx.close_path()
    rgb(ctx, BOW)
    ctx.fill_preserve()
    ctx.set_line_width(max(0.8, r * 0.06))
    rgb(ctx, darker(BOW, 0.45))
    ctx.stroke()
    ctx.arc(x, y, s * 0.45, 0, 2 * math.pi)
    rgb(ctx, lighter(BOW, 0.3))
    ctx.fill_preserve()
    rgb(ctx, darker(BOW, 0.45))
    ctx.stroke()


def _face_green(ctx, cx, cy, r, hover):
    if hover:
        _happy_arc_eye(ctx, cx - 0.32 * r, cy - 0.1 * r, r)
        _dot_eye(ctx, cx + 0.32 * r, cy - 0.12 * r, r)
        _open_mouth(ctx, cx, cy + 0.16 * r, r, width=0.3)
    else:
        for side in (-1, 1):
            _dot_eye(ctx, cx + side * 0.32 * r, cy - 0.1 * r, r)
        _smile(ctx, cx, cy + 0.06 * r, r, width=0.26)
    _bow(ctx, cx + 0.42 * r, cy - 0.78 * r, r)


def star(ctx, cx, cy, outer, inner, points, turn=0.0):
    for i in range(points * 2):
        a = turn + math.pi * i / points
        radius = outer if i % 2 == 0 else inner
        x, y = cx + radius * math.sin(a), cy - radius * math.cos(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def _fuse_spark(ctx, x, y, r, big):
    size = r * (0.42 if big else 0.28)
    star(ctx, x, y, size, size * 0.4, 6 if big else 5, 0.2)
    rgb(ctx, (255, 90, 40) if big else FIRE)
    ctx.fill()
    star(ctx, x, y, size * 0.55, size * 0.22, 5, 0.6)
    rgb(ctx, (255, 240, 150))
    ctx.fill()


def draw_bomb(ctx, cx, cy, r, hover=False, spark=True):
    bx, by, br = cx - 0.06 * r, cy + 0.08 * r, 0.84 * r
    # The fuse behind the cap.
    ctx.move_to(bx + 0.5 * br, by - 0.62 * br)
    ctx.curve_to(bx + 0.7 * br, by - 1.05 * br, bx + 1.0 * br, by - 0.9 * br, bx + 1.02 * br,
                 by - 1.12 * br)
    ctx.set_line_width(max(1.0, r * 0.12))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    rgb(ctx, (150, 110, 70))
    ctx.stroke()
    gradient = cairo.RadialGradient(bx - 0.35 * br, by - 0.4 * br, 0.05 * br, bx, by, br * 1.05)
    for offset, colour in ((0, (130, 130, 146)), (0.35, BOMB), (1, (8, 8, 12))):
        gradient.add_color_stop_rgb(offset, *(v / 255 for v in colour))
    ctx.arc(bx, by, br, 0, 2 * math.pi)
    ctx.set_source(gradient)
    ctx.fill()
    # The cap where the fuse enters.
    ctx.save()
    ctx.translate(bx + 0.5 * br, by - 0.62 * br)
    ctx.rotate(0.68)
    ctx.rectangle(-0.24 * br, -0.16 * br, 0.48 * br, 0.3 * br)
    ctx.restore()
    rgb(ctx, (90, 90, 104))
    ctx.fill()
    ctx.save()
    ctx.translate(bx - 0.38 * br, by - 0.4 * br)
    ctx.rotate(-0.6)
    ctx.scale(0.22 * br, 0.12 * br)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()
    if hover:
        # Angry eyes: triangles whose inner corners slant down, and a flat mouth.
        for side in (-1, 1):
            ex, ey, slant = bx + side * 0.3 * br, by - 0.08 * br, side * 0.1 * br
            ctx.move_to(ex - 0.2 * br, ey + slant)
            ctx.line_to(ex + 0.2 * br, ey - slant)
            ctx.line_to(ex, by + 0.18 * br)
            ctx.close_path()
            rgb(ctx, (255, 236, 120))
            ctx.fill()
        ctx.move_to(bx - 0.22 * br, by + 0.45 * br)
        ctx.line_to(bx + 0.22 * br, by + 0.45 * br)
        ctx.set_line_width(max(1.0, r * 0.09))
        rgb(ctx, (255, 236, 120))
        ctx.stroke()
    if spark:
        _fuse_spark(ctx, bx + 1.02 * br, by - 1.12 * br, r, hover)


FACES = {1: _face_yellow, 2: _face_red, 3: _face_grey, 4: _face_green}


def draw_piece(ctx, code, cx, cy, r, hover=False, pale=0.0):
    """Draws bubble 1 to 4 or the bomb (5) centred on (cx, cy) with radius r."""
    ctx.push_group()
    if code == 5:
        draw_bomb(ctx, cx, cy, r, hover)
    else:
        _body(ctx, code, cx, cy, r)
        _gloss(ctx, cx, cy, r)
        FACES[code](ctx, cx, cy, r, hover)
    picture = ctx.pop_group()
    ctx.set_source(picture)
    ctx.paint()
    if pale:
        ctx.set_source_rgba(1, 1, 1, pale)
        ctx.mask(picture)


def draw_explosion(ctx, cx, cy, r):
    """The bomb's emblem: a blast with the bomb bursting in its middle."""
    rnd = random.Random(11)
    for scale, colour in ((1.0, (236, 60, 30)), (0.8, FIRE), (0.55, (255, 236, 120))):
        points = []
        for i in range(22):
            a = 2 * math.pi * i / 22
            radius = r * scale * (1.0 if i % 2 == 0 else 0.62 + rnd.uniform(-0.06, 0.06))
            points.append((cx + radius * math.sin(a), cy - radius * math.cos(a)))
        ctx.move_to(*points[0])
        for p in points[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        rgb(ctx, colour)
        ctx.fill()
    draw_bomb(ctx, cx, cy + r * 0.05, r * 0.46, hover=True, spark=False)
    for i in range(5):
        a = 2 * math.pi * i / 5 + 0.3
        x, y = cx + r * 0.78 * math.sin(a), cy - r * 0.78 * math.cos(a)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        ctx.rectangle(-r * 0.07, -r * 0.05, r * 0.14, r * 0.1)
        ctx.restore()
        rgb(ctx, (30, 30, 36))
        ctx.fill()
