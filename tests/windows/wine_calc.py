#!/usr/bin/python3
"""talir-calc.exe under Wine against the Linux talir-calc.

Usage: wine_calc.py LINUX_TALIR_CALC WINDOWS_TALIR_CALC_EXE

Every worked example runs through both programs: the standard output, the
standard error and the exit status must be the same bytes. The batch runs
write CSV, JSON and XLSX files into a folder with Cyrillic letters and
spaces in its name; the files of both programs are read back (csv, json,
openpyxl) and must hold the same; CSV and JSON must be the same bytes.
Prints one line per case and exits 1 when any case differs.
"""
import csv
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import ezdxf
import openpyxl
from xml.etree import ElementTree

LINUX, WINDOWS = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
WINE = shutil.which("wine64") or shutil.which("wine")

# (name, arguments, environment's locale). Every type, each outcome, the
# notations of both locales, the check boxes, and errors. The environment is
# the users' Russian locale, which Wine hands to Windows as its own: where
# --locale is not given, the user's locale decides the notation.
RU = "ru_RU.UTF-8"
CASES = [
    ("PTD5 composite", ["PTD5", "2500", "600", "200"], RU),
    ("PTD5 no air flow", ["PTD5", "2500", "600", "0"], RU),
    ("PTD5 not composite", ["PTD5", "600", "400", "100"], RU),
    ("PTD5 invalid", ["PTD5", "1O00", "600", "0"], RU),
    ("PTD6", ["PTD6", "3000", "1500", "5000"], RU),
    ("PTD6set", ["PTD6set", "3000", "1500", "5000"], RU),
    ("PTL", ["PTL", "1500", "1600", "2000"], RU),
    ("PTLW", ["PTLW", "2400", "1200", "3000"], RU),
    ("PTM", ["PTM", "1000", "600", "500"], RU),
    ("PTMW", ["PTMW", "2000", "1000", "1500"], RU),
    ("PTF", ["PTF", "3000", "3000", "1000"], RU),
    ("PTF1", ["--sub", "PTF", "3000", "3000", "1000"], RU),
    ("PTJ", ["PTJ", "2000", "1500", "800"], RU),
    ("PTJ1", ["--sub", "PTJ", "2000", "1500", "800"], RU),
    ("PTLD", ["PTLD", "2030", "305", "1000"], RU),
    ("PTLD no air flow", ["PTLD", "5555", "405", "0"], RU),
    ("decimal comma, ru_RU", ["--locale", "ru_RU", "PTD5", "2500,5", "600", "200,25"], RU),
    ("decimal point, en_US", ["--locale", "en_US", "PTM", "1000.5", "600", "500.5"], RU),
    ("en_US in the C environment", ["--locale", "en_US", "PTF", "3000.5", "3000", "1000"], "C.UTF-8"),
    ("user's locale Russian", ["PTL", "1500,5", "1600", "2000"], "ru_RU.UTF-8"),
    ("unknown window", ["PTQ", "1", "2", "3"], RU),
    ("missing size", ["PTD5", "2500"], RU),
    ("version", ["--version"], RU),
    ("help", ["--help"], RU),
]
JSON_CASES = [(name + ", --json", ["--json"] + args, loc) for name, args, loc in CASES
              if args[0] not in ("--version", "--help")]

failures = []
checked = []


# Qt on Linux warns on standard error when a GUI application (a drawing)
# starts without a runtime folder: the Linux program gets one.
RUNTIME = tempfile.mkdtemp(prefix="talir-runtime-")


def run(program, arguments, locale, cwd):
    env = dict(os.environ, LC_ALL=locale, LANG=locale, WINEDEBUG="-all", XDG_RUNTIME_DIR=RUNTIME)
    command = [WINE, program] if program.endswith(".exe") else [program]
    try:
        done = subprocess.run(command + arguments, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=120)
    except subprocess.TimeoutExpired as late:
        return "no end within 120 s", late.stdout, late.stderr
    return done.returncode, done.stdout, done.stderr


def check(name, same, detail=""):
    checked.append(name)
    print(("ok   " if same else "FAIL ") + name + ("" if same else ": " + detail))
    if not same:
        failures.append(name)


def compare_runs(name, arguments, locale, cwd):
    linux = run(LINUX, arguments, locale, cwd)
    windows = run(WINDOWS, arguments, locale, cwd)
    detail = ""
    if linux != windows:
        for what, a, b in zip(("status", "stdout", "stderr"), linux, windows):
            if a != b:
                detail += f"\n  {what}: Linux {a!r}\n  {' ' * len(what)}  Windows {b!r}"
    check(name, linux == windows and bool(linux[1] or linux[2]), detail)
    return linux, windows


def read_xlsx(path):
    book = openpyxl.load_workbook(path)
    sheets = {}
    for ws in book:
        sheets[ws.title] = {
            "rows": [[(c.value, c.number_format, bool(c.font.b)) for c in row] for row in ws.iter_rows()],
            "frozen": ws.freeze_panes,
            "widths": {k: d.width for k, d in ws.column_dimensions.items()},
        }
    return book.sheetnames, sheets


