"""Prints the TITEL field of every record python3-dbfread gives with its default settings (which
leave out records marked deleted), one a line, in record order."""
import sys

from dbfread import DBF

for record in DBF(sys.argv[1], encoding="cp437", char_decode_errors="strict"):
    print(record["TITEL"])
