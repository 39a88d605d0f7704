#!/usr/bin/env python3
"""Listing a test program's cases shows nothing a reader takes for an error.

The build lists the cases of every test program (gtest_discover_tests runs it with
--gtest_list_tests): what a library does when the program maps it, before any test
has laid out a drive, happens at every build. A message box, a dialog or a beep that
the platform logs then is printed among the build's lines.

Usage: check_discovery.py <file of test programs, one a line>
"""
import concurrent.futures
import re
import subprocess
import sys

EVENT = re.compile(r"^\[(message box|dialog|beep)\] ")


def listing_events(program):
    try:
        done = subprocess.run([program, "--gtest_list_tests"], capture_output=True,
                              text=True, errors="replace", timeout=60)
    except subprocess.TimeoutExpired:
        return program, ["no listing within 60 s"]
    events = [line for line in (done.stdout + done.stderr).splitlines() if EVENT.match(line)]
    if done.returncode != 0:
        events.append(f"listing ended with {done.returncode}")
    return program, events


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        programs = [line.strip() for line in f if line.strip()]
    faulty = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for program, events in pool.map(listing_events, programs):
            if events:
                faulty += 1
                print(f"{program}:")
                for event in events[:3]:
                    print(f"  {event}")
    if faulty:
        print(f"{faulty} of {len(programs)} test programs show something while their cases are listed")
        return 1
    print(f"the {len(programs)} test programs list their cases quietly")
    return 0


if __name__ == "__main__":
    sys.exit(main())
