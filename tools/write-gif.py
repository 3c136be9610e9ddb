#!/usr/bin/env python3
"""Writes a picture as a GIF89a with exactly the layout the program ships:
one frame, a 128-entry global palette, no transparency, not interlaced.

ImageMagick shrinks the palette to the smallest power of two that holds the
colours it used and shifts colours as it quantises, so the file is encoded
here instead.
usage: write-gif.py PICTURE.png OUT.gif
"""
import struct
from collections import Counter
import subprocess
import sys

PALETTE = 128
CODE_SIZE = 7  # 2 ** 7 == PALETTE


def lzw(indices):
    clear, end = 1 << CODE_SIZE, (1 << CODE_SIZE) + 1
    out = bytearray()
    bits = nbits = 0

    def emit(code, width):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def reset():
        return {bytes([i]): i for i in range(1 << CODE_SIZE)}, end + 1, CODE_SIZE + 1

    table, next_code, width = reset()
    emit(clear, width)
    run = b""
    for i in indices:
        grown = run + bytes([i])
        if grown in table:
            run = grown
            continue
        emit(table[run], width)
        if next_code == 4096:
            emit(clear, width)
            table, next_code, width = reset()
        else:
            table[grown] = next_code
            if next_code == 1 << width:
                width += 1
            next_code += 1
        run = bytes([i])
    if run:
        emit(table[run], width)
    emit(end, width)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def main(src, dst):
    size = subprocess.run(["identify", "-format", "%w %h", src], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    rgb = subprocess.run(["convert", src, "-alpha", "off", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    pixels = [rgb[i:i + 3] for i in range(0, len(rgb), 3)]
    assert len(pixels) == width * height
    # Keep the most frequent colours exactly (the strip's red above all) and
    # give the rarest antialiasing shades their nearest kept colour.
    palette = sorted(c for c, _ in Counter(pixels).most_common(PALETTE))
    kept = set(palette)

    def nearest(c):
        return min(palette, key=lambda p: sum((a - b) ** 2 for a, b in zip(p, c)))

    pixels = [p if p in kept else nearest(p) for p in pixels]
    index = {c: i for i, c in enumerate(palette)}
    palette += [b"\0\0\0"] * (PALETTE - len(palette))

    data = lzw([index[p] for p in pixels])
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255]
                      for i in range(0, len(data), 255)) + b"\0"
    with open(dst, "wb") as f:
        f.write(b"GIF89a")
        # Global palette present, 8 bits of colour resolution, 2 ** (6 + 1) entries.
        f.write(struct.pack("<HHBBB", width, height, 0xF0 | (CODE_SIZE - 1), 0, 0))
        f.write(b"".join(palette))
        f.write(b"," + struct.pack("<HHHHB", 0, 0, width, height, 0))
        f.write(bytes([CODE_SIZE]) + blocks + b";")


if __name__ == "__main__":
    main(*sys.argv[1:])
