#!/usr/bin/env python3
"""Writes the sample log files: samples/WIND_SPD/*.wss as three display units would put
them on a stick, and samples/reference/<name>.events, what a reader must find in each
(format in wsslog.py). The same run always writes the same bytes.

    tools/wsslog/make_samples.py [--out FOLDER]     (default: the repository's samples/)
"""

import argparse
import datetime as dt
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
from wsslog import Log  # noqa: E402

# Speeds and limits are in tenths of the unit of measure; the units byte 1 stands for
# metres per second and 2 for knots in these samples.
MS, KNOTS = 1, 2
KNOTS_PER_MS = 1.943844
# A limit counts as left when the gusts have stayed well below it for this long.
CALM_MINUTES = 10


class Unit:
    """One crane's display unit and the weather at its site."""

    def __init__(self, serial, seed, upper, inter, mean_wind, windiest):
        self.serial = serial
        self.rng = random.Random(seed)
        self.upper, self.inter = upper, inter  # limits, tenths
        self.units = MS
        self.mean_wind = mean_wind  # today's mean wind, m/s
        self.windiest = windiest  # the highest daily mean of the site
        self.battery_days = self.rng.randint(8, 20)  # working days until the battery is low
        self.battery_low = False
        self.damage_on = None  # the day from which the next upper limit record is damaged

    def speed(self, ms):
        """A speed in metres per second as the unit logs it."""
        factor = KNOTS_PER_MS if self.units == KNOTS else 1.0
        return max(0, round(ms * factor * 10))


def working_day(log, unit, date, morning=None):
    """One day of a crane: power up, what happens in the morning (morning(date, t) logs
    from t on and returns when it is done), then work until the evening with a continuous
    log every half hour and the wind crossing the limits now and then."""
    rng = unit.rng
    start = dt.datetime(date.year, date.month, date.day, 6, 30) + dt.timedelta(
        minutes=rng.randint(0, 45), seconds=rng.randint(0, 59))
    end = start.replace(hour=16, minute=30) + dt.timedelta(minutes=rng.randint(0, 80))
    log.add(12, start)
    t = start
    if unit.battery_low:  # changed overnight
        unit.battery_low = False
        unit.battery_days = rng.randint(12, 20)
        t += dt.timedelta(seconds=40)
        log.add(10, t)
    if morning:
        t = morning(date, t)

    # The weather drifts from day to day; the wind gusts about the day's mean.
    unit.mean_wind = min(unit.windiest, max(1.5, unit.mean_wind + rng.gauss(0, 2.0)))
    wind = unit.mean_wind
    over_inter = over_upper = False
    calm_inter = calm_upper = 0
    peak = 0
    low_battery_at = None
    unit.battery_days -= 1
    if unit.battery_days == 0:
        unit.battery_low = True
        low_battery_at = t.replace(hour=rng.randint(10, 15), minute=rng.randint(0, 59))
    minute = t.replace(second=0)
    next_log = minute + dt.timedelta(minutes=30)
    while minute < end:
        minute += dt.timedelta(minutes=1)
        wind = max(0.0, wind + 0.15 * (unit.mean_wind - wind) + rng.gauss(0, 0.8))
        value = unit.speed(wind * (1 + 0.3 * abs(rng.gauss(0, 1))))  # the minute's gust
        units = unit.units
        if minute >= next_log:
            next_log += dt.timedelta(minutes=30)
            log.add(13, minute, value, units=units)
        # At most one crossing a minute; a limit is left only well below it.
        t = minute + dt.timedelta(seconds=rng.randint(1, 57))
        if not over_inter and value > unit.inter:
            over_inter, peak = True, value
            log.add(2, t, unit.inter, units=units)
        elif over_inter and not over_upper and value > unit.upper:
            over_upper = True
            if unit.damage_on and date >= unit.damage_on:
                unit.damage_on = None
                log.add_code_bit_lost(4, t, unit.upper, units, bit=2)
            else:
                log.add(4, t, unit.upper, units=units)
        calm_upper = calm_upper + 1 if value < unit.upper - 20 else 0
        calm_inter = calm_inter + 1 if value < unit.inter - 20 else 0
        if over_upper and calm_upper == CALM_MINUTES:
            over_upper = False
            log.add(5, t, unit.upper, units=units)
        elif over_inter and not over_upper and calm_inter >= CALM_MINUTES:
            over_inter = False
            log.add(3, t, unit.inter, units=units)
            log.add(6, t + dt.timedelta(seconds=1), peak, units=units)
        peak = max(peak, value)
        if low_battery_at and minute >= low_battery_at:
            low_battery_at = None
            log.add(9, minute + dt.timedelta(seconds=59))


