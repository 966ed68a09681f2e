#!/usr/bin/env python3
"""Measures the frame-cost targets side by side, in one run:

- CPU share of the idle title screen in a 2x window on a virtual display
  (Xvfb), and the resident memory there; for the present path the game picks
  by itself and for each path forced with HAKONIWA_PRESENT;
- CPU share while walking the field (the arrow keys held in turn, sent with
  xdotool), standing still in the town and with the map editor open, on the
  path the game picks;
- the CPU a start-up costs up to the title screen (children included, so the
  OpenGL probe counts), on the path the game picks and on the software path;
- the median cost of a menu frame of 3, 10 and 40 windows, from their kept
  pictures and fully redrawn (hakoniwa_bench BM_MenuFrame);
- heap allocations of steady menu frames: every field-menu and opening-menu
  state and the cached menu frames (hakoniwa_bench, allocs/frame);
- the present path's own cost at 1x and 2x under the virtual display
  (hakoniwa_bench BM_PresentSdl), when the benchmark program has it.

Needs a Release tree configured with -DHAKONIWA_BENCH=ON and built, and
Debian's xvfb. Run from anywhere:

    tools/measure_frame_cost.py [--build build/release] [--source .] [--seconds 10]

With --scene title|walk|stand|editor|box only that scene's CPU share is measured
(box: the quit question Escape asks on the title, left open),
--runs times (default 5), and the min / median / max are printed; with
several --build trees the runs alternate between them, so that two builds
(before and after a change) are measured side by side under the same load:

    tools/measure_frame_cost.py --scene walk --build build/before --build build/release

With --together the trees run at the same time instead, each on a display of
its own, so each round's runs share the machine's load (on a shared machine
the load changes more between runs than two builds differ).

--source names the tree whose GameData the game runs on (a scratch copy is
made). Timing figures vary with the machine and its load; the table says what
was measured.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# A screen on which the wide window fits at 2x but not at 3x.
SCREEN_2X = "2048x1200x24"

TARGET_CPU_PERCENT = 5.0
# Scenes with a target of their own (median CPU % of a core).
TARGET_SCENE_CPU = {"walk": 4.0, "stand": 2.0, "box": 1.0, "editor": 1.5}
TARGET_RSS_MB = 64.0
TARGET_REDRAW_MS = 1.0
TARGET_STARTUP_RATIO = 1.3


def free_display():
    for d in range(150, 250):
        if not os.path.exists(f"/tmp/.X{d}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{d}"):
            return d
    raise RuntimeError("no free X display number")


class VirtualDisplay:
    def __init__(self, screen):
        self.screen = screen
        self.proc = None
        self.name = None

    def __enter__(self):
        d = free_display()
        self.proc = subprocess.Popen(
            ["Xvfb", f":{d}", "-screen", "0", self.screen, "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{d}"):
                break
            time.sleep(0.05)
        self.name = f":{d}"
        return self

    def __exit__(self, *exc):
        self.proc.send_signal(signal.SIGTERM)
        self.proc.wait(timeout=10)


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime, all threads


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def start_ticks(pid):
    """CPU ticks of the process and of its children that ended."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return sum(int(v) for v in fields[11:15])  # utime, stime, cutime, cstime


def xdotool(display, *args):
    subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def game_window(display):
    for _ in range(100):
        out = subprocess.run(["xdotool", "search", "--name", "Hakoniwa"],
                             env=dict(os.environ, DISPLAY=display), stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, check=False).stdout.split()
        if out:
            return out[0].decode()
        time.sleep(0.1)
    raise RuntimeError("no game window")


def press(display, win, key, hold=0.08):
    xdotool(display, "keydown", "--window", win, key)
    time.sleep(hold)
    xdotool(display, "keyup", "--window", win, key)
    time.sleep(0.25)


