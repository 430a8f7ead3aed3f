"""The game window's pictures (data/media/): the window's background, the
panels that cover the board, the sound switches and the push buttons.

Push buttons are drawn over the very part of the picture they sit on, so
their rounded corners blend into it; the layout below repeats the places of
the game window's controls for that reason."""
import math
import random

import cairo

import canvas
from canvas import darker, fit_font, font, lighter, rgb, rounded_rect, text, text_centred_in
from characters import draw_piece, star
from palette import (BUTTON_FACE, BUTTON_LABELS, CABINET, CABINET_DARK, CABINET_LIGHT, CREAM,
                     GOLD, GOLD_DARK, INK, NO_FACE, PANELS, SAND, SAND_DARK, SAND_LIGHT, YES_FACE)

WINDOW = (640, 480)
PANEL = (452, 437)
TRAY = (23, 23)  # where the panels and the board's tray start

# Push buttons: name -> (host picture, x, y, width, height).
BUTTONS = {
    "min": ("main", 597, 3, 21, 21),
    "close": ("main", 618, 3, 21, 21),
    "newgame": ("main", 524, 74, 64, 19),
    "undo": ("main", 524, 94, 64, 19),
    "ranking": ("main", 524, 114, 64, 19),
    "iexit": ("main", 524, 134, 64, 19),
    "help": ("main", 518, 357, 86, 19),
    "website": ("main", 518, 379, 86, 19),
    "nlqzp": ("main", 518, 401, 86, 19),
    "iyes": ("newgame", 47, 314, 89, 52),
    "ino": ("newgame", 228, 340, 63, 42),
    "yes": ("areyousuretoquit", 47, 314, 89, 52),
    "no": ("areyousuretoquit", 228, 340, 63, 42),
    "ok": ("congratulation", 287, 369, 40, 40),
}

# Labels of the side panel: the remaining count of cell code i + 1 at
# (536, y) and the emblem of that code beside it. The counts' text colours
# are the game's own (red; cream; brown; teal; light grey); each plaque is
# tinted after its bubble yet dark or light enough that its count reads at a
# contrast of 4.5 : 1 or better. Pure red cannot reach that on any light
# colour, so the yellow bubble's plaque is a dark amber brown.
COUNT_Y = [200, 230, 320, 290, 260]
COUNT_PLAQUES = [((32, 14, 4), GOLD), ((150, 22, 32), GOLD), ((226, 228, 234), GOLD_DARK),
                 ((244, 255, 236), GOLD_DARK), ((44, 44, 52), GOLD)]
# The thin frame around the counts and emblems.
COUNT_FRAME = (481.5, 190.5, 153, 162, 9)
EMBLEMS = {1: (590, 195, 40, 33), 2: (486, 222, 40, 33), 3: (591, 309, 39, 33),
           4: (487, 280, 39, 37), 5: (595, 247, 41, 42)}
SWITCHES = [(500, 432), (500, 450)]
SLIDERS = [(552, 448), (552, 432)]  # effects, music
SWITCH_SIZE = (39, 12)
NAME_BOX = (81, 375, 194, 29)
# The end of a board's account on the cover panel (window/layout.cpp places
# its labels): three rows of 22 pixels from ACCOUNT_TOP, in a ruled card; on
# the record's panel the place stands above it.
ACCOUNT_CARD = (80, 252, 292, 76)
ACCOUNT_TOP = 258
ACCOUNT_ROW = 22
RANKING_ROWS = [(96, 207 + 24 * i) for i in range(8)]
RANKING_SLATE = (12, 4, 6)


# ---- the game window's background --------------------------------------

