"""Kirrik's small synthesiser: oscillators, envelopes, drums, filters, echo
and reverb on numpy arrays of float samples at 44100 Hz.

Everything here is deterministic: noise comes from generators seeded with
fixed numbers, so the same sources always give the same samples.
"""

import math
import re
import wave

import numpy as np

RATE = 44100

NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """MIDI note number of a name such as C4, F#5 or Bb3 (A4 = 69)."""
    m = re.fullmatch(r"([A-Ga-g])([#b]*)(-?\d)", name)
    if not m:
        raise ValueError(f"not a note name: {name!r}")
    step = NOTE_STEPS[m.group(1).upper()]
    step += m.group(2).count("#") - m.group(2).count("b")
    return 12 * (int(m.group(3)) + 1) + step


def note_freq(number):
    return 440.0 * 2.0 ** ((number - 69) / 12.0)


def seconds(n_samples):
    return n_samples / RATE


def samples(secs):
    return int(round(secs * RATE))


# ---------------------------------------------------------------- oscillators


def _blep(t, dt):
    """Polynomial band-limited step correction: removes most of the aliasing
    of the hard edges of saw and square waves."""
    out = np.zeros_like(t)
    lo = t < dt
    x = t[lo] / dt[lo]
    out[lo] = x + x - x * x - 1.0
    hi = t > 1.0 - dt
    x = (t[hi] - 1.0) / dt[hi]
    out[hi] = x * x + x + x + 1.0
    return out


