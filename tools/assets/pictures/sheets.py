"""Pictures for judging the look before the windows exist: a contact sheet of
every picture at twice its size, and mocks of the game window and of the
title screen composed from the shipped files the way the program places
them."""
import math
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFont

import media
import title

SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SHEET_WIDTH = 2300
PAPER = (246, 244, 240)


def _checker(size, cell=8):
    w, h = size
    y, x = np.mgrid[0:h, 0:w]
    light = ((x // cell + y // cell) % 2 == 0)
    board = np.where(light[:, :, None], 232, 200).astype(np.uint8).repeat(3, axis=2)
    return Image.fromarray(board, "RGB")


def contact_sheet(groups, path):
    """groups: [(heading, [(name, image)])]. Every image is shown doubled with
    its name and size beneath it."""
    label_font = ImageFont.truetype(SANS, 20)
    heading_font = ImageFont.truetype(SANS_BOLD, 34)
    placed, x, y, row_height = [], 20, 20, 0
    for heading, items in groups:
        if x > 20:
            x, y, row_height = 20, y + row_height + 20, 0
        placed.append(("heading", heading, (20, y)))
        y += 56
        for name, image in items:
            big = image.resize((image.width * 2, image.height * 2), Image.NEAREST)
            caption = f"{name}  {image.width} x {image.height}"
            w = max(big.width, math.ceil(label_font.getlength(caption)))
            if x + w > SHEET_WIDTH - 20:
                x, y, row_height = 20, y + row_height + 20, 0
            placed.append(("picture", (name, image, big), (x, y)))
            row_height = max(row_height, big.height + 34)
            x += w + 24
        x, y, row_height = 20, y + row_height + 24, 0
    sheet = Image.new("RGB", (SHEET_WIDTH, y + 20), PAPER)
    draw = ImageDraw.Draw(sheet)
    for kind, item, (px, py) in placed:
        if kind == "heading":
            draw.text((px, py), item, fill=(90, 20, 30), font=heading_font)
            continue
        name, image, big = item
        if big.mode == "RGBA":
            ground = _checker(big.size)
            ground.paste(big, (0, 0), big)
            big = ground
        sheet.paste(big, (px, py))
        draw.rectangle((px - 1, py - 1, px + big.width, py + big.height), outline=(180, 170, 160))
        draw.text((px, py + big.height + 6), f"{name}  {image.width} x {image.height}",
                  fill=(40, 30, 30), font=label_font)
    sheet.save(path, "PNG", optimize=True)


def _label(draw, text, box, colour, size, align="center"):
    """A label of the game window; its fonts fall back to DejaVu Sans Bold."""
    typeface = ImageFont.truetype(SANS_BOLD, size)
    x, y, w, h = box
    width = draw.textlength(text, font=typeface)
    left = x + (w - width) / 2 if align == "center" else x
    draw.text((left, y + h / 2), text, fill=colour, font=typeface, anchor="lm")


def window_mock(media_pictures, sprite_pictures, path):
    """The game window mid-game: a dealt board with a few columns played out, a
    blast under way (the bomb's emblem shown, across the frame of the counts),
    the pointer over a bubble and over the undo button."""
    window = media_pictures["main.jpg"].copy()
    rnd = random.Random(16)
    board = [[rnd.choice([1, 1, 2, 2, 3, 3, 4, 4, 1, 2, 3, 4, 5]) for _ in range(16)]
             for _ in range(16)]
    for column in range(12, 16):
        for row in range(16 - (column - 11) * 3, 16):
            board[row][column] = 0
    board[3][4] = board[3][5] = board[4][5] = -1  # a group popping
    board[2][9] = -2
    for row in range(16):
        for column in range(16):
            code = board[row][column]
            if code == 0:
                continue
            x, y = 26 + 28 * column, 431 - 27 * row
            if code == -1:
                picture = sprite_pictures["image1_0.gif"]
            elif code == -2:
                picture = sprite_pictures["image1_6.gif"]
            elif (row, column) == (8, 7):
                picture = sprite_pictures[f"image3_{code}.gif"]
            elif (row, column) == (10, 2):
                picture = sprite_pictures[f"image14_{code}.gif"]
            else:
                picture = sprite_pictures[f"image1_{code}.gif"]
            window.paste(picture, (x, y))
    ex, ey, _, _ = media.EMBLEMS[5]
    window.paste(sprite_pictures["image4_5.gif"], (ex, ey))
    for name, (host, x, y, w, h) in media.BUTTONS.items():
        if host == "main" and name != "nlqzp":
            state = 1 if name == "undo" else 0
            window.paste(media_pictures[f"{name}{state}.gif"], (x, y))
    window.paste(media_pictures["music00.gif"], media.SWITCHES[0])
    window.paste(media_pictures["music10.gif"], media.SWITCHES[1])
    draw = ImageDraw.Draw(window)
    for x, y in media.SLIDERS:
        draw.rectangle((x, y, x + 51, y + 12), fill=(255, 255, 255))
        bar = sprite_pictures["volume_bar.gif"].crop((0, 0, 30, 11))
        window.paste(bar, (x, y))
    _label(draw, "0018000", (533, 4, 64, 16), (192, 0, 0), 13)
    _label(draw, "0012340", (560, 164, 64, 16), (255, 255, 200), 13, align="left")
    colours = [(255, 0, 0), (255, 255, 192), (128, 64, 0), (0, 128, 128), (224, 224, 224)]
    counts = ["42", "38", "PASS", "51", "9"]
    for i, y in enumerate(media.COUNT_Y):
        _label(draw, counts[i], (536, y, 40, 16), colours[i], 13)
    window.save(path, "PNG", optimize=True)


def panels_mock(media_pictures, path):
    """The four panels that hold controls, side by side as the game shows them:
    the new-game and exit questions with their buttons, the name entry with its
    box and button, and the ranking filled with eight rows, the newest (third)
    caught at the blue step of its colour cycle, the hardest one to read."""
    panels = []
    for name, buttons in (("newgame", ("iyes", "ino")), ("areyousuretoquit", ("yes", "no")),
                          ("congratulation", ("ok",)), ("ranking", ())):
        panel = media_pictures[f"{name}.jpg"].copy()
        for button in buttons:
            _, x, y, _, _ = media.BUTTONS[button]
            panel.paste(media_pictures[f"{button}0.gif"], (x, y))
        panels.append((name, panel))
    draw = ImageDraw.Draw(panels[2][1])
    x, y, w, h = media.NAME_BOX
    draw.text((x + 4, y + h / 2), "Poppy", fill=(255, 128, 0),
              font=ImageFont.truetype(SANS_BOLD, 21), anchor="lm")
    draw = ImageDraw.Draw(panels[3][1])
    typeface = ImageFont.truetype(SANS_BOLD, 14)
    names = ["Bubble Master", "Kim", "Poppy", "Ada L.", "Sam", "Nobody", "Nobody", "Nobody"]
    for i, (x, y) in enumerate(media.RANKING_ROWS):
        t = len(names[i])
        field = ((" " * 8 + names[i] + " " * 7)[t // 2:])[:15]
        row = f"{i + 1}.{field} {str(18000 - i * 2000).zfill(7)} 2026-12-{13 - i:02d}"
        draw.text((x, y), row, fill=(0, 0, 255) if i == 2 else (255, 0, 0), font=typeface)
    w, h = media.PANEL
    sheet = Image.new("RGB", (len(panels) * (w + 16) - 16, h), PAPER)
    for i, (_, panel) in enumerate(panels):
        sheet.paste(panel, (i * (w + 16), 0))
    sheet.save(path, "PNG", optimize=True)


def _blend(target, picture, mask, x, y, level=32):
    """The engine's mask blend: a mask pixel's green channel, 5 bits, is the
    opacity out of 31, scaled by level / 32."""
    src = np.asarray(picture.convert("RGB"), np.float64)
    opacity = (np.asarray(mask.convert("RGB"))[:, :, 1] >> 3) / 31 * level / 32
    h, w = src.shape[:2]
    y0, x0 = max(0, -y), max(0, -x)
    y1, x1 = min(h, target.shape[0] - y), min(w, target.shape[1] - x)
    region = target[y + y0:y + y1, x + x0:x + x1]
    a = opacity[y0:y1, x0:x1, None]
    region[:] = region + (src[y0:y1, x0:x1] - region) * a


def _keyed(target, picture, x, y):
    src = np.asarray(picture.convert("RGB"))
    keep = ~((src[:, :, 0] >> 3 == 31) & (src[:, :, 1] >> 3 == 0) & (src[:, :, 2] >> 3 == 31))
    h, w = src.shape[:2]
    target[y:y + h, x:x + w][keep] = src[keep]


def title_mock(folder, path):
    """One frame of the title screen: the background panned part-way, the
    middle button under the pointer, the others at rest."""
    def load(name):
        return Image.open(folder / name)

    frame = np.zeros((480, 640, 3), np.float64)
    frame[:] = np.asarray(load("bk.gif").convert("RGB"))[90:570, 105:745]
    _blend(frame, load("top.gif"), load("topm.gif"), 0, title.BAND_Y)
    dunni, dunnim = load("dunni.gif"), load("dunnim.gif")
    h = dunni.height // title.FRAMES
    _blend(frame, dunni.convert("RGB").crop((0, 0, dunni.width, h)),
           dunnim.convert("RGB").crop((0, 0, dunni.width, h)), *title.BUBBLE_AT)
    _blend(frame, load("name.gif"), load("namem.gif"), 140, 84)
    for i, x in enumerate(title.BUTTON_XS):
        level = 32 if i == 1 else title.BUTTON_MIN_ALPHA - 2
        _blend(frame, load(f"but{i}.gif"), load(f"butm{i}.gif"), x, title.BUTTON_Y, level)
    picture = np.round(frame).astype(np.uint8)
    _keyed(picture, load("bbrode.gif"), 0, 0)
    _keyed(picture, load("ver.gif"), *title.VERSION_AT)
    Image.fromarray(picture, "RGB").save(path, "PNG", optimize=True)
