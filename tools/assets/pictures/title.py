"""The title screen's pictures and the settings file that places its buttons.

How the title screen draws them, back to front: bk.gif pans behind
everything; top.gif (a band of hills and a dune, from y = 154) and dunni.gif
(the breathing bubble at 285, 229, one frame of its strip at a time) and
name.gif are blended through their masks; the buttons fade through theirs;
bbrode.gif, the frame, is copied with pure magenta left out, and ver.gif is
copied onto the frame's top bar. A mask is a grey picture of the same size:
white is opaque, black transparent."""
import math
import random
import re
from pathlib import Path

import cairo
import numpy as np
from PIL import Image

import canvas
from canvas import darker, fit_font, font, lighter, rgb, rounded_rect, text
from characters import draw_bomb, draw_piece, star
from palette import (BUBBLES, CABINET, CABINET_DARK, CABINET_LIGHT, CREAM, GOLD, GOLD_DARK, INK,
                     SAND, SAND_DARK, SAND_LIGHT, TITLE_BUTTONS, TITLE_SKY)

BACKGROUND = (853, 660)
BAND_Y = 154
BAND = (640, 480 - BAND_Y)
BUBBLE_AT = (285, 229)
BUBBLE_FRAME = 70  # each of the ten frames of dunni.gif is 70 x 70
FRAMES = 10
NAME = (380, 140)
NAME_OUTLINE = 5
BUTTON = (184, 58)
BUTTON_Y = 368
BUTTON_XS = [30, 228, 426]
BUTTON_MIN_ALPHA = 20  # buttons rest at 18/32 and fade in to 32/32 under the pointer
FRAME_TOP = 34  # height of the frame's top bar
FRAME_SIDE = 12
VERSION_AT = (455, 8)
VERSION_SIZE = (170, 20)


def _version():
    """The game's version, as NEWS states it in its newest entry."""
    news = Path(__file__).resolve().parents[3] / "NEWS"
    found = re.match(r"Kirrik ([0-9.]+) ", news.read_text())
    return found.group(1) if found else "1.0"


