"""The program's icon for the desktop's menu, drawn like the window's icon
(sprites.draw_icon): PNG at the sizes desktops ask for and an SVG, laid out as
an icon theme's folders, icons/hicolor/<size>/apps/<application id>.<ext>,
which the install copies under share/icons."""
import cairo

import canvas
from sprites import draw_icon

APP_ID = "org.kirrik.Kirrik"  # the desktop entry, metainfo and icon all carry this name
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SVG_SIZE = 64


def _png(folder, size):
    surface, ctx = canvas.new(size, size)
    draw_icon(ctx, size)
    path = folder / "hicolor" / f"{size}x{size}" / "apps" / f"{APP_ID}.png"
    path.parent.mkdir(parents=True, exist_ok=True)
    canvas.to_rgba(surface).save(path, "PNG", optimize=False)
    return path


def _svg(folder):
    path = folder / "hicolor" / "scalable" / "apps" / f"{APP_ID}.svg"
    path.parent.mkdir(parents=True, exist_ok=True)
    surface = cairo.SVGSurface(str(path), SVG_SIZE, SVG_SIZE)
    surface.set_document_unit(cairo.SVGUnit.PX)
    draw_icon(cairo.Context(surface), SVG_SIZE)
    surface.finish()
    return path


def write(folder):
    """Writes every icon below `folder`; returns their paths."""
    return [_png(folder, size) for size in SIZES] + [_svg(folder)]