def _board(ctx):
    rounded_rect(ctx, 13.5, 13.5, 472, 457, 14)
    ctx.set_source(canvas.vertical_gradient(13, 470, [(0, lighter(GOLD, 0.2)), (0.5, GOLD),
                                                      (1, GOLD_DARK)]))
    ctx.fill_preserve()
    rgb(ctx, INK)
    ctx.set_line_width(2)
    ctx.stroke()
    rounded_rect(ctx, 19.5, 19.5, 459, 444, 6)
    rgb(ctx, darker(GOLD_DARK, 0.25))
    ctx.fill()
    ctx.rectangle(*TRAY, *PANEL)
    rgb(ctx, SAND)
    ctx.fill()
    # A soft shade along the top and left of the tray, outside the cells.
    ctx.rectangle(23, 23, 452, 1.5)
    ctx.rectangle(23, 23, 1.5, 437)
    rgb(ctx, SAND_DARK, 0.8)
    ctx.fill()
    # Rivets on the frame.
    for x, y in ((17, 17), (481, 17), (17, 466), (481, 466)):
        ctx.arc(x, y, 2.2, 0, 2 * math.pi)
        rgb(ctx, lighter(GOLD, 0.6))
        ctx.fill()


def count_frame(ctx):
    """Strokes the frame around the counts; the emblem that reaches over it
    carries its piece of the frame, drawn by this same stroke."""
    rounded_rect(ctx, *COUNT_FRAME)
    rgb(ctx, GOLD_DARK)
    ctx.set_line_width(1.2)
    ctx.stroke()


def _plaque(ctx, x, y, w, h, fill, border, radius=None):
    rounded_rect(ctx, x + 0.5, y + 0.5, w - 1, h - 1, h / 2 if radius is None else radius)
    rgb(ctx, fill)
    ctx.fill_preserve()
    rgb(ctx, border)
    ctx.set_line_width(1.2)
    ctx.stroke()


def _note_icon(ctx, x, y, s, colour):
    """A pair of quavers, s pixels high, top left at (x, y)."""
    ctx.set_line_width(max(1.0, s * 0.12))
    rgb(ctx, colour)
    ctx.move_to(x + s * 0.3, y + s * 0.8)
    ctx.line_to(x + s * 0.3, y + s * 0.1)
    ctx.line_to(x + s * 0.95, y)
    ctx.line_to(x + s * 0.95, y + s * 0.7)
    ctx.stroke()
    for cx, cy in ((x + s * 0.18, y + s * 0.82), (x + s * 0.83, y + s * 0.72)):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(s * 0.17, s * 0.13)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.fill()


def _speaker_icon(ctx, x, y, s, colour, waves=True):
    rgb(ctx, colour)
    ctx.move_to(x, y + s * 0.35)
    ctx.line_to(x + s * 0.25, y + s * 0.35)
    ctx.line_to(x + s * 0.55, y + s * 0.05)
    ctx.line_to(x + s * 0.55, y + s * 0.95)
    ctx.line_to(x + s * 0.25, y + s * 0.65)
    ctx.line_to(x, y + s * 0.65)
    ctx.close_path()
    ctx.fill()
    if waves:
        ctx.set_line_width(max(1.0, s * 0.1))
        for radius in (0.22, 0.42):
            ctx.new_sub_path()
            ctx.arc(x + s * 0.55, y + s * 0.5, s * radius, -0.9, 0.9)
            ctx.stroke()


