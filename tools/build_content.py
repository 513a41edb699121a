#!/usr/bin/python3
"""Builds the game's resource folder: the authored assets/ tree copied as it stands, plus the
pictures, sounds, fonts and credits made from Debian's packages.

Run by the build (tools/CMakeLists.txt); by hand:
  tools/build_content.py --out build/debug/assets --assets assets --stamp build/debug/assets/.built
Each output is rebuilt only when what it is made from has changed.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys

# Nothing is written into the source tree, bytecode caches included.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content_jobs import Job, TOOLS_DIR, run_jobs, side_dir  # noqa: E402
from content_pictures import (card_job, catalogue_sheet_job, contact_sheet_job,  # noqa: E402
                              is_photo, picture_jobs, picture_path, share_job, LABEL_FONT)
from content_sounds import sound_jobs  # noqa: E402

SVG_ROOT = "/usr/share/openclipart/svg"
SOURCES = os.path.join(TOOLS_DIR, "picture_sources.json")
FONTS = [
    ("fonts-comfortaa", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf", "OFL-1.1"),
    ("fonts-comfortaa", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "OFL-1.1"),
    ("fonts-comfortaa", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Light.ttf", "OFL-1.1"),
    ("fonts-material-design-icons-iconfont",
     "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
     "Apache-2.0"),
]
CLIPART_LICENCE = "public-domain dedication (see /usr/share/doc/openclipart-svg/copyright)"


def copy_authored(source, out_dir):
    """Copies every authored file into the output folder when it differs, and removes the copies
    of authored files deleted or renamed since the last run (a stale theme file would still be
    loaded by the game); returns the list of authored files."""
    copied = []
    relatives = []
    for folder, _, files in os.walk(source):
        for name in sorted(files):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, source)
            target = os.path.join(out_dir, relative)
            copied.append(path)
            relatives.append(relative)
            if (os.path.exists(target) and os.path.getsize(target) == os.path.getsize(path)
                    and os.path.getmtime(target) >= os.path.getmtime(path)):
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(path, target)
    manifest = os.path.join(side_dir(out_dir, "stamps"), "authored.txt")
    try:
        with open(manifest) as f:
            previous = set(f.read().splitlines())
    except OSError:
        previous = set()
    for relative in sorted(previous - set(relatives)):
        target = os.path.join(out_dir, relative)
        if os.path.isfile(target):
            os.remove(target)
            print("content: removed %s (no longer authored)" % relative, file=sys.stderr)
    os.makedirs(os.path.dirname(manifest), exist_ok=True)
    with open(manifest, "w") as f:
        f.write("\n".join(sorted(relatives)) + "\n")
    return copied


def _copy_fonts(job, out_dir, scratch):
    for (_, source, _), output in zip(FONTS, job.outputs):
        shutil.copyfile(source, os.path.join(out_dir, output))


def font_job():
    return Job("fonts", ["Fonts/" + os.path.basename(f[1]) for f in FONTS],
               [f[1] for f in FONTS], {}, _copy_fonts)


def package_version(package):
    try:
        return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                              capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return "unknown version"


def owning_package(path):
    """The Debian package that installed a file."""
    try:
        found = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True,
                               check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return "unknown package"
    return found.split(":", 1)[0]


def photo_credits(themes):
    """The photographs' lines: each source package once, then every picture with its file, its
    photographer and its licence as the package's copyright file gives them."""
    photos = [(theme, picture) for theme in themes for picture in theme["pictures"]
              if is_photo(picture)]
    if not photos:
        return []
    packages = sorted({owning_package(picture["photo"]) for _, picture in photos})
    lines = ["Photographs: from the Debian packages %s; each one cropped to a square and scaled, "
             "under its own licence (see /usr/share/doc/<package>/copyright). Pictures under a "
             "share-alike licence are shared under the same licence."
             % ", ".join("%s %s" % (p, package_version(p)) for p in packages), ""]
    for theme, picture in photos:
        lines.append("  %s  from  %s (%s)  by %s, licence %s" % (
            picture_path(theme, picture), picture["photo"], owning_package(picture["photo"]),
            picture["author"], picture["licence"]))
    return lines + [""]


