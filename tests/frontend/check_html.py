#!/usr/bin/env python3
"""Parses a page of kestravo-sim --format html and checks it: well-formed, self-contained,
25 rows of 80 cells per screen, the first screen's text and the classes of known cells.
Usage: check_html.py PAGE EXPECTED_ROW_TEXT ROW CELL_CLASSES_AT_ROW_0_COL_0"""
import html.parser
import sys

VOID = {"meta", "br", "img", "hr", "link", "input"}


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.errors, self.screens = [], [], []
        self.row = self.cell = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for name in ("src", "href"):
            if name in attrs:
                self.errors.append(f"<{tag} {name}=...> fetches something")
        if tag not in VOID:
            self.stack.append(tag)
        if tag == "div" and attrs.get("class") == "screen":
            self.screens.append([])
        elif tag == "div" and self.stack[-2:-1] == ["div"] and self.screens and self.row is None:
            self.row = []
        elif tag == "span" and self.row is not None:
            self.cell = [attrs.get("class", ""), ""]

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.stack or self.stack[-1] != tag:
            self.errors.append(f"</{tag}> closes {self.stack[-1:] or 'nothing'}")
            return
        self.stack.pop()
        if tag == "span" and self.cell is not None:
            self.row.append(self.cell)
            self.cell = None
        elif tag == "div" and self.row is not None:
            self.screens[-1].append(self.row)
            self.row = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell[1] += data


def main():
    path, expected_text, row, classes = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    text = open(path, encoding="utf-8").read()
    page = Page()
    page.feed(text)
    page.close()
    errors = page.errors[:]
    if not text.startswith("<!DOCTYPE html>"):
        errors.append("no doctype")
    if page.stack:
        errors.append(f"left open: {page.stack}")
    if "url(" in text or "@import" in text or "<script" in text:
        errors.append("the page fetches or runs something")
    if not page.screens:
        errors.append("no screen")
    for n, screen in enumerate(page.screens):
        if len(screen) != 25 or any(len(r) != 80 for r in screen):
            errors.append(f"screen {n}: {len(screen)} rows of {[len(r) for r in screen][:3]}... cells")
        if any(len(c[1]) != 1 for r in screen for c in r):
            errors.append(f"screen {n}: a cell without exactly one character")
    if not errors:
        first = page.screens[0]
        shown = "".join(c[1] for c in first[row])
        if expected_text not in shown:
            errors.append(f"row {row} shows {shown!r}, without {expected_text!r}")
        if first[0][0][0] != classes:
            errors.append(f"cell 0,0 has classes {first[0][0][0]!r}, not {classes!r}")
    for e in errors:
        print(e)
    sys.exit(1 if errors else 0)


main()