def main_background():
    surface, ctx = canvas.new(*WINDOW, CABINET)
    # The window has no frame of its own: a fine gold edge marks its border.
    ctx.rectangle(0.5, 0.5, WINDOW[0] - 1, WINDOW[1] - 1)
    rgb(ctx, GOLD_DARK)
    ctx.set_line_width(1)
    ctx.stroke()
    _board(ctx)
    # The best score at the top: a cream plaque under its label.
    font(ctx, 11.5)
    text(ctx, "Best", 527, 16, GOLD, align="right")
    _plaque(ctx, 531, 3, 66, 19, CREAM, GOLD_DARK, radius=5)
    # The name of the game above the commands.
    font(ctx, 36, display=True)
    text(ctx, "Kirrik", 561, 64, canvas.vertical_gradient(34, 64, [(0, (255, 240, 150)),
                                                                (1, (255, 170, 40))]),
         outline=INK, outline_width=2.5, shadow=(0, 2, CABINET_DARK, 0.9))
    for i, (x, y, r) in enumerate(((496, 38, 5), (503, 52, 3.5), (625, 44, 4))):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        rgb(ctx, lighter(CABINET_LIGHT, 0.3), 0.8)
        ctx.set_line_width(1.2)
        ctx.stroke()
    # The recess that holds the four commands.
    _plaque(ctx, 518, 70, 76, 88, CABINET_DARK, CABINET_LIGHT, radius=8)
    # The score display.
    _plaque(ctx, 484, 160, 150, 26, CABINET_DARK, GOLD, radius=8)
    font(ctx, 12)
    text(ctx, "Score", 491, 177, GOLD, align="left")
    # The count of every piece beside its emblem, in a thin frame.
    count_frame(ctx)
    for i, y in enumerate(COUNT_Y):
        fill, border = COUNT_PLAQUES[i]
        _plaque(ctx, 531, y - 2, 50, 20, fill, border)
    for code, (x, y, w, h) in EMBLEMS.items():
        draw_piece(ctx, code, x + w / 2, y + h / 2, 11.5)
    # The sound corner: switches on a dark plaque, sliders in gold frames.
    _plaque(ctx, 490, 427, 146, 39, CABINET_DARK, CABINET_LIGHT, radius=8)
    for x, y in SLIDERS:
        ctx.rectangle(x - 1.5, y - 1.5, 55, 16)
        rgb(ctx, GOLD)
        ctx.set_line_width(1)
        ctx.stroke()
    for i, (x, y) in enumerate(SLIDERS):
        ctx.move_to(609, y + 11)
        ctx.line_to(631, y + 11)
        ctx.line_to(631, y + 1)
        ctx.close_path()
        rgb(ctx, GOLD if i == 1 else lighter(GOLD, 0.4), 0.9)
        ctx.fill()
    return canvas.to_rgba(surface).convert("RGB")


# ---- the panels over the board ------------------------------------------

def _panel_ground(ctx, seed, margin=12):
    """Sand with faint rings, and a cream card `margin` pixels from the sides."""
    rgb(ctx, SAND)
    ctx.paint()
    rnd = random.Random(seed)
    for _ in range(36):
        x, y, r = rnd.uniform(0, 452), rnd.uniform(0, 437), rnd.uniform(6, 22)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        rgb(ctx, SAND_LIGHT, 0.55)
        ctx.set_line_width(2)
        ctx.stroke()
    width = PANEL[0] - 2 * margin
    rounded_rect(ctx, margin + 2, 14, width, 409, 24)
    rgb(ctx, (0, 0, 0), 0.18)
    ctx.fill()
    rounded_rect(ctx, margin, 11, width, 409, 24)
    ctx.set_source(canvas.vertical_gradient(11, 420, [(0, (255, 252, 240)), (1, CREAM)]))
    ctx.fill_preserve()
    rgb(ctx, CABINET)
    ctx.set_line_width(4)
    ctx.stroke()
    rounded_rect(ctx, margin + 7, 18, width - 14, 395, 18)
    rgb(ctx, GOLD)
    ctx.set_line_width(1.5)
    ctx.stroke()


def _heading(ctx, title, y=82, size=50):
    size = fit_font(ctx, title, size, 360, display=True)
    text(ctx, title, 226, y, canvas.vertical_gradient(y - size * 0.7, y, [(0, (255, 226, 110)),
                                                                         (1, (244, 120, 40))]),
         outline=INK, outline_width=3, shadow=(0, 3, (120, 60, 20), 0.35))


def _lines(ctx, lines, y, step=25, size=17, colour=INK):
    for line in lines:
        fit_font(ctx, line, size, 380)
        text(ctx, line, 226, y, colour)
        y += step


def _footer(ctx, footer, y=372):
    font(ctx, 17)
    width = ctx.text_extents(footer).x_advance + 54
    x = 226 - width / 2
    _plaque(ctx, x, y - 20, width, 32, GOLD, GOLD_DARK)
    text(ctx, footer, 226 + 10, y + 1, INK)
    # A round "go" sign before the words.
    px, py = x + 22, y - 4
    ctx.arc(px, py, 8, 0, 2 * math.pi)
    rgb(ctx, CABINET)
    ctx.fill()
    ctx.move_to(px - 2.5, py - 4.5)
    ctx.line_to(px + 4.5, py)
    ctx.line_to(px - 2.5, py + 4.5)
    ctx.close_path()
    rgb(ctx, CREAM)
    ctx.fill()


