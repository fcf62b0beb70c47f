#!/usr/bin/env python3
"""The screen Xvfb keeps as an XWD file (-fbdir), as a PNG file. Usage: xwd_to_png.py XWD PNG"""
import struct
import sys
import zlib

data = open(sys.argv[1], "rb").read()
fields = struct.unpack(">25I", data[:100])
header_size, width, height = fields[0], fields[4], fields[5]
byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
if bits_per_pixel != 32:
    sys.exit(f"{bits_per_pixel} bits per pixel: only 32 are read")
start = header_size + 12 * ncolors
rows = bytearray()
for y in range(height):
    line = data[start + y * bytes_per_line:start + y * bytes_per_line + 4 * width]
    rgb = bytearray(3 * width)
    # Least significant byte first: blue, green, red, unused.
    r, g, b = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = line[r::4], line[g::4], line[b::4]
    rows += b"\0" + rgb


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


with open(sys.argv[2], "wb") as png:
    png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
              chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))
