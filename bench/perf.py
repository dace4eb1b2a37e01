#!/usr/bin/env python3
"""End-to-end figures of the built programs, each a ratio against its reference in the same run.

  python3 bench/perf.py BUILD_DIR [startup load timing marquee pack] [--reps N]

startup  `kestravo /O` on a day that already had its run, and exec to the first full frame,
         against `fortune`'s whole run (both under a pseudo-terminal)
load     time to the first frame and peak resident memory with a 1 GB data file against a 1 KB
         one (the entry read from position 0 both times)
timing   each directive's length measured end to end under a pseudo-terminal in real time,
         against its nominal length
marquee  the CPU a running marquee costs, as a share of one core
pack     kestravo-pack encode and decode of a 200 MB file of the bundled source's entries
         against `tr` and `cat` on the same file, time and peak memory

Large files are made in a temporary folder at run time and removed afterwards.
"""
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time

FORTUNE = shutil.which("fortune") or "/usr/games/fortune"
TIME = "/usr/bin/time"

# A small data file: the header lines, then entries. {body} is replaced per scenario.
HEADER = "@ Benchmark data\n@H the second header line\n"
ENTRY = "@H one entry\n ^Bword^b   a short explanation of the word\n@@\n"


def run_in_pty(argv, cwd, until=None, keys=b"\r", timeout=120.0, env_extra=None):
    """Runs argv on a fresh pseudo-terminal of 80 x 25. Returns (seconds to the marker or None,
    seconds to the end, rusage of the child). Once `until` shows in the output, keys are typed."""
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
    env.update(env_extra or {})
    start = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        try:
            os.chdir(cwd)
            os.execve(argv[0], argv, env)
        finally:
            os._exit(127)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    seen = b""
    marked = None
    while True:
        ready, _, _ = select.select([fd], [], [], timeout)
        if not ready:
            os.kill(pid, signal.SIGKILL)
            raise RuntimeError("no output for %s s from %s" % (timeout, argv))
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        if marked is None and until is not None:
            seen = (seen + chunk)[-4096:]
            if until in seen:
                marked = time.monotonic() - start
                if keys:
                    os.write(fd, keys)
    _, status, usage = os.wait4(pid, 0)
    ended = time.monotonic() - start
    os.close(fd)
    return marked, ended, usage


def median_of(reps, measure):
    return statistics.median(measure() for _ in range(reps))


def program_dir(build, data_bytes, name="BENCH.DAY"):
    """A program folder: the program and one data file, which the configuration names."""
    d = tempfile.mkdtemp(prefix="kestravo-perf-")
    shutil.copy(os.path.join(build, "kestravo"), d)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data_bytes)
    write_cfg(d, "00000000", 0, name)
    return d


def write_cfg(d, stamp, start, name):
    with open(os.path.join(d, "KESTRAVO.CFG"), "wb") as f:
        f.write(("%s\r\n%d\r\n0\r\n%s\r\n" % (stamp, start, name)).encode())


def encode(build, source_text):
    with tempfile.TemporaryDirectory() as d:
        src, out = os.path.join(d, "s.txt"), os.path.join(d, "s.day")
        with open(src, "w") as f:
            f.write(source_text)
        subprocess.run([os.path.join(build, "kestravo-pack"), "encode", src, out], check=True)
        with open(out, "rb") as f:
            return f.read()


def report(name, value, reference, unit=""):
    print("%-44s %10.4g%s  ref %10.4g%s  ratio %.3f" % (name, value, unit, reference, unit, value / reference))
    sys.stdout.flush()


# ---------------------------------------------------------------------------------------------


def bench_startup(build, reps):
    d = program_dir(build, encode(build, HEADER + ENTRY * 2))
    kestravo = os.path.join(d, "kestravo")
    run_in_pty([kestravo], d, until=b"to end")  # today's run: the /O runs below end at once
    fortune = median_of(reps, lambda: run_in_pty([FORTUNE], d)[1])
    once = median_of(reps, lambda: run_in_pty([kestravo, "/O"], d)[1])
    frame = median_of(reps, lambda: run_in_pty([kestravo], d, until=b"to end")[0])
    report("startup: kestravo /O, already run (s)", once, fortune)
    report("startup: exec to first full frame (s)", frame, fortune)
    shutil.rmtree(d)


def big_data(build, size):
    """A data file of about size bytes: the header and the first entry, then entries enough."""
    first = encode(build, HEADER + ENTRY)
    one = encode(build, ENTRY * 64)
    parts = [first]
    total = len(first)
    while total < size:
        parts.append(one)
        total += len(one)
    return b"".join(parts)


def peak_rss_kib(argv, cwd, until):
    with tempfile.NamedTemporaryFile() as out:
        run_in_pty([TIME, "-f", "%M", "-o", out.name] + argv, cwd, until=until)
        return int(open(out.name).read().split()[-1])


def bench_load(build, reps):
    small = program_dir(build, big_data(build, 1024))
    large = program_dir(build, big_data(build, 1 << 30))
    results = {}
    for label, d in (("1 KB", small), ("1 GB", large)):
        def frame():
            write_cfg(d, "00000000", 0, "BENCH.DAY")
            return run_in_pty([os.path.join(d, "kestravo")], d, until=b"to end")[0]
        t = median_of(reps, frame)
        write_cfg(d, "00000000", 0, "BENCH.DAY")
        rss = peak_rss_kib([os.path.join(d, "kestravo")], d, b"to end")
        results[label] = (t, rss)
    report("load: 1 GB data file to first frame (s)", results["1 GB"][0], results["1 KB"][0])
    report("load: 1 GB data file, peak resident (KiB)", results["1 GB"][1], results["1 KB"][1])
    shutil.rmtree(small)
    shutil.rmtree(large)


