"""Picture jobs: clip art rendered, trimmed, centred on a theme background; photographs cropped
to a square around their subject; thumbnails, contact sheets, theme card backgrounds and the share
background."""

import os

from content_jobs import Job, run

PICTURE_SIZE = 1024
THUMB_SIZE = 256
# Photographs are stored as JPEG, clip art as PNG: each is the smaller of the two for its kind at
# the same look (flat colours and sharp edges compress losslessly far better than they survive
# JPEG; a photograph's noise is the other way round).
JPEG_QUALITY = 90
# Share of the square the art may fill, so no part of it touches the edge once cut.
ART_FILL = 0.84
CARD_SIZE = (1024, 384)
SHARE_SIZE = (1280, 1600)
LABEL_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"


def is_photo(picture):
    return "photo" in picture


def _extension(picture):
    return ".jpg" if is_photo(picture) else ".png"


def picture_path(theme, picture):
    return "Pictures/%s/%s%s" % (theme["slug"], picture["name"], _extension(picture))


def thumb_path(theme, picture):
    return "Pictures/%s/%s_thumb%s" % (theme["slug"], picture["name"], _extension(picture))


def _encoded(path):
    """ImageMagick's output argument for a picture file: JPEG or an opaque PNG by its name."""
    if path.endswith(".jpg"):
        return ["-quality", str(JPEG_QUALITY), "JPG:" + path]
    return ["PNG24:" + path]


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


def _build_photo(job, out_dir, scratch):
    # The authored square (left, top, side in the source's pixels) keeps the subject whole and is
    # scaled, never stretched.
    left, top, side = job.recipe["picture"]["crop"]
    full = os.path.join(out_dir, job.outputs[0])
    run(["convert", job.inputs[0], "-crop", "%dx%d+%d+%d" % (side, side, left, top), "+repage",
         "-resize", "%dx%d!" % (PICTURE_SIZE, PICTURE_SIZE), "-strip", *_encoded(full)])
    run(["convert", full, "-resize", "%dx%d" % (THUMB_SIZE, THUMB_SIZE), "-strip",
         *_encoded(os.path.join(out_dir, job.outputs[1]))])


def picture_jobs(theme, svg_root):
    """One job per picture of a theme: the 1024 px picture and its thumbnail."""
    jobs = []
    for picture in theme["pictures"]:
        outputs = [picture_path(theme, picture), thumb_path(theme, picture)]
        name = "picture/%s/%s" % (theme["slug"], picture["name"])
        if is_photo(picture):
            jobs.append(Job(name, outputs, [picture["photo"]], {"picture": picture}, _build_photo))
            continue
        svg = os.path.join(svg_root, picture["svg"])
        jobs.append(Job(name, outputs, [svg],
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


CATALOGUE_THUMB = 120


def _build_catalogue_sheet(job, out_dir, scratch):
    labelled = []
    for label, thumb in zip(job.recipe["labels"], job.recipe["thumbs"]):
        labelled += ["-label", label, os.path.join(out_dir, thumb)]
    run(["montage", "-font", LABEL_FONT, "-pointsize", "11", *labelled, "-tile", "16x",
         "-geometry", "%dx%d+4+4" % (CATALOGUE_THUMB, CATALOGUE_THUMB), "-background", "#404040",
         "-fill", "white", os.path.join(out_dir, job.outputs[0])])


def catalogue_sheet_job(themes, jobs):
    """One sheet of every picture, theme after theme, to see the catalogue as a whole: its
    variety, its repeats and how the themes sit beside each other."""
    thumbs, labels = [], []
    for theme in themes:
        for index, picture in enumerate(theme["pictures"]):
            thumbs.append(thumb_path(theme, picture))
            labels.append("%s %d" % (theme["slug"], index))
    return Job("contact/catalogue", ["../content-sheets/contact-catalogue.png"], [],
               {"thumbs": thumbs, "labels": labels}, _build_catalogue_sheet, after=jobs)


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
    command += ["-alpha", "off", "-strip", *_encoded(os.path.join(out_dir, job.outputs[0]))]
    run(command)


def card_job(theme, jobs):
    """The advert-unlock card background of a theme: a few of its pictures on its gradient."""
    shown = theme["pictures"][: 4]
    # JPEG: a card is a photograph-like blend of gradient and pictures, a third of its PNG's size
    # at the same look, and every theme's card comes with the page's first download.
    return Job("card/%s" % theme["slug"], ["Backgrounds/%s_card.jpg" % theme["slug"]], [],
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
