"""Picture jobs: clip art rendered, trimmed, centred on a theme background; thumbnails, contact
sheets, theme card backgrounds and the share background."""

import os

from content_jobs import Job, run

PICTURE_SIZE = 1024
THUMB_SIZE = 256
# Share of the square the art may fill, so no part of it touches the edge once cut.
ART_FILL = 0.84
CARD_SIZE = (1024, 384)
SHARE_SIZE = (1280, 1600)
LABEL_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"


def picture_path(theme, picture):
    return "Pictures/%s/%s.png" % (theme["slug"], picture["name"])


def thumb_path(theme, picture):
    return "Pictures/%s/%s_thumb.png" % (theme["slug"], picture["name"])


def _background(theme, size):
    """ImageMagick arguments drawing the theme's soft radial gradient at size (w, h)."""
    inner, outer = theme["gradient"]
    return ["-size", "%dx%d" % size, "radial-gradient:%s-%s" % (inner, outer)]


def _build_picture(job, out_dir, scratch):
    theme, picture, svg = job.recipe["theme"], job.recipe["picture"], job.inputs[0]
    rendered = os.path.join(scratch, "art.png")
    # Render larger than needed so the trimmed art is scaled down, never up.
    render_size = str(int(PICTURE_SIZE * 1.6))
    run(["rsvg-convert", "--keep-aspect-ratio", "-w", render_size, "-h", render_size,
         "-o", rendered, svg])
    art = int(PICTURE_SIZE * ART_FILL)
    full = os.path.join(out_dir, job.outputs[0])
    run(["convert", *_background(theme, (PICTURE_SIZE, PICTURE_SIZE)),
         "(", rendered, "-trim", "+repage", "-resize", "%dx%d" % (art, art), ")",
         "-gravity", "center", "-composite", "-alpha", "off", "-strip", "PNG24:" + full])
    run(["convert", full, "-resize", "%dx%d" % (THUMB_SIZE, THUMB_SIZE), "-strip",
         "PNG24:" + os.path.join(out_dir, job.outputs[1])])


def picture_jobs(theme, svg_root):
    """One job per picture of a theme: the 1024 px picture and its thumbnail."""
    jobs = []
    for picture in theme["pictures"]:
        svg = os.path.join(svg_root, picture["svg"])
        jobs.append(Job("picture/%s/%s" % (theme["slug"], picture["name"]),
                        [picture_path(theme, picture), thumb_path(theme, picture)], [svg],
                        {"theme": {"gradient": picture.get("gradient", theme["gradient"])},
                         "picture": picture},
                        _build_picture))
    return jobs


def _build_contact_sheet(job, out_dir, scratch):
    thumbs = [os.path.join(out_dir, t) for t in job.recipe["thumbs"]]
    labelled = []
    for index, thumb in enumerate(thumbs):
        labelled += ["-label", "%d %s" % (index, job.recipe["names"][index]), thumb]
    run(["montage", "-font", LABEL_FONT, "-pointsize", "14", *labelled, "-tile", "4x",
         "-geometry", "%dx%d+8+8" % (THUMB_SIZE, THUMB_SIZE), "-background", "#404040",
         "-fill", "white", os.path.join(out_dir, job.outputs[0])])


def contact_sheet_job(theme, jobs):
    """A sheet of the theme's thumbnails with their ids and names, for looking over the art."""
    # Beside the resource folder, not in it: the game never shows it.
    return Job("contact/%s" % theme["slug"],
               ["../content-sheets/contact-%s.png" % theme["slug"]], [],
               {"thumbs": [thumb_path(theme, p) for p in theme["pictures"]],
                "names": [p["name"] for p in theme["pictures"]]},
               _build_contact_sheet, after=jobs)


def _build_card(job, out_dir, scratch):
    w, h = CARD_SIZE
    command = ["convert", *_background(job.recipe["theme"], CARD_SIZE)]
    count = len(job.recipe["thumbs"])
    # The lower part holds the pictures; the card's name and count sit on the band above.
    size = int(h * 0.58)
    step = (w - size - 24) // max(count - 1, 1)
    for index, thumb in enumerate(job.recipe["thumbs"]):
        angle = (-8, 6, -4, 9)[index % 4]
        command += ["(", os.path.join(out_dir, thumb), "-resize", "%dx%d" % (size, size),
                    "-bordercolor", "white", "-border", "6", "-background", "none",
                    "-rotate", str(angle), ")", "-geometry",
                    "+%d+%d" % (12 + index * step, h - size - 28), "-composite"]
    command += ["-alpha", "off", "-strip", "PNG24:" + os.path.join(out_dir, job.outputs[0])]
    run(command)


def card_job(theme, jobs):
    """The advert-unlock card background of a theme: a few of its pictures on its gradient."""
    shown = theme["pictures"][: 4]
    return Job("card/%s" % theme["slug"], ["Backgrounds/%s_card.png" % theme["slug"]], [],
               {"theme": {"gradient": theme["gradient"]},
                "thumbs": [thumb_path(theme, p) for p in shown]},
               _build_card, after=jobs)


def _build_share(job, out_dir, scratch):
    w, h = SHARE_SIZE
    run(["convert", "-size", "%dx%d" % SHARE_SIZE, "gradient:%s-%s" % tuple(job.recipe["colors"]),
         "-font", job.inputs[0], "-pointsize", "72", "-fill", "#ffffffd0", "-gravity", "south",
         "-annotate", "+0+%d" % ((h - PICTURE_SIZE) // 4 - 36), job.recipe["title"],
         "-alpha", "off", "-strip", "PNG24:" + os.path.join(out_dir, job.outputs[0])])


def share_job():
    """The background a finished picture is composed onto for sharing; larger than a picture in
    both directions."""
    return Job("share", ["Share/share_background.png"], [LABEL_FONT],
               {"colors": ["#8ec5fc", "#e0c3fc"], "title": "Vistaloom", "size": SHARE_SIZE},
               _build_share)
