#!/usr/bin/env python3
"""Runs every benchmark program of the build, each on the sample scenes and
on a generated scene of 100,000 objects where it takes a scene, and prints
one table of what each run measured and how it ended.

    scripts/bench.py [--build DIR] [--runs N] [--timeout S] [--only NAME,...] [--logs DIR]

The programs run one at a time, each with a home folder of its own, on the
display in DISPLAY; without one, the script runs itself again on an X server
of its own (xvfb-run). The sample scenes are those of ../shared/scenes that
are there (cow, cessna, dumptruck, glider, robot, spaceship); a missing one
is said and left out. StartupBench also gets a generated scene of 16 levels
that each hold the next twice, whose first frames the editor draws in part.

StartupBench also runs with --turn on each scene: the processor time a frame
while the camera turns, against the standard viewer's. Run the script under
taskset (taskset -c 4,5 scripts/bench.py) to pin both programs to the same
cores. --runs N is the number of runs StartupBench and LoadBench take the
median of (3 unless said). A program that is still running after --timeout seconds
(900 unless said) is killed with whatever it started and counts as a
failure, as does one that ends with an exit code other than 0 or by a
signal; the lines a program writes on stderr about what did not come are in
the table too. Every program's full output is kept in --logs DIR (a new
temporary folder unless said). The script ends with 1 when a run failed.
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SAMPLE_NAMES = ["cow.osg", "cessna.osg", "cessna.osgt", "dumptruck.osg", "dumptruck.osgt",
                "glider.osg", "robot.osg", "spaceship.osgt"]
GOOGLE_BENCHMARKS = ["EditorBench", "SelectionBench", "StateBench", "ViewToolsBench"]
PLAIN_BENCHMARKS = ["VertexTableBench", "SceneEditBench"]
# How long StartupBench --turn watches the camera turn, in seconds.
TURN_SECONDS = "5"


def sample_scenes():
    folder = os.path.normpath(os.path.join(TOP, "..", "shared", "scenes"))
    found = [os.path.join(folder, n) for n in SAMPLE_NAMES if os.path.exists(os.path.join(folder, n))]
    for stem in ["cow", "cessna", "dumptruck", "glider", "robot", "spaceship"]:
        if not any(os.path.basename(f).startswith(stem + ".") for f in found):
            print(f"bench: no {stem} sample scene in {folder}; it is left out", file=sys.stderr)
    return found


class Run:
    """One program run: what it was given, how it ended, what it said."""

    def __init__(self, program, label, args):
        self.program, self.label, self.args = program, label, args
        self.outcome, self.seconds, self.stdout, self.stderr = "", 0.0, "", ""

    def failed(self):
        return self.outcome != "ok"


def execute(run, build, timeout, logs):
    home = tempfile.mkdtemp(prefix="sge-bench-home-")
    env = dict(os.environ, HOME=home)
    env.pop("XDG_DATA_HOME", None)
    env.pop("XDG_CONFIG_HOME", None)
    command = [os.path.join(build, "bench", run.program)] + run.args
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True, errors="replace", start_new_session=True)
    try:
        run.stdout, run.stderr = process.communicate(timeout=timeout)
        code = process.returncode
        run.outcome = "ok" if code == 0 else (f"signal {-code}" if code < 0 else f"exit {code}")
    except subprocess.TimeoutExpired:
        # The program's editors and readers are in its session.
        os.killpg(process.pid, signal.SIGKILL)
        run.stdout, run.stderr = process.communicate()
        run.outcome = f"timeout {timeout:.0f} s"
    run.seconds = time.monotonic() - start
    shutil.rmtree(home, ignore_errors=True)
    name = f"{run.program}-{run.label}".replace("/", "_")
    with open(os.path.join(logs, name + ".log"), "w") as log:
        log.write("$ " + " ".join(command) + "\n" + run.stdout + "\n--- stderr\n" + run.stderr)
    print(f"bench: {run.program} {run.label}: {run.outcome} in {run.seconds:.0f} s", file=sys.stderr, flush=True)
    return run


def said_failures(run):
    """The lines a program wrote on stderr about what did not come."""
    return [line.strip() for line in run.stderr.splitlines() if line.startswith(run.program + ":")]


def google_rows(run, json_path):
    rows = []
    try:
        with open(json_path) as f:
            cases = json.load(f).get("benchmarks", [])
    except (OSError, ValueError):
        cases = []
    known = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
             "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
             "error_occurred", "error_message", "aggregate_name", "aggregate_unit"}
    for case in cases:
        name = case["name"].split("/iterations")[0].split("/min_time")[0]
        if case.get("error_occurred"):
            rows.append((name, "FAILED", case.get("error_message", "")))
            continue
        unit = case.get("time_unit", "ns")
        counters = ", ".join(f"{k}={v:.4g}" for k, v in case.items() if k not in known and isinstance(v, (int, float)))
        result = f"{case['real_time']:.4g} {unit} a run (processor {case['cpu_time']:.4g} {unit})"
        rows.append((name, "ok", result + (", " + counters if counters else "")))
    return rows


def plain_rows(run):
    return [" ".join(line.split()) for line in run.stdout.splitlines() if line.strip()]


def cell(text):
    return text.replace("|", "\\|")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(TOP, "build"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--timeout", type=float, default=900)
    parser.add_argument("--only", default="")
    parser.add_argument("--logs", default="")
    options = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 +extension GLX",
                               sys.executable] + sys.argv)
    only = set(filter(None, options.only.split(",")))
    logs = options.logs or tempfile.mkdtemp(prefix="sge-bench-logs-")
    os.makedirs(logs, exist_ok=True)
    work = tempfile.mkdtemp(prefix="sge-bench-scenes-")
    startup = os.path.join(options.build, "bench", "StartupBench")
    objects = os.path.join(work, "objects-100000.osgt")
    shared = os.path.join(work, "shared-16.osgt")
    subprocess.run([startup, "--write-nodes", "100000", objects], check=True)
    subprocess.run([startup, "--write-shared", "16", shared], check=True)
    scenes = sample_scenes() + [objects]
    runs_text = str(max(1, options.runs))

    plan = []
    for scene in scenes + [shared]:
        plan.append(Run("StartupBench", os.path.basename(scene), ["--runs", runs_text, scene]))
    for scene in scenes:
        plan.append(Run("StartupBench", os.path.basename(scene) + " --turn",
                        ["--runs", runs_text, "--turn", TURN_SECONDS, scene]))
    for scene in scenes:
        label = os.path.basename(scene)
        plan.append(Run("ResponseBench", label, [scene]))
        plan.append(Run("OpenDialogBench", label, [scene]))
        plan.append(Run("LoadBench", label, [runs_text, scene]))
        plan.append(Run("LoadBench", label + " --window", ["--window", runs_text, scene]))
        plan.append(Run("SaveCheckBench", label, [scene]))
    for program in GOOGLE_BENCHMARKS:
        plan.append(Run(program, "", []))
    for program in PLAIN_BENCHMARKS:
        plan.append(Run(program, "", []))

    rows = []  # benchmark, scene or case, outcome, seconds, result
    for run in plan:
        if only and run.program not in only:
            continue
        if run.program in GOOGLE_BENCHMARKS:
            json_path = os.path.join(work, run.program + ".json")
            run.args = [f"--benchmark_out={json_path}", "--benchmark_out_format=json"]
            execute(run, options.build, options.timeout, logs)
            cases = google_rows(run, json_path)
            rows.append((run.program, "(all)", run.outcome, f"{run.seconds:.0f}", f"{len(cases)} cases"))
            rows += [(run.program, name, outcome, "", result) for name, outcome, result in cases]
            if run.failed() and not cases:
                rows.append((run.program, "", "FAILED", "", (run.stderr.strip().splitlines() or [""])[-1]))
        else:
            execute(run, options.build, options.timeout, logs)
            lines = plain_rows(run) or [""]
            rows.append((run.program, run.label, run.outcome, f"{run.seconds:.0f}", lines[0]))
            rows += [(run.program, run.label, "", "", line) for line in lines[1:]]
            if run.failed() and not said_failures(run) and run.stderr.strip():
                rows.append((run.program, run.label, "FAILED", "", run.stderr.strip().splitlines()[-1]))
        rows += [(run.program, run.label, "FAILED", "", line) for line in said_failures(run)]

    print("| Benchmark | Scene or case | Outcome | s | Result |")
    print("|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(cell(str(c)) for c in row) + " |")
    failures = [r for r in plan if r.outcome and r.failed()]
    print(f"\n{len([r for r in plan if r.outcome])} runs, {len(failures)} failed; full output in {logs}")
    shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
