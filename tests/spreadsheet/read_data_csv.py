#!/usr/bin/env python3
"""Reads the data CSV of zelvaro-cli as spreadsheets do: Python's csv module with ";" and
German decimal commas, and LibreOffice with German import settings where it is installed.
Every column that holds numbers must read as numbers, times and dates as such, and the
texts must be plain.
    read_data_csv.py ZELVARO_CLI NGC.csv
"""
import csv
import datetime
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

cli, catalogue = sys.argv[1], sys.argv[2]
failures = []

NUMBER = re.compile(r"-?[0-9]+(,[0-9]+)?")
TIME = re.compile(r"[0-2][0-9]:[0-5][0-9]")
TEXT_COLUMNS = {"Objekt", "Typ", "Kurztext"}
TIME_COLUMNS = {"Start", "Beste Zeit", "Ende", "Zeit"}
DATE_COLUMNS = {"Nacht", "Datum"}


def fail(what):
    failures.append(what)
    print("FAIL:", what, file=sys.stderr)


def run(*args):
    env = dict(os.environ, ZELVARO_OPENNGC_URL="file://" + os.path.abspath(catalogue))
    return subprocess.run([cli, *args], check=True, capture_output=True, env=env).stdout


def kind(column):
    if column in TEXT_COLUMNS:
        return "text"
    if column in TIME_COLUMNS:
        return "time"
    if column in DATE_COLUMNS:
        return "date"
    return "number"


def read_with_python(name, data):
    """The records as dictionaries of typed values (float, time text, date, str, None)."""
    if not data.startswith(b"\xef\xbb\xbf"):
        fail(f"{name}: no byte-order mark")
    if re.search(rb"(?<!\r)\n|\r(?!\n)", data):
        fail(f"{name}: a line break that is not CR LF")
    rows = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline=""), delimiter=";"))
    header, records = rows[0], rows[1:]
    if not records:
        fail(f"{name}: no records")
    typed = []
    for number, record in enumerate(records, 2):
        if len(record) != len(header):
            fail(f"{name}, record {number}: {len(record)} fields under {len(header)} titles")
            continue
        values = {}
        for column, field in zip(header, record):
            where = f"{name}, record {number}, {column} = {field!r}"
            if field == "":
                values[column] = None
                continue
            if "—" in field and column != "Kurztext" or "\n" in field or "\u0332" in field:
                fail(f"{where}: a display text")
            if kind(column) == "number":
                if not NUMBER.fullmatch(field):
                    fail(f"{where}: not a number with a decimal comma")
                    continue
                values[column] = float(field.replace(",", "."))
            elif kind(column) == "time":
                if not TIME.fullmatch(field):
                    fail(f"{where}: not HH:MM")
                values[column] = field
            elif kind(column) == "date":
                values[column] = datetime.date.fromisoformat(field)
            else:
                if NUMBER.fullmatch(field):
                    fail(f"{where}: a text column reads as a number")
                values[column] = field
        typed.append(values)
    return header, typed


def fods_rows(path):
    """The rows of the first table of a flat ODS file: (value type, value or text) per cell."""
    ns = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
          "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
          "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
    table = ET.parse(path).getroot().find(".//table:table", ns)
    rows = []
    for row in table.findall("table:table-row", ns):
        cells = []
        for cell in row.findall("table:table-cell", ns):
            repeat = int(cell.get(f"{{{ns['table']}}}number-columns-repeated", "1"))
            value_type = cell.get(f"{{{ns['office']}}}value-type")
            value = cell.get(f"{{{ns['office']}}}value")
            text = "".join(p.text or "" for p in cell.findall("text:p", ns))
            cells.extend([(value_type, value if value is not None else text)] * min(repeat, 64))
        rows.append(cells)
    return rows


def read_with_libreoffice(name, data, header, typed):
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        return False
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, name + ".csv")
        with open(source, "wb") as out:
            out.write(data)
        # Separator ";" (59), quote (34), UTF-8 (76), from line 1, German (1031) number reading.
        subprocess.run([soffice, f"-env:UserInstallation=file://{folder}/profile", "--headless",
                        "--infilter=CSV:59,34,76,1,,1031", "--convert-to", "fods", "--outdir", folder, source],
                       check=True, capture_output=True, timeout=120)
        rows = fods_rows(os.path.join(folder, name + ".fods"))
    for number, values in enumerate(typed, 2):
        cells = rows[number - 1]
        for index, column in enumerate(header):
            if kind(column) != "number" or values[column] is None:
                continue
            value_type, value = cells[index]
            if value_type != "float" or abs(float(value) - values[column]) > 1e-9:
                fail(f"LibreOffice, {name}, record {number}, {column}: {value_type} {value!r}")
    return True


files = {
    "nachtplan": run("nachtplan", "--datum", "2026-08-02", "--format", "daten"),
    "naechte": run("naechte", "--jahr", "2026", "--format", "daten"),
    "hoehenverlauf": run("hoehenverlauf", "--datum", "2026-12-15", "--objekt", "M31", "--objekt", "M42",
                         "--schritt", "30", "--format", "daten"),
}
libreoffice = False
for name, data in files.items():
    header, typed = read_with_python(name, data)
    libreoffice = read_with_libreoffice(name, data, header, typed) or libreoffice
    if name == "nachtplan":
        galaxies = sum(1 for values in typed if values.get("Typ") == "Galaxie")
        if galaxies == 0:
            fail("nachtplan: no row whose type is Galaxie")
        if not any(isinstance(values.get("Helligkeit (mag)"), float) for values in typed):
            fail("nachtplan: no brightness read as a number")
        if not all(isinstance(values.get("Höhe (°)"), float) for values in typed):
            fail("nachtplan: an altitude that is no number")

if failures:
    sys.exit(1)
print("Python's csv reads every number as a number"
      + (", and so does LibreOffice" if libreoffice else "; LibreOffice is not installed: not checked"))
