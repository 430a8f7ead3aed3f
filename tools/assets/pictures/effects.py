"""The board's effects, drawn at any size: the ring of light on the cells a
move would take, the frames of a bubble's pop (a soap film that swells, tears
into droplets of its colour and leaves a last spray) and of a bomb's blast
(a white flash, a ball of fire, smoke with flying sparks).

The pop and the blast each have three frames, as the board's animation shows
them: the swell or flash for 30 ms, the tear or fire for 70 ms, the spray or
smoke for 60 ms. Every drawing is fixed by its seed, so the pictures come out
the same on every run."""
import math
import random

import cairo

from canvas import darker, lighter, rgb
from characters import draw_piece
from palette import BUBBLES, FIRE

# The film's sheen: the colours a soap film shows as its thickness changes.
FILM = [(255, 120, 220), (120, 200, 255), (140, 255, 200), (255, 236, 120)]
LIGHT_RING = (255, 252, 228)
LIGHT_EDGE = (236, 128, 16)
SMOKE = (96, 90, 92)
EMBER = (255, 120, 30)


def draw_lit(ctx, code, cx, cy, r, hover=False):
    """A piece lit by the move under the pointer: a warm halo behind it and a
    ring of light around it, with the piece a little smaller inside (with
    the face it shows under the pointer, for `hover`)."""
    halo = cairo.RadialGradient(cx, cy, r * 0.7, cx, cy, r * 1.12)
    halo.add_color_stop_rgba(0, 1, 1, 0.9, 0.95)
    halo.add_color_stop_rgba(1, 1, 0.95, 0.75, 0.0)
    ctx.arc(cx, cy, r * 1.12, 0, 2 * math.pi)
    ctx.set_source(halo)
    ctx.fill()
    draw_piece(ctx, code, cx, cy, r * 0.8, hover=hover)
    ring = r * 1.0
    ctx.arc(cx, cy, ring, 0, 2 * math.pi)
    ctx.set_line_width(max(1.0, r * 0.24))
    rgb(ctx, LIGHT_EDGE)
    ctx.stroke()
    ctx.arc(cx, cy, ring, 0, 2 * math.pi)
    ctx.set_line_width(max(0.8, r * 0.11))
    rgb(ctx, LIGHT_RING)
    ctx.stroke()


def _film_rim(ctx, cx, cy, rx, ry, width, gaps=None, turn=0.0):
    """The rim of a soap film as arcs in the film's changing colours; `gaps`
    leaves every other arc out, as a torn film does."""
    parts = 12
    for i in range(parts):
        if gaps and i % 2 == 1:
            continue
        a0 = turn + 2 * math.pi * i / parts
        a1 = a0 + 2 * math.pi / parts * (0.7 if gaps else 1.02)
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(rx, ry)
        ctx.arc(0, 0, 1, a0, a1)
        ctx.restore()
        ctx.set_line_width(width)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        rgb(ctx, FILM[i % len(FILM)], 0.95)
        ctx.stroke()


def _droplet(ctx, x, y, size, colour, angle):
    """A drop flying outwards: a round head with a short tail behind it."""
    tail = size * 2.2
    ctx.move_to(x - tail * math.cos(angle), y - tail * math.sin(angle))
    ctx.line_to(x + size * math.sin(angle), y - size * math.cos(angle))
    ctx.line_to(x - size * math.sin(angle), y + size * math.cos(angle))
    ctx.close_path()
    rgb(ctx, colour, 0.55)
    ctx.fill()
    ctx.arc(x, y, size, 0, 2 * math.pi)
    rgb(ctx, colour)
    ctx.fill_preserve()
    ctx.set_line_width(max(0.6, size * 0.35))
    rgb(ctx, darker(colour, 0.35))
    ctx.stroke()
    ctx.arc(x - size * 0.3, y - size * 0.35, size * 0.38, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()


def draw_pop_swell(ctx, cx, cy, r):
    """The pop's first frame: the bubble turned into a thin film, swollen
    wide, with its sheen running round the rim."""
    rx, ry = r * 1.04, r * 0.94
    inside = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r)
    inside.add_color_stop_rgba(0, 1, 1, 1, 0.85)
    inside.add_color_stop_rgba(0.6, 0.85, 0.95, 1, 0.35)
    inside.add_color_stop_rgba(1, 0.75, 0.85, 1, 0.55)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(inside)
    ctx.fill()
    _film_rim(ctx, cx, cy, rx, ry, max(1.2, r * 0.2))
    # The window's reflection and a bright point, as on every bubble.
    ctx.save()
    ctx.translate(cx - r * 0.38, cy - r * 0.42)
    ctx.rotate(-0.6)
    ctx.scale(r * 0.34, r * 0.15)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()


def draw_pop_tear(ctx, code, cx, cy, r):
    """The pop's second frame: the film torn into pieces of its rim, and
    drops of the bubble's colour flying out."""
    _film_rim(ctx, cx, cy, r * 0.98, r * 0.98, max(1.0, r * 0.14), gaps=True, turn=0.2)
    body = BUBBLES[code]["body"]
    rnd = random.Random(100 + code)
    for i in range(7):
        a = 2 * math.pi * i / 7 + rnd.uniform(-0.25, 0.25)
        d = r * rnd.uniform(0.45, 0.72)
        _droplet(ctx, cx + d * math.cos(a), cy + d * math.sin(a), r * rnd.uniform(0.13, 0.19),
                 body, a)


