# Shared helpers of the hand-worked worksheets of the bank files (remessa_bradesco.py,
# remessa_brasil.py): a record is a list of fields, each with its columns, its kind
# (numeric, zero-filled on the left; or alphanumeric, space-filled on the right), the value
# worked out by hand and the reason for it. The helpers only fill and place the values and
# check that each record covers its columns exactly once; they share nothing with the
# program under test.
import datetime

NUM, ALPHA = "9", "X"


def Z(first, last, value, why):
    return (first, last, NUM, value, why)


def A(first, last, value, why):
    return (first, last, ALPHA, value, why)


def blanks(first, last, why="blanks"):
    return (first, last, ALPHA, "", why)


def zeros(first, last, why="zeros"):
    return (first, last, NUM, "", why)


class File:
    def __init__(self, width):
        self.width = width
        self.lines = []
        self.sheet = []

    def record(self, heading, fields):
        text, expected_first = "", 1
        for first, last, kind, value, why in fields:
            width = last - first + 1
            assert first == expected_first, (heading, first, "expected", expected_first)
            assert len(value) <= width, (heading, first, value)
            if kind == NUM:
                assert value == "" or value.isdigit(), (heading, first, value)
                text += value.rjust(width, "0")
            else:
                text += value.ljust(width, " ")
            expected_first = last + 1
        assert expected_first == self.width + 1 and len(text) == self.width, (heading, expected_first, len(text))
        self.lines.append(text)
        self.sheet.append((heading, fields))

    def write(self, rem_path, md_path, title):
        with open(rem_path, "wb") as out:
            for line in self.lines:
                out.write(line.encode("cp1252") + b"\r\n")
        with open(md_path, "w", encoding="utf-8") as out:
            out.write(f"# {title}\n\nWritten by the worksheet script beside this file from the values it lists "
                      "by hand; one table per line of the expected file (`·` marks a blank inside a value).\n")
            for n, (heading, fields) in enumerate(self.sheet, 1):
                out.write(f"\n## Line {n}: {heading}\n\n| Columns | Kind | Value | Why |\n|---|---|---|---|\n")
                for first, last, kind, value, why in fields:
                    shown = value.replace(" ", "·") if value else ("(zeros)" if kind == NUM else "(blanks)")
                    out.write(f"| {first}-{last} | {kind} | {shown} | {why} |\n")


def days(a, b):
    return (datetime.date.fromisoformat(b) - datetime.date.fromisoformat(a)).days


def boleto_check_digit(code):
    """General check digit of a 44-digit boleto barcode: position 5 skipped, the other 43
    digits weighted 2..9 from the right; r = sum mod 11; r of 0, 1 or 10 gives 1, else 11 - r."""
    total, weight = 0, 2
    for i in range(43, -1, -1):
        if i == 4:
            continue
        total += int(code[i]) * weight
        weight = 2 if weight == 9 else weight + 1
    r = total % 11
    return 1 if r in (0, 1, 10) else 11 - r
