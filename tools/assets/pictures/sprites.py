"""The cell pictures, emblems, the volume bar and the program's icon that the
game window carries inside the program (window/sprites/, embedded at build
time)."""
import numpy as np

import canvas
import media
from canvas import lighter, rgb, rounded_rect
from characters import draw_explosion, draw_piece
from effects import (draw_blast_fire, draw_blast_flash, draw_blast_smoke, draw_lit, draw_pop_spray,
                     draw_pop_swell, draw_pop_tear)
from palette import CABINET, FIRE, GOLD, INK, SAND

CELL = 25
BAR_SIZE = (55, 11)
ICON = 64
RING = CELL + 6  # the cursor's ring reaches 3 pixels around a cell


def cell(draw):
    surface, ctx = canvas.new(CELL, CELL, SAND)
    draw(ctx)
    return canvas.to_rgba(surface).convert("RGB")


def normal(code):
    """Image1: 0 the first frame of a bubble's pop (the film swells), 1 to 4
    the bubbles, 5 the bomb, 6 the last frame of a pop (the spray)."""
    if code == 0:
        return cell(lambda ctx: draw_pop_swell(ctx, 12.5, 12.5, 11.4))
    if code == 6:
        return cell(lambda ctx: draw_pop_spray(ctx, 12.5, 12.5, 12.0))
    return cell(lambda ctx: draw_piece(ctx, code, 12.5, 12.5, 11.2))


def hover(code):
    """Image3: the same piece with a changed face."""
    return cell(lambda ctx: draw_piece(ctx, code, 12.5, 12.5, 11.2, hover=True))


def shine(code):
    """Image14: smaller and paler, the flash of a pop."""
    return cell(lambda ctx: draw_piece(ctx, code, 12.5, 12.5, 8.6, pale=0.5))


def lit(code):
    """The piece lit: a cell that the move under the pointer would take."""
    return cell(lambda ctx: draw_lit(ctx, code, 12.5, 12.5, 11.2))


def lit_hover(code):
    """The piece under the pointer, lit with the rest of its move: the ring
    of light around its hover face."""
    return cell(lambda ctx: draw_lit(ctx, code, 12.5, 12.5, 11.2, hover=True))


def pop(code):
    """The second frame of a bubble's pop: the film torn, drops of its colour."""
    return cell(lambda ctx: draw_pop_tear(ctx, code, 12.5, 12.5, 11.4))


BLAST_FRAMES = [draw_blast_flash, draw_blast_fire, draw_blast_smoke]


def blast(frame):
    """The three frames of a bomb's blast: flash, fire, smoke."""
    return cell(lambda ctx: BLAST_FRAMES[frame](ctx, 12.5, 12.5, 12.0))


def emblem(code):
    """Image4: the large version on the side panel's dark red. The emblems
    stand over the frame around the counts, and the bomb's reaches across
    it: each keeps its drawing inside the frame and carries whatever piece of
    the frame it covers, so that the frame stays whole while an emblem shows."""
    x, y, w, h = media.EMBLEMS[code]
    surface, ctx = canvas.new(w, h, CABINET)
    ctx.translate(-x, -y)  # draw in the window's coordinates
    fx, fy, fw, fh, fr = media.COUNT_FRAME
    ctx.save()
    rounded_rect(ctx, fx + 1, fy + 1, fw - 2, fh - 2, fr - 1)
    ctx.clip()
    cx, cy = x + w / 2, y + h / 2
    if code == 5:
        draw_explosion(ctx, cx, cy, min(w, h) / 2 - 0.5)
    else:
        r = min(w, h) / 2 - 2
        ctx.arc(cx, cy + 1, r + 1.5, 0, 6.2832)
        rgb(ctx, (0, 0, 0), 0.25)
        ctx.fill()
        draw_piece(ctx, code, cx, cy, r)
    ctx.restore()
    media.count_frame(ctx)
    return canvas.to_rgba(surface).convert("RGB")


def volume_bar():
    """The filled part of a volume slider: a glossy orange bar, light at its
    top, with soft stripes so that its length reads at a glance."""
    w, h = BAR_SIZE
    surface, ctx = canvas.new(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(canvas.vertical_gradient(0, h, [(0, lighter(FIRE, 0.55)), (0.45, FIRE),
                                                   (1, (214, 100, 20))]))
    ctx.fill()
    for x in range(-h, w, 6):
        ctx.move_to(x, h)
        ctx.line_to(x + h, 0)
        ctx.line_to(x + h + 2.5, 0)
        ctx.line_to(x + 2.5, h)
        ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.22)
    ctx.fill()
    ctx.rectangle(0, 0, w, 2)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    return canvas.to_rgba(surface).convert("RGB")


def cursor_ring():
    """The keyboard's cursor: a rounded frame in the gaps around a cell, gold
    between two dark lines so that it stands out on every bubble, on the bomb
    and on the empty board; drawn over the cells, transparent inside."""
    surface, ctx = canvas.new(RING, RING)
    rounded_rect(ctx, 2, 2, RING - 4, RING - 4, 8)
    rgb(ctx, INK)
    ctx.set_line_width(4)
    ctx.stroke_preserve()
    rgb(ctx, GOLD)
    ctx.set_line_width(2)
    ctx.stroke()
    return canvas.to_rgba(surface)


def draw_icon(ctx, size):
    """The program's icon at any size: the yellow bubble, on a transparent
    ground. The window's icon and the desktop's icon set (icons.py) both
    come from here."""
    unit = size / ICON
    draw_piece(ctx, 1, size / 2, size / 2 + unit, size / 2 - 3 * unit)


def icon():
    """The window's icon."""
    surface, ctx = canvas.new(ICON, ICON)
    draw_icon(ctx, ICON)
    return canvas.to_rgba(surface)


def all_sprites():
    """Every sprite by file name."""
    sprites = {f"image1_{code}.gif": normal(code) for code in range(7)}
    sprites.update({f"image3_{code}.gif": hover(code) for code in range(1, 6)})
    sprites.update({f"image14_{code}.gif": shine(code) for code in range(1, 6)})
    sprites.update({f"image4_{code}.gif": emblem(code) for code in range(1, 6)})
    sprites.update({f"lit_{code}.gif": lit(code) for code in range(1, 6)})
    sprites.update({f"lit_hover_{code}.gif": lit_hover(code) for code in range(1, 6)})
    sprites.update({f"pop_{code}.gif": pop(code) for code in range(1, 5)})
    sprites.update({f"blast_{frame}.gif": blast(frame) for frame in range(3)})
    sprites["volume_bar.gif"] = volume_bar()
    return sprites


def write(folder):
    """Writes every sprite at the current scale (canvas.scaled) and returns
    them by their 1x file name."""
    folder.mkdir(parents=True, exist_ok=True)
    sprites = all_sprites()
    for name, image in sprites.items():
        ground = CABINET if name.startswith("image4_") else SAND
        canvas.save_gif(image, folder / canvas.twin_name(name), keep=[ground])
    for name, picture in (("icon.gif", icon()), ("cursor_ring.gif", cursor_ring())):
        clear = np.asarray(picture)[:, :, 3] < 128
        canvas.save_gif(picture.convert("RGB"), folder / canvas.twin_name(name), key_mask=clear,
                        key_is_transparent=True)
        sprites[name] = picture
    return sprites

