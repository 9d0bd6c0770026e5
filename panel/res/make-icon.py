#!/usr/bin/env python3
"""Draws ostrel.ico: an option panel with ticked boxes, at 48, 32 and 16 pixels, each in
256 colours and in 32 bits per pixel."""
import struct
import sys

SS = 4  # supersampling per axis


def shape(x, y, n):
    """Colour (r, g, b, a) of the point x, y in a square of side n (floats, 0..n)."""
    u, v = x / n, y / n
    # rounded blue tile
    r = 0.16
    cx = min(max(u, r), 1 - r)
    cy = min(max(v, r), 1 - r)
    if (u - cx) ** 2 + (v - cy) ** 2 > r * r:
        return (0, 0, 0, 0)
    col = (int(40 + 30 * (1 - v)), int(96 + 40 * (1 - v)), int(176 + 40 * (1 - v)), 255)
    # the panel
    if 0.14 <= u <= 0.86 and 0.14 <= v <= 0.86:
        col = (246, 244, 236, 255)
        for row in range(3):
            top = 0.22 + row * 0.2
            if top <= v <= top + 0.14:
                if 0.22 <= u <= 0.36:
                    col = (40, 60, 90, 255)
                    if 0.25 <= u <= 0.33 and top + 0.03 <= v <= top + 0.11:
                        col = (255, 255, 255, 255) if row == 1 else (60, 170, 80, 255)
                elif 0.44 <= u <= 0.78 and top + 0.04 <= v <= top + 0.10:
                    col = (120, 128, 140, 255)
    return col


def render(n):
    px = []
    for y in range(n):
        row = []
        for x in range(n):
            acc = [0, 0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    c = shape(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS, n)
                    for i in range(3):
                        acc[i] += c[i] * c[3]
                    acc[3] += c[3]
            a = acc[3] / (SS * SS)
            if acc[3]:
                row.append(tuple(int(acc[i] / acc[3]) for i in range(3)) + (int(a),))
            else:
                row.append((0, 0, 0, 0))
        px.append(row)
    return px


def palette():
    pal = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    pal += [(int(i * 255 / 39),) * 3 for i in range(40)]
    return pal


def nearest(pal, c):
    return min(range(len(pal)), key=lambda i: sum((pal[i][k] - c[k]) ** 2 for k in range(3)))


def mask_rows(px, n):
    stride = ((n + 31) // 32) * 4
    out = b""
    for y in reversed(range(n)):
        bits = bytearray(stride)
        for x in range(n):
            if px[y][x][3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bytes(bits)
    return out


def dib(px, n, bpp):
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, bpp, 0, 0, 0, 0,
                         256 if bpp == 8 else 0, 0)
    body = b""
    if bpp == 8:
        pal = palette()
        body += b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in pal)
        stride = (n + 3) // 4 * 4
        cache = {}
        for y in reversed(range(n)):
            row = bytearray(stride)
            for x in range(n):
                c = px[y][x][:3] if px[y][x][3] >= 128 else (0, 0, 0)
                if c not in cache:
                    cache[c] = nearest(pal, c)
                row[x] = cache[c]
            body += bytes(row)
    else:
        for y in reversed(range(n)):
            body += b"".join(struct.pack("BBBB", b, g, r, a) for r, g, b, a in px[y])
    return header + body + mask_rows(px, n)


def main(out):
    images = []
    for n in (48, 32, 16):
        px = render(n)
        images.append((n, 8, dib(px, n, 8)))
        images.append((n, 32, dib(px, n, 32)))
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, bpp, blob in images:
        data += struct.pack("<BBBBHHII", n, n, 0, 0, 1, bpp, len(blob), offset)
        offset += len(blob)
    data += b"".join(blob for _, _, blob in images)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "ostrel.ico")