def read_csv(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        sample = f.read()
    return list(csv.reader(sample.splitlines(), delimiter=";" if ";" in sample.split("\n")[0] else ","))


def read_drawing(path):
    if path.endswith(".pdf"):
        info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
        pages = [line for line in info.splitlines() if line.startswith(("Pages:", "Page size:"))]
        text = subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True).stdout
        # The same words; poppler's reading order follows positions, which
        # the two systems' font hinting moves by fractions of a point.
        return pages, sorted(text.split())
    if path.endswith(".svg"):
        root = ElementTree.parse(path).getroot()
        tags = {}
        for element in root.iter():
            tags[element.tag] = tags.get(element.tag, 0) + 1
        texts = ["".join(e.itertext()).strip() for e in root.iter("{http://www.w3.org/2000/svg}text")]
        return root.get("width"), root.get("height"), tags, texts
    if path.endswith(".dxf"):
        document = ezdxf.readfile(path)
        entities = {}
        for e in document.modelspace():
            key = f"{e.dxf.layer}/{e.dxftype()}"
            entities[key] = entities.get(key, 0) + 1
        # dxflib writes a text as \U+XXXX escapes on Windows, as CAD programs
        # read it: compared as the letters they stand for.
        texts = sorted(re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), e.dxf.text)
                       for e in document.modelspace().query("TEXT"))
        return entities, texts
    image = subprocess.run(["identify", "-format", "%w %h %x %y", path], capture_output=True,
                           text=True).stdout
    return image


def main():
    for name, arguments, locale in CASES + JSON_CASES:
        with tempfile.TemporaryDirectory() as cwd:
            compare_runs(name, arguments, locale, cwd)

    examples = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "openings.csv")
    for fmt, locale in (("csv", "ru_RU"), ("json", "en_US"), ("xlsx", "ru_RU")):
        outputs = {}
        # Windows runs under the Russian user's locale; the Linux reference
        # in the C environment (the notation comes from --locale in both).
        for system, program, environment in (("Linux", LINUX, "C.UTF-8"),
                                             ("Windows", WINDOWS, "ru_RU.UTF-8")):
            with tempfile.TemporaryDirectory() as top:
                folder = os.path.join(top, "Заказ 2 этаж")
                os.mkdir(folder)
                shutil.copy(examples, os.path.join(folder, "проемы корпус А.csv"))
                out = f"заказ корпус А.{fmt}"
                status, stdout, stderr = run(program, ["--batch", "проемы корпус А.csv", "-o", out,
                                                       "--locale", locale], environment, folder)
                files = sorted(f for f in os.listdir(folder) if f != "проемы корпус А.csv")
                contents = {}
                for f in files:
                    path = os.path.join(folder, f)
                    with open(path, "rb") as stream:
                        raw = stream.read()
                    if fmt == "xlsx":
                        try:
                            contents[f] = read_xlsx(path)
                        except Exception as error:  # a workbook Excel would refuse
                            contents[f] = f"unreadable: {error!r}"
                    elif fmt == "csv":
                        contents[f] = (raw, read_csv(path))
                    else:
                        contents[f] = (raw, json.loads(raw))
                outputs[system] = (status, stdout, stderr, files, contents)
        linux, windows = outputs["Linux"], outputs["Windows"]
        detail = "" if linux == windows else f"\n  Linux   {linux[:4]!r}\n  Windows {windows[:4]!r}"
        check(f"--batch to {fmt.upper()}", linux == windows and linux[0] == 0 and len(linux[3]) >= 1,
              detail)

    # Drawings: the order sheet and the sketch as each kind of file, read by
    # poppler, ezdxf and an XML parser; the texts, pages, layers and
    # entities must be the same.
    for fmt in ("pdf", "svg", "dxf", "png"):
        for option in ("--sheet", "--sketch"):
            if option == "--sheet" and fmt != "pdf":
                continue
            outputs = {}
            for system, program in (("Linux", LINUX), ("Windows", WINDOWS)):
                with tempfile.TemporaryDirectory() as cwd:
                    out = f"лист ПТ-Д5.{fmt}"
                    status, stdout, stderr = run(program, [option, out, "--locale", "ru_RU", "PTD5",
                                                           "2500", "600", "200"], "ru_RU.UTF-8", cwd)
                    path = os.path.join(cwd, out)
                    outputs[system] = (status, stdout, stderr,
                                       read_drawing(path) if os.path.exists(path) else None)
            linux, windows = outputs["Linux"], outputs["Windows"]
            check(f"{option} to {fmt.upper()}", linux == windows and linux[3] is not None,
                  f"\n  Linux   {linux!r}\n  Windows {windows!r}")

    # The order list from the standard input's counterpart: a batch to
    # standard output, CSV of both lists.
    with tempfile.TemporaryDirectory() as cwd:
        shutil.copy(examples, os.path.join(cwd, "openings.csv"))
        compare_runs("--batch to standard output", ["--batch", "openings.csv", "--locale", "en_US"],
                     "C.UTF-8", cwd)

    print(f"{len(failures)} of {len(checked)} cases differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
