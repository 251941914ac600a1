#!/usr/bin/env python3
"""Tiles PNG screenshots into one contact sheet, row by row: tile_png.py OUT COLUMNS SCALE IN...

Only what the game's screenshots use: 8-bit RGB or RGBA, not interlaced. Each picture is shrunk
by the whole-number SCALE (every SCALE-th pixel) so a sheet of many stays small."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(path + ": only 8-bit RGB or RGBA without interlace")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def shrink(picture, scale):
    width, height, channels, rows = picture
    out = []
    for y in range(0, height, scale):
        row = rows[y]
        out.append(b"".join(row[x * channels:x * channels + 3] for x in range(0, width, scale)))
    return (width + scale - 1) // scale, len(out), out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    out, columns, scale, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    tiles = [shrink(read_png(f), scale) for f in files]
    tw, th = max(t[0] for t in tiles), max(t[1] for t in tiles)
    gap = 4
    count_rows = (len(tiles) + columns - 1) // columns
    width, height = columns * (tw + gap) + gap, count_rows * (th + gap) + gap
    sheet = [bytearray(b"\x20" * (width * 3)) for _ in range(height)]
    for i, (w, h, rows) in enumerate(tiles):
        x0 = gap + (i % columns) * (tw + gap)
        y0 = gap + (i // columns) * (th + gap)
        for y in range(h):
            sheet[y0 + y][x0 * 3:(x0 + w) * 3] = rows[y]
    write_png(out, width, height, [bytes(r) for r in sheet])


if __name__ == "__main__":
    main()
