"""The save file and the preference file as the harness reads and crafts them.

The reader is written apart from the game's, from the file format alone, so that a fault in the
game's reader cannot hide a lost save: it takes members by name, needs all eleven with their
types, and nothing after MessageEnd.
"""
import math
import re
import struct

LIBRARY = "Resortera, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
CLASS = "DatosAGuardar"
INT32, SINGLE, BOOLEAN = 8, 11, 1
MEMBERS = [("coins", INT32), ("cantidad1", INT32), ("cantidad2", INT32), ("cantidad3", INT32),
           ("cantidad4", INT32), ("cantidad5", INT32), ("niveles", INT32), ("nivel1", INT32),
           ("exp", SINGLE), ("requisitoUp", SINGLE), ("desbloqueoNiveles", BOOLEAN)]
# What a loss is counted on: the player's coins and power-up charges.
COUNTED = ["coins", "cantidad1", "cantidad2", "cantidad3", "cantidad4", "cantidad5"]
INT32_MAX = 2**31 - 1
INT32_MIN = -2**31


def start_values():
    values = {name: 0 for name, _ in MEMBERS}
    values["requisitoUp"] = 100.0
    values["desbloqueoNiveles"] = True
    return values


def _string(text):
    data = text.encode() if isinstance(text, str) else text
    length, out = len(data), bytearray()
    while length >= 0x80:
        out.append((length & 0x7F) | 0x80)
        length >>= 7
    out.append(length)
    return bytes(out) + data


def _value(kind, value):
    if kind == INT32:
        return struct.pack("<i", int(value) if math.isfinite(value) else 0)
    if kind == SINGLE:
        return struct.pack("<f", float(value))
    if kind == BOOLEAN:
        return bytes([1 if value else 0])
    # Any other primitive code: four bytes, as a hostile writer might lay them.
    return struct.pack("<i", int(value) if math.isfinite(value) else 0)


def encode_save(values=None, members=None, class_name=CLASS, library=LIBRARY, version=(1, 0),
                library_id=2, class_library_id=2, root_id=1, object_id=1, kinds=None,
                end=b"\x0b"):
    """A save laid out as the game writes one; every part can be bent for a hostile case.
    members: [(name, primitive code)] in file order; values by name; kinds: member kind codes."""
    values = {**start_values(), **(values or {})}
    members = members if members is not None else MEMBERS
    out = bytearray(b"\x00" + struct.pack("<iiii", root_id, -1, *version))
    out += b"\x0c" + struct.pack("<i", library_id) + _string(library)
    out += b"\x05" + struct.pack("<i", object_id) + _string(class_name)
    out += struct.pack("<i", len(members))
    for name, _ in members:
        out += _string(name)
    out += bytes(kinds if kinds is not None else [0] * len(members))
    out += bytes(kind for _, kind in members)
    out += struct.pack("<i", class_library_id)
    for name, kind in members:
        out += _value(kind, values.get(name, 0))
    return bytes(out) + end


class _Cursor:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, n):
        if self.at + n > len(self.data):
            raise ValueError("truncated")
        part = self.data[self.at:self.at + n]
        self.at += n
        return part

    def byte(self):
        return self.take(1)[0]

    def int32(self):
        return struct.unpack("<i", self.take(4))[0]

    def string(self):
        length, shift = 0, 0
        for index in range(5):
            part = self.byte()
            length |= (part & 0x7F) << shift
            shift += 7
            if not part & 0x80:
                break
        else:
            raise ValueError("string length too long")
        if length > 2**31 - 1:
            raise ValueError("string length too large")
        return self.take(length)


def decode_save(data):
    """The save's values by name, or None when the bytes are not one whole save."""
    if data is None:
        return None
    try:
        c = _Cursor(data)
        if c.byte() != 0:
            return None
        root, _, major, minor = c.int32(), c.int32(), c.int32(), c.int32()
        if root == 0 or (major, minor) != (1, 0) or c.byte() != 12:
            return None
        library_id = c.int32()
        if library_id <= 0:
            return None
        c.string()
        if c.byte() != 5 or c.int32() != root or c.string() != CLASS.encode():
            return None
        count = c.int32()
        if count < 0 or count > 32:
            return None
        names = [c.string().decode("utf-8", "replace") for _ in range(count)]
        wanted = dict(MEMBERS)
        if sorted(names) != sorted(wanted) or len(set(names)) != len(names):
            return None
        if any(c.byte() != 0 for _ in names):
            return None
        if any(c.byte() != wanted[name] for name in names):
            return None
        if c.int32() != library_id:
            return None
        values = {}
        for name in names:
            kind = wanted[name]
            if kind == INT32:
                values[name] = c.int32()
            elif kind == SINGLE:
                values[name] = struct.unpack("<f", c.take(4))[0]
            else:
                values[name] = c.byte() != 0
        if c.byte() != 11 or c.at != len(data):
            return None
        return values
    except ValueError:
        return None


# Preference keys the player's progress lives in: best scores and unlocks.
PROGRESS_KEY = re.compile(r"^Niveles\d+(scorestart)?$")


def _unescape(text):
    out, i = bytearray(), 0
    while i < len(text):
        c = text[i]
        if c == ord("%"):
            if i + 2 >= len(text):
                return None
            try:
                out.append(int(text[i + 1:i + 3].decode("ascii"), 16))
            except (ValueError, UnicodeDecodeError):
                return None
            i += 3
            continue
        if c < 0x20 or c == 0x7F:
            return None
        out.append(c)
        i += 1
    return out.decode("utf-8", "replace")


def _number(kind, text):
    try:
        if kind == b"i":
            if not re.fullmatch(rb"-?\d+", text):
                return None
            value = int(text)
            return value if INT32_MIN <= value <= INT32_MAX else None
        if kind == b"f":
            if not re.fullmatch(rb"-?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?", text):
                return None
            value = struct.unpack("<f", struct.pack("<f", float(text)))[0]
            return value if math.isfinite(value) else None
    except (ValueError, OverflowError):
        return None
    return None


def parse_prefs(data):
    """(values by key, count of bad lines) of a preference file's bytes; None for no bytes."""
    if data is None:
        return None, 0
    values, bad = {}, 0
    lines = data.split(b"\n")
    if lines and lines[-1] != b"":
        bad += 1  # the last line without its newline: a cut write
    for line in lines[:-1]:
        line = line[:-1] if line.endswith(b"\r") else line
        if not line or line.startswith(b"#"):
            continue
        key, eq, rest = line.partition(b"=")
        name = _unescape(key) if eq else None
        value = _number(rest[:1], rest[2:]) if rest[1:2] == b":" else None
        if name is None or value is None or len(line) > 64 * 1024:
            bad += 1
            continue
        values[name] = value
    return values, bad


def format_prefs(values):
    lines = ["# preferences; key=i:int or key=f:float, keys %XX-escaped"]
    for key in sorted(values):
        value = values[key]
        lines.append(f"{key}=f:{value!r}" if isinstance(value, float) else f"{key}=i:{value}")
    return ("\n".join(lines) + "\n").encode()
