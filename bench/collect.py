#!/usr/bin/env python3
"""Runs the benchmarks bench/goals.tsv names and writes one table, each figure beside its goal:
results.tsv (machine-readable) and table.md (readable) in the output folder. bench/run calls it.
A row whose benchmark is not there, or did not report its field, shows "not measured"."""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
SUFFIXES = re.compile(r"^(process_time|real_time|manual_time|(iterations|repeats|threads|min_time):[^/]*)$")
UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def expand(row):
    """One row per value of a {x:1-12} or {x:9,12} token in `what`, put for {x} in `source`."""
    m = re.search(r"\{(\w+):([^}]*)\}", row["what"])
    if not m:
        return [row]
    key, listed = m.group(1), m.group(2)
    if "-" in listed and "," not in listed:
        lo, hi = listed.split("-")
        values = [str(v) for v in range(int(lo), int(hi) + 1)]
    else:
        values = listed.split(",")
    out = []
    for item in values:
        v, _, label = item.partition("=")
        r = dict(row)
        r["what"] = row["what"][: m.start()] + (label or v) + row["what"][m.end():]
        r["source"] = row["source"].replace("{" + key + "}", v)
        out.extend(expand(r))
    return out


def load_goals(path, quick, only):
    cols = ["section", "what", "scale", "process", "source", "unit", "goal"]
    rows = []
    for line in open(path):
        if not line.strip() or line.startswith("#"):
            continue
        r = dict(zip(cols, line.rstrip("\n").split("\t")))
        if quick and r["scale"] not in ("-", "2"):
            continue
        rows.extend(expand(r))
    if only:
        rows = [r for r in rows if re.search(only, "\t".join(r.values()))]
    return rows


def matches(run_name, name):
    """True when a reported run belongs to the benchmark `name` (suffixes such as /process_time
    are the library's; further arguments are another benchmark)."""
    if not run_name.startswith(name):
        return False
    rest = run_name[len(name):]
    return rest == "" or (rest.startswith("/") and all(SUFFIXES.match(p) for p in rest[1:].split("/")))


def run_binary(exe, names, reps, log, json_out):
    """One process running `names`; returns the decoded JSON report, or None."""
    pattern = "^(" + "|".join(re.escape(n) for n in names) + ")(/|$)"
    cmd = [str(exe), f"--benchmark_filter={pattern}", f"--benchmark_out={json_out}",
           "--benchmark_out_format=json", "--benchmark_counters_tabular=true"]
    if reps > 1:
        cmd += [f"--benchmark_repetitions={reps}", "--benchmark_report_aggregates_only=true"]
    with open(log, "a") as f:
        f.write("$ " + " ".join(cmd) + "\n")
        f.flush()
        subprocess.run(cmd, stdout=f, stderr=subprocess.STDOUT, env=headless_env())
    try:
        return json.load(open(json_out))
    except (OSError, ValueError):
        return None


def list_benchmarks(exe):
    done = subprocess.run([str(exe), "--benchmark_list_tests=true"], capture_output=True, text=True,
                          env=headless_env())
    return done.stdout.split()


def headless_env():
    env = dict(os.environ)
    env.pop("DISPLAY", None)  # bench_game adds window runs when it sees a display
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    return env


def figure_of(entries, name, field):
    """The median over the runs of `name` (the library's median when it made one), or an error."""
    mine = [e for e in entries if matches(e.get("run_name", e["name"]), name)]
    if not mine:
        return None, None
    errors = [e for e in mine if e.get("error_occurred")]
    if errors:
        return None, "error: " + errors[0].get("error_message", "?")
    medians = [e for e in mine if e.get("aggregate_name") == "median"]
    pool = medians or [e for e in mine if e.get("run_type", "iteration") == "iteration"]
    for f in field.split("|"):
        values = []
        for e in pool:
            if f in ("cpu_time", "real_time"):
                values.append(e[f] * UNIT_MS[e.get("time_unit", "ns")])
            elif f in e:
                values.append(float(e[f]))
        if values:
            return statistics.median(values), None
    return None, None


def collect(rows, build, out, reps, window, log):
    figures = {}  # source -> (value, note)
    wanted = {}  # (binary, benchmark, process) -> its rows' sources
    for r in rows:
        parts = r["source"].split()
        if parts[0] != "peers":
            wanted.setdefault((parts[0], parts[1], r["process"]), []).append(r["source"])
    listed = {}  # binary -> the benchmarks it has
    for (binary, name, process), sources in wanted.items():
        exe = build / "bench" / binary
        if binary not in listed:
            listed[binary] = list_benchmarks(exe) if exe.exists() else []
        if not any(matches(n, name) for n in listed[binary]):
            continue
        started = time.time()
        safe = re.sub(r"\W", "_", name)
        if process == "own":  # a fresh process for each repetition
            entries = []
            for i in range(reps):
                report = run_binary(exe, [name], 1, log, out / f"{binary}-{safe}-{i + 1}.json")
                entries += report["benchmarks"] if report else []
        else:
            report = run_binary(exe, [name], reps, log, out / f"{binary}-{safe}.json")
            entries = report["benchmarks"] if report else []
        if entries:
            for source in sources:
                figures[source] = figure_of(entries, name, source.split()[2])
        else:
            for source in sources:
                figures[source] = (None, "error: no report (crashed?), see run.log")
        shown = ", ".join(f"{s.split()[2].split('|')[0]} {fmt(figures[s][0])}" for s in sources)
        print(f"{binary} {name}: {shown} ({time.time() - started:.0f} s)", flush=True)
    if window:
        print(f"== bench/peers.sh --no-peers --runs {reps}", flush=True)
        with open(log, "a") as f:
            subprocess.run([str(HERE / "peers.sh"), "--no-peers", "--runs", str(reps), "--out",
                            str(out / "window"), str(build)], stdout=f, stderr=subprocess.STDOUT)
        peers = out / "window" / "peers.tsv"
        if peers.exists():
            lines = [l.rstrip("\n").split("\t") for l in open(peers)]
            head = lines[0]
            for l in lines[1:]:
                for k, v in zip(head[1:], l[1:]):
                    figures[f"peers {l[0]} {k}"] = (float(v), None)
    return figures


