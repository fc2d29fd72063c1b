"""Writes log files as the wind-speed display unit does, and beside each the reference
list of what a reader must find in it. Python 3 standard library only.

The reference list (<log name>.events) has one line per record a reader stores,
    code|yyyy-MM-dd HH:mm:ss|SetLimit|IntermLimit|LoadUnit
then one line per message box the reader shows, "box: <text>". The writer knows what it
wrote, so the reference does not come from the program under test."""

PLAIN = {0, 1, 7, 8, 9, 10, 11, 12, 14, 15}
UNITS_CHANGE = 18
TERMINATOR = b"\xaa\x55"


def record_length(code):
    """Bytes of a record of this event code, terminator included."""
    if code in PLAIN:
        return 9
    return 14 if code == UNITS_CHANGE else 12


class Log:
    """One log file being written, with the reference of what it holds."""

    def __init__(self):
        self.data = bytearray()
        self.events = []
        self.boxes = []
        self.n = 0  # records a reader counts, stored or not
        self.set_limit = 0  # what a plain record carries over from the last value record
        self.load_unit = 0

    @staticmethod
    def head(code, t):
        """The seven head bytes: code, second, minute, hour, unused, packed date."""
        date = t.day | t.month << 5 | (t.year - 2000) << 9
        return bytes([code, t.second, t.minute, t.hour, 0, date & 0xFF, date >> 8])

    def record(self, code, t, value=0, second=0, units=0, stored=True):
        """The bytes of one whole record; counts it, and lists it when stored."""
        b = bytearray(self.head(code, t))
        if code not in PLAIN:
            b += value.to_bytes(2, "little")
            if code == UNITS_CHANGE:
                b += second.to_bytes(2, "little")
            b += bytes([units])
            self.set_limit, self.load_unit = value, units
        b += TERMINATOR
        if stored:
            self.events.append("%d|%s|%d|%d|%d" % (code, t.strftime("%Y-%m-%d %H:%M:%S"),
                                                  self.set_limit,
                                                  second if code == UNITS_CHANGE else 0,
                                                  self.load_unit))
        self.n += 1
        return bytes(b)

    def add(self, *args, **kw):
        self.data += self.record(*args, **kw)

    def add_code_bit_lost(self, code, t, value, units, bit):
        """A value record whose event code lost one bit on the way to the stick, so that
        it reads as a plain record: its terminator turns up three bytes late and the
        record is discarded. Only the head was read, so the units carried over stay."""
        damaged = code & ~(1 << bit)
        assert code not in PLAIN and code != UNITS_CHANGE and damaged in PLAIN
        b = bytearray(self.head(damaged, t)) + value.to_bytes(2, "little") + bytes([units])
        b += TERMINATOR
        # Nothing between the expected and the real place of the terminator may look
        # like one.
        assert TERMINATOR not in b[7:11]
        self.data += b
        self.boxes.append("Found Termination in Record %d But record discarded" % self.n)
        self.n += 1

    def write(self, path, reference=None):
        """Writes the log file and its reference list (default: beside it)."""
        self.boxes.append("%d Records were read into Database" % self.n)
        with open(path, "wb") as f:
            f.write(self.data)
        with open(reference or path + ".events", "w", newline="\n") as f:
            for line in self.events + ["box: " + b for b in self.boxes]:
                f.write(line + "\n")