def _row_of_pieces(ctx, y, r, hover=False, codes=(1, 2, 3, 4, 5), spacing=68, bob=0.0):
    x0 = 226 - spacing * (len(codes) - 1) / 2
    for i, code in enumerate(codes):
        dy = bob * (1 if i % 2 else -1)
        ctx.arc(x0 + i * spacing, y + r + 4, r * 0.8, 0, 2 * math.pi)
        ctx.save()
        ctx.translate(x0 + i * spacing, y + r + 4)
        ctx.scale(1, 0.22)
        ctx.arc(0, 0, r * 0.85, 0, 2 * math.pi)
        ctx.restore()
        ctx.new_path()
        ctx.save()
        ctx.translate(x0 + i * spacing, y + r + 5)
        ctx.scale(1, 0.2)
        ctx.arc(0, 0, r * 0.85, 0, 2 * math.pi)
        ctx.restore()
        rgb(ctx, (120, 80, 40), 0.25)
        ctx.fill()
        draw_piece(ctx, code, x0 + i * spacing, y + dy, r, hover=hover)


def _confetti(ctx, seed, box):
    rnd = random.Random(seed)
    colours = [(255, 200, 40), (236, 70, 60), (90, 180, 250), (100, 200, 80), (255, 120, 190)]
    x0, y0, x1, y1 = box
    for _ in range(40):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rnd.uniform(0, math.pi))
        ctx.rectangle(-4, -1.5, 8, 3)
        ctx.restore()
        rgb(ctx, rnd.choice(colours))
        ctx.fill()


def _speech(ctx, cx, cy, words):
    """A little speech balloon centred on (cx, cy), its tail to the lower left."""
    font(ctx, 20, display=True)
    w = ctx.text_extents(words).x_advance + 24
    rounded_rect(ctx, cx - w / 2, cy - 16, w, 32, 14)
    ctx.move_to(cx - w / 2 + 14, cy + 12)
    ctx.line_to(cx - w / 2 + 2, cy + 30)
    ctx.line_to(cx - w / 2 + 28, cy + 14)
    rgb(ctx, (255, 255, 255))
    ctx.fill()
    rounded_rect(ctx, cx - w / 2, cy - 16, w, 32, 14)
    rgb(ctx, CABINET)
    ctx.set_line_width(2)
    ctx.stroke()
    text_centred_in(ctx, words, cx, cy, CABINET)


def _trophy(ctx, cx, top, s):
    """A golden cup with a star, s pixels high."""
    gold = canvas.vertical_gradient(top, top + s, [(0, (255, 236, 140)), (1, (220, 140, 20))])
    ctx.move_to(cx - s * 0.34, top)
    ctx.line_to(cx + s * 0.34, top)
    ctx.curve_to(cx + s * 0.34, top + s * 0.45, cx + s * 0.15, top + s * 0.58, cx + s * 0.06,
                 top + s * 0.62)
    ctx.line_to(cx + s * 0.06, top + s * 0.78)
    ctx.line_to(cx + s * 0.24, top + s * 0.86)
    ctx.line_to(cx + s * 0.24, top + s)
    ctx.line_to(cx - s * 0.24, top + s)
    ctx.line_to(cx - s * 0.24, top + s * 0.86)
    ctx.line_to(cx - s * 0.06, top + s * 0.78)
    ctx.line_to(cx - s * 0.06, top + s * 0.62)
    ctx.curve_to(cx - s * 0.15, top + s * 0.58, cx - s * 0.34, top + s * 0.45, cx - s * 0.34, top)
    ctx.close_path()
    ctx.set_source(gold)
    ctx.fill_preserve()
    rgb(ctx, INK)
    ctx.set_line_width(max(1.5, s * 0.03))
    ctx.stroke()
    for side in (-1, 1):
        ctx.new_sub_path()
        ctx.arc(cx + side * s * 0.36, top + s * 0.2, s * 0.13, -math.pi / 2 if side > 0 else math.pi / 2,
                math.pi / 2 if side > 0 else 3 * math.pi / 2)
        ctx.stroke()
    star(ctx, cx, top + s * 0.26, s * 0.14, s * 0.06, 5)
    rgb(ctx, (255, 255, 255))
    ctx.fill()