# Each directive and its nominal length in seconds.
DIRECTIVES = [
    ("wait @W[2]", "@W[2]\n", 2.0),
    ("teletype @T, 40 characters", "@T[%s]\n" % ("x" * 40), 40 * 0.030),
    ("marquee @M, 21 characters", "@M[12][%s]\n" % ("m" * 21), (79 + 21) * 0.060),
    ("beep @S[1] x20", "@S[1][880]\n" * 20, 20 * 0.025),
    ("trill @S[2][2]", "@S[2][2]\n", 2 * 2.4),
    ("noise @S[3][2]", "@S[3][2]\n", 2.001),
    ("two-tone @S[4][3]", "@S[4][3]\n", 3 * 0.6),
    ("sweep @S[5][2]", "@S[5][2]\n", 2 * 1.110),
]


def entry_with(lines):
    return HEADER + "@H timed\n" + lines + "@@\n" + ENTRY  # not the last entry: no dialog


def bench_timing(build, reps, env_extra=None):
    def length(d):
        write_cfg(d, "00000000", 0, "BENCH.DAY")
        return run_in_pty([os.path.join(d, "kestravo")], d, until=b"to end", env_extra=env_extra)[0]
    base_dir = program_dir(build, encode(build, entry_with("")))
    base = median_of(reps, lambda: length(base_dir))
    # The first tone opens the sound device: against the same 25 ms wait with no tone (18 Hz).
    silent_dir = program_dir(build, encode(build, entry_with("@S[1][18]\n")))
    tone_dir = program_dir(build, encode(build, entry_with("@S[1][880]\n")))
    silent = median_of(reps, lambda: length(silent_dir))
    report("timing: first tone, run to prompt (s)", median_of(reps, lambda: length(tone_dir)), silent)
    shutil.rmtree(silent_dir)
    shutil.rmtree(tone_dir)
    for name, lines, nominal in DIRECTIVES:
        d = program_dir(build, encode(build, entry_with(lines)))
        report("timing: " + name + " (s)", median_of(reps, lambda: length(d)) - base, nominal)
        shutil.rmtree(d)
    shutil.rmtree(base_dir)


def bench_marquee(build, reps):
    def cpu(lines):
        d = program_dir(build, encode(build, entry_with(lines)))
        def one():
            write_cfg(d, "00000000", 0, "BENCH.DAY")
            marked, _, usage = run_in_pty([os.path.join(d, "kestravo")], d, until=b"to end")
            return marked, usage.ru_utime + usage.ru_stime
        runs = [one() for _ in range(reps)]
        shutil.rmtree(d)
        return statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs)
    wall0, cpu0 = cpu("")
    wall1, cpu1 = cpu("@M[12][%s]\n" % ("a marquee runs across the row " * 2)[:60])
    share = (cpu1 - cpu0) / (wall1 - wall0) * 100
    print("%-44s %10.4f%%  (goal below 0.05%%)" % ("marquee: CPU of one core while it runs", share))


def bench_pack(build, reps):
    # 200 MB of real entries: the bundled source's entries (its two header lines once), over
    # and over; short lines, as authors write them.
    d = tempfile.mkdtemp(prefix="kestravo-perf-")
    src = os.path.join(d, "big.txt")
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "data", "SAMPLE-A.txt"), encoding="utf-8") as f:
        lines = f.read().split("\n", 2)
    header, entries = lines[0] + "\n" + lines[1] + "\n", lines[2]
    with open(src, "w", encoding="utf-8") as f:
        f.write(header)
        for _ in range((200 << 20) // len(entries.encode()) + 1):
            f.write(entries)
    pack = os.path.join(build, "kestravo-pack")
    data = os.path.join(d, "big.day")
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    shuffled = letters[13:] + letters[:13]

    def timed(argv, stdin=None, stdout=None):
        def one():
            with tempfile.NamedTemporaryFile() as out:
                t = time.monotonic()
                subprocess.run([TIME, "-f", "%M", "-o", out.name] + argv, check=True,
                               stdin=open(stdin, "rb") if stdin else None,
                               stdout=open(stdout, "wb") if stdout else subprocess.DEVNULL)
                return time.monotonic() - t, int(open(out.name).read().split()[-1])
        runs = [one() for _ in range(reps)]
        return statistics.median(r[0] for r in runs), max(r[1] for r in runs)

    out = os.path.join(d, "out")
    enc = timed([pack, "encode", src, data])
    tr_src = timed(["tr", letters, shuffled], stdin=src, stdout=out)
    dec = timed([pack, "decode", data, out])
    tr_data = timed(["tr", letters, shuffled], stdin=data, stdout=out)
    cat_data = timed(["cat", data], stdout=out)
    report("pack: encode 200 MB (s)", enc[0], tr_src[0])
    report("pack: decode 200 MB (s)", dec[0], tr_data[0])
    report("pack: decode 200 MB against cat (s)", dec[0], cat_data[0])
    report("pack: encode peak resident (KiB)", enc[1], tr_src[1])
    report("pack: decode peak resident (KiB)", dec[1], tr_data[1])
    shutil.rmtree(d)


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    reps = 5
    if "--reps" in args:
        i = args.index("--reps")
        reps = int(args[i + 1])
        del args[i:i + 2]
    build = os.path.abspath(args[0])
    wanted = args[1:] or ["startup", "load", "timing", "marquee", "pack"]
    for name in wanted:
        globals()["bench_" + name](build, reps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
