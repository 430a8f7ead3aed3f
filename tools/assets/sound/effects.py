"""Reads effects.txt and renders each sound effect it describes.

A sound is a block of layers that are mixed together:

    sound down1.wav            the file to write under data/sound
      tone  wave=sine freq=620>1300 length=0.12 attack=0.002 decay=0.04
      noise low=8000 high=1500 length=0.03 volume=0.3
      notes wave=square seq=C5:0.1,E5:0.1,G5:0.3 decay=0.2 sustain=0.4
      drive amount=2.5
      reverb level=0.2 decay=0.5
      peak -1

Times are seconds and frequencies Hz; `a>b` glides from a to b over the
layer (exponentially). Every layer takes start, length, volume, attack,
decay (time constant of the fall), sustain and release.
- tone: wave (sine, triangle, square with duty, saw, organ), freq,
  vibrato=rate:depth (Hz, semitones).
- noise: low and high corners of its band (low may glide), crackle=n
  (n sparse bursts a second instead of a steady hiss), seed.
- notes: a tone layer played as a row of notes, seq=NOTE:seconds,...
  (r for a rest); each note is held for legato of its length.
The mix then goes through the steps drive (a soft saturation that thickens a
blast: the larger the amount, the denser) and reverb (a little room) in the
order they are listed, loses any offset in the output stage, is trimmed of
its silent end and is scaled so that its loudest sample reaches `peak` dBFS.
"""

import re

import numpy as np

import synth

LAYER_DEFAULTS = {
    "wave": "sine", "duty": 0.5, "freq": "440", "start": 0.0, "length": 0.2,
    "volume": 1.0, "attack": 0.002, "decay": 0.05, "sustain": 0.0, "release": 0.05,
    "vibrato": "0:0", "low": "0", "high": 0.0, "crackle": 0.0, "seed": 1,
    "seq": "", "legato": 0.9,
}


# A comment starts at a "#" that opens the line or follows a blank, so that
# note names such as F#4 stay whole.
COMMENT = re.compile(r"(^|\s)#.*$")


LAYERS = ("tone", "notes", "noise")


class EffectError(Exception):
    pass


def glide(recipe, n):
    """A constant or an exponential glide "a>b" over n samples."""
    parts = [float(p) for p in recipe.split(">")]
    if len(parts) == 1 or parts[0] == parts[1]:
        return np.full(n, parts[0])
    return parts[0] * (parts[1] / parts[0]) ** np.linspace(0.0, 1.0, n)


def tone(opts, freq_spec, length, held=None):
    """A tone of `length` seconds whose envelope lets go after `held`
    seconds (by default: at once for struck sounds, else at legato)."""
    n = synth.samples(length)
    f = glide(freq_spec, n)
    rate, depth = (float(x) for x in opts["vibrato"].split(":"))
    if depth:
        f = f * 2.0 ** (depth * np.sin(2 * np.pi * rate * np.arange(n) / synth.RATE) / 12.0)
    if held is None:
        held = length * opts["legato"] if opts["sustain"] else length
    env = synth.adsr(n, synth.samples(held), opts["attack"], opts["decay"], opts["sustain"], opts["release"])
    return synth.oscillator(opts["wave"], f, n, opts["duty"]) * env


def layer(kind, opts):
    """Samples of one layer, and where it starts."""
    if kind == "tone":
        out = tone(opts, opts["freq"], opts["length"])
    elif kind == "notes":
        tail = opts["release"] * 6.0 + opts["decay"] * 3.0
        notes = [item.split(":") for item in opts["seq"].split(",")]
        out = np.zeros(synth.samples(sum(float(s) for _, s in notes) + tail))
        at = 0.0
        for name, secs in notes:
            secs = float(secs)
            if name != "r":
                freq = synth.note_freq(synth.note_number(name))
                note = tone(opts, str(freq), secs + tail, held=secs * opts["legato"])
                s = synth.samples(at)
                out[s:s + len(note)] += note[: len(out) - s]
            at += secs
    else:  # noise
        n = synth.samples(opts["length"])
        src = synth.noise(n, opts["seed"])
        if opts["crackle"]:
            rng = np.random.default_rng(opts["seed"] + 100)
            gate = np.zeros(n)
            for pos in rng.uniform(0, n, int(opts["crackle"] * opts["length"])):
                p = int(pos)
                w = rng.integers(40, 400)
                gate[p:p + w] += rng.uniform(0.3, 1.0) * np.exp(-np.arange(min(w, n - p)) / (w / 4))
            src = src * gate
        lows = [float(x) for x in opts["low"].split(">")]
        if len(lows) == 2:
            src = synth.swept_filter(src, lows[0], lows[1], high=opts["high"] or None)
        elif lows[0] or opts["high"]:
            src = synth.fft_filter(src, low=lows[0] or None, high=opts["high"] or None)
        gate = n if not opts["sustain"] else synth.samples(opts["length"] * opts["legato"])
        out = src * synth.adsr(n, gate, opts["attack"], opts["decay"], opts["sustain"], opts["release"])
    return synth.samples(opts["start"]), out * opts["volume"]


def parse(text):
    """{file name: [(kind, options)]} in the order of the file."""
    sounds, current = {}, None
    for number, raw in enumerate(text.splitlines(), 1):
        line = COMMENT.sub("", raw).split()
        if not line:
            continue
        kind, args = line[0], line[1:]
        try:
            if kind == "sound":
                current = sounds.setdefault(args[0], [])
            elif current is None:
                raise EffectError("a layer before the first sound line")
            elif kind == "peak":
                current.append(("peak", {"value": float(args[0])}))
            elif kind in ("reverb", "drive"):
                current.append((kind, {k: float(v) for k, v in (a.split("=") for a in args)}))
            elif kind not in LAYERS:
                raise EffectError(f"unknown line {kind!r}")
            else:
                opts = dict(LAYER_DEFAULTS)
                for a in args:
                    k, v = a.split("=", 1)
                    if k not in opts:
                        raise EffectError(f"unknown setting {k!r}")
                    opts[k] = type(LAYER_DEFAULTS[k])(v)
                current.append((kind, opts))
        except (ValueError, IndexError, EffectError) as err:
            raise EffectError(f"effects.txt:{number}: {err}") from None
    return sounds


def render(layers):
    """Mono float samples of one sound."""
    placed = [layer(kind, opts) for kind, opts in layers if kind in LAYERS]
    n = max(s + len(x) for s, x in placed)
    mix = np.zeros(n)
    for s, x in placed:
        mix[s:s + len(x)] += x
    peak = -1.0
    for kind, opts in layers:
        if kind == "reverb":
            response = synth.reverb_response(opts["decay"] * 1.2, opts["decay"], seed=23)
            wet = synth.convolve(mix, response, circular=False).mean(axis=0)
            mix = np.concatenate((mix, np.zeros(len(wet) - len(mix)))) + opts["level"] * wet
        elif kind == "drive":
            mix = np.tanh(opts["amount"] * mix / np.abs(mix).max())
        elif kind == "peak":
            peak = opts["value"]
    mix = synth.remove_offset(mix)
    # Cut the silent end (below -60 dB of the peak) and fade the last 5 ms.
    loud = np.nonzero(np.abs(mix) > np.abs(mix).max() * synth.db(-60))[0]
    mix = mix[: loud[-1] + 1]
    fade = min(len(mix), synth.samples(0.005))
    mix[len(mix) - fade:] *= np.linspace(1.0, 0.0, fade)
    return mix * synth.db(peak) / np.abs(mix).max()
