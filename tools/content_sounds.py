"""Sound jobs: calm music tracks, win jingles and the button click, synthesised with sox.

Every sound starts and ends in silence under soft fades (no clicks where a track starts again) and
is normalised well below full scale; the build checks each file's peak with sox's statistics.
"""

import os
import re

from content_jobs import Job, run

RATE = "44100"
PEAK_DB = -3.0  # normalisation target of the short sounds, dBFS
MUSIC_PEAK_DB = -6.0  # music sits under the jingles and clicks
MAX_PEAK_DB = -1.0  # anything louder after encoding fails the build

# Note frequencies by name, equal temperament from A4 = 440 Hz.
_NAMES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(note):
    """Frequency in Hz of a note name as "A4", "F#3" or "Bb5"."""
    match = re.fullmatch(r"([A-G])([#b]?)(\d)", note)
    step = _NAMES[match.group(1)] + {"#": 1, "b": -1, "": 0}[match.group(2)]
    return 440.0 * 2 ** ((step + 12 * (int(match.group(3)) - 4)) / 12)


def check_peak(path):
    """Fails when the file's peak level is above MAX_PEAK_DB; returns the peak in dBFS."""
    stats = run(["sox", path, "-n", "stats"]).stderr
    peak = float(re.search(r"Pk lev dB\s+(-?[\d.]+|-inf)", stats).group(1))
    if peak > MAX_PEAK_DB:
        raise RuntimeError("%s peaks at %.1f dBFS, above %.1f" % (path, peak, MAX_PEAK_DB))
    return peak


OVERLAP = 1.0  # seconds by which neighbouring chords of a track overlap