def background():
    """A bright sky full of drifting bubbles, larger than the window so that
    it can pan; nothing in it draws the eye to one place."""
    w, h = BACKGROUND
    surface, ctx = canvas.new(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(canvas.vertical_gradient(0, h, [(0, TITLE_SKY[0]), (0.55, TITLE_SKY[1]),
                                                   (1, TITLE_SKY[2])]))
    ctx.fill()
    rnd = random.Random(2024)
    for _ in range(9):
        cx, cy = rnd.uniform(0, w), rnd.uniform(40, h * 0.7)
        for _ in range(6):
            ctx.save()
            ctx.translate(cx + rnd.uniform(-60, 60), cy + rnd.uniform(-12, 12))
            ctx.scale(1, 0.6)
            ctx.arc(0, 0, rnd.uniform(26, 48), 0, 2 * math.pi)
            ctx.restore()
            ctx.set_source_rgba(1, 1, 1, 0.35)
            ctx.fill()
    colours = [BUBBLES[c]["body"] for c in (1, 2, 3, 4)]
    for _ in range(70):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(6, 30)
        colour = rnd.choice(colours)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        rgb(ctx, lighter(colour, 0.35), 0.35)
        ctx.fill_preserve()
        rgb(ctx, lighter(colour, 0.1), 0.7)
        ctx.set_line_width(max(1.0, r * 0.08))
        ctx.stroke()
        ctx.arc(x - r * 0.35, y - r * 0.35, r * 0.22, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.75)
        ctx.fill()
    for _ in range(40):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        star(ctx, x, y, rnd.uniform(3, 6), 1.2, 4)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()
    return canvas.flatten(surface, TITLE_SKY[1])


def _hill(ctx, w, base, amplitude, waves, phase):
    ctx.move_to(0, 500)
    for x in range(0, w + 1, 4):
        y = base + sum(a * math.sin(x / 640 * math.pi * k + p)
                       for a, k, p in zip(amplitude, waves, phase))
        ctx.line_to(x, y)
    ctx.line_to(w, 500)
    ctx.close_path()


def band():
    """top.gif: far blue hills, nearer sandy ones and the dune on which the
    bubble sits, from y = 154 to the bottom of the window."""
    w, h = BAND
    surface, ctx = canvas.new(w, h)
    _hill(ctx, w, 62, (14, 8), (3, 7), (0.4, 1.2))
    ctx.set_source(canvas.vertical_gradient(40, 140, [(0, (104, 170, 196, 210)),
                                                      (1, (150, 200, 214, 255))]))
    ctx.fill()
    _hill(ctx, w, 108, (12, 6), (2, 5), (2.0, 0.3))
    ctx.set_source(canvas.vertical_gradient(90, 170, [(0, SAND_LIGHT), (1, SAND)]))
    ctx.fill()
    # The dune: its crest is under the bubble (y = 300 in the window).
    crest = 300 - BAND_Y
    ctx.move_to(0, h)
    for x in range(0, w + 1, 4):
        ctx.line_to(x, crest + 44 * ((x - 320) / 320) ** 2 + 3 * math.sin(x / 37))
    ctx.line_to(w, h)
    ctx.close_path()
    ctx.set_source(canvas.vertical_gradient(crest, h, [(0, lighter(SAND, 0.25)), (0.4, SAND),
                                                       (1, SAND_DARK)]))
    ctx.fill()
    rnd = random.Random(5)
    for _ in range(60):
        x, y = rnd.uniform(0, w), rnd.uniform(crest + 50, h - 10)
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(1, 0.45)
        ctx.arc(0, 0, rnd.uniform(1.5, 4), 0, 2 * math.pi)
        ctx.restore()
        rgb(ctx, rnd.choice([SAND_DARK, SAND_LIGHT, (226, 190, 140)]), 0.8)
        ctx.fill()
    # The bubble's shadow on the crest.
    ctx.save()
    ctx.translate(BUBBLE_AT[0] + BUBBLE_FRAME / 2, crest + 1)
    ctx.scale(1, 0.22)
    ctx.arc(0, 0, 30, 0, 2 * math.pi)
    ctx.restore()
    rgb(ctx, (120, 80, 30), 0.35)
    ctx.fill()
    return surface


def breathing_bubble():
    """dunni.gif: ten frames of the yellow bubble, from resting (frame 0) to
    full breath (frame 9), its bottom on the dune."""
    size = BUBBLE_FRAME
    surface, ctx = canvas.new(size, size * FRAMES)
    for i in range(FRAMES):
        t = i / (FRAMES - 1)
        r = 29
        sx, sy = 1 + 0.07 * t, 1 + 0.1 * t - 0.03 * t * t
        bottom = size * i + size - 2
        ctx.save()
        ctx.rectangle(0, size * i, size, size)
        ctx.clip()
        ctx.translate(size / 2, bottom - r * sy)
        ctx.scale(sx, sy)
        draw_piece(ctx, 1, 0, 0, r, hover=t > 0.75)
        ctx.restore()
    return surface


def _inner_band(w, h, outline, width, scale=4):
    """Coverage (an h x w array from 0 to 1) of a band `width` pixels wide
    just inside the shape that outline(ctx) adds to the path, the shape taken
    as a whole: where joined letters overlap, no edge runs between them. Drawn
    `scale` times larger and shrunk, so that the band's edges stay smooth."""
    big, ctx = canvas.new(w * scale, h * scale)
    ctx.scale(scale, scale)
    outline(ctx)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    big.flush()
    rows = np.ndarray((h * scale, big.get_stride() // 4, 4), np.uint8, big.get_data())
    shape = rows[:, :w * scale, 3] / 255.0
    # Shrink the shape by the band's width (the least coverage within a disc).
    reach = width * scale
    r = math.ceil(reach)
    padded = np.pad(shape, r)
    shrunk = shape.copy()
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            if dx * dx + dy * dy <= reach * reach:
                np.minimum(shrunk, padded[r + dy:r + dy + shape.shape[0], r + dx:r + dx + shape.shape[1]],
                           out=shrunk)
    return (shape - shrunk).reshape(h, scale, w, scale).mean(axis=(1, 3))


def name_picture():
    """name.gif: the game's name, large and playful."""
    w, h = NAME
    surface, ctx = canvas.new(w, h)
    size = fit_font(ctx, "Kirrik", 118, w - 40, display=True)
    baseline = h - 34
    fill = canvas.vertical_gradient(baseline - size * 0.75, baseline,
                                    [(0, (255, 246, 160)), (0.5, (255, 200, 50)),
                                     (1, (246, 120, 30))])
    text(ctx, "Kirrik", w / 2, baseline, fill, outline=INK, outline_width=NAME_OUTLINE,
         shadow=(3, 5, (60, 20, 10), 0.45))

    # A light rim inside the letters, along the outline of the whole word.
    def outline(c):
        font(c, size, display=True)
        c.move_to(w / 2 - canvas.advance(c, "Kirrik", NAME_OUTLINE) / 2, baseline)
        canvas.text_path(c, "Kirrik", NAME_OUTLINE)

    rim = np.zeros((h, w, 4), np.uint8)
    rim[:, :, :3] = 255
    rim[:, :, 3] = np.round(_inner_band(w, h, outline, 1.5) * 0.55 * 255)
    rim_surface, _ = canvas.from_image(Image.fromarray(rim, "RGBA"))
    ctx.set_source_surface(rim_surface)
    ctx.paint()
    for code, (x, y, r) in zip((2, 4, 3, 1), ((26, 34, 13), (352, 26, 15), (360, 104, 10),
                                              (18, 104, 9))):
        draw_piece(ctx, code, x, y, r)
    return surface


def _exit_icon(ctx, cx, cy, s):
    rgb(ctx, (255, 255, 255))
    ctx.set_line_width(2.4)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(cx + s * 0.1, cy - s * 0.55)
    ctx.line_to(cx - s * 0.5, cy - s * 0.55)
    ctx.line_to(cx - s * 0.5, cy + s * 0.55)
    ctx.line_to(cx + s * 0.1, cy + s * 0.55)
    ctx.stroke()
    ctx.move_to(cx - s * 0.15, cy)
    ctx.line_to(cx + s * 0.6, cy)
    ctx.move_to(cx + s * 0.3, cy - s * 0.3)
    ctx.line_to(cx + s * 0.6, cy)
    ctx.line_to(cx + s * 0.3, cy + s * 0.3)
    ctx.stroke()


def title_button(index):
    """but0 to but2: a cream pill with an icon disc, a word and a short line."""
    w, h = BUTTON
    button = TITLE_BUTTONS[index]
    surface, ctx = canvas.new(w, h)
    rounded_rect(ctx, 2, 4, w - 4, h - 5, (h - 5) / 2)
    rgb(ctx, (60, 20, 10), 0.4)
    ctx.fill()
    rounded_rect(ctx, 2, 1.5, w - 4, h - 6, (h - 6) / 2)
    ctx.set_source(canvas.vertical_gradient(0, h, [(0, (255, 255, 248)), (1, (255, 232, 190))]))
    ctx.fill_preserve()
    rgb(ctx, CABINET)
    ctx.set_line_width(3)
    ctx.stroke()
    cx, cy, r = 28, h / 2 - 1.5, 19
    disc = button["disc"]
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(canvas.vertical_gradient(cy - r, cy + r, [(0, lighter(disc, 0.3)),
                                                             (1, darker(disc, 0.15))]))
    ctx.fill_preserve()
    rgb(ctx, darker(disc, 0.45))
    ctx.set_line_width(1.5)
    ctx.stroke()
    if index == 0:
        draw_bomb(ctx, cx, cy + 1, 13, hover=True)
    elif index == 1:
        star(ctx, cx, cy + 1, 13, 5.5, 5)
        rgb(ctx, (255, 236, 120))
        ctx.fill_preserve()
        rgb(ctx, darker(disc, 0.5))
        ctx.set_line_width(1.2)
        ctx.stroke()
    else:
        _exit_icon(ctx, cx + 1, cy, 14)
    left = 54
    fit_font(ctx, button["title"], 26, w - left - 12, display=True)
    text(ctx, button["title"], (left + w - 10) / 2, 30, CABINET)
    fit_font(ctx, button["sub"], 11.5, w - left - 12)
    text(ctx, button["sub"], (left + w - 10) / 2, 45, (150, 90, 40))
    return surface


def frame():
    """bbrode.gif as (picture, key mask): a frame with a top bar, its inside
    pure magenta. A colour key is all or nothing, so the inner edge is drawn
    at whole pixels: a pixel is keyed when the opening covers at least half
    of it, and the gold edge runs on under the opening, so that every pixel
    left beside the key is plain gold, never a mix with what lay behind."""
    hole = (FRAME_SIDE, FRAME_TOP, 640 - 2 * FRAME_SIDE, 480 - FRAME_TOP - FRAME_SIDE, 16)
    surface, ctx = canvas.new(640, 480)
    ctx.rectangle(0, 0, 640, 480)
    ctx.set_source(canvas.vertical_gradient(0, 480, [(0, CABINET_LIGHT), (0.07, CABINET),
                                                     (1, CABINET_DARK)]))
    ctx.fill()
    # The gold edge: 3 pixels wide around the opening, and as much again
    # beneath it, where the key takes it away.
    x, y, w, h, r = hole
    rounded_rect(ctx, x, y, w, h, r)
    rgb(ctx, GOLD)
    ctx.set_line_width(6)
    ctx.stroke()
    rgb(ctx, GOLD_DARK)
    ctx.rectangle(0.5, 0.5, 639, 479)
    ctx.set_line_width(1)
    ctx.stroke()
    for i, code in enumerate((1, 2, 3, 4)):
        draw_piece(ctx, code, 24 + i * 24, 17, 9)
    font(ctx, 13)
    text(ctx, "a bubble popping puzzle", 124, 22, lighter(GOLD, 0.3), align="left")
    opening, octx = canvas.new(640, 480)
    rounded_rect(octx, x, y, w, h, r)
    octx.set_source_rgb(1, 1, 1)
    octx.fill()
    key = np.asarray(canvas.to_rgba(opening))[:, :, 3] >= 128
    picture = Image.fromarray(np.asarray(canvas.to_rgba(surface))[:, :, :3].copy(), "RGB")
    return picture, key


def version_picture(frame_picture):
    """ver.gif: the version on the frame's top bar, cut from the frame itself so
    that it sits on it without a seam."""
    x, y = VERSION_AT
    w, h = VERSION_SIZE
    surface, ctx = canvas.from_image(frame_picture.crop((x, y, x + w, y + h)))
    font(ctx, 12.5)
    text(ctx, f"version {_version()}", w - 6, 14, CREAM, align="right")
    return canvas.to_rgba(surface).convert("RGB")


def settings_text():
    """kirrik.ini: where the title pictures are and where the buttons sit."""
    lines = ["[MainSetting]", "PictureDir=\\title\\", f"ButtonMinAlpha={BUTTON_MIN_ALPHA}",
             f"MaxButton={len(TITLE_BUTTONS) - 1}", "", "[TitleButton]",
             f"MaxButton={len(TITLE_BUTTONS) - 1}"]
    for i, x in enumerate(BUTTON_XS):
        lines += [f"Button{i}={i}", f"Button{i}_X={x}", f"Button{i}_Y={BUTTON_Y}"]
    return "\r\n".join(lines) + "\r\n"


def write(folder, settings_path):
    """Writes the title pictures into folder and the settings file; returns the
    pictures (with masks) by file name, for the contact sheet."""
    folder.mkdir(parents=True, exist_ok=True)
    written = {}
    bk = background()
    canvas.save_gif(bk, folder / "bk.gif", dither=True)
    written["bk.gif"] = bk
    for name, surface in (("name", name_picture()), ("top", band()),
                          ("dunni", breathing_bubble())):
        canvas.save_masked(surface, folder / f"{name}.gif", folder / f"{name}m.gif")
    for i in range(len(TITLE_BUTTONS)):
        canvas.save_masked(title_button(i), folder / f"but{i}.gif", folder / f"butm{i}.gif")
    picture, key = frame()
    canvas.save_gif(picture, folder / "bbrode.gif", keep=[GOLD], key_mask=key)
    canvas.save_gif(version_picture(picture), folder / "ver.gif")
    settings_path.write_bytes(settings_text().encode("ascii"))
    for path in sorted(folder.glob("*.gif")):
        written[path.name] = Image.open(path).convert("RGB")
    return written
