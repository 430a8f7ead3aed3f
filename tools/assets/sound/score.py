"""Reads a text score (see music/README.md) and renders it to one period of a
seamless loop: every release, echo and reverb tail that runs past the end is
wrapped onto the beginning, so the last sample leads into the first one as
any two neighbouring samples do."""

import re
import shlex
import zlib

import numpy as np

import synth
from synth import RATE

DURATIONS = {"w": 4.0, "h": 2.0, "q": 1.0, "e": 0.5, "s": 0.25, "t": 1.0 / 3.0}

CHORDS = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "9": (0, 4, 7, 10, 14),
    "add9": (0, 4, 7, 14), "madd9": (0, 3, 7, 14), "maj9": (0, 4, 7, 11, 14),
    "m9": (0, 3, 7, 10, 14), "sus2": (0, 2, 7), "sus4": (0, 5, 7), "dim": (0, 3, 6),
    "aug": (0, 4, 8),
}

INSTRUMENT_DEFAULTS = {
    "kind": "notes", "wave": "sine", "duty": 0.5, "attack": 0.005, "decay": 0.3,
    "sustain": 0.7, "release": 0.1, "volume": 0.5, "pan": 0.0, "detune": 0.0,
    "width": 0.7, "vibrato": "0:0:0", "lowpass": 0.0, "highpass": 0.0, "echo": "0:0",
    "reverb": 0.2, "legato": 0.9, "octave": 4, "center": "G4", "pattern": "1",
    "step": "e", "bright": 0.0, "ratio": 2.0, "index": 0.0,
}

DRUM_DEFAULTS = {"volume": 0.5, "pan": 0.0, "reverb": 0.1}


# A comment starts at a "#" that opens the line or follows a blank, so that
# note names such as F#4 stay whole.
COMMENT = re.compile(r"(^|\s)#.*$")


class ScoreError(Exception):
    pass


def beats_of(text):
    """Length in beats of a duration such as q, e., h+e or 1.5."""
    total = 0.0
    for part in text.split("+"):
        if not part:
            raise ScoreError(f"bad duration {text!r}")
        if part[0] in DURATIONS:
            value = DURATIONS[part[0]]
            dots = part[1:]
            if dots.strip("."):
                raise ScoreError(f"bad duration {text!r}")
            extra = value
            for _ in dots:
                extra /= 2.0
                value += extra
            total += value
        else:
            try:
                total += float(part)
            except ValueError:
                raise ScoreError(f"bad duration {text!r}") from None
    return total


def parse_chord(symbol):
    m = re.fullmatch(r"([A-G][#b]?)([a-z0-9]*)(?:/([A-G][#b]?))?", symbol)
    if not m or m.group(2) not in CHORDS:
        raise ScoreError(f"unknown chord {symbol!r}")
    root = synth.note_number(m.group(1) + "0") % 12
    bass = synth.note_number(m.group(3) + "0") % 12 if m.group(3) else root
    return root, CHORDS[m.group(2)], bass


def parse_options(words, defaults):
    opts = dict(defaults)
    for w in words:
        if "=" not in w:
            raise ScoreError(f"expected name=value, got {w!r}")
        k, v = w.split("=", 1)
        if k not in defaults:
            raise ScoreError(f"unknown setting {k!r}")
        opts[k] = type(defaults[k])(v) if not isinstance(defaults[k], str) else v
    return opts