def judge(r, figures):
    value, note = figures.get(r["source"], (None, None))
    goal = r["goal"]
    if value is None:
        return None, "" if goal == "-" else goal, note or "not measured"
    if goal == "-":
        return value, "", ""
    m = re.match(r"<=\s*([\d.]+)(?:\s*x\s*(.+))?$", goal)
    limit = float(m.group(1))
    text = f"<= {m.group(1)} {r['unit']}"
    if m.group(2):
        ref, _ = figures.get(m.group(2).strip(), (None, None))
        if ref is None:
            return value, f"<= {m.group(1)} x ({m.group(2)})", "not measured (no reference)"
        limit *= ref
        text = f"<= {m.group(1)} x {fmt(ref)} = {fmt(limit)} {r['unit']}"
    return value, text, "met" if value <= limit else "MISSED"


def fmt(v):
    if v is None:
        return "-"
    return f"{v:.3f}" if abs(v) < 1 else f"{v:.2f}" if abs(v) < 10 else f"{v:.1f}" if abs(v) < 100 else f"{v:.0f}"


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--build", required=True, type=Path)
    ap.add_argument("--out", required=True, type=Path)
    ap.add_argument("--quick", action="store_true", help="scale 2 only")
    ap.add_argument("--reps", type=int, default=3, help="runs per figure (the median is shown)")
    ap.add_argument("--no-window", action="store_true", help="skip the runs in a window under Xvfb")
    ap.add_argument("--only", help="only the rows matching this regular expression (any column)")
    a = ap.parse_args()
    a.out.mkdir(parents=True, exist_ok=True)
    rows = load_goals(HERE / "goals.tsv", a.quick, a.only)
    load0, t0 = open("/proc/loadavg").read().split()[:3], time.time()
    stamp = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
    window = not a.no_window and any(r["process"] == "window" for r in rows)
    figures = collect(rows, a.build.resolve(), a.out.resolve(), a.reps, window, a.out / "run.log")
    load1 = open("/proc/loadavg").read().split()[:3]
    minutes = (time.time() - t0) / 60

    with open(a.out / "results.tsv", "w") as f:
        f.write("section\twhat\tscale\tfigure\tunit\tgoal\tstatus\tsource\n")
        judged = []
        for r in rows:
            value, goal, status = judge(r, figures)
            judged.append((r, value, goal, status))
            f.write("\t".join([r["section"], r["what"], r["scale"], "" if value is None else f"{value:.4g}",
                               r["unit"], goal, status, r["source"]]) + "\n")
    cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
    head = [f"# Benchmarks beside their goals, {stamp}",
            "",
            f"Machine: {os.cpu_count()} CPUs ({cpu}); load average {' '.join(load0)} at the start, "
            f"{' '.join(load1)} at the end; {minutes:.0f} min; {'quick (scale 2 only)' if a.quick else 'all scales'}; "
            f"median of {a.reps} runs. Frames: CPU time a frame, headless software renderer. "
            "Set-up: wall time from the change request to the first frame drawn.",
            ""]
    titles = {"frame": "Frames", "setup": "Puzzle set-up", "longest": "Longest frame",
              "startup": "Start-up (a 960 x 640 window under Xvfb)", "idle": "Idle CPU", "memory": "Memory"}
    body = []
    for section in dict.fromkeys(r["section"] for r in rows):
        body += [f"## {titles.get(section, section)}", "", "| what | scale | figure | goal | |", "|---|---|---|---|---|"]
        for r, value, goal, status in judged:
            if r["section"] != section:
                continue
            unit = "" if value is None else " " + r["unit"]
            scale = "" if r["scale"] == "-" else r["scale"]
            body.append(f"| {r['what']} | {scale} | {fmt(value)}{unit} | {goal} | {status} |")
        body.append("")
    counts = {s: sum(1 for *_, st in judged if st == s) for s in ("met", "MISSED")}
    missing = sum(1 for *_, st in judged if st.startswith("not measured") or st.startswith("error"))
    tail = [f"{counts['met']} goals met, {counts['MISSED']} missed, {missing} figures not measured."]
    text = "\n".join(head + body + tail) + "\n"
    (a.out / "table.md").write_text(text)
    print()
    print(text)
    print(f"results: {a.out / 'results.tsv'}, {a.out / 'table.md'}")


if __name__ == "__main__":
    sys.exit(main())
