#!/usr/bin/env python3
"""Reads an X window dump (xwd) of a real xterm of 80 x 25 cells, black on white, at the top
left of the screen, after a kestravo run ended in it and the shell wrote a line: the title
window on rows 1-4 is drawn in the program's colours, and every cell from row 5 on is the
terminal's own white, glyphs aside: black glyphs on white on row 6 (the shell's line) and the
terminal's black cursor in one cell of row 7 (where spaces typed after the end left it),
nothing else anywhere. Usage: xterm_colours.py DUMP.xwd CELL_WIDTH CELL_HEIGHT BORDER"""
import struct
import sys

WHITE, BLACK = (255, 255, 255), (0, 0, 0)


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, version = fields[0], fields[1]
    assert version == 7, f"{path}: not an X11 window dump"
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, line_bytes = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, ncolors = fields[14], fields[15], fields[16], fields[19]
    assert bits_per_pixel == 32, f"{path}: {bits_per_pixel} bits a pixel"
    pixels = data[header_size + 12 * ncolors:]
    order = "<" if byte_order == 0 else ">"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    def at(x, y):
        (value,) = struct.unpack_from(order + "I", pixels, y * line_bytes + 4 * x)
        return (channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask))

    return width, height, at


def main():
    path, cell_w, cell_h, border = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    width, height, at = read_xwd(path)
    assert width >= 2 * border + 80 * cell_w and height >= 2 * border + 25 * cell_h, "the screen is too small"
    wrong = []

    def cell_colours(row, col):
        x0, y0 = border + col * cell_w, border + row * cell_h
        return {at(x, y) for y in range(y0, y0 + cell_h) for x in range(x0, x0 + cell_w)}

    title_drawn = sum(1 for col in range(80) if WHITE not in cell_colours(1, col))
    if title_drawn < 70:
        wrong.append(f"row 2 of the title window shows white in {80 - title_drawn} of 80 cells")
    cursor_cells = 0
    for row in range(4, 25):
        for col in range(80):
            colours = cell_colours(row, col)
            allowed = {WHITE, BLACK} if row in (5, 6) else {WHITE}
            if not colours <= allowed:
                wrong.append(f"row {row + 1} col {col + 1}: {sorted(colours - allowed)[:3]}")
            cursor_cells += row == 6 and BLACK in colours
    if cursor_cells > 1:
        wrong.append(f"row 7 shows black in {cursor_cells} cells, not only the cursor")
    if BLACK not in cell_colours(5, 0):
        wrong.append("row 6 col 1: the shell's line is not there")
    for line in wrong[:10]:
        print(line)
    if wrong:
        print(f"{len(wrong)} cell(s) wrong")
        return 1
    print("the title window as drawn, the rest in the terminal's own colours, the shell on row 6")
    return 0


sys.exit(main())
