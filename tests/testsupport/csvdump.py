"""Reads a comma-separated file with Python's csv module and prints its rows
as JSON: {"rows": [[field, ...], ...], "line_ends": ["\r\n", ...]} or
{"error": "..."}.

Run with Debian's /usr/bin/python3: python3 csvdump.py FILE ENCODING
"""
import csv
import json
import sys


def main(path, encoding):
    try:
        with open(path, newline="", encoding=encoding) as stream:
            rows = list(csv.reader(stream))
        with open(path, "rb") as stream:
            raw = stream.read()
    except Exception as error:
        print(json.dumps({"error": "%s: %s" % (type(error).__name__, error)}))
        return
    bare_lf = raw.replace(b"\r\n", b"").count(b"\n")
    print(json.dumps({"rows": rows, "crlf": raw.count(b"\r\n"), "bare_lf": bare_lf}))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