def svg_creator(path):
    """The author named in an SVG's metadata, if any."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    match = re.search(r"<dc:creator>.*?<dc:title>([^<]+)</dc:title>", text, re.S)
    return match.group(1).strip() if match else None


def _write_credits(job, out_dir, scratch):
    lines = ["Vistaloom content credits", "",
             "Pictures: clip art from the Debian package openclipart-svg %s, licence: %s."
             % (package_version("openclipart-svg"), CLIPART_LICENCE),
             "Rendered with librsvg2-bin %s and composed with imagemagick %s."
             % (package_version("librsvg2-bin"), package_version("imagemagick")), ""]
    for theme in job.recipe["themes"]:
        for picture in theme["pictures"]:
            if is_photo(picture):
                continue
            svg = os.path.join(SVG_ROOT, picture["svg"])
            creator = svg_creator(svg)
            lines.append("  %s  from  %s%s" % (
                picture_path(theme, picture), svg, "  (by %s)" % creator if creator else ""))
    lines += [""] + photo_credits(job.recipe["themes"]) + ["Fonts:"]
    for package, path, licence in FONTS:
        lines.append("  Fonts/%s  from  %s (Debian package %s %s), licence %s"
                     % (os.path.basename(path), path, package, package_version(package), licence))
    lines += ["", "Music, win sounds and the click: synthesised at build time with sox %s "
              "by tools/content_sounds.py; no recorded material." % package_version("sox"),
              "Share and theme card backgrounds: drawn by tools/content_pictures.py, title set "
              "in Comfortaa (OFL-1.1).", ""]
    with open(os.path.join(out_dir, job.outputs[0]), "w") as f:
        f.write("\n".join(lines))


def credits_job(sources):
    return Job("credits", ["credits.txt"], [], {"themes": sources["themes"]}, _write_credits)


def all_jobs(sources):
    jobs = [font_job(), share_job(), credits_job(sources)] + sound_jobs()
    every_picture = []
    for theme in sources["themes"]:
        pictures = picture_jobs(theme, SVG_ROOT)
        every_picture += pictures
        jobs += pictures + [contact_sheet_job(theme, pictures), card_job(theme, pictures)]
    return jobs + [catalogue_sheet_job(sources["themes"], every_picture)]


def remove_unshipped(out_dir):
    """Removes what older runs kept inside the resource folder though the game never reads it."""
    shutil.rmtree(os.path.join(out_dir, ".stamps"), ignore_errors=True)
    pictures = os.path.join(out_dir, "Pictures")
    if os.path.isdir(pictures):
        for name in os.listdir(pictures):
            if name.startswith("contact-") and name.endswith(".png"):
                os.remove(os.path.join(pictures, name))


def write_depfile(path, target, inputs):
    def escape(p):
        return p.replace("\\", "\\\\").replace(" ", "\\ ")
    with open(path, "w") as f:
        f.write("%s: \\\n" % escape(target))
        f.write(" \\\n".join("  " + escape(p) for p in sorted(set(inputs))) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="resource folder to build")
    parser.add_argument("--assets", required=True, help="authored assets/ folder")
    parser.add_argument("--stamp", required=True, help="file touched when all is built")
    parser.add_argument("--depfile", help="Makefile-style list of every input, for the build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    args = parser.parse_args()

    with open(SOURCES) as f:
        sources = json.load(f)
    out_dir = os.path.abspath(args.out)
    os.makedirs(out_dir, exist_ok=True)
    remove_unshipped(out_dir)
    authored = copy_authored(os.path.abspath(args.assets), out_dir)
    jobs = all_jobs(sources)
    try:
        built = run_jobs(jobs, out_dir, args.jobs)
    except RuntimeError as error:
        print("content: %s" % error, file=sys.stderr)
        return 1
    if args.depfile:
        inputs = authored + [p for j in jobs for p in j.inputs] + [SOURCES, LABEL_FONT]
        inputs += [os.path.join(TOOLS_DIR, n) for n in os.listdir(TOOLS_DIR)
                   if n.endswith((".py", ".json"))]
        write_depfile(args.depfile, os.path.abspath(args.stamp), inputs)
    with open(args.stamp, "w") as f:
        f.write("%d outputs rebuilt\n" % built)
    return 0


if __name__ == "__main__":
    sys.exit(main())
