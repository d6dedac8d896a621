#!/usr/bin/env python3
"""Gives every file of a corpus to osgconv or to the editor's command line
and tells how each run ended.

    scripts/run-load-corpus.py [--sample N [--seed S]] osgconv|EDITOR_BINARY CORPUS_DIRECTORY [PART/PARTS]

With --sample N only N files, drawn at random with the seed S (default 1),
are run: the same seed draws the same files. With PART/PARTS (say 2/3)
only every PARTS-th file from the PART-th on is run, so that several runs,
each on a display of its own, share the corpus (or the sample).

osgconv converts each file to .osgt within 20 s. Outcomes: "ok" (ended
normally), "crash" (ended by a signal), "hang".

The editor is started with the file, in a home folder of its own and on an
X server (Xvfb) that the runner starts for itself, so that no other
program's window gets its keys; then it is handled as a user would: a "Loading" dialog still up after 20 s is
cancelled with Escape, a "Load Error" box is answered, and Ctrl+Q is
pressed until the editor quits, once the title names the file, a box has
been answered, or the window has shown nothing new for 10 s; an editor still there after 60 s counts
as hung; an editor that could not open the display runs again. Outcomes:
  loaded         the title names the file: the scene was taken
  refused        a "Load Error" box and a line on stderr
  box-only       a "Load Error" box, but no line on stderr
  stderr-only    a line on stderr, but no box
  cancelled      the "Loading" dialog was cancelled, and no box came: the
                 reader took longer than the runner waits
  silent         neither the scene, nor a box, nor a line on stderr
  crash          ended by a signal or a sanitizer's exit code
  hang           still running after 60 s
One line per file (outcome, file, detail), then per outcome how many
files and which.
"""
import argparse
import collections
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

SCENE_EXTENSIONS = (".osg", ".osgt", ".osgb", ".osgx", ".ive", ".obj", ".stl", ".ply", ".3ds", ".gz")
EDITOR_OUTCOMES = ["loaded", "refused", "box-only", "stderr-only", "cancelled", "silent", "crash", "hang"]
OSGCONV_OUTCOMES = ["ok", "crash", "hang"]
QUIET = 10  # seconds without the scene or a box after which a load counts as ended