def _segment(path, chord, melody, seconds):
    """One chord of a track: a soft pad of sines and triangles and plucked melody notes."""
    tones = []
    for note in chord:
        tones += ["sine", "%.2f" % freq(note), "triangle", "%.2f" % (freq(note) * 1.003)]
    beat = seconds / max(len(melody), 1)
    for note in melody:
        tones += ["pluck", "%.2f" % freq(note)]
    delays = ["0"] * (2 * len(chord)) + ["%.3f" % (i * beat) for i in range(len(melody))]
    run(["sox", "-r", RATE, "-c", str(len(tones) // 2), "-n", "-c", "1", "-e", "floating-point",
         "-b", "32", path, "synth", str(seconds), *tones, "delay", *delays, "remix", "-",
         "fade", "q", "%.2f" % (OVERLAP + 0.2), str(seconds), "%.2f" % (OVERLAP + 0.6)])


def _build_track(job, out_dir, scratch):
    recipe = job.recipe
    step = recipe["segment"] - OVERLAP
    mix = []
    for index, (chord, melody) in enumerate(recipe["progression"] * recipe["repeats"]):
        part = os.path.join(scratch, "part%03d.wav" % index)
        _segment(part, chord, melody, recipe["segment"])
        placed = os.path.join(scratch, "placed%03d.wav" % index)
        run(["sox", part, placed, "pad", "%.3f" % (index * step)])
        mix += ["-v", "1", placed]
    joined = os.path.join(scratch, "joined.wav")
    # Neighbouring chords overlap by their fades, so the pad never drops to silence mid-track.
    run(["sox", "-m", *mix, "-e", "floating-point", "-b", "32", joined])
    wet = os.path.join(scratch, "wet.wav")
    run(["sox", joined, "-e", "floating-point", "-b", "32", wet, "channels", "2",
         "lowpass", "3200", "reverb", "60", "50", "90"])
    # The end fade needs the length known, so it runs on the finished reverb, not in its chain.
    seconds = float(run(["soxi", "-D", wet]).stdout)
    out = os.path.join(out_dir, job.outputs[0])
    run(["sox", wet, "-C", "4", out, "fade", "q", "2", "%.3f" % seconds, "4", "norm",
         str(MUSIC_PEAK_DB)])
    check_peak(out)


def _build_jingle(job, out_dir, scratch):
    notes, step, voice = job.recipe["notes"], job.recipe["step"], job.recipe["voice"]
    tones = []
    for note in notes:
        tones += [voice, "%.2f" % freq(note)]
    length = step * len(notes) + 1.6
    out = os.path.join(out_dir, job.outputs[0])
    run(["sox", "-r", RATE, "-c", str(len(notes)), "-n", "-c", "1", "-C", "4", out,
         "synth", "%.2f" % length, *tones, "delay", *["%.3f" % (i * step) for i in range(len(notes))],
         "remix", "-", "reverb", "40", "fade", "q", "0.01", "%.2f" % length, "0.9",
         "norm", str(PEAK_DB)])
    check_peak(out)


def _build_click(job, out_dir, scratch):
    out = os.path.join(out_dir, job.outputs[0])
    run(["sox", "-r", RATE, "-c", "2", "-n", "-c", "1", "-C", "4", out, "synth", "0.06",
         "sine", "1320", "sine", "660", "remix", "-", "fade", "q", "0.003", "0.06", "0.05",
         "norm", "-6"])
    check_peak(out)


# Three calm tracks: (chord, melody) per segment, in keys that sit well together.
TRACKS = [
    {"segment": 6.0, "repeats": 3, "progression": [
        (["C3", "G3", "E4"], ["E5", "G5", "C6", "G5"]),
        (["A2", "E3", "C4"], ["C5", "E5", "A5", "E5"]),
        (["F2", "C3", "A3"], ["A4", "C5", "F5", "C5"]),
        (["G2", "D3", "B3"], ["B4", "D5", "G5", "D5"])]},
    {"segment": 7.0, "repeats": 3, "progression": [
        (["D3", "A3", "F#4"], ["F#5", "A5", "D6"]),
        (["B2", "F#3", "D4"], ["D5", "F#5", "B5"]),
        (["G2", "D3", "B3"], ["B4", "D5", "G5"]),
        (["A2", "E3", "C#4"], ["C#5", "E5", "A5"])]},
    {"segment": 8.0, "repeats": 2, "progression": [
        (["F2", "C3", "A3"], ["C5", "F5", "A5", "G5", "F5"]),
        (["D3", "A3", "F4"], ["A4", "D5", "F5", "E5", "D5"]),
        (["Bb2", "F3", "D4"], ["D5", "F5", "Bb5", "A5", "F5"]),
        (["C3", "G3", "E4"], ["E5", "G5", "C6", "Bb5", "G5"]),
        (["F2", "C3", "A3"], ["A4", "C5", "F5"])]},
]

JINGLES = [
    {"notes": ["C5", "E5", "G5", "C6"], "step": 0.11, "voice": "pluck"},
    {"notes": ["G4", "B4", "D5", "G5", "B5"], "step": 0.09, "voice": "pluck"},
    {"notes": ["F5", "A5", "C6", "F6"], "step": 0.12, "voice": "sine"},
    {"notes": ["D5", "F#5", "A5", "D6"], "step": 0.1, "voice": "triangle"},
    {"notes": ["E5", "G#5", "B5", "E6", "B5", "E6"], "step": 0.08, "voice": "pluck"},
    {"notes": ["A4", "C#5", "E5", "A5"], "step": 0.13, "voice": "sine"},
]


def sound_jobs():
    """Jobs for Music/track_N.ogg, Sounds/Win/win_N.ogg and Sounds/click.ogg."""
    jobs = []
    for index, track in enumerate(TRACKS, 1):
        jobs.append(Job("music/%d" % index, ["Music/track_%d.ogg" % index], [], track,
                        _build_track))
    for index, jingle in enumerate(JINGLES, 1):
        jobs.append(Job("win/%d" % index, ["Sounds/Win/win_%d.ogg" % index], [], jingle,
                        _build_jingle))
    jobs.append(Job("click", ["Sounds/click.ogg"], [], {"version": 1}, _build_click))
    return jobs
