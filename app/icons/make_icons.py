#!/usr/bin/env python3
"""Writes the toolbar glyphs (16 x 16 PNG) from the pixel maps below.

Run it after changing a map; the PNGs are committed and built into the program as resources.
Each map is 16 lines of 16 characters; '.' is transparent, other characters index PALETTE.
"""
import struct
import zlib
from pathlib import Path

PALETTE = {
    'k': (0x20, 0x20, 0x20, 255),   # outline
    'g': (0x80, 0x80, 0x80, 255),   # grey
    'l': (0xc8, 0xc8, 0xc8, 255),   # light grey
    'w': (0xff, 0xff, 0xff, 255),   # white
    'y': (0xf2, 0xc2, 0x3a, 255),   # folder yellow
    'o': (0xc8, 0x90, 0x1e, 255),   # folder shade
    'b': (0x2a, 0x5d, 0xb0, 255),   # blue
    'c': (0x8c, 0xb4, 0xe8, 255),   # light blue
    'r': (0xc8, 0x28, 0x28, 255),   # red
    'e': (0x2e, 0x8b, 0x3a, 255),   # green
    'n': (0x9a, 0x6a, 0x3a, 255),   # brown (clipboard)
}

ICONS = {
    # 0: Open
    'open': """
................
................
..kkkk..........
.kyyyyk.........
.kyyyyykkkkkkk..
.kyyyyyyyyyyyk..
.kyykkkkkkkkkkkk
.kyykyyyyyyyyyk.
.kyk.kyyyyyyyyk.
.kyk.kyyyyyyyk..
.kk.kyyyyyyyyk..
.kk.kyyyyyyyk...
.k.kyyyyyyyyk...
.kkkkkkkkkkkk...
................
................""",
    # 1: Save
    'save': """
................
.kkkkkkkkkkkkkk.
.kbbkwwwwwwkbbk.
.kbbkwwwwwwkbbk.
.kbbkwwwwwwkbbk.
.kbbkwwwwwwkbbk.
.kbbbkkkkkkbbbk.
.kbbbbbbbbbbbbk.
.kbbkkkkkkkkbbk.
.kbbklllllkkbbk.
.kbbklllllkkbbk.
.kbbklllllkkbbk.
.kbbklllllkkbbk.
..kkkkkkkkkkkkk.
................
................""",
    # 2: Copy
    'copy': """
................
.kkkkkkk........
.kwwwwwkk.......
.kwkkkwkwk......
.kwwwwwkkkkkkk..
.kwkkkkkwwwwwkk.
.kwwwwwkwkkkwkwk
.kwkkkkkwwwwwkkk
.kwwwwwkwkkkkkwk
.kwkkkkkwwwwwwwk
.kwwwwwkwkkkkkwk
.kkkkkkkwwwwwwwk
........wkkkkkwk
........kwwwwwwk
........kkkkkkkk
................""",
    # 3: Paste
    'paste': """
................
.....kkkkk......
..kkkklllkkkk...
.knnnklllknnnk..
.knnkkkkkkknnk..
.knnnnnnnnnnnk..
.knnnnkkkkkkkkk.
.knnnnkwwwwwwwk.
.knnnnkwkkkkkwk.
.knnnnkwwwwwwwk.
.knnnnkwkkkkkwk.
.knnnnkwwwwwwwk.
.knnnnkwkkkkwwk.
.kkkkkkwwwwwwwk.
......kkkkkkkkk.
................""",
    # 4: Solve
    'solve': """
................
................
...kk...........
...kek..........
...keek.........
...keeek........
...keeeek.......
...keeeeek......
...keeeeek......
...keeeek.......
...keeek........
...keek.........
...kek..........
...kk...........
................
................""",
    # 5: View (the table to the clipboard)
    'view': """
................
.kkkkkkkkkkkkkk.
.kbbbbkbbbbbbbk.
.kkkkkkkkkkkkkk.
.kwwwwkwwwwwwwk.
.kwwwwkwwwwwwwk.
.kkkkkkkkkkkkkk.
.kwwwwkwwwwwwwk.
.kwwwwkwwwwwwwk.
.kkkkkkkkkkkkkk.
.kwwwwkwwwwwwwk.
.kwwwwkwwwwwwwk.
.kkkkkkkkkkkkkk.
................
................
................""",
    # 6: Print
    'print': """
................
....kkkkkkkk....
....kwwwwwwk....
....kwkkkkwk....
....kwwwwwwk....
..kkkkkkkkkkkk..
.kllllllllllllk.
.klllllllllleek.
.kllllllllllllk.
.kggggggggggggk.
.kgkkkkkkkkkkgk.
.kkkwwwwwwwwkkk.
...kwkkkkkkwk...
...kwwwwwwwwk...
...kkkkkkkkkk...
................""",
    # 7: Align (fit the columns)
    'align': """
................
................
.k............k.
.k............k.
.k...k....k...k.
.k..kk....kk..k.
.k.kkkkkkkkkk.k.
.kkkkkkkkkkkkkk.
.k.kkkkkkkkkk.k.
.k..kk....kk..k.
.k...k....k...k.
.k............k.
.k............k.
................
................
................""",
    # 8: About
    'about': """
................
.....kkkkkk.....
...kkbbbbbbkk...
..kbbbbwwbbbbk..
..kbbbbwwbbbbk..
.kbbbbbbbbbbbbk.
.kbbbbwwwbbbbbk.
.kbbbbbwwbbbbbk.
.kbbbbbwwbbbbbk.
.kbbbbbwwbbbbbk.
..kbbbbwwbbbbk..
..kbbbwwwwbbbk..
...kkbbbbbbkk...
.....kkkkkk.....
................
................""",
    # 9: Reset
    'reset': """
................
................
.....kkkkk...k..
...kkbbbbbkk.kk.
..kbbk...kbbkbk.
..kbk.....kbbbk.
.kbk.....kbbbbk.
.kbk.....kkkkkk.
.kbk............
.kbk.........k..
..kbk.......kbk.
..kbbk....kkbk..
...kkbbbbbbkk...
.....kkkkkk.....
................
................""",
    # 10: Help
    'help': """
................
.....kkkkkk.....
...kkbbbbbbkk...
..kbbbwwwwbbbk..
..kbbwwbbwwbbk..
.kbbbbbbbwwbbbk.
.kbbbbbbwwbbbbk.
.kbbbbbwwbbbbbk.
.kbbbbbwwbbbbbk.
.kbbbbbbbbbbbbk.
..kbbbbwwbbbbk..
..kbbbbwwbbbbk..
...kkbbbbbbkk...
.....kkkkkk.....
................
................""",
    # 11: Accept
    'accept': """
................
................
.............ee.
............eee.
...........eee..
..........eee...
.ee......eee....
.eee....eee.....
..eee..eee......
...eeeeee.......
....eeee........
.....ee.........
................
................
................
................""",
    # 12: Cancel
    'cancel': """
................
................
..rr........rr..
..rrr......rrr..
...rrr....rrr...
....rrr..rrr....
.....rrrrrr.....
......rrrr......
......rrrr......
.....rrrrrr.....
....rrr..rrr....
...rrr....rrr...
..rrr......rrr..
..rr........rr..
................
................""",
    # 13: the program: a drop of water beside a thermometer
    'vaporix': """
................
.....k.....kk...
....kck...kwwk..
....kck...kwrk..
...kcck...kwrk..
...kccck..kwrk..
..kcccck..kwrk..
..kccccck.kwrk..
.kcccccck.kwrk..
.kcwccccck.kwrk.
.kcwccccck.krrk.
.kcwcccccckrrrrk
..kccccck.krrrrk
...kkkkk...krrk.
............kk..
................""",
}

ORDER = ['open', 'save', 'copy', 'paste', 'solve', 'view', 'print', 'align', 'about', 'reset',
         'help', 'accept', 'cancel', 'vaporix']


def png(rows):
    raw = b''.join(b'\x00' + b''.join(bytes(PALETTE.get(ch, (0, 0, 0, 0))) for ch in row) for row in rows)
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    header = struct.pack('>IIBBBBB', 16, 16, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def main():
    here = Path(__file__).resolve().parent
    for index, name in enumerate(ORDER):
        rows = ICONS[name].strip('\n').split('\n')
        assert len(rows) == 16 and all(len(r) == 16 for r in rows), name
        (here / f'{index:02d}-{name}.png').write_bytes(png(rows))


if __name__ == '__main__':
    main()
