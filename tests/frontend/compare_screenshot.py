#!/usr/bin/env python3
"""Finds the screen's colours, cell by cell, in a browser's screenshot of a kestravo-sim page
where kestravo-sim's own PNG of the same screen has them: in each 9 x 16 cell whose PNG shows
one colour on most of its pixels (the background behind a glyph), the screenshot's most
common colour there must be that colour. Usage: compare_screenshot.py SCREENSHOT.png SIM.png"""
import struct
import sys
import zlib
from collections import Counter


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: not a PNG"
    at, idat, width = 8, b"", 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, f"{path}: unexpected PNG layout"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def majority(rows, col, row):
    pixels = Counter(rows[row * 16 + y][col * 9 + x] for y in range(16) for x in range(9))
    return pixels.most_common(1)[0]


def main():
    shot, sim = read_png(sys.argv[1]), read_png(sys.argv[2])
    assert len(shot) >= 400 and len(shot[0]) >= 720, "the screenshot is smaller than the screen"
    compared, wrong = 0, []
    for row in range(25):
        for col in range(80):
            colour, count = majority(sim, col, row)
            if count < 9 * 16 * 6 // 10:
                continue  # the glyph covers much of the cell: its fonts differ, not its colours
            compared += 1
            got = majority(shot, col, row)[0]
            if any(abs(a - b) > 3 for a, b in zip(got, colour)):
                wrong.append(f"cell {row},{col}: {got} in the browser, {colour} in the PNG")
    print(f"{compared} cells compared, {len(wrong)} differ")
    for w in wrong[:20]:
        print(w)
    sys.exit(0 if compared >= 1500 and not wrong else 1)


main()