class Score:
    def __init__(self, text, name):
        self.name = name
        self.tempo = 120.0
        self.meter = 4
        self.swing = 0.5
        self.room = {"decay": 1.5, "level": 0.3}
        self.loudness = -22.0  # a few dB under the effects, which must stand out over it
        self.instruments = {}
        self.drums = {}
        self.sections = {}
        self.song = []
        self._parse(text)

    # ---------------------------------------------------------------- parsing

    def _parse(self, text):
        section = None
        for number, raw in enumerate(text.splitlines(), 1):
            line = COMMENT.sub("", raw).strip()
            if not line:
                continue
            try:
                section = self._line(line, section)
            except (ScoreError, ValueError) as err:
                raise ScoreError(f"{self.name}:{number}: {err}") from None
        if not self.song:
            raise ScoreError(f"{self.name}: no song line")
        for s in self.song:
            if s not in self.sections:
                raise ScoreError(f"{self.name}: song names unknown section {s!r}")

    def _line(self, line, section):
        if ":" in line.split()[0]:
            if section is None:
                raise ScoreError("part line outside a section")
            part, body = line.split(":", 1)
            section["parts"].setdefault(part.strip(), []).append(body)
            return section
        words = shlex.split(line)
        key, args = words[0], words[1:]
        if key == "tempo":
            self.tempo = float(args[0])
        elif key == "meter":
            self.meter = int(args[0])
        elif key == "swing":
            self.swing = float(args[0])
        elif key == "loudness":
            self.loudness = float(args[0])
        elif key == "room":
            self.room.update({k: float(v) for k, v in (a.split("=") for a in args)})
        elif key == "title":
            pass
        elif key == "instrument":
            self.instruments[args[0]] = parse_options(args[1:], INSTRUMENT_DEFAULTS)
        elif key == "drum":
            if args[0] not in synth.DRUMS:
                raise ScoreError(f"unknown drum {args[0]!r}")
            self.drums[args[0]] = parse_options(args[1:], DRUM_DEFAULTS)
        elif key == "section":
            opts = dict(a.split("=") for a in args[1:])
            section = {"bars": int(opts.get("bars", 4)), "parts": {}}
            self.sections[args[0]] = section
        elif key == "song":
            self.song = args
        else:
            raise ScoreError(f"unknown line {key!r}")
        return section

    # ---------------------------------------------------------------- events

    def _note_events(self, body, length):
        """(beat, beats, [midi], velocity) of a line of notes and rests."""
        events, beat = [], 0.0
        for token in body.replace("|", " ").split():
            if ":" not in token:
                raise ScoreError(f"note {token!r} needs a duration (C5:q)")
            pitch, dur = token.rsplit(":", 1)
            vel = 1.0
            while dur.endswith((">", "<")):
                vel *= 1.3 if dur[-1] == ">" else 0.6
                dur = dur[:-1]
            d = beats_of(dur)
            if pitch != "r":
                events.append((beat, d, [synth.note_number(p) for p in pitch.split("/")], vel))
            beat += d
        return self._repeat(events, beat, length)

    def _chord_line(self, body, length):
        """(beat, beats, chord) of a line of chord symbols."""
        chords, beat = [], 0.0
        for token in body.replace("|", " ").split():
            symbol, dur = token.rsplit(":", 1) if ":" in token else (token, "w")
            d = beats_of(dur)
            if symbol != "r":
                chords.append((beat, d, parse_chord(symbol), 1.0))
            beat += d
        return self._repeat(chords, beat, length)

    def _repeat(self, events, beats, length):
        """Repeats a line that is shorter than its section to fill it."""
        if beats <= 0:
            return []
        reps = length / beats
        if beats > length + 1e-9 or abs(reps - round(reps)) > 1e-9:
            raise ScoreError(f"a line of {beats:g} beats does not fill {length:g} beats")
        return [(b + k * beats, d, v, vel) for k in range(int(round(reps))) for b, d, v, vel in events]

    def _chord_notes(self, inst, chords):
        """Notes that a chord instrument plays over chords: held voicings
        (pattern "pad") or a step pattern of chord tones."""
        out = []
        if inst["pattern"] == "pad":
            # Each tone in the octave around the centre: close voicings whose
            # notes move little from one chord to the next.
            low = synth.note_number(inst["center"]) - 6
            for beat, d, (root, ivs, _bass), vel in chords:
                notes = sorted(low + (root + iv - low) % 12 for iv in ivs)
                out.append((beat, d, notes, vel))
            return out
        step = beats_of(inst["step"])
        pattern = inst["pattern"].split()
        base = 12 * (inst["octave"] + 1)
        for beat, d, (root, ivs, bass), vel in chords:
            pos, i = 0.0, 0
            while pos < d - 1e-9:
                tok = pattern[i % len(pattern)]
                length = min(step, d - pos)
                if tok == "-" and out and out[-1][0] + out[-1][1] >= beat + pos - 1e-9:
                    last = out[-1]
                    out[-1] = (last[0], last[1] + length, last[2], last[3])
                elif tok not in (".", "-"):
                    accent = 1.3 if tok.endswith(">") else 1.0
                    tones = [base + self._tone(t, root, ivs, bass) for t in tok.rstrip(">").split("+")]
                    out.append((beat + pos, length, tones, vel * accent))
                pos += step
                i += 1
        return out

    @staticmethod
    def _tone(tok, root, ivs, bass):
        """Semitones above the octave's C of a chord tone named in a pattern."""
        down = tok.endswith(",")
        tok = tok.rstrip(",")
        third = next((i for i in ivs if i in (2, 3, 4, 5)), 4)
        fifth = next((i for i in ivs if i in (6, 7, 8)), 7)
        seventh = next((i for i in ivs if i in (9, 10, 11)), 12)
        # "1" is the bass of a slash chord (C/E plays E), taken within a
        # tritone of the root so that the bass line stays in its range.
        under = (bass - root) % 12
        table = {"1": under - 12 if under > 6 else under, "3": third, "5": fifth, "7": seventh,
                 "8": 12, "9": 14, "10": third + 12, "12": fifth + 12}
        if tok not in table:
            raise ScoreError(f"unknown chord tone {tok!r}")
        return root + table[tok] - (12 if down else 0)

    def events(self):
        """All note events of the song per instrument and drum hits per drum,
        in beats from the start, and the song's length in beats."""
        notes = {k: [] for k in self.instruments}
        hits = {k: [] for k in self.drums}
        start = 0.0
        for name in self.song:
            sec = self.sections[name]
            length = sec["bars"] * self.meter
            parts = {k: " | ".join(v) for k, v in sec["parts"].items()}
            chords = self._chord_line(parts.pop("chords"), length) if "chords" in parts else []
            backing = parts.pop("backing", "").split()
            for part, body in parts.items():
                if part in self.drums:
                    for beat, vel in self._drum_line(body, length):
                        hits[part].append((start + beat, vel))
                elif part in self.instruments:
                    inst = self.instruments[part]
                    evs = self._chord_line(body, length) if inst["kind"] == "chords" else self._note_events(body, length)
                    if inst["kind"] == "chords":
                        evs = self._chord_notes(inst, evs)
                    notes[part] += [(start + b, d, m, v) for b, d, m, v in evs]
                else:
                    raise ScoreError(f"{self.name}: section {name}: unknown part {part!r}")
            for part in backing:
                if part not in self.instruments or self.instruments[part]["kind"] != "chords":
                    raise ScoreError(f"{self.name}: section {name}: {part!r} is no chord instrument")
                if part in parts:
                    continue
                notes[part] += [(start + b, d, m, v) for b, d, m, v in self._chord_notes(self.instruments[part], chords)]
            start += length
        return notes, hits, start

    def _drum_line(self, body, length):
        steps = body.replace("|", "").replace(" ", "")
        if not steps:
            return []
        step = 0.25  # each character of a drum line is a sixteenth note
        beats = len(steps) * step
        vel = {"x": 0.8, "X": 1.0, "o": 0.45, ".": 0.0}
        out = []
        for i, ch in enumerate(steps):
            if ch not in vel:
                raise ScoreError(f"unknown drum step {ch!r}")
            if vel[ch]:
                out.append((i * step, 0.0, None, vel[ch]))
        return [(b, v) for b, _d, _m, v in self._repeat(out, beats, length)]

    # -------------------------------------------------------------- rendering

    def time_of(self, beat):
        """Seconds from the start of a beat position, with swing applied to
        the off-beat eighths."""
        whole = np.floor(beat)
        frac = beat - whole
        s = self.swing
        warped = np.where(frac < 0.5, frac / 0.5 * s, s + (frac - 0.5) / 0.5 * (1.0 - s))
        return (whole + warped) * 60.0 / self.tempo

    def render(self):
        notes, hits, total_beats = self.events()
        period = synth.samples(total_beats * 60.0 / self.tempo)
        tail = synth.samples(8.0)
        dry = np.zeros((2, period))
        send = np.zeros(period)
        for name, inst in self.instruments.items():
            mono = self._render_instrument(name, inst, notes[name], period + tail)
            for ch_gain, track in mono:
                self._mix(dry, send, track, period, inst, ch_gain)
        for name, opts in self.drums.items():
            track = np.zeros(period + tail)
            sample = synth.drum(name)
            for beat, vel in hits[name]:
                at = synth.samples(float(self.time_of(beat)))
                track[at:at + len(sample)] += vel * opts["volume"] * sample
            pan = opts["pan"]
            self._mix(dry, send, track, period, {**INSTRUMENT_DEFAULTS, **opts},
                      (np.sqrt((1 - pan) / 2), np.sqrt((1 + pan) / 2)))
        response = synth.reverb_response(min(self.room["decay"] * 1.5, 4.0), self.room["decay"])
        mix = dry + self.room["level"] * synth.convolve(send, response, circular=True)
        return master(mix, self.loudness), period

    def _render_instrument(self, name, inst, events, length):
        """Mono tracks of an instrument with their left/right gains: one, or
        two detuned voices spread apart for a chorus."""
        voices = [(0.0, inst["pan"])]
        if inst["detune"]:
            w = inst["width"]
            voices = [(-inst["detune"], max(-1.0, inst["pan"] - w)), (inst["detune"], min(1.0, inst["pan"] + w))]
        rng = np.random.default_rng(zlib.crc32(f"{self.name}/{name}".encode()))
        jitter = rng.uniform(0.92, 1.0, max(len(events), 1))
        out = []
        for cents, pan in voices:
            track = np.zeros(length)
            for (beat, dur, midis, vel), j in zip(events, jitter):
                t0 = float(self.time_of(beat))
                t1 = float(self.time_of(beat + dur * inst["legato"]))
                at = synth.samples(t0)
                gate = max(synth.samples(t1 - t0), synth.samples(0.01))
                n = gate + synth.samples(inst["release"] * 6.0)
                for midi in midis:
                    freq = synth.note_freq(midi) * 2.0 ** (cents / 1200.0)
                    wave = voice(inst, freq, n, gate) * vel * j * inst["volume"] / np.sqrt(len(voices))
                    end = min(length, at + n)
                    track[at:end] += wave[: end - at]
            out.append(((np.sqrt((1 - pan) / 2), np.sqrt((1 + pan) / 2)), track))
        return out

    def _mix(self, dry, send, track, period, inst, gains):
        """Wraps the tail of a track onto its head, applies the track's
        filters and echo around the loop, and adds it to the mix."""
        loop = track[:period].copy()
        rest = track[period:]
        for k in range(0, len(rest), period):
            chunk = rest[k:k + period]
            loop[: len(chunk)] += chunk
        if inst["lowpass"] or inst["highpass"]:
            loop = synth.fft_filter(loop, low=inst["lowpass"] or None, high=inst["highpass"] or None, circular=True)
        delay, feedback = (float(x) for x in str(inst["echo"]).split(":"))
        if feedback:
            loop = synth.echo(loop, delay * 60.0 / self.tempo, feedback)
        dry[0] += gains[0] * loop
        dry[1] += gains[1] * loop
        send += inst["reverb"] * loop


