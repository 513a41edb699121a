#!/usr/bin/python3
"""Packs the built resource folder for the web page in parts, so the first download holds only
what the first frame of the first lesson needs: the core part (settings, catalogue, fonts, sounds,
the first lesson's picture and the first music track, which plays from the start) loads with the
page. The rest follows in the background once the game runs, in the order a player meets it:
first the start part (the other lessons, the first few thumbnails of each theme and the theme
cards, which the house adverts show), then every theme and the other tracks, which the game finds
from its next start on. Files only for looking over the art (the contact sheets) stay out.

Writes content-<part>.data and content-<part>.js (emscripten's file packager) into the site
folder, content.json naming the later parts in order, and the page's icons, made from the first
lesson's picture.
  tools/web_packages.py --assets build/web/assets --site build/web/page
"""

import argparse
import json
import os
import subprocess
import sys

FILE_PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
MOUNT = "/assets"
LESSONS = 3
# Thumbnails of each theme in the core part: as many as a house advert shows.
ADVERT_THUMBNAILS = 3


def picture_files(picture):
    files = [picture[key] for key in ("sprite", "thumbnail") if picture.get(key)]
    if picture["template"].get("image"):
        files.append(picture["template"]["image"])
    return files


def catalogue(assets):
    """The themes in play order: (slug, every image path, [files of each lesson picture],
    advert images)."""
    folder = os.path.join(assets, "Configs", "Themes")
    themes = []
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name)) as f:
            theme = json.load(f)
        images = [path for picture in theme["pictures"] for path in picture_files(picture)]
        lessons = [picture_files(picture) for picture in theme["pictures"][:LESSONS]]
        adverts = [picture.get("thumbnail") or picture["sprite"]
                   for picture in theme["pictures"][:ADVERT_THUMBNAILS]]
        themes.append((theme.get("order", 0), name, images, lessons, adverts))
    themes.sort(key=lambda t: (t[0], t[1]))
    return [(os.path.splitext(name)[0].split("_", 1)[-1], list(dict.fromkeys(images)), lessons,
             adverts) for _, name, images, lessons, adverts in themes]


def every_file(assets):
    for folder, _, files in os.walk(assets):
        for name in files:
            relative = os.path.relpath(os.path.join(folder, name), assets)
            if not relative.startswith("."):
                yield relative.replace(os.sep, "/")


def parts(assets):
    """[(part name, [relative paths])], the core part first; no part is empty."""
    themes = catalogue(assets)
    pictures = {path for _, images, _, _ in themes for path in images}
    cards = sorted(path for path in every_file(assets) if path.startswith("Backgrounds/"))
    music = sorted(path for path in every_file(assets) if path.startswith("Music/"))
    core = [path for path in sorted(every_file(assets))
            if path not in pictures and path not in cards and not path.startswith("Music/")
            and not os.path.basename(path).startswith("contact-")]
    lessons = themes[0][2]
    # The game finds its music when it starts: the first track comes with the page.
    core = list(dict.fromkeys(core + lessons[0] + music[:1]))
    other_lessons = [path for files in lessons[1:] for path in files]
    adverts = [path for _, _, _, advert_images in themes for path in advert_images]
    start = [path for path in dict.fromkeys(other_lessons + adverts + cards) if path not in core]
    early = set(core) | set(start)
    later = [(slug, [path for path in images if path not in early])
             for slug, images, _, _ in themes]
    later.append(("music", music[1:]))
    return [(name, files) for name, files in [("core", core), ("start", start)] + later if files]


def pack(assets, site, name, files):
    command = [sys.executable, FILE_PACKAGER, os.path.join(site, "content-%s.data" % name),
               "--js-output=" + os.path.join(site, "content-%s.js" % name)]
    command.append("--preload")
    command += ["%s@%s/%s" % (os.path.join(assets, path), MOUNT, path) for path in files]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


def icons(assets, site, core):
    """The installed app's icons: the first lesson's picture on the page's colour, with room
    around it for launchers that cut the icon round."""
    first_picture = next(p for p in core if p.startswith("Pictures/"))
    for size in (192, 512):
        inner = int(size * 0.72)
        subprocess.run(["convert", os.path.join(assets, first_picture), "-resize",
                        "%dx%d" % (inner, inner), "-background", "#1d2540", "-gravity", "center",
                        "-extent", "%dx%d" % (size, size),
                        os.path.join(site, "icon-%d.png" % size)], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True)
    parser.add_argument("--site", required=True)
    args = parser.parse_args()
    os.makedirs(args.site, exist_ok=True)
    order = []
    for name, files in parts(args.assets):
        missing = [p for p in files if not os.path.isfile(os.path.join(args.assets, p))]
        if missing:
            sys.exit("web packages: %s names missing files: %s" % (name, ", ".join(missing)))
        pack(args.assets, args.site, name, files)
        if name != "core":
            order.append("content-%s.js" % name)
    icons(args.assets, args.site, parts(args.assets)[0][1])
    with open(os.path.join(args.site, "content.json"), "w") as f:
        json.dump({"later": order}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
