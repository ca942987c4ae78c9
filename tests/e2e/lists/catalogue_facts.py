"""Facts about a catalogue folder as python3-dbfread reads its tables, for the terminal tests
of the list and search commands. One answer per call, numbers separated by blanks:

  performer DIR NAME   the CD numbers of the songs whose Interpret contains NAME (the letters
                       a-z in either case), in song record order, each CD once per run
  art DIR LETTER       the numbers of the CDs of that Art, in number order
  cd DIR NR            CDs with that number, songs of it, marked CD and song records
"""
import sys

from dbfread import DBF


def fold_ascii(text):
    return "".join(c.lower() if "A" <= c <= "Z" else c for c in text)


def table(folder, name, **options):
    return DBF(folder + "/" + name, encoding="cp437", char_decode_errors="strict", **options)


def main():
    what, folder, arg = sys.argv[1], sys.argv[2], sys.argv[3]
    if what == "performer":
        cds = []
        for song in table(folder, "CD2.DBF"):
            nr = int(song["CDNR"])
            if fold_ascii(arg) in fold_ascii(song["INTERPRET"]) and (not cds or cds[-1] != nr):
                cds.append(nr)
        print(" ".join(map(str, cds)))
    elif what == "art":
        cds = sorted(int(cd["NR"]) for cd in table(folder, "CD1.DBF") if cd["ART"].upper() == arg)
        print(" ".join(map(str, cds)))
    elif what == "cd":
        cd_table = table(folder, "CD1.DBF", load=True)
        song_table = table(folder, "CD2.DBF", load=True)
        nr = int(arg)
        print(sum(1 for cd in cd_table.records if int(cd["NR"]) == nr),
              sum(1 for song in song_table.records if int(song["CDNR"]) == nr),
              len(cd_table.deleted), len(song_table.deleted))


main()
