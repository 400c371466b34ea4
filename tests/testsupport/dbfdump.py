"""Reads a Visual FoxPro free table with two independent readers and prints
what each saw as JSON: {"dbfread": {...}, "dbf": {...}}.

Each part holds "fields" (name, type, length, decimals, nullable) and
"records" (one list of values per record; dates as yyyy-mm-dd, date-times as
yyyy-mm-dd hh:mm:ss, NULL as null). Neither reader knows the Windows-1257
code page mark, so both are told the code page. dbfread gives _NullFlags as
raw bytes: the null bits are decoded here by the FoxPro rule (one bit per
nullable field, in field order). python3-dbf gives no reliable NULLs, so its
records carry the stored values only.

Run with Debian's /usr/bin/python3: python3 dbfdump.py TABLE.DBF
"""
import contextlib
import datetime
import io
import json
import sys


def plain(value):
    if isinstance(value, datetime.datetime):
        return value.strftime("%Y-%m-%d %H:%M:%S")
    if isinstance(value, datetime.date):
        return value.strftime("%Y-%m-%d")
    if isinstance(value, bytes):
        return list(value)
    if hasattr(value, "strip") and not isinstance(value, str):
        value = str(value)
    if isinstance(value, str):
        return value.rstrip()
    if value is None:
        return None
    if isinstance(value, float) and value.is_integer():
        return int(value)
    return value


def read_dbfread(path):
    import dbfread
    table = dbfread.DBF(path, encoding="cp1257", raw=False, char_decode_errors="strict")
    fields = []
    nullable = []
    for f in table.fields:
        flags = f.reserved1 & 0xFF
        if f.name.lower() == "_nullflags":
            continue
        fields.append({"name": f.name, "type": f.type, "length": f.length,
                       "decimals": f.decimal_count, "nullable": bool(flags & 0x02)})
        nullable.append(bool(flags & 0x02))
    records = []
    for record in table:
        flags = record.get("_NullFlags") or record.get("_NULLFLAGS") or b""
        values = []
        bit = 0
        for field, is_nullable in zip(fields, nullable):
            value = plain(record[field["name"]])
            if is_nullable:
                if flags and flags[bit // 8] & (1 << (bit % 8)):
                    value = None
                bit += 1
            values.append(value)
        records.append(values)
    return {"fields": fields, "records": records, "count": len(table),
            "header_length": table.header.headerlen, "record_length": table.header.recordlen}


def read_dbf(path):
    import dbf
    # The reader's code-page table lacks the Windows-1257 mark.
    dbf.code_pages[0xCC] = ("cp1257", "Baltic Windows")
    table = dbf.Table(path, codepage="cp1257")
    table.open(dbf.READ_ONLY)
    try:
        fields = []
        names = [n for n in table.field_names if n.lower() != "_nullflags"]
        for name in names:
            info = table.field_info(name)
            fields.append({"name": name.upper(), "type": chr(info.field_type) if isinstance(info.field_type, int)
                           else str(info.field_type), "length": info.length, "decimals": info.decimal})
        records = []
        for record in table:
            values = []
            for name in names:
                try:
                    values.append(plain(record[name]))
                except Exception as error:  # a value this reader cannot take
                    values.append("<%s>" % type(error).__name__)
            records.append(values)
        return {"fields": fields, "records": records, "count": len(table)}
    finally:
        table.close()


def main():
    path = sys.argv[1]
    result = {}
    for name, reader in (("dbfread", read_dbfread), ("dbf", read_dbf)):
        # python3-dbf prints traces of its own while it reads null flags.
        with contextlib.redirect_stdout(io.StringIO()):
            try:
                result[name] = reader(path)
            except Exception as error:
                result[name] = {"error": "%s: %s" % (type(error).__name__, error)}
    json.dump(result, sys.stdout, ensure_ascii=False)


main()