def voice(inst, freq, n, gate):
    """One note of an instrument: its wave shaped by its envelope."""
    t = np.arange(n) / RATE
    rate, depth, delay = (float(x) for x in inst["vibrato"].split(":"))
    f = freq
    if depth:
        ramp = np.minimum(1.0, t / delay) if delay else 1.0
        f = freq * 2.0 ** (depth * ramp * np.sin(2 * np.pi * rate * t) / 12.0)
    w = inst["wave"]
    if w == "bell":
        # Two-operator FM: a sine whose phase is bent by a second sine; the
        # bend fades, so the tone starts bright and mellows.
        ph, _ = synth.phase_of(f, n)
        index = inst["index"] * np.exp(-t / max(inst["bright"], 1e-3))
        wave = np.sin(2 * np.pi * ph + index * np.sin(2 * np.pi * inst["ratio"] * ph))
    elif w == "mallet":
        ph, _ = synth.phase_of(f, n)
        wave = (np.sin(2 * np.pi * ph) + 0.35 * np.exp(-t / 0.05) * np.sin(8 * np.pi * ph)
                + 0.12 * np.exp(-t / 0.015) * np.sin(20 * np.pi * ph))
    else:
        wave = synth.oscillator(w, f, n, inst["duty"])
        if inst["bright"]:
            # The edge of the wave fades into a sine: a plucked, softening tone.
            b = np.exp(-t / inst["bright"])
            wave = b * wave + (1.0 - b) * synth.oscillator("sine", f, n)
    return wave * synth.adsr(n, gate, inst["attack"], inst["decay"], inst["sustain"], inst["release"])


def master(mix, loudness):
    """Removes any offset, brings the loop to the target loudness (RMS in
    dBFS) and rounds off the rare peaks that would clip."""
    mix = synth.remove_offset(mix, circular=True)
    rms = np.sqrt(np.mean(mix ** 2))
    mix = mix * synth.db(loudness) / max(rms, 1e-9)
    knee = 0.7
    mag = np.abs(mix)
    over = mag > knee
    mix[over] = np.sign(mix[over]) * (knee + (1 - knee) * np.tanh((mag[over] - knee) / (1 - knee)))
    return mix * 0.97