def phase_of(freq, n):
    """Running phase (in cycles) of a frequency that is a number or an array."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    ph = np.cumsum(f) / RATE
    return np.concatenate(([0.0], ph[:-1])), f / RATE


def oscillator(wave_name, freq, n, duty=0.5):
    """n samples of a wave at freq (a number or an array of n numbers)."""
    ph, dt = phase_of(freq, n)
    dt = np.maximum(dt, 1e-9)
    t = ph % 1.0
    if wave_name == "sine":
        return np.sin(2 * np.pi * ph)
    if wave_name == "triangle":
        return 4.0 * np.abs(t - 0.5) - 1.0
    if wave_name == "saw":
        return 2.0 * t - 1.0 - _blep(t, dt)
    if wave_name == "square":
        # A pulse narrower or wider than half a cycle rides on an offset of
        # 2 * duty - 1; taking it away keeps the wave centred, so that a note
        # neither pushes the peaks to one side nor thumps where it starts.
        sq = np.where(t < duty, 1.0, -1.0) - (2.0 * duty - 1.0)
        return sq + _blep(t, dt) - _blep((t - duty) % 1.0, dt)
    if wave_name == "organ":
        return (np.sin(2 * np.pi * ph) + 0.5 * np.sin(4 * np.pi * ph)
                + 0.25 * np.sin(6 * np.pi * ph) + 0.12 * np.sin(8 * np.pi * ph)) / 1.6
    raise ValueError(f"unknown wave: {wave_name!r}")


def noise(n, seed):
    return np.random.default_rng(seed).uniform(-1.0, 1.0, n)


# ----------------------------------------------------------------- envelopes


def adsr(n, gate, attack, decay, sustain, release):
    """Envelope of n samples: a linear attack, an exponential fall to the
    sustain level, and after `gate` samples an exponential release that the
    last samples fade fully to zero, so that no note ends with a click."""
    t = np.arange(n) / RATE
    a = max(attack, 1e-4)
    body = sustain + (1.0 - sustain) * np.exp(-np.maximum(t - a, 0.0) / max(decay, 1e-4))
    env = np.where(t < a, t / a, body)
    g = min(gate, n)
    if g < n:
        level = env[g - 1] if g > 0 else 0.0
        tr = t[g:] - t[g]
        env[g:] = level * np.exp(-tr / max(release, 1e-4))
    fade = min(n, samples(0.004))
    env[n - fade:] *= np.linspace(1.0, 0.0, fade)
    return env


def percussive(n, attack, decay):
    """A struck envelope: a short rise, then an exponential fall."""
    return adsr(n, n, attack, decay, 0.0, decay)


# ------------------------------------------------------------------- filters


def _fft_size(n):
    """A power of two of at least n: fast transforms, whatever the length."""
    return 1 << int(math.ceil(math.log2(n)))


def fft_filter(x, low=None, high=None, circular=False):
    """Static low-pass and high-pass (gentle slopes, no phase shift) in the
    frequency domain. circular=True treats x as one period of a loop."""
    n = len(x)
    if circular:
        pad = min(n, 8192)
        return fft_filter(np.concatenate((x[-pad:], x, x[:pad])), low, high)[pad:pad + n]
    size = _fft_size(n + 4096)
    spectrum = np.fft.rfft(x, size)
    f = np.fft.rfftfreq(size, 1.0 / RATE)
    gain = np.ones_like(f)
    if low:
        gain /= np.sqrt(1.0 + (f / low) ** 4)
    if high:
        ratio = np.maximum(f, 1e-3) / high
        gain *= ratio ** 2 / np.sqrt(1.0 + ratio ** 4)
    return np.fft.irfft(spectrum * gain, size)[:n]


def swept_filter(x, low_from, low_to, high=None, frame=1024):
    """A low-pass whose corner glides exponentially from low_from to low_to
    over the sound, made by filtering overlapping windowed frames."""
    n = len(x)
    hop = frame // 2
    window = np.hanning(frame + 1)[:-1]
    padded = np.concatenate((np.zeros(hop), x, np.zeros(frame)))
    out = np.zeros_like(padded)
    f = np.fft.rfftfreq(frame, 1.0 / RATE)
    for start in range(0, n + hop, hop):
        pos = min(max(start - hop, 0), n) / max(n, 1)
        corner = low_from * (low_to / low_from) ** pos
        gain = 1.0 / np.sqrt(1.0 + (f / corner) ** 4)
        if high:
            r = np.maximum(f, 1e-3) / high
            gain *= r ** 2 / np.sqrt(1.0 + r ** 4)
        seg = padded[start:start + frame] * window
        out[start:start + frame] += np.fft.irfft(np.fft.rfft(seg) * gain, frame)
    return out[hop:hop + n]


# --------------------------------------------------------------------- drums


def drum(name, seed=7):
    """One hit of a drum of the kit, as a mono array."""
    if name == "kick":
        n = samples(0.35)
        t = np.arange(n) / RATE
        f = 45.0 + 110.0 * np.exp(-t / 0.035)
        body = oscillator("sine", f, n) * percussive(n, 0.001, 0.12)
        click = fft_filter(noise(n, seed), low=4000) * percussive(n, 0.0005, 0.004)
        return body + 0.3 * click
    if name == "snare":
        n = samples(0.25)
        tone = oscillator("sine", 185.0, n) * percussive(n, 0.001, 0.05)
        rattle = fft_filter(noise(n, seed + 1), low=7000, high=1200) * percussive(n, 0.001, 0.07)
        return 0.5 * tone + 0.8 * rattle
    if name == "clap":
        n = samples(0.3)
        src = fft_filter(noise(n, seed + 2), low=5000, high=900)
        env = np.zeros(n)
        for i, d in enumerate((0.0, 0.011, 0.022)):
            s = samples(d)
            env[s:] += (0.7 if i < 2 else 1.0) * percussive(n - s, 0.0005, 0.012 if i < 2 else 0.08)
        return src * env
    if name == "hat":
        n = samples(0.08)
        return fft_filter(noise(n, seed + 3), high=7000) * percussive(n, 0.0005, 0.018)
    if name == "ohat":
        n = samples(0.35)
        return fft_filter(noise(n, seed + 4), high=6000) * percussive(n, 0.001, 0.11)
    if name == "shaker":
        n = samples(0.09)
        return fft_filter(noise(n, seed + 5), high=5000, low=11000) * adsr(n, samples(0.03), 0.015, 0.02, 0.4, 0.02)
    if name == "tom":
        n = samples(0.4)
        t = np.arange(n) / RATE
        f = 95.0 + 60.0 * np.exp(-t / 0.06)
        return oscillator("sine", f, n) * percussive(n, 0.001, 0.15)
    if name == "ride":
        n = samples(0.5)
        bell = sum(oscillator("square", fr, n, 0.5) for fr in (512.0, 731.0, 1043.0))
        hiss = fft_filter(noise(n, seed + 6), high=8000)
        return fft_filter(0.15 * bell, high=3000) * percussive(n, 0.001, 0.2) + 0.4 * hiss * percussive(n, 0.001, 0.15)
    raise ValueError(f"unknown drum: {name!r}")


DRUMS = ("kick", "snare", "clap", "hat", "ohat", "shaker", "tom", "ride")


# -------------------------------------------------------------------- spaces


def reverb_response(length, decay, seed=11, brightness=6000.0):
    """Impulse response of a small room: sparse early echoes, then a dense
    tail of filtered noise that fades with the given decay time (seconds to
    fall by 60 dB). Stereo: two decorrelated channels."""
    n = samples(length)
    t = np.arange(n) / RATE
    fall = np.exp(-6.9 * t / decay)
    out = []
    for ch in range(2):
        tail = fft_filter(noise(n, seed + ch), low=brightness) * fall
        tail[: samples(0.012)] *= np.linspace(0.0, 1.0, samples(0.012))
        rng = np.random.default_rng(seed + 10 + ch)
        for d in rng.uniform(0.007, 0.04, 6):
            tail[samples(d)] += rng.uniform(0.2, 0.5) * (1 if rng.random() < 0.5 else -1)
        out.append(tail / np.sqrt(np.sum(tail ** 2)))
    return np.stack(out)


def convolve(x, response, circular):
    """Convolve mono x with each channel of a stereo response; circular
    convolution wraps the tail onto the head, as a looping piece needs."""
    n, m = len(x), response.shape[1]
    size = _fft_size(n + m)
    spectrum = np.fft.rfft(x, size)
    wet = np.stack([np.fft.irfft(spectrum * np.fft.rfft(r, size), size)[: n + m] for r in response])
    if not circular:
        return wet
    loop = wet[:, :n].copy()
    for k in range(n, n + m, n):
        chunk = wet[:, k:k + n]
        loop[:, : chunk.shape[1]] += chunk
    return loop


def echo(x, delay, feedback, repeats=8):
    """Feedback echo on one period of a loop (circular)."""
    d = samples(delay)
    out = x.copy()
    g = 1.0
    for k in range(1, repeats + 1):
        g *= feedback
        out += g * np.roll(x, k * d)
    return out


# -------------------------------------------------------------------- output


def write_wav(path, data):
    """Write float samples in [-1, 1] (mono array, or 2 x n stereo) as 16-bit
    PCM at 44100 Hz."""
    data = np.atleast_2d(data)
    pcm = np.clip(np.round(data.T * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(data.shape[0])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


# The output stage's high-pass: low enough to leave every tone alone, high
# enough to take out what offset a mix still carries.
OUTPUT_HIGHPASS = 5.0


def remove_offset(x, circular=False):
    """x through the output stage's high-pass (each channel of a 2 x n
    array); circular for one period of a loop."""
    if x.ndim == 2:
        return np.stack([remove_offset(ch, circular) for ch in x])
    return fft_filter(x, high=OUTPUT_HIGHPASS, circular=circular)


def db(value):
    return 10.0 ** (value / 20.0)