def _account_card(ctx):
    """The ground of the board's account: a pale card with a rule above the
    total, over which the game writes the numbers."""
    x, y, w, h = ACCOUNT_CARD
    _plaque(ctx, x, y, w, h, (250, 238, 212), GOLD_DARK, radius=10)
    ctx.rectangle(x + 12, ACCOUNT_TOP + 2 * ACCOUNT_ROW - 1, w - 24, 1.5)
    rgb(ctx, GOLD_DARK)
    ctx.fill()


def _name_box(ctx):
    x, y, w, h = NAME_BOX
    _plaque(ctx, x - 4, y - 4, w + 8, h + 8, (240, 226, 196), GOLD_DARK, radius=8)
    ctx.rectangle(x, y, w, h)
    rgb(ctx, (249, 249, 249))
    ctx.fill()


def panel(name):
    surface, ctx = canvas.new(*PANEL)
    texts = PANELS[name]
    # The ranking's rows are long: its card leaves less sand at the sides.
    _panel_ground(ctx, seed=len(name), margin=5 if name == "ranking" else 12)
    if name == "ready":
        _heading(ctx, texts["title"])
        _row_of_pieces(ctx, 140, 24)
        _lines(ctx, texts["lines"], 222, step=23)
        _footer(ctx, texts["footer"])
    elif name == "youwin":
        _confetti(ctx, 3, (40, 100, 412, 230))
        _heading(ctx, texts["title"])
        _row_of_pieces(ctx, 150, 26, hover=True, codes=(1, 2, 3, 4), spacing=78, bob=6)
        _lines(ctx, texts["lines"], 222)
        _account_card(ctx)
        _footer(ctx, texts["footer"])
    elif name == "gameover":
        _heading(ctx, texts["title"])
        ctx.push_group()
        _row_of_pieces(ctx, 150, 24, codes=(3, 1, 5, 4, 2))
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.75)
        _lines(ctx, texts["lines"], 218)
        _account_card(ctx)
        _footer(ctx, texts["footer"])
    elif name == "congratulation":
        _confetti(ctx, 5, (40, 100, 412, 220))
        _heading(ctx, texts["title"])
        _trophy(ctx, 226, 104, 96)
        draw_piece(ctx, 1, 136, 178, 22, hover=True)
        draw_piece(ctx, 4, 316, 178, 22, hover=True)
        _account_card(ctx)
        font(ctx, 16)
        text(ctx, texts["lines"][0], NAME_BOX[0], NAME_BOX[1] - 12, CABINET, align="left")
        _name_box(ctx)
    elif name in ("newgame", "areyousuretoquit"):
        _heading(ctx, texts["title"])
        if name == "newgame":
            _row_of_pieces(ctx, 138, 22, hover=True, codes=(1, 2, 3, 4, 5), spacing=64)
        else:
            for code, x in ((1, 178), (4, 262)):
                draw_piece(ctx, code, x, 162, 32)
            _speech(ctx, 332, 118, "Stay?")
        _lines(ctx, texts["lines"], 240)
        font(ctx, 13)
        for button, caption in zip(("yes", "no"), texts["captions"]):
            _, x, y, w, h = BUTTONS[button]
            text(ctx, caption, x + w / 2, y + h + 17, GOLD_DARK)
    elif name == "ranking":
        _heading(ctx, texts["title"], y=78)
        _trophy(ctx, 76, 34, 62)
        _trophy(ctx, 376, 34, 62)
        _lines(ctx, texts["lines"], 122, size=15, colour=CABINET)
        _ranking_rows(ctx)
    return canvas.to_rgba(surface).convert("RGB")