def start_display():
    """A private Xvfb server: (its process, its display name)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "+extension",
                               "GLX", "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    if not number:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + number


def xdotool(*args):
    run = subprocess.run(["timeout", "5", "xdotool"] + list(args), stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
    return run.stdout.split()


def window_name(window):
    return subprocess.run(["timeout", "5", "xdotool", "getwindowname", window], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True).stdout.strip()


def by_osgconv(path, scratch):
    try:
        run = subprocess.run(["osgconv", path, os.path.join(scratch, "out.osgt")], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, timeout=20)
    except subprocess.TimeoutExpired:
        return "hang", ""
    if run.returncode < 0:
        return "crash", "signal %d" % -run.returncode
    return "ok", "exit %d" % run.returncode


def press(window, key):
    xdotool("windowfocus", "--sync", window)
    xdotool("key", key)


def drive_editor(process, path, seen):
    """Answers the editor's windows as a user would until it quits or 60 s
    pass; notes in seen what showed up."""
    start = time.time()
    loading_since = None
    shown_since = None
    # The toolkit's windows name no process: on the private display every
    # window is the editor's.
    visible = ("search", "--onlyvisible", "--name")
    while time.time() - start < 60 and process.poll() is None:
        loading = xdotool(*visible, "^Loading$")
        load_error = xdotool(*visible, "^Load Error$")
        windows = xdotool(*visible, "^Scene Graph Editor")
        if loading:
            loading_since = loading_since or time.time()
            if time.time() - loading_since > 20:
                seen.add("cancelled")
                press(loading[0], "Escape")
        elif load_error:
            seen.add("box")
            press(load_error[0], "Return")
        elif windows:
            # The window comes up before the load has ended: it is quit once
            # the scene or a box has come, or once nothing more comes.
            shown_since = shown_since or time.time()
            if os.path.basename(path) in window_name(windows[0]):
                seen.add("loaded")
            if seen & {"loaded", "box"} or time.time() - shown_since > QUIET:
                press(windows[0], "ctrl+q")
        time.sleep(0.3)


def editor_outcome(returncode, seen, stderr_lines):
    """How an editor that quit by itself ended."""
    if returncode != 0:
        return "crash"
    if "loaded" in seen:
        return "loaded"
    if "box" in seen:
        return "refused" if stderr_lines else "box-only"
    if "cancelled" in seen:
        return "cancelled"
    return "stderr-only" if stderr_lines else "silent"


def by_editor(editor, path, scratch):
    home = tempfile.mkdtemp(dir=scratch)  # no settings or recovery copy of an earlier run
    errors_path = os.path.join(home, "stderr")
    with open(errors_path, "w+b") as errors:
        process = subprocess.Popen([editor, path], env=dict(os.environ, HOME=home), stdout=subprocess.DEVNULL,
                                   stderr=errors)
        seen = set()
        drive_editor(process, path, seen)
        hung = process.poll() is None
        if hung:
            process.kill()
            process.wait()
        errors.seek(0)
        lines = [line for line in errors.read().decode("utf-8", "replace").splitlines() if line.strip()]
    shutil.rmtree(home, ignore_errors=True)
    outcome = "hang" if hung else editor_outcome(process.returncode, seen, lines)
    detail = sorted(seen & {"cancelled"})
    if outcome == "crash":
        code = process.returncode
        detail.append("signal %d" % -code if code < 0 else "exit %d" % code)
    detail.append("%d stderr lines" % len(lines))
    if lines and outcome != "loaded":
        detail.append("last: " + lines[-1][:200])
    return outcome, ", ".join(detail)


def by_editor_on_display(editor, path, scratch):
    """An X server flooded with connections (ours, through xdotool) now
    and then refuses one: the editor then never saw the file, and runs
    again."""
    for _ in range(3):
        outcome, detail = by_editor(editor, path, scratch)
        if "unable to open display" not in detail:
            break
    return outcome, detail


def chosen_files(corpus, sample, seed, part, parts):
    files = sorted(f for f in os.listdir(corpus) if f.endswith(SCENE_EXTENSIONS))
    if sample is not None and sample < len(files):
        files = sorted(random.Random(seed).sample(files, sample))
    return files[part - 1::parts]


def report(totals, outcomes, count):
    print("%d files: %s" % (count, ", ".join("%d %s" % (len(totals[o]), o) for o in outcomes)))
    for outcome in outcomes:
        if totals[outcome]:
            print("%s (%d): %s" % (outcome, len(totals[outcome]), " ".join(totals[outcome])))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sample", type=int, help="run only this many files, drawn at random")
    parser.add_argument("--seed", type=int, default=1, help="the seed of the draw")
    parser.add_argument("tool", help="osgconv or the editor's binary")
    parser.add_argument("corpus")
    parser.add_argument("share", nargs="?", default="1/1", help="PART/PARTS")
    arguments = parser.parse_args()
    part, parts = map(int, arguments.share.split("/"))
    files = chosen_files(arguments.corpus, arguments.sample, arguments.seed, part, parts)
    osgconv = arguments.tool == "osgconv"
    totals = collections.defaultdict(list)
    if not osgconv:
        server, os.environ["DISPLAY"] = start_display()
    with tempfile.TemporaryDirectory() as scratch:
        for name in files:
            path = os.path.join(arguments.corpus, name)
            if osgconv:
                outcome, detail = by_osgconv(path, scratch)
            else:
                outcome, detail = by_editor_on_display(arguments.tool, path, scratch)
            totals[outcome].append(name)
            print("%-11s %-36s %s" % (outcome, name, detail), flush=True)
    if not osgconv:
        server.terminate()
        server.wait()
    report(totals, OSGCONV_OUTCOMES if osgconv else EDITOR_OUTCOMES, len(files))


if __name__ == "__main__":
    main()
