#!/usr/bin/env python3
"""Plays the six shipped levels headless with a trace, then checks every line
of the trace against docs/trace.schema.json and each level's summary against
the events before it. Usage: trace_format_test.py BLOOMRUN"""
import json
import pathlib
import subprocess
import sys
import tempfile

import jsonschema

ROOT = pathlib.Path(__file__).resolve().parents[2]
RANKS = ["Noob", "Rookie", "Normal", "Pro", "Legend"]


def fail(message):
    print("trace_format_test: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    bloomrun = sys.argv[1]
    schema = json.loads((ROOT / "docs/trace.schema.json").read_text())
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    with tempfile.TemporaryDirectory() as folder:
        trace = pathlib.Path(folder) / "run.jsonl"
        run = subprocess.run([bloomrun, "--headless", "--levels", "6", "--seed", "4", "--save-dir", folder + "/save",
                              "--trace", str(trace), "--json"], capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            fail("bloomrun failed: " + run.stderr)
        lines = trace.read_text().splitlines()
        printed = [json.loads(line) for line in run.stdout.splitlines()]
        # The program ends without taking its scene down; what it saved must be there all the same.
        saved = json.loads((pathlib.Path(folder) / "save/progress.json").read_text())
        analytics = (pathlib.Path(folder) / "save/analytics.jsonl").read_text().splitlines()
    if saved.get("levels") != 6:
        fail(f"the save after six levels holds {saved}")
    if sum('"level_completed"' in line or '"level_failed"' in line for line in analytics) != 6:
        fail("the analytics file does not hold the six levels' ends")

    events = []
    for number, line in enumerate(lines, 1):
        event = json.loads(line)
        errors = sorted(validator.iter_errors(event), key=lambda e: e.path)
        if errors:
            fail(f"line {number} does not fit the schema: {line}\n  {errors[0].message}")
        events.append(event)
    if [e["frame"] for e in events] != sorted(e["frame"] for e in events):
        fail("frames go back")

    summaries = [e for e in events if e["ev"] == "summary"]
    if len(summaries) != 6:
        fail(f"expected 6 summaries, found {len(summaries)}")
    # What --json printed is the trace's summary without its line fields.
    if printed != [{k: v for k, v in s.items() if k not in ("t", "frame", "ev")} for s in summaries]:
        fail("--json printed other summaries than the trace holds")

    level = []  # the events of the level being played
    for number, event in enumerate(events, 1):
        if event["ev"] == "scene":
            level = [event]
            continue
        if event["ev"] != "summary":
            level.append(event)
            continue
        s = event
        where = f"summary of level {s['level']} (line {number})"
        started = [e["level"] for e in level if e["ev"] == "analytics" and e["name"] == "level_started"]
        phases = [e["name"] for e in level if e["ev"] == "phase"]
        ranks = [e["text"] for e in level if e["ev"] == "text" and e["text"] in RANKS]
        hits = [e for e in level if e["ev"] == "hit"]
        gates = [e["choice"] for e in level if e["ev"] == "gate"]
        checks = {
            "level": started == [s["level"]],
            "result": phases[-1] == s["result"].capitalize(),
            "rank": (ranks[-1] if ranks else "Noob") == s["rank"],
            "bouquetsSent": s["bouquetsSent"] == (RANKS.index(s["rank"]) + 1) * 3 + 2,
            "obstacleHits": s["obstacleHits"] == len(hits),
            "gateChoice": [g for g in s["gateChoice"] if g != "none"] == gates,
            "seconds": abs(s["seconds"] - (s["t"] - level[0]["t"])) < 1e-3,
            "bouquetsAtFinish": 0 < s["bouquetsAtFinish"] and s["moneyPieces"] == s["bouquetsAtFinish"] * 17 + 10,
            "multiplier": 1 <= s["multiplier"] <= 10 and 20 <= s["topValue"] <= 2000,
        }
        wrong = [name for name, ok in checks.items() if not ok]
        if wrong:
            fail(f"{where} disagrees with the events before it on {', '.join(wrong)}: {json.dumps(s)}")
    print(f"trace_format_test: {len(lines)} lines fit the schema, 6 summaries agree with their levels")


if __name__ == "__main__":
    main()