def message_open(display, win):
    """Whether a message window stands in the lower half of the game view: a
    row of at least 200 white pixels there (the window's frame)."""
    shot = subprocess.run(
        f"xwd -id {win} -silent | convert xwd:- -filter point -resize x480 "
        "-crop 512x240+0+240 +repage -depth 8 rgb:-",
        shell=True, env=dict(os.environ, DISPLAY=display), stdout=subprocess.PIPE,
        stderr=subprocess.DEVNULL, check=False).stdout
    width = 512
    for y in range(len(shot) // (3 * width)):
        row = shot[3 * width * y:3 * width * (y + 1)]
        run = 0
        for x in range(width):
            if row[3 * x:3 * x + 3] == b"\xff\xff\xff":
                run += 1
                if run >= 200:
                    return True
            else:
                run = 0
    return False


def walking(display, win, until):
    """Holds the arrow keys in turn, a second each, until the time."""
    keys = ("Left", "Right")
    i = 0
    while time.monotonic() < until:
        key = keys[i % len(keys)]
        xdotool(display, "keydown", "--window", win, key)
        time.sleep(min(1.0, max(0.0, until - time.monotonic())))
        xdotool(display, "keyup", "--window", win, key)
        i += 1


def run_game(binary, source, display, present, warmup, seconds, scene="title"):
    """Runs the game on a scene; returns (cpu %, resident MB, start-up CPU seconds).

    scene: "title" (idle), "walk" (the field, arrow keys held in turn),
    "stand" (the town, the party standing still while the townspeople move),
    "editor" (the field with the map editor open) or "box" (the title with
    the quit question open)."""
    scratch = tempfile.mkdtemp(prefix="hakoniwa-measure-")
    try:
        shutil.copytree(os.path.join(source, "GameData"), os.path.join(scratch, "GameData"))
        # A first book, made from the bundled template, to continue from.
        os.makedirs(os.path.join(scratch, "GameData", "save"), exist_ok=True)
        shutil.copyfile(os.path.join(scratch, "GameData", "System", "DefaultSave.csv"),
                        os.path.join(scratch, "GameData", "save", "save0.csv"))
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        if present:
            env["HAKONIWA_PRESENT"] = present
        else:
            env.pop("HAKONIWA_PRESENT", None)
        game = subprocess.Popen([binary], cwd=scratch, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            hz = os.sysconf("SC_CLK_TCK")
            time.sleep(warmup)
            if game.poll() is not None:
                raise RuntimeError(f"the game ended early (exit {game.returncode})")
            startup = start_ticks(game.pid) / hz
            if scene == "box":
                # Pressed as a keyboard does (to the focused window), so the
                # release reaches the display server once the box has the keys.
                xdotool(display, "windowfocus", "--sync", game_window(display))
                xdotool(display, "key", "Escape")
                time.sleep(1.0)
            elif scene != "title":
                win = game_window(display)
                # The opening menu, its first entry (read a book), the first
                # book; then the welcome message is closed.
                for wait in (1.0, 1.0, 1.5, 1.0):
                    press(display, win, "x")
                    time.sleep(wait)
                # On a busy machine a press may come before the welcome
                # message is there to take it.
                for _ in range(3):
                    if not message_open(display, win):
                        break
                    press(display, win, "x")
                    time.sleep(1.0)
                if scene == "editor":
                    press(display, win, "m")
                    time.sleep(1.0)
            t0, c0 = time.monotonic(), cpu_ticks(game.pid)
            if scene == "walk":
                walking(display, win, t0 + seconds)
            else:
                time.sleep(seconds)
            t1, c1 = time.monotonic(), cpu_ticks(game.pid)
            rss = resident_mb(game.pid)
            if game.poll() is not None:
                raise RuntimeError(f"the game ended early (exit {game.returncode})")
            return 100.0 * (c1 - c0) / hz / (t1 - t0), rss, startup
        finally:
            game.kill()
            game.wait()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def run_bench(binary, pattern, repetitions=1, env=None, min_time=None):
    args = [binary, f"--benchmark_filter={pattern}", "--benchmark_format=json"]
    if repetitions > 1:
        args += [f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true"]
    if min_time:
        args += [f"--benchmark_min_time={min_time}"]
    out = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         env=env or os.environ, check=False).stdout
    try:
        return json.loads(out).get("benchmarks", [])
    except json.JSONDecodeError:
        return []


def has_benchmark(binary, name):
    out = subprocess.run([binary, "--benchmark_list_tests=true", f"--benchmark_filter={name}"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False).stdout
    return bool(out.strip())


def ms(entry, key):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry.get("time_unit", "ns")]
    return entry[key] * scale


def verdict(ok):
    return "met" if ok else "NOT met"


def compare_scene(builds, args):
    """The CPU share of one scene, runs alternating between the trees."""
    for b in builds:
        if not os.access(os.path.join(b, "hakoniwa"), os.X_OK):
            sys.exit(f"missing {os.path.join(b, 'hakoniwa')}")
    shares = {b: [] for b in builds}
    if args.together:
        # Every tree at once, each on a display of its own: all runs of a
        # round share whatever else the machine is doing.
        for _ in range(args.runs):
            displays = [VirtualDisplay(SCREEN_2X) for _ in builds]
            for vd in displays:
                vd.__enter__()
            try:
                got = {}

                def one(b, vd):
                    got[b] = run_game(os.path.join(b, "hakoniwa"), args.source, vd.name, None,
                                      args.warmup, args.seconds, args.scene)[0]

                threads = [threading.Thread(target=one, args=(b, vd))
                           for b, vd in zip(builds, displays)]
                for t in threads:
                    t.start()
                for t in threads:
                    t.join()
            finally:
                for vd in displays:
                    vd.__exit__(None, None, None)
            for b in builds:
                if b not in got:
                    sys.exit(f"the run of {b} failed")
                shares[b].append(got[b])
    else:
        with VirtualDisplay(SCREEN_2X) as vd:
            for _ in range(args.runs):
                for b in builds:
                    cpu, _, _ = run_game(os.path.join(b, "hakoniwa"), args.source, vd.name, None,
                                         args.warmup, args.seconds, args.scene)
                    shares[b].append(cpu)
    width = max(len(b) for b in builds)
    target = TARGET_SCENE_CPU.get(args.scene, TARGET_CPU_PERCENT)
    print(f"{args.scene}, 2x window, {args.runs} runs of {args.seconds:g} s: "
          "CPU % of a core, min / median / max (each run)")
    for b in builds:
        v = sorted(shares[b])
        runs = " ".join(f"{c:.1f}" for c in shares[b])
        print(f"{b.ljust(width)}  {v[0]:.1f} / {statistics.median(v):.1f} / {v[-1]:.1f}"
              f"  ({runs})  {verdict(statistics.median(v) <= target)}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", action="append",
                    help="Release tree (default build/release); repeat with --scene to compare")
    ap.add_argument("--scene", choices=("title", "walk", "stand", "editor", "box"),
                    help="measure only this scene's CPU share, --runs times per tree")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--together", action="store_true",
                    help="with --scene and several trees: run the trees at the same time, "
                         "each on its own display, rather than in turn")
    ap.add_argument("--source", default=ROOT)
    ap.add_argument("--seconds", type=float, default=10.0)
    ap.add_argument("--warmup", type=float, default=4.0)
    ap.add_argument("--repetitions", type=int, default=9)
    args = ap.parse_args()
    # The game runs in a scratch folder: paths given relative to here must
    # still name the same files there.
    builds = [os.path.abspath(b) for b in (args.build or [os.path.join(ROOT, "build", "release")])]
    args.build = builds[0]
    args.source = os.path.abspath(args.source)
    if args.scene:
        compare_scene(builds, args)
        return

    game = os.path.join(args.build, "hakoniwa")
    bench = os.path.join(args.build, "hakoniwa_bench")
    for f in (game, bench):
        if not os.access(f, os.X_OK):
            sys.exit(f"missing {f}: configure a Release tree with -DHAKONIWA_BENCH=ON and build it")
    for tool, package in (("Xvfb", "xvfb"), ("xdotool", "xdotool")):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing (Debian package {package})")

    rows = []

    # --- idle title screen -------------------------------------------------------------
    with VirtualDisplay(SCREEN_2X) as vd:
        startups = {}
        for label, present in (("chosen by the game", None), ("forced software", "software"),
                               ("forced accelerated", "accelerated")):
            cpu, rss, startup = run_game(game, args.source, vd.name, present, args.warmup,
                                         args.seconds)
            startups[present] = startup
            rows.append((f"idle title, 2x window, {label}: CPU", f"{cpu:.1f} % of a core",
                         verdict(cpu <= TARGET_CPU_PERCENT) if present is None else ""))
            rows.append((f"idle title, 2x window, {label}: resident memory", f"{rss:.1f} MB",
                         verdict(rss <= TARGET_RSS_MB) if present is None else ""))
        ratio = startups[None] / max(startups["software"], 1e-9)
        rows.append(("start-up CPU to the title, chosen by the game",
                     f"{startups[None]:.2f} s", ""))
        rows.append(("start-up CPU to the title, forced software", f"{startups['software']:.2f} s",
                     ""))
        rows.append(("start-up CPU, chosen / software", f"{ratio:.2f}x",
                     verdict(ratio <= TARGET_STARTUP_RATIO)))
        for scene, label in (("walk", "walking the field"), ("stand", "standing in the town"),
                             ("editor", "map editor open")):
            cpu, _, _ = run_game(game, args.source, vd.name, None, args.warmup, args.seconds, scene)
            rows.append((f"{label}, 2x window, chosen by the game: CPU", f"{cpu:.1f} % of a core",
                         verdict(cpu <= TARGET_SCENE_CPU.get(scene, TARGET_CPU_PERCENT))))

        # --- the present path's own cost -----------------------------------------------
        if has_benchmark(bench, "BM_PresentSdl"):
            env = dict(os.environ, DISPLAY=vd.name, SDL_AUDIODRIVER="dummy")
            env.pop("SDL_VIDEODRIVER", None)
            for e in run_bench(bench, "BM_PresentSdl", env=env):
                if "error_occurred" in e:
                    rows.append((f"present ({e['name']})", e.get("error_message", "error"), ""))
                    continue
                rows.append((f"present, {e.get('label', e['name'])}",
                             f"{ms(e, 'cpu_time'):.3f} ms CPU", ""))

    # --- menu frames ---------------------------------------------------------------------
    for e in run_bench(bench, "BM_MenuFrame", repetitions=args.repetitions):
        if e.get("aggregate_name") != "median":
            continue
        name = e["run_name"]
        windows = name.split("windows:")[1].split("/")[0]
        redrawn = "redraw:1" in name
        what = "fully redrawn" if redrawn else "cached"
        value = ms(e, "cpu_time")
        ok = verdict(value <= TARGET_REDRAW_MS) if redrawn and windows == "40" else ""
        rows.append((f"menu frame, {windows} windows, {what} (median CPU)", f"{value:.3f} ms", ok))

    # --- allocations of steady frames -----------------------------------------------------
    worst, offenders = 0.0, []
    steady = run_bench(bench, "SteadyFrame|MessageWaitFrame|BM_FieldWalkingFrame|"
                       "BM_MenuFrame/windows:[0-9]+/redraw:0",
                       min_time="0.05")
    for e in steady:
        if "error_occurred" in e:
            continue
        a = float(e.get("allocs/frame", 0))
        worst = max(worst, a)
        if a > 0:
            offenders.append(f"{e['name'].split('/min_time')[0]} ({a:g})")
    rows.append((f"heap allocations per steady frame, worst of {len(steady)} states and walking",
                 f"{worst:g}", verdict(worst == 0)))
    for o in offenders:
        rows.append(("  allocates", o, ""))

    width = max(len(r[0]) for r in rows)
    vwidth = max(len(r[1]) for r in rows)
    for name, value, ok in rows:
        print(f"{name.ljust(width)}  {value.ljust(vwidth)}  {ok}")


if __name__ == "__main__":
    main()