def _ranking_rows(ctx):
    """The rows' board: a night-dark slate on the cream card. The newest row
    cycles pure red, green and blue; only a ground this dark lets all three
    stand out (blue at about 2.3 : 1, red at about 5 : 1)."""
    rounded_rect(ctx, 20, 146, 412, 256, 12)
    rgb(ctx, RANKING_SLATE)
    ctx.fill_preserve()
    rgb(ctx, GOLD_DARK)
    ctx.set_line_width(2)
    ctx.stroke()
    font(ctx, 12)
    header_y = 172
    text(ctx, "Place, name", 96, header_y, GOLD, align="left")
    text(ctx, "Score and date", 420, header_y, GOLD, align="right")
    ctx.rectangle(32, 182, 388, 1)
    rgb(ctx, GOLD)
    ctx.fill()
    medals = [(255, 200, 40), (200, 204, 214), (214, 140, 80)]
    for i, (x, y) in enumerate(RANKING_ROWS):
        if i > 0:
            # A faint rule between rows, in the gap under the text.
            ctx.rectangle(32, y - 4, 388, 1)
            rgb(ctx, CABINET_DARK)
            ctx.fill()
        if i < 3:
            ctx.arc(58, y + 8, 8, 0, 2 * math.pi)
            rgb(ctx, medals[i])
            ctx.fill_preserve()
            rgb(ctx, darker(medals[i], 0.4))
            ctx.set_line_width(1.2)
            ctx.stroke()
            star(ctx, 58, y + 8, 5, 2.2, 5)
            rgb(ctx, (255, 255, 255))
            ctx.fill()
        else:
            ctx.arc(58, y + 8, 3, 0, 2 * math.pi)
            rgb(ctx, GOLD)
            ctx.fill()


# ---- the sound switches -------------------------------------------------

def switch(kind, on):
    """music00/01 (music on/off) and music10/11 (sound on/off): an icon and a
    toggle on the dark plaque of the sound corner."""
    w, h = SWITCH_SIZE
    surface, ctx = canvas.new(w, h, CABINET_DARK)
    icon = CREAM if on else (150, 120, 120)
    if kind == "music":
        _note_icon(ctx, 1, 1, 10, icon)
    else:
        _speaker_icon(ctx, 1, 1, 10, icon, waves=on)
    if not on:
        ctx.move_to(1, 11)
        ctx.line_to(11.5, 0.5)
        rgb(ctx, (240, 80, 70))
        ctx.set_line_width(1.6)
        ctx.stroke()
    track = (110, 206, 84) if on else (96, 86, 90)
    _plaque(ctx, 14, 0.5, 24.5, 11, track, lighter(track, 0.4), radius=5.5)
    knob_x = 32.5 if on else 20
    ctx.arc(knob_x, 6, 4.2, 0, 2 * math.pi)
    rgb(ctx, (255, 255, 255) if on else (200, 196, 196))
    ctx.fill_preserve()
    rgb(ctx, darker(track, 0.4))
    ctx.set_line_width(0.8)
    ctx.stroke()
    font(ctx, 7)
    text(ctx, "ON" if on else "OFF", 22.5 if on else 31, 8.5, (255, 255, 255) if on else CREAM)
    return canvas.to_rgba(surface).convert("RGB")


# ---- the push buttons ---------------------------------------------------

def _face_colours(name, state):
    if name in ("iyes", "yes", "ok"):
        return YES_FACE[state], (255, 255, 255), darker(YES_FACE[0], 0.55)
    if name in ("ino", "no", "close"):
        return NO_FACE[state], (255, 255, 255), darker(NO_FACE[0], 0.55)
    return BUTTON_FACE[state], INK, darker(BUTTON_FACE[0], 0.6)


