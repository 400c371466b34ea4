"""Another workstation on the same files, in a process of its own.

  other_workstation.py sql DATABASE STATEMENTS
      runs the statements (separated by ";") in one transaction.
  other_workstation.py save DATABASE STATEMENTS
      as sql, printing "written" once the statements ran and "committed"
      with the milliseconds the commit waited for readers.
  other_workstation.py lock DATABASE [SECONDS]
      takes the database's exclusive lock, prints "locked", and keeps it
      until a line arrives on stdin, or for the seconds given.
  other_workstation.py ini FILE SECTION KEY VALUE
      sets one value of the program's INI file, as another program
      instance of the same user saves it.
"""
import os
import sqlite3
import sys
import time


def begin_writing(database, statements):
    """A connection holding the write lock with the statements run, not yet committed."""
    con = sqlite3.connect(database, isolation_level=None, timeout=30)
    con.execute("BEGIN IMMEDIATE")
    for statement in statements.split(";"):
        if statement.strip():
            con.execute(statement)
    return con


def run_sql(database, statements):
    con = begin_writing(database, statements)
    con.execute("COMMIT")
    con.close()


def save(database, statements):
    con = begin_writing(database, statements)
    print("written", flush=True)
    started = time.monotonic()
    con.execute("COMMIT")
    print("committed %d" % round((time.monotonic() - started) * 1000), flush=True)
    con.close()


def hold_lock(database, seconds):
    con = sqlite3.connect(database, isolation_level=None, timeout=30)
    con.execute("BEGIN EXCLUSIVE")
    print("locked", flush=True)
    if seconds is None:
        sys.stdin.readline()
    else:
        time.sleep(seconds)
    con.execute("COMMIT")
    con.close()


def set_ini_value(path, section, key, value):
    lines = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    header = "[" + section + "]"
    out, in_section, done = [], False, False
    for line in lines:
        stripped = line.strip()
        if stripped.startswith("[") and stripped.endswith("]"):
            if in_section and not done:
                out.append(key + "=" + value)
                done = True
            in_section = stripped.lower() == header.lower()
        elif in_section and not done and stripped.split("=", 1)[0].strip().lower() == key.lower():
            out.append(key + "=" + value)
            done = True
            continue
        out.append(line)
    if not done:
        if not in_section:
            out.append(header)
        out.append(key + "=" + value)
    with open(path + ".tmp", "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(out) + "\r\n")
    os.replace(path + ".tmp", path)


def main():
    command = sys.argv[1]
    if command == "sql":
        run_sql(sys.argv[2], sys.argv[3])
    elif command == "save":
        save(sys.argv[2], sys.argv[3])
    elif command == "lock":
        hold_lock(sys.argv[2], float(sys.argv[3]) if len(sys.argv) > 3 else None)
    elif command == "ini":
        set_ini_value(*sys.argv[2:6])
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
