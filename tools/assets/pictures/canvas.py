"""Drawing and saving helpers shared by every picture of the game.

Pictures are drawn with cairo on ARGB surfaces and saved through PIL. Saving
is deterministic: no timestamps, no random dithering, fixed quantisation, so
that running the generator twice gives the same bytes.

Every picture is drawn in the units of its 1x picture, one unit a pixel. Inside
`scaled(2)` the same drawing makes the 2x twin: each surface holds twice the
pixels each way (cairo's device scale), so that paths, text and gradients are
drawn again at the finer grid rather than enlarged from the 1x pixels.
"""
import contextlib
import math
import subprocess

import cairo
import numpy as np
from PIL import Image

from palette import DISPLAY_LOOSE_PAIRS, FONT_DISPLAY, FONT_LABEL

MAGENTA = (255, 0, 255)  # the colour key of keyed title pictures


def check_fonts():
    """Stops with a clear message when a font of the pictures is missing, since
    fontconfig would otherwise quietly draw every label in a fallback face."""
    for family in (FONT_DISPLAY, FONT_LABEL):
        found = subprocess.run(["fc-match", "-f", "%{family}", family],
                               capture_output=True, text=True).stdout
        if family.lower() not in found.lower():
            raise SystemExit(f"font '{family}' is not installed (fc-match gives '{found}'); "
                             "run scripts/install-deps.sh assets")


_scale = 1  # pixels a unit of drawing, each way


@contextlib.contextmanager
def scaled(factor):
    """Draws every surface made inside it at `factor` pixels a unit."""
    global _scale
    before, _scale = _scale, factor
    try:
        yield
    finally:
        _scale = before


def scale():
    return _scale


def twin_name(name):
    """The file name of a picture at the current scale: "ok0.gif" at 1x,
    "ok0@2x.gif" at 2x, beside it in the same folder."""
    if _scale == 1:
        return name
    stem, dot, extension = name.rpartition(".")
    return f"{stem}@{_scale}x{dot}{extension}"


