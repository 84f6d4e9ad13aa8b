"""A small PNG reader (8-bit RGB/RGBA, not interlaced) and image comparison."""

import struct
import zlib


def read_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or color not in (2, 6) or interlace:
                raise ValueError("unsupported PNG layout")
            channels = 4 if color == 6 else 3
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    out = bytearray(width * height * 4)
    prev = bytearray(stride)
    at = 0
    for y in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = prev[i]
            corner = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 255
        for x in range(width):
            src = x * channels
            dst = (y * width + x) * 4
            out[dst:dst + 3] = line[src:src + 3]
            out[dst + 3] = line[src + 3] if channels == 4 else 255
        prev = line
    return width, height, bytes(out)


def compare(a, b, threshold=32):
    """Mean absolute difference of the colour channels (0-255), and the share
    of pixels of `a` that differ by more than `threshold` in some channel from
    every pixel of `b` within one pixel (edges a renderer places half a pixel
    apart, or samples nearest instead of linear, do not count)."""
    wa, ha, pa = a
    wb, hb, pb = b
    if (wa, ha) != (wb, hb):
        return 255.0, 1.0

    def close(i, j):
        return (abs(pa[i] - pb[j]) <= threshold and abs(pa[i + 1] - pb[j + 1]) <= threshold
                and abs(pa[i + 2] - pb[j + 2]) <= threshold)

    total = 0
    off = 0
    for y in range(ha):
        for x in range(wa):
            i = (y * wa + x) * 4
            total += abs(pa[i] - pb[i]) + abs(pa[i + 1] - pb[i + 1]) + abs(pa[i + 2] - pb[i + 2])
            if close(i, i):
                continue
            near = False
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    yy, xx = y + dy, x + dx
                    if 0 <= yy < ha and 0 <= xx < wa and close(i, (yy * wa + xx) * 4):
                        near = True
                        break
                if near:
                    break
            if not near:
                off += 1
    pixels = wa * ha
    return total / (pixels * 3), off / pixels
