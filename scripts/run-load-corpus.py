#!/usr/bin/env python3
"""Gives every file of a corpus to osgconv or to the editor's command line
and tells how each run ended.

    scripts/run-load-corpus.py osgconv CORPUS_DIRECTORY [PART/PARTS]
    xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" \\
        scripts/run-load-corpus.py EDITOR_BINARY CORPUS_DIRECTORY [PART/PARTS]

With PART/PARTS (say 2/3) only every PARTS-th file from the PART-th on is
run, so that several runs, each on a display of its own, share the corpus.

osgconv converts each file to .osgt within 20 s. The editor is started with
the file and then handled as a user would: a "Loading" dialog still up after
20 s is cancelled with Escape, a "Load Error" box is answered (and noted),
and Ctrl+Q is pressed until the editor quits;
an editor still there after 60 s counts as hung; an editor that could not
open the display runs again. One line per file
(outcome, file, detail), then the totals. Outcomes: "ok" (ended normally,
whether or not the scene was taken), "crash" (ended by a signal or a
sanitizer's exit code), "hang".
"""
import collections
import os
import subprocess
import sys
import tempfile
import time

SCENE_EXTENSIONS = (".osg", ".osgt", ".osgb", ".ive", ".obj", ".stl", ".ply", ".3ds", ".gz")


def xdotool(*args):
    run = subprocess.run(["timeout", "5", "xdotool"] + list(args), stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
    return run.stdout.split()


def by_osgconv(path, scratch):
    try:
        run = subprocess.run(["osgconv", path, os.path.join(scratch, "out.osgt")], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, timeout=20)
    except subprocess.TimeoutExpired:
        return "hang", ""
    if run.returncode < 0:
        return "crash", "signal %d" % -run.returncode
    return "ok", "exit %d" % run.returncode


def by_editor(editor, path, scratch):
    errors = open(os.path.join(scratch, "stderr"), "w+b")
    env = dict(os.environ, HOME=scratch)
    process = subprocess.Popen([editor, path], env=env, stdout=subprocess.DEVNULL, stderr=errors)
    start = time.time()
    loading_since = None
    detail = []
    while time.time() - start < 60:
        if process.poll() is not None:
            break
        loading = xdotool("search", "--onlyvisible", "--pid", str(process.pid), "--name", "^Loading$")
        load_error = xdotool("search", "--onlyvisible", "--pid", str(process.pid), "--name", "^Load Error$")
        windows = xdotool("search", "--onlyvisible", "--pid", str(process.pid), "--name", "^Scene Graph Editor")
        if load_error:
            xdotool("windowfocus", "--sync", load_error[0])
            xdotool("key", "Return")
            if "load error" not in detail:
                detail.append("load error")
        elif loading:
            loading_since = loading_since or time.time()
            if time.time() - loading_since > 20:
                xdotool("windowfocus", "--sync", loading[0])
                xdotool("key", "Escape")
                if "cancelled" not in detail:
                    detail.append("cancelled")
        elif windows:
            name = subprocess.run(["xdotool", "getwindowname", windows[0]], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True).stdout.strip()
            if os.path.basename(path) in name and "loaded" not in detail:
                detail.append("loaded")
            xdotool("windowfocus", "--sync", windows[0])
            xdotool("key", "ctrl+q")
        time.sleep(0.3)
    outcome = "ok"
    if process.poll() is None:
        process.kill()
        process.wait()
        outcome = "hang"
    elif process.returncode != 0:
        outcome = "crash"
        detail.append("signal %d" % -process.returncode if process.returncode < 0 else "exit %d" % process.returncode)
    errors.seek(0, os.SEEK_END)
    detail.append("stderr %d bytes" % errors.tell())
    if outcome == "crash":
        errors.seek(0)
        lines = errors.read().decode("utf-8", "replace").strip().splitlines()
        if lines:
            detail.append("last: " + lines[-1][:200])
    errors.close()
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


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    tool, corpus = sys.argv[1], sys.argv[2]
    part, parts = map(int, (sys.argv[3] if len(sys.argv) == 4 else "1/1").split("/"))
    files = sorted(f for f in os.listdir(corpus) if f.endswith(SCENE_EXTENSIONS))[part - 1::parts]
    totals = collections.Counter()
    with tempfile.TemporaryDirectory() as scratch:
        for name in files:
            path = os.path.join(corpus, name)
            if tool == "osgconv":
                outcome, detail = by_osgconv(path, scratch)
            else:
                outcome, detail = by_editor_on_display(tool, path, scratch)
            totals[outcome] += 1
            print("%-6s %-32s %s" % (outcome, name, detail), flush=True)
    print("%d files: %d ok, %d crashes, %d hangs" % (len(files), totals["ok"], totals["crash"], totals["hang"]))


if __name__ == "__main__":
    main()
