"""Renders Kirrik's sound effects, music and language file into a folder
(data/sound): effects.txt, music/*.txt and language.txt are the sources."""

import pathlib
import subprocess
import sys
import tempfile
import zlib

import effects
import score
import synth

HERE = pathlib.Path(__file__).resolve().parent
TEXT_ENTRIES = 90  # text lines 2 to 91 of the language file


def encode_ogg(wav, target):
    """Ogg Vorbis at quality 3. A serial number fixed by the file name keeps
    the output the same from run to run."""
    serial = zlib.crc32(target.name.encode()) & 0x7FFFFFFF
    subprocess.run(["oggenc", "-Q", "-q", "3", f"--serial={serial}", "-o", str(target), str(wav)], check=True)


def write_sound(samples, target, scratch):
    if target.suffix == ".ogg":
        wav = scratch / (target.stem + ".wav")
        synth.write_wav(wav, samples)
        encode_ogg(wav, target)
    else:
        synth.write_wav(target, samples)


def language_file(source):
    """Lines of the language file: the flag, then 90 texts, each behind the
    two characters that the reader skips."""
    flag, texts = None, [""] * TEXT_ENTRIES
    for raw in source.read_text(encoding="utf-8").splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        key, _, text = line.partition(" ")
        if key == "flag":
            flag = int(text)
        else:
            texts[int(key)] = text
    if flag is None or not 0 <= flag <= 255:
        raise ValueError(f"{source}: needs a flag line with a number from 0 to 255")
    lines = [str(flag)] + [f"{i:02d}{t}" for i, t in enumerate(texts)]
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def main(out):
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        scratch = pathlib.Path(tmp)
        for name, layers in effects.parse((HERE / "effects.txt").read_text()).items():
            print(f"   effect {name}")
            write_sound(effects.render(layers), out / name, scratch)
        for path in sorted((HERE / "music").glob("*.txt")):
            mix, period = score.Score(path.read_text(), path.stem).render()
            length = period / synth.RATE
            if not 40.0 <= length <= 90.0:
                raise SystemExit(f"{path.name}: {length:.1f} s; music must last 40 to 90 seconds")
            print(f"   music {path.stem}.ogg ({length:.1f} s)")
            write_sound(mix, out / f"{path.stem}.ogg", scratch)
    (out / "mylng.cfg").write_bytes(language_file(HERE / "language.txt"))
    print("   mylng.cfg")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]))
