"""Writes a CD table (CD1.DBF layout) byte by byte with struct, as another dBASE tool would:
usage: write_cd_table.py PATH TITEL_WIDTH ANZTITEL_WIDTH. Field names are lower case, the
header carries one padding byte after the terminator, the date is 1999-12-31."""
import struct
import sys

path, titel_width, anztitel_width = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
fields = [("nr", "C", 5, 0), ("titel", "C", titel_width, 0), ("interpret", "C", 30, 0),
          ("dauer", "C", 7, 0), ("jahr", "C", 4, 0), ("art", "C", 1, 0),
          ("anztitel", "N", anztitel_width, 0), ("stil", "C", 20, 0), ("sonst", "C", 30, 0)]
records = [
    ["   12", "ABC", "Müller", "45:10", "1999", "C", 12, "Pop", "signiert"],
    ["    7", "Über alles", "Die Ärzte", "", "", "L", 0, "", ""],
]
record_length = 1 + sum(f[2] for f in fields)
header_length = 32 + 32 * len(fields) + 2
out = bytearray(struct.pack("<BBBBIHH20x", 3, 99, 12, 31, len(records), header_length,
                            record_length))
for name, kind, width, dec in fields:
    out += struct.pack("<11sc4xBB14x", name.encode("ascii"), kind.encode("ascii"), width, dec)
out += b"\r\0"
for values in records:
    out += b" "
    for (name, kind, width, dec), value in zip(fields, values):
        if kind == "N":
            out += str(value).rjust(width).encode("ascii")
        else:
            out += value.ljust(width).encode("cp437")
out += b"\x1a"
open(path, "wb").write(out)
