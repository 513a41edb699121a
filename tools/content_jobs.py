"""Incremental build steps of the content pipeline.

A Job makes one or more output files by running commands. Its key is a hash of everything the
outputs depend on (the recipe, the input files' sizes and times, the script that builds them, the
jobs it reads from); the key is kept in a stamp file in the content-stamps folder beside the
output folder, so a job whose key is unchanged and whose outputs exist is skipped.
"""

import hashlib
import inspect
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))


def file_signature(path):
    """Size and modification time of a file, for change detection."""
    try:
        stat = os.stat(path)
    except OSError as error:
        raise RuntimeError("missing input %s (%s); run scripts/install-deps" % (path, error))
    return [path, stat.st_size, stat.st_mtime_ns]


def code_signature(build):
    """Hash of the script that defines a job's build function and of this one: editing either
    rebuilds the jobs they make, touching them does not."""
    digest = hashlib.sha1()
    for path in sorted({inspect.getsourcefile(build), os.path.abspath(__file__)}):
        with open(path, "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()


class Job:
    """Outputs (relative to the output folder) made by build(job, out_dir) from inputs."""

    def __init__(self, name, outputs, inputs, recipe, build, after=()):
        self.name = name
        self.outputs = list(outputs)
        self.inputs = list(inputs)
        self.recipe = recipe
        self.build = build
        self.after = list(after)  # jobs whose outputs this one reads

    def key(self, keys):
        """keys: the keys of jobs already run, by name; an upstream rebuild changes this key."""
        payload = {
            "recipe": self.recipe,
            "inputs": [file_signature(p) for p in self.inputs],
            "after": [keys[j.name] for j in self.after],
            "code": code_signature(self.build),
        }
        return hashlib.sha1(json.dumps(payload, sort_keys=True).encode()).hexdigest()


def run(command, **kwargs):
    """Runs a command; a failure stops the pipeline with the command and its error output."""
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        raise RuntimeError("command failed: %s\n%s" % (" ".join(command), result.stderr.strip()))
    return result


def side_dir(out_dir, name):
    """A folder beside the resource folder for what the game never reads (stamps, sheets for
    looking over the art), so the resource folder holds only what ships."""
    return os.path.join(os.path.dirname(out_dir), "content-" + name)


def stamp_path(out_dir, job):
    return os.path.join(side_dir(out_dir, "stamps"), job.name.replace("/", "_") + ".key")


def run_jobs(jobs, out_dir, workers):
    """Runs the jobs that are out of date, in dependency waves, workers at a time."""
    keys = {}
    built = 0
    pending = list(jobs)
    with ThreadPoolExecutor(max_workers=workers) as pool:
        while pending:
            ready = [j for j in pending if all(a.name in keys for a in j.after)]
            if not ready:
                raise RuntimeError("content jobs depend on each other in a loop")
            futures = []
            for job in ready:
                key = job.key(keys)
                keys[job.name] = key
                stamp = stamp_path(out_dir, job)
                if _up_to_date(job, key, stamp, out_dir):
                    continue
                futures.append(pool.submit(_build, job, key, stamp, out_dir))
            for future in futures:
                future.result()
                built += 1
            for job in ready:
                pending.remove(job)
    return built


def _up_to_date(job, key, stamp, out_dir):
    if not all(os.path.exists(os.path.join(out_dir, o)) for o in job.outputs):
        return False
    try:
        with open(stamp) as f:
            return f.read().strip() == key
    except OSError:
        return False


def _build(job, key, stamp, out_dir):
    for output in job.outputs:
        os.makedirs(os.path.dirname(os.path.join(out_dir, output)) or out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="vistaloom-content-") as scratch:
        job.build(job, out_dir, scratch)
    os.makedirs(os.path.dirname(stamp), exist_ok=True)
    with open(stamp, "w") as f:
        f.write(key + "\n")
    print("content: built %s" % job.name, file=sys.stderr)
