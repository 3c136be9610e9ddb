#!/usr/bin/env python3
"""Writes a 32 x 32 icon as an .ico with an 8-bit, 256-entry palette, and
the same pixels as XPM source for a program to compile in.

ImageMagick picks the bit depth from the number of colours it finds, so the
file is laid out here instead: one BITMAPINFOHEADER image with a full
256-colour palette, 8-bit indices and a 1-bit transparency mask.
usage: write-ico.py ICON.png OUT.ico OUT.xpm
"""
import struct
import subprocess
import sys

SIZE = 32


def pixels(png, *args):
    return subprocess.run(["convert", png, *args], check=True, capture_output=True).stdout


# Two characters a pixel, from a set that needs no escaping in a C string.
CODES = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"


def write_xpm(dst, colours, alpha, palette, index):
    used = sorted({index[c] for c, a in zip(colours, alpha) if a >= 128})
    code = {i: CODES[n // len(CODES)] + CODES[n % len(CODES)] for n, i in enumerate(used)}
    none = "  "
    lines = [f"{SIZE} {SIZE} {len(used) + 1} 2", f"{none} c None"]
    lines += [f"{code[i]} c #{palette[i].hex().upper()}" for i in used]
    for y in range(SIZE):
        lines.append("".join(code[index[colours[y * SIZE + x]]] if alpha[y * SIZE + x] >= 128 else none
                             for x in range(SIZE)))
    body = ",\n".join(f'"{line}"' for line in lines)
    with open(dst, "w") as f:
        f.write(f"/* XPM */\nstatic const char *const morvane_xpm[] = {{\n{body}\n}};\n")


def main(src, dst, xpm):
    # Colours on the window's own light green where the icon is transparent,
    # reduced to at most 256, and an opaque/transparent mask.
    rgb = pixels(src, "-background", "rgb(192,255,192)", "-flatten", "-dither", "None",
                 "-colors", "256", "-depth", "8", "rgb:-")
    alpha = pixels(src, "-alpha", "extract", "-depth", "8", "gray:-")
    assert len(rgb) == SIZE * SIZE * 3 and len(alpha) == SIZE * SIZE

    colours = [rgb[i:i + 3] for i in range(0, len(rgb), 3)]
    palette = sorted(set(colours))
    assert len(palette) <= 256
    index = {c: i for i, c in enumerate(palette)}
    palette += [b"\0\0\0"] * (256 - len(palette))

    # Bitmap rows run bottom-up; each row is padded to four bytes.
    xor = b"".join(bytes(index[colours[y * SIZE + x]] for x in range(SIZE))
                   for y in reversed(range(SIZE)))
    mask_row = (SIZE + 31) // 32 * 4
    and_mask = bytearray()
    for y in reversed(range(SIZE)):
        row = bytearray(mask_row)
        for x in range(SIZE):
            if alpha[y * SIZE + x] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        and_mask += row

    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 8, 0,
                         len(xor) + len(and_mask), 0, 0, 256, 0)
    colour_table = b"".join(bytes((c[2], c[1], c[0], 0)) for c in palette)
    image = header + colour_table + xor + bytes(and_mask)
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    with open(dst, "wb") as f:
        f.write(icondir + entry + image)
    write_xpm(xpm, colours, alpha, palette, index)


if __name__ == "__main__":
    main(*sys.argv[1:])
