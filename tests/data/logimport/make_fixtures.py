#!/usr/bin/env python3
"""Writes the log file fixtures of this folder and, beside each, the events a reader
must find in it (<name>.events; the format is described in tools/wsslog/wsslog.py).
Run it from this folder, or give the folder to write into."""

import datetime as dt
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tools", "wsslog"))
from wsslog import Log  # noqa: E402


def working_days(log, start, days, limit_upper, limit_inter, units):
    """A crane's days: power up in the morning, continuous logs, wind rising over the
    limits and falling again, a peak, a low battery now and then."""
    for d in range(days):
        day = start + dt.timedelta(days=d)
        t = dt.datetime(day.year, day.month, day.day, 6, 58, 12)
        log.add(12, t)
        for h in range(7, 17, 3):
            wind = 80 + 37 * ((d * 5 + h) % 7)
            log.add(13, t.replace(hour=h, minute=0, second=0), wind, units=units)
            if wind > limit_inter:
                log.add(2, t.replace(hour=h, minute=11, second=40), limit_inter, units=units)
                if wind > limit_upper:
                    log.add(4, t.replace(hour=h, minute=12, second=5), limit_upper, units=units)
                    log.add(6, t.replace(hour=h, minute=19, second=51), wind + 23, units=units)
                    log.add(5, t.replace(hour=h, minute=31, second=2), limit_upper, units=units)
                log.add(3, t.replace(hour=h, minute=44, second=30), limit_inter, units=units)
        if d % 3 == 2:
            log.add(9, t.replace(hour=15, minute=2, second=0))
            log.add(10, t.replace(hour=15, minute=40, second=17))
        log.add(0, t.replace(hour=17, minute=30, second=0))


def clean_fixture():
    log = Log()
    start = dt.date(2015, 3, 16)
    working_days(log, start, 2, 250, 180, 1)
    t = dt.datetime(2015, 3, 18, 7, 3, 0)
    log.add(15, t)
    log.add(16, t.replace(minute=4), 240, units=1)
    log.add(17, t.replace(minute=5), 170, units=1)
    log.add(14, t.replace(minute=9))
    log.add(18, t.replace(minute=10), 864, 612, units=2)
    log.add(21, t.replace(minute=11), 7, units=2)  # a code this program has no text for
    working_days(log, dt.date(2015, 3, 18), 2, 864, 612, 2)
    log.add(7, dt.datetime(2015, 3, 19, 18, 0, 0))
    log.add(8, dt.datetime(2015, 3, 19, 18, 0, 41))
    log.write("WSLOG1234_150316.wss")


def damaged_fixture():
    # A unit over the end of February of a leap year, with a stray byte written before
    # one record and the file cut off inside its last record (stick pulled too early).
    log = Log()
    working_days(log, dt.date(2016, 2, 27), 2, 300, 200, 3)
    log.data += b"\x00"
    t = dt.datetime(2016, 2, 29, 6, 58, 12)
    log.add(12, t, stored=False)
    log.boxes.append("Found Termination in Record %d But record discarded" % (log.n - 1))
    working_days(log, dt.date(2016, 3, 1), 2, 300, 200, 3)
    cut = log.record(13, dt.datetime(2016, 3, 2, 18, 0, 0), 99, units=3, stored=False)
    log.data += cut[:10]
    log.boxes.append("Error Reading Data in Record %d" % (log.n - 1))
    log.write("WSLOG0042_160227.wss")


if len(sys.argv) > 1:
    os.chdir(sys.argv[1])
clean_fixture()
damaged_fixture()