def draw_pop_spray(ctx, cx, cy, r):
    """The pop's last frame: a few clear drops far out, and a faint mist."""
    mist = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    mist.add_color_stop_rgba(0, 1, 1, 1, 0.5)
    mist.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(mist)
    ctx.fill()
    rnd = random.Random(7)
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.4 + rnd.uniform(-0.3, 0.3)
        d = r * rnd.uniform(0.78, 0.92)
        _droplet(ctx, cx + d * math.cos(a), cy + d * math.sin(a), r * 0.1, (150, 210, 255), a)


def _jagged(ctx, cx, cy, r, points, depth, rnd, turn=0.0):
    """A ragged outline, as the edge of a flame or a flash."""
    for i in range(points * 2):
        a = turn + math.pi * i / points
        radius = r if i % 2 == 0 else r * (1 - depth * rnd.uniform(0.7, 1.3))
        x, y = cx + radius * math.sin(a), cy - radius * math.cos(a)
        ctx.move_to(x, y) if i == 0 else ctx.line_to(x, y)
    ctx.close_path()


def _sparks(ctx, cx, cy, r, count, seed, reach):
    rnd = random.Random(seed)
    for i in range(count):
        a = 2 * math.pi * i / count + rnd.uniform(-0.3, 0.3)
        d0, d1 = r * reach * 0.7, r * reach
        ctx.move_to(cx + d0 * math.cos(a), cy + d0 * math.sin(a))
        ctx.line_to(cx + d1 * math.cos(a), cy + d1 * math.sin(a))
        ctx.set_line_width(max(1.0, r * 0.1))
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        rgb(ctx, (255, 236, 120))
        ctx.stroke()
        ctx.arc(cx + d1 * math.cos(a), cy + d1 * math.sin(a), max(0.7, r * 0.07), 0, 2 * math.pi)
        rgb(ctx, (255, 255, 230))
        ctx.fill()


def draw_blast_flash(ctx, cx, cy, r):
    """The blast's first frame: a white-hot flash with rays to the cell's edges."""
    rnd = random.Random(21)
    glow = cairo.RadialGradient(cx, cy, 0, cx, cy, r * 1.15)
    glow.add_color_stop_rgba(0, 1, 1, 0.95, 1)
    glow.add_color_stop_rgba(0.5, 1, 0.93, 0.55, 0.9)
    glow.add_color_stop_rgba(1, 1, 0.7, 0.2, 0.0)
    ctx.arc(cx, cy, r * 1.15, 0, 2 * math.pi)
    ctx.set_source(glow)
    ctx.fill()
    _jagged(ctx, cx, cy, r * 1.05, 8, 0.62, rnd, turn=0.2)
    rgb(ctx, (255, 248, 200))
    ctx.fill()
    ctx.arc(cx, cy, r * 0.36, 0, 2 * math.pi)
    rgb(ctx, (255, 255, 255))
    ctx.fill()


def draw_blast_fire(ctx, cx, cy, r):
    """The blast's second frame: a ball of fire, red at its ragged edge and
    yellow at its heart, throwing sparks."""
    rnd = random.Random(31)
    for scale, colour, depth in ((1.02, (214, 44, 24), 0.3), (0.82, FIRE, 0.28),
                                 (0.52, (255, 232, 110), 0.22)):
        _jagged(ctx, cx, cy + r * 0.04, r * scale, 11, depth, rnd, turn=rnd.uniform(0, 1))
        rgb(ctx, colour)
        ctx.fill()
    ctx.arc(cx, cy, r * 0.22, 0, 2 * math.pi)
    rgb(ctx, (255, 255, 236))
    ctx.fill()
    _sparks(ctx, cx, cy, r, 5, 41, 1.08)


def draw_blast_smoke(ctx, cx, cy, r):
    """The blast's last frame: a cloud of smoke rising, dark below, with
    embers still flying out of it."""
    rnd = random.Random(51)
    puffs = [(-0.42, 0.3, 0.42), (0.4, 0.28, 0.44), (0.0, 0.36, 0.46), (-0.3, -0.14, 0.44),
             (0.3, -0.18, 0.42), (0.0, -0.4, 0.4)]
    for dx, dy, size in puffs:
        x, y, pr = cx + dx * r, cy + dy * r, size * r
        shade = cairo.RadialGradient(x - pr * 0.35, y - pr * 0.4, pr * 0.1, x, y, pr)
        shade.add_color_stop_rgba(0, *(v / 255 for v in lighter(SMOKE, 0.55)), 0.95)
        shade.add_color_stop_rgba(1, *(v / 255 for v in darker(SMOKE, 0.25)), 0.9)
        ctx.arc(x, y, pr, 0, 2 * math.pi)
        ctx.set_source(shade)
        ctx.fill()
    for i in range(4):
        a = 2 * math.pi * i / 4 + 0.8 + rnd.uniform(-0.2, 0.2)
        d = r * rnd.uniform(0.8, 0.95)
        ctx.arc(cx + d * math.cos(a), cy + d * math.sin(a), max(0.8, r * 0.1), 0, 2 * math.pi)
        rgb(ctx, EMBER)
        ctx.fill()
    ctx.arc(cx + r * 0.05, cy + r * 0.05, r * 0.14, 0, 2 * math.pi)
    rgb(ctx, EMBER, 0.85)
    ctx.fill()