def push_button(name, state, ground):
    """The picture of push button `name` in state 0 (normal), 1 (pointer over)
    or 2 (pressed), drawn over `ground`, the part of its host picture that the
    button covers."""
    surface, ctx = canvas.from_image(ground)
    w, h = BUTTONS[name][3:]
    face, ink, edge = _face_colours(name, state)
    pressed = 1 if state == 2 else 0
    round_button = name in ("min", "close", "ok")
    # The shadow, then the face one pixel higher (or on it when pressed).
    if round_button:
        r = min(w, h) / 2 - 1
        ctx.arc(w / 2, h / 2 + 1, r, 0, 2 * math.pi)
    else:
        rounded_rect(ctx, 0.5, 1.5, w - 1, h - 2, (h - 2) / 2 if h < 30 else 14)
    rgb(ctx, (0, 0, 0), 0.35)
    ctx.fill()
    if round_button:
        ctx.arc(w / 2, h / 2 - 0.5 + pressed, r - 0.5, 0, 2 * math.pi)
    else:
        rounded_rect(ctx, 0.5, 0.5 + pressed, w - 1, h - 2, (h - 2) / 2 if h < 30 else 14)
    ctx.set_source(canvas.vertical_gradient(0, h, [(0, lighter(face, 0.45)), (0.5, face),
                                                   (1, darker(face, 0.15))]))
    ctx.fill_preserve()
    rgb(ctx, edge)
    ctx.set_line_width(1.2 if h < 30 else 2)
    ctx.stroke()
    if state == 1:
        # A glint along the top edge tells that the pointer is over it.
        if round_button:
            ctx.arc(w / 2, h / 2 - 0.5, r - 2.5, math.pi * 1.1, math.pi * 1.9)
        else:
            ctx.move_to(h / 2, 2.5)
            ctx.line_to(w - h / 2, 2.5)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.set_line_width(1.5)
        ctx.stroke()
    cy = h / 2 - 0.5 + pressed
    if name == "min":
        rounded_rect(ctx, w / 2 - 5, cy + 2, 10, 2.6, 1.3)
        rgb(ctx, INK)
        ctx.fill()
    elif name == "close":
        for dx in (-1, 1):
            ctx.move_to(w / 2 - 4, cy - 4 * dx)
            ctx.line_to(w / 2 + 4, cy + 4 * dx)
        ctx.set_line_width(2.6)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        rgb(ctx, (255, 255, 255))
        ctx.stroke()
    else:
        label = BUTTON_LABELS[name]
        if h >= 30 and name != "ok":
            fit_font(ctx, label, h * 0.62, w - 12, display=True)
            text_centred_in(ctx, label, w / 2, cy, ink, outline=edge, outline_width=1.6)
        else:
            fit_font(ctx, label, 12.5 if h < 30 else 14, w - 8)
            text_centred_in(ctx, label, w / 2, cy, ink)
    return canvas.to_rgba(surface).convert("RGB")


# ---- writing them all ---------------------------------------------------

PANEL_NAMES = ["ready", "youwin", "gameover", "congratulation", "newgame", "areyousuretoquit",
               "ranking"]


def all_pictures():
    """Every picture of the media folder by file name."""
    hosts = {"main": main_background()}
    hosts.update({name: panel(name) for name in PANEL_NAMES})
    pictures = {"main.jpg": hosts["main"]}
    pictures.update({f"{name}.jpg": hosts[name] for name in PANEL_NAMES})
    for kind, digit in (("music", 0), ("sound", 1)):
        pictures[f"music{digit}0.gif"] = switch(kind, True)
        pictures[f"music{digit}1.gif"] = switch(kind, False)
    for name, (host, x, y, w, h) in BUTTONS.items():
        s = canvas.scale()
        ground = hosts[host].crop((x * s, y * s, (x + w) * s, (y + h) * s))
        for state in range(3):
            pictures[f"{name}{state}.gif"] = push_button(name, state, ground)
    return pictures


def write(folder):
    """Writes every picture at the current scale (canvas.scaled) and returns
    them by their 1x file name."""
    folder.mkdir(parents=True, exist_ok=True)
    pictures = all_pictures()
    for name, image in pictures.items():
        if name.endswith(".jpg"):
            canvas.save_jpeg(image, folder / canvas.twin_name(name))
        else:
            canvas.save_gif(image, folder / canvas.twin_name(name))
    return pictures
