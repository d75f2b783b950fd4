#!/usr/bin/env python3
"""Runs a zorvik-batch script that exports a CSV file, reads the file back with Python's csv module and
compares it field by field with the expected records (a JSON list of lists of strings).

    check_csv.py BATCH SCRIPT WORKDIR CSV EXPECTED

Files named SCRIPT_BASE.files/* beside the script are copied into WORKDIR first, as for the golden tests.
Besides the fields it checks what a spreadsheet relies on: UTF-8 without a byte-order mark, CR LF after
the last record, and the fields named "value" of decimal records reading as numbers.
"""
import csv
import io
import json
import pathlib
import shutil
import subprocess
import sys


def main():
    batch, script, workdir, csv_name, expected_path = sys.argv[1:6]
    batch = str(pathlib.Path(batch).resolve())
    script = pathlib.Path(script).resolve()
    work = pathlib.Path(workdir).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    fixtures = script.with_suffix(".files")
    if fixtures.is_dir():
        for f in fixtures.iterdir():
            shutil.copy(f, work / f.name)
    run = subprocess.run([batch, str(script)], cwd=work, capture_output=True)
    if run.returncode != 0:
        sys.exit(f"zorvik-batch exited {run.returncode}: {run.stderr.decode(errors='replace')}")

    raw = (work / csv_name).read_bytes()
    faults = []
    if raw.startswith(b"\xef\xbb\xbf"):
        faults.append("the file starts with a byte-order mark")
    if not raw.endswith(b"\r\n"):
        faults.append("the last record does not end with CR LF")
    text = raw.decode("utf-8")  # raises on anything that is not UTF-8
    rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))

    expected = json.loads(pathlib.Path(expected_path).read_text(encoding="utf-8"))
    if len(rows) != len(expected):
        faults.append(f"{len(rows)} records, expected {len(expected)}")
    header = expected[0] if expected else []
    for number, (got, want) in enumerate(zip(rows, expected), start=1):
        if len(got) != len(want):
            faults.append(f"record {number}: {len(got)} fields {got!r}, expected {len(want)} {want!r}")
            continue
        for name, g, w in zip(header, got, want):
            if g != w:
                faults.append(f"record {number}, field {name}: {g!r}, expected {w!r}")
    if header[:5] == ["line", "label", "value", "notation", "note"]:
        for number, record in enumerate(rows[1:], start=2):
            if len(record) == 5 and record[3] == "10":
                try:
                    float(record[2])
                except ValueError:
                    faults.append(f"record {number}: decimal value {record[2]!r} is no number")
    if faults:
        sys.exit("\n".join(faults))
    print(f"{csv_name}: {len(rows)} records as expected")


if __name__ == "__main__":
    main()
