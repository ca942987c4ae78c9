"""Prints every record of a dBASE table as read by python3-dbfread, one JSON object per line
(deleted records included, with their flag), for the engine's interoperability tests."""
import json
import sys

from dbfread import DBF

table = DBF(sys.argv[1], encoding="cp437", load=True,
            char_decode_errors="strict")
print(json.dumps({"fields": [[f.name, f.type, f.length, f.decimal_count] for f in table.fields]}))
for record in table.deleted:
    print(json.dumps({"deleted": True, **{k: v for k, v in record.items()}}, ensure_ascii=False))
for record in table.records:
    print(json.dumps({"deleted": False, **{k: v for k, v in record.items()}}, ensure_ascii=False))