def commissioning(log, unit, t, units=None):
    """A technician enters the system password and sets the limits, or the units.
    Returns the time of the last record."""
    t += dt.timedelta(minutes=2, seconds=14)
    log.add(15, t)
    t += dt.timedelta(seconds=35)
    if units is None:
        log.add(16, t, unit.upper, units=unit.units)
        t += dt.timedelta(seconds=17)
        log.add(17, t, unit.inter, units=unit.units)
        return t
    factor = KNOTS_PER_MS if units == KNOTS else 1 / KNOTS_PER_MS
    unit.units = units
    unit.upper, unit.inter = round(unit.upper * factor), round(unit.inter * factor)
    log.add(18, t, unit.upper, unit.inter, units=units)
    return t


def weeks(log, unit, first, days, morning=None):
    """Every day but Sunday from `first` for `days` days."""
    for i in range(days):
        date = first + dt.timedelta(days=i)
        if date.weekday() != 6:
            working_day(log, unit, date, morning)


def write(log, out, unit, first):
    name = "WSLOG%s_%s.wss" % (unit.serial, first.strftime("%y%m%d"))
    log.write(os.path.join(out, "WIND_SPD", name), os.path.join(out, "reference", name + ".events"))


def tower_crane(out):
    """Unit 1234: three weeks on a tower crane, commissioned on the first morning; one
    morning the relay board's cable was knocked loose and put back."""
    unit = Unit("1234", 1234, upper=200, inter=150, mean_wind=6.0, windiest=12.5)
    first = dt.date(2026, 10, 12)
    log = Log()

    def morning(date, t):
        if date == first:
            return commissioning(log, unit, t)
        if date == dt.date(2026, 10, 22):
            log.add(7, t + dt.timedelta(minutes=9, seconds=14))
            t += dt.timedelta(minutes=21, seconds=3)
            log.add(8, t)
        return t

    weeks(log, unit, first, 20, morning)
    write(log, out, unit, first)


def luffing_crane(out):
    """Unit 2087: two downloads of two weeks each; between them the owner had it
    switched from metres per second to knots."""
    unit = Unit("2087", 2087, upper=180, inter=140, mean_wind=7.0, windiest=11.0)
    first = dt.date(2026, 9, 28)
    log = Log()
    weeks(log, unit, first, 13)
    write(log, out, unit, first)

    second = dt.date(2026, 10, 12)
    log = Log()

    def morning(date, t):
        if date == dt.date(2026, 10, 14):
            return commissioning(log, unit, t, units=KNOTS)
        return t

    weeks(log, unit, second, 13, morning)
    write(log, out, unit, second)


def mobile_crane(out):
    """Unit 3105: four weeks on a windy coastal site. One record was damaged on the
    stick; the anemometer lost its connection once; the operator entered the display
    board's password once."""
    unit = Unit("3105", 3105, upper=200, inter=160, mean_wind=9.0, windiest=14.0)
    unit.damage_on = dt.date(2026, 10, 19)
    first = dt.date(2026, 10, 5)
    log = Log()

    def morning(date, t):
        if date == dt.date(2026, 10, 8):
            t += dt.timedelta(minutes=3, seconds=41)
            log.add(14, t)
        if date == dt.date(2026, 10, 27):
            log.add(11, t + dt.timedelta(minutes=12, seconds=9))
            log.add(12, t + dt.timedelta(minutes=16, seconds=51))
            log.add(0, t + dt.timedelta(minutes=17, seconds=2))
            t += dt.timedelta(minutes=17, seconds=40)
            log.add(1, t)
        return t

    weeks(log, unit, first, 27, morning)
    assert unit.damage_on is None, "no upper limit record left to damage"
    write(log, out, unit, first)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "samples"))
    out = parser.parse_args().out
    for folder in ("WIND_SPD", "reference"):
        os.makedirs(os.path.join(out, folder), exist_ok=True)
    tower_crane(out)
    luffing_crane(out)
    mobile_crane(out)


if __name__ == "__main__":
    main()