def new(width, height, fill=None):
    """A fresh ARGB surface of width x height units and its context, optionally
    filled with a colour."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width * _scale, height * _scale)
    surface.set_device_scale(_scale, _scale)
    ctx = cairo.Context(surface)
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(options)
    if fill is not None:
        rgb(ctx, fill)
        ctx.paint()
    return surface, ctx


def rgb(ctx, colour, alpha=1.0):
    r, g, b = colour[:3]
    ctx.set_source_rgba(r / 255, g / 255, b / 255, alpha)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def lighter(colour, t):
    return mix(colour, (255, 255, 255), t)


def darker(colour, t):
    return mix(colour, (0, 0, 0), t)


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def vertical_gradient(y0, y1, stops):
    """A linear gradient from y0 to y1 through (offset, colour) stops."""
    gradient = cairo.LinearGradient(0, y0, 0, y1)
    for offset, colour in stops:
        alpha = colour[3] / 255 if len(colour) > 3 else 1.0
        gradient.add_color_stop_rgba(offset, colour[0] / 255, colour[1] / 255, colour[2] / 255,
                                     alpha)
    return gradient


def font(ctx, size, display=False, bold=True):
    weight = cairo.FONT_WEIGHT_BOLD if bold and not display else cairo.FONT_WEIGHT_NORMAL
    ctx.select_font_face(FONT_DISPLAY if display else FONT_LABEL, cairo.FONT_SLANT_NORMAL, weight)
    ctx.set_font_size(size)


def _extra_space(ctx, s, outline_width):
    """The space added after each letter of s: nothing but between the loose
    pairs of the display face. There the letters' fills stand apart by one
    outline's width, so that the two outlines meet as one line no thicker
    than the rest (two would read as a break in the word), or by the pair's
    share of the size when that is more (text drawn without an outline)."""
    if ctx.get_font_face().get_family() != FONT_DISPLAY:
        return [0.0] * len(s)
    size = ctx.get_font_matrix().xx
    return [max(DISPLAY_LOOSE_PAIRS[s[i:i + 2]] * size, outline_width)
            if s[i:i + 2] in DISPLAY_LOOSE_PAIRS else 0.0 for i in range(len(s))]


def advance(ctx, s, outline_width=0.0):
    """How far s reaches along its baseline, loose pairs included."""
    return ctx.text_extents(s).x_advance + sum(_extra_space(ctx, s, outline_width))


def text_path(ctx, s, outline_width=0.0):
    """Adds the outline of s to the path from the current point, letter by
    letter where a loose pair needs room."""
    extra = _extra_space(ctx, s, outline_width)
    if not any(extra):
        ctx.text_path(s)
        return
    for letter, space in zip(s, extra):
        ctx.text_path(letter)
        ctx.rel_move_to(space, 0)


def fit_font(ctx, text, size, max_width, display=False, bold=True):
    """Selects the largest size up to `size` at which text fits max_width."""
    while size > 6:
        font(ctx, size, display, bold)
        if advance(ctx, text) <= max_width:
            break
        size -= 0.5
    return size


def text(ctx, s, x, y, colour, align="center", outline=None, outline_width=2.0, shadow=None):
    """Draws s with its baseline at y; x is its left edge, centre or right edge
    by align. An outline is stroked behind the fill; a shadow is (dx, dy,
    colour, alpha)."""
    loose = outline_width if outline else 0.0
    width = advance(ctx, s, loose)
    if align == "center":
        x0 = x - width / 2
    elif align == "right":
        x0 = x - width
    else:
        x0 = x
    if shadow:
        dx, dy, scol, salpha = shadow
        ctx.move_to(x0 + dx, y + dy)
        text_path(ctx, s, loose)
        if outline:
            ctx.set_line_width(outline_width * 2)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            rgb(ctx, scol, salpha)
            ctx.stroke_preserve()
        rgb(ctx, scol, salpha)
        ctx.fill()
    ctx.move_to(x0, y)
    text_path(ctx, s, loose)
    if outline:
        ctx.set_line_width(outline_width * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        rgb(ctx, outline)
        ctx.stroke_preserve()
    if isinstance(colour, cairo.Pattern):
        ctx.set_source(colour)
    else:
        rgb(ctx, colour)
    ctx.fill()


def text_centred_in(ctx, s, cx, cy, colour, **kw):
    """Draws s centred on (cx, cy) by its ink height."""
    ext = ctx.text_extents(s)
    baseline = cy - (ext.y_bearing + ext.height / 2)
    text(ctx, s, cx, baseline, colour, **kw)


def to_rgba(surface):
    """The surface as an RGBA PIL image with straight (not premultiplied) alpha."""
    surface.flush()
    w, h = surface.get_width(), surface.get_height()
    data = np.ndarray((h, surface.get_stride() // 4, 4), np.uint8, surface.get_data())[:, :w]
    bgra = data.astype(np.float64)
    alpha = bgra[:, :, 3:4]
    safe = np.where(alpha == 0, 1, alpha)
    colour = np.clip(np.round(bgra[:, :, :3] * 255 / safe), 0, 255)
    rgba = np.concatenate([colour[:, :, ::-1], alpha], axis=2).astype(np.uint8)
    return Image.fromarray(rgba, "RGBA")


def from_image(image):
    """A cairo surface holding a PIL image of the current scale's pixels, for
    drawing over a finished picture."""
    rgba = np.asarray(image.convert("RGBA")).astype(np.uint16)
    alpha = rgba[:, :, 3:4]
    premul = (rgba[:, :, :3] * alpha + 127) // 255
    bgra = np.concatenate([premul[:, :, ::-1], alpha], axis=2).astype(np.uint8)
    h, w = bgra.shape[:2]
    surface, ctx = new(w // _scale, h // _scale)
    stride = surface.get_stride()
    buffer = np.ndarray((h, stride // 4, 4), np.uint8, surface.get_data())
    buffer[:, :w] = bgra
    surface.mark_dirty()
    return surface, ctx


def flatten(surface, background):
    """The surface composed over a solid colour, as an RGB image."""
    w, h = surface.get_width() // _scale, surface.get_height() // _scale
    base, ctx = new(w, h, background)
    ctx.set_source_surface(surface)
    ctx.paint()
    return to_rgba(base).convert("RGB")


def save_jpeg(image, path):
    image.convert("RGB").save(path, "JPEG", quality=94, subsampling=0, optimize=False)


def _never_key(palette):
    """Nudges palette colours that the engine's 5-5-5 reduction would turn into
    the colour key, so that only pixels meant to be keyed are keyed."""
    for i in range(0, len(palette), 3):
        r, g, b = palette[i:i + 3]
        if r >> 3 == 31 and g >> 3 == 0 and b >> 3 == 31:
            palette[i + 1] = 8
    return palette


def save_gif(image, path, keep=(), key_mask=None, dither=False, key_is_transparent=False):
    """Saves an RGB picture as a GIF of at most 256 colours. Pictures with few
    colours keep them all exactly; otherwise the colours in `keep` (such as the
    ground that must match the picture beneath) stay exact and the rest are
    reduced. key_mask (a boolean array) marks the pixels that become exactly
    magenta, the colour key; no other pixel can become it. With
    key_is_transparent the GIF also marks them transparent."""
    image = image.convert("RGB")
    pixels = np.asarray(image)
    reserved = [(tuple(c), np.all(pixels == c, axis=2)) for c in keep]
    if key_mask is not None:
        reserved.append((MAGENTA, key_mask))
    colours = np.unique(pixels.reshape(-1, 3), axis=0)
    if len(colours) + (key_mask is not None) <= 256:
        palette = [int(v) for v in colours.reshape(-1)]
        codes = _rgb_codes(pixels)
        index = np.searchsorted(_rgb_codes(colours[None])[0], codes).astype(np.uint8)
        reserved = [r for r in reserved if r[0] == MAGENTA]
        first_reserved = len(colours)
    else:
        first_reserved = 256 - len(reserved)
        quantised = image.quantize(colors=first_reserved, method=Image.Quantize.MEDIANCUT,
                                   kmeans=0, dither=Image.Dither.FLOYDSTEINBERG if dither
                                   else Image.Dither.NONE)
        palette = quantised.getpalette()[:first_reserved * 3]
        index = np.asarray(quantised).copy()
    palette = _never_key(palette + [0] * (768 - len(palette)))
    for i, (colour, mask) in enumerate(reserved):
        slot = first_reserved + i
        index[mask] = slot
        palette[slot * 3:slot * 3 + 3] = list(colour)
    out = Image.fromarray(index.astype(np.uint8), "P")
    out.putpalette(palette)
    extra = {}
    if key_is_transparent and key_mask is not None:
        extra["transparency"] = first_reserved + len(reserved) - 1
    out.save(path, "GIF", optimize=False, **extra)


def _rgb_codes(pixels):
    p = pixels.astype(np.uint32)
    return (p[:, :, 0] << 16) | (p[:, :, 1] << 8) | p[:, :, 2]


def save_mask(alpha, path):
    """Saves an opacity mask (0 transparent to 255 opaque) as a grey GIF: the
    engine reads a pixel's opacity from its green channel, so white is opaque
    and black transparent."""
    grey = Image.fromarray(np.asarray(alpha, np.uint8), "L")
    rgb_image = Image.merge("RGB", (grey, grey, grey))
    save_gif(rgb_image, path)


def save_masked(surface, picture_path, mask_path, matte=(0, 0, 0)):
    """Saves a picture drawn on a transparent surface as a GIF of its colours and
    a mask GIF of its opacity. Fully transparent pixels take the matte colour."""
    rgba = np.asarray(to_rgba(surface))
    alpha = rgba[:, :, 3]
    colour = rgba[:, :, :3].copy()
    colour[alpha == 0] = matte
    save_gif(Image.fromarray(colour, "RGB"), picture_path)
    save_mask(alpha, mask_path)
