#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Sounds/ as small mono 16-bit WAV files, each with an
AudioClip asset file beside it (Shot.wav + Shot.clip.json).

Standard library only, and deterministic (fixed seed), so running it again reproduces the committed
files byte for byte:

    python3 tools/make_sounds.py            # writes assets/Sounds/
    python3 tools/make_sounds.py --check    # fails when the committed files differ
"""

import argparse
import io
import json
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
MUSIC_RATE = 16000


def clamp(sample):
    return max(-1.0, min(1.0, sample))


def envelope(t, length, attack=0.005, release=None):
    """Linear attack, exponential-ish decay to silence at `length`."""
    if t < attack:
        return t / attack
    release = release if release is not None else length - attack
    x = (t - attack) / max(release, 1e-6)
    return max(0.0, 1.0 - x) ** 2


def tone(freq_start, freq_end, length, rate=RATE, shape="sine", volume=0.6, noise=0.0, rng=None):
    samples = []
    phase = 0.0
    count = int(length * rate)
    for i in range(count):
        t = i / rate
        freq = freq_start + (freq_end - freq_start) * (t / length)
        phase += 2.0 * math.pi * freq / rate
        if shape == "square":
            wave_value = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "triangle":
            wave_value = 2.0 / math.pi * math.asin(math.sin(phase))
        else:
            wave_value = math.sin(phase)
        if noise and rng:
            wave_value = wave_value * (1.0 - noise) + rng.uniform(-1.0, 1.0) * noise
        samples.append(wave_value * volume * envelope(t, length))
    return samples


def concat(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def shot(rng):
    # A noise crack over a falling square: short, bright, cheap to overlap in bursts.
    return tone(900, 120, 0.14, shape="square", volume=0.45, noise=0.7, rng=rng)


def coin(rng):
    return concat(tone(988, 988, 0.07, volume=0.5), tone(1319, 1319, 0.16, volume=0.5))


def click(rng):
    return tone(1500, 700, 0.05, shape="triangle", volume=0.5)


def hit(rng):
    return tone(220, 60, 0.12, shape="square", volume=0.5, noise=0.5, rng=rng)


def pickup(rng):
    return concat(tone(523, 523, 0.06), tone(659, 659, 0.06), tone(784, 784, 0.12))


def alert(rng):
    return concat(tone(660, 880, 0.12, shape="triangle"), tone(880, 880, 0.1, shape="triangle"))


def lost(rng):
    return tone(600, 300, 0.3, shape="triangle", volume=0.5)


# The enemies' barks (their AIVoice): a second "there he is!" so two detections in a row differ,
# and a rising "huh?" for a suspicion that fades before the enemy was sure.
def spotted(rng):
    return concat(tone(520, 520, 0.08, shape="square", volume=0.4),
                  tone(780, 1040, 0.14, shape="square", volume=0.4))


def huh(rng):
    return tone(330, 520, 0.22, shape="triangle", volume=0.5)


def gone(rng):
    return concat(tone(500, 420, 0.12, shape="triangle", volume=0.5),
                  tone(420, 260, 0.2, shape="triangle", volume=0.5))


def death(rng):
    # A dull thud under a falling noisy groan: an enemy going down.
    body = tone(300, 55, 0.35, shape="square", volume=0.45, noise=0.35, rng=rng)
    thud = tone(90, 40, 0.2, volume=0.6)
    return [a + (thud[i] if i < len(thud) else 0.0) for i, a in enumerate(body)]


def door(rng):
    # Two rising steps and a latch: the exit door opening.
    return concat(tone(180, 260, 0.18, shape="triangle", volume=0.5),
                  tone(260, 360, 0.18, shape="triangle", volume=0.5),
                  tone(1200, 900, 0.04, shape="square", volume=0.3))


def music(rng):
    """A four-bar loop: bass on the beat, a triangle melody over it. Loops seamlessly because every
    note ends at silence and the loop length is a whole number of beats."""
    beat = 0.5
    melody = [69, 72, 76, 72, 74, 77, 81, 77, 67, 71, 74, 71, 69, 72, 76, 79]
    bass = [45, 45, 50, 50, 43, 43, 45, 45]
    total = int(len(melody) * beat / 2 * MUSIC_RATE)
    out = [0.0] * total

    def midi(note):
        return 440.0 * 2.0 ** ((note - 69) / 12.0)

    def add(start, samples):
        for i, s in enumerate(samples):
            if start + i < total:
                out[start + i] += s

    for i, note in enumerate(melody):
        note_tone = tone(midi(note), midi(note), beat / 2, MUSIC_RATE, "triangle", 0.25)
        add(int(i * beat / 2 * MUSIC_RATE), note_tone)
    for i, note in enumerate(bass):
        add(int(i * beat * MUSIC_RATE), tone(midi(note), midi(note), beat, MUSIC_RATE, "sine", 0.35))
    return out


SOUNDS = [
    ("Shot", shot, RATE),
    ("Coin", coin, RATE),
    ("Click", click, RATE),
    ("Hit", hit, RATE),
    ("Pickup", pickup, RATE),
    ("Alert", alert, RATE),
    ("Lost", lost, RATE),
    ("Spotted", spotted, RATE),
    ("Huh", huh, RATE),
    ("Gone", gone, RATE),
    ("Death", death, RATE),
    ("Door", door, RATE),
    ("Music", music, MUSIC_RATE),
]


def wav_bytes(samples, rate):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", int(round(clamp(s) * 32767))) for s in samples))
    return buffer.getvalue()


# The "SoundData" resource: the music and the effects the game plays, by index. Effects 0 and 1
# are fixed by the game code (coin pickup, button and event sound); the rest are found by name.
EFFECTS = [
    ("coin", "Coin", 1.0),
    ("click", "Click", 0.8),
    ("shot", "Shot", 0.6),
    ("hit", "Hit", 0.8),
    ("death", "Death", 0.9),
    ("door", "Door", 1.0),
    ("pickup", "Pickup", 0.9),
    ("alert", "Alert", 0.7),
    ("lost", "Lost", 1.0),
]


def sound_data_json():
    data = {
        "type": "SoundObject",
        "Music": "Sounds/Music.clip.json",
        "Sounds": [{"nameClip": name, "clip": f"Sounds/{clip}.clip.json", "volume": volume}
                   for name, clip, volume in EFFECTS],
    }
    return json.dumps(data, indent=2) + "\n"


def clip_json(name):
    return json.dumps({"type": "AudioClip", "file": f"Sounds/{name}.wav"}, indent=2) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    default_out = Path(__file__).resolve().parent.parent / "assets" / "Sounds"
    parser.add_argument("--out", type=Path, default=default_out)
    parser.add_argument("--check", action="store_true",
                        help="compare with the files on disk instead of writing")
    args = parser.parse_args()

    args.out.mkdir(parents=True, exist_ok=True)
    stale = []
    for name, make, rate in SOUNDS:
        rng = random.Random(name)  # one seed per sound: editing one leaves the others unchanged
        files = {
            args.out / f"{name}.wav": wav_bytes(make(rng), rate),
            args.out / f"{name}.clip.json": clip_json(name).encode(),
        }
        for path, data in files.items():
            if args.check:
                if not path.exists() or path.read_bytes() != data:
                    stale.append(path)
            else:
                path.write_bytes(data)
    resources = args.out.parent / "Resources"
    resources.mkdir(parents=True, exist_ok=True)
    sound_data = resources / "SoundData.json"
    if args.check:
        if not sound_data.exists() or sound_data.read_text() != sound_data_json():
            stale.append(sound_data)
    else:
        sound_data.write_text(sound_data_json())
    if stale:
        print("out of date: " + ", ".join(str(p) for p in stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
