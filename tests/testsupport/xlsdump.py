"""Reads an Excel 97 workbook with xlrd and prints what it saw as JSON:
{"sheets": [{"name", "nrows", "ncols", "cells": [[{"type", "value",
"format"}...]...]}]} or {"error": "..."}.

"type" is xlrd's cell type name (empty, text, number, date, boolean, error,
blank); "format" the number format of the cell's XF.

Run with Debian's /usr/bin/python3: python3 xlsdump.py FILE.xls
"""
import json
import sys

import xlrd

TYPES = {
    xlrd.XL_CELL_EMPTY: "empty",
    xlrd.XL_CELL_TEXT: "text",
    xlrd.XL_CELL_NUMBER: "number",
    xlrd.XL_CELL_DATE: "date",
    xlrd.XL_CELL_BOOLEAN: "boolean",
    xlrd.XL_CELL_ERROR: "error",
    xlrd.XL_CELL_BLANK: "blank",
}


def main(path):
    try:
        book = xlrd.open_workbook(path, formatting_info=True)
    except Exception as error:  # the reader's own words are the result
        print(json.dumps({"error": "%s: %s" % (type(error).__name__, error)}))
        return
    sheets = []
    for sheet in book.sheets():
        rows = []
        for r in range(sheet.nrows):
            cells = []
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                xf = book.xf_list[cell.xf_index]
                cells.append({
                    "type": TYPES.get(cell.ctype, str(cell.ctype)),
                    "value": cell.value,
                    "format": book.format_map[xf.format_key].format_str,
                })
            rows.append(cells)
        sheets.append({"name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols, "cells": rows})
    print(json.dumps({"sheets": sheets}))


if __name__ == "__main__":
    main(sys.argv[1])
