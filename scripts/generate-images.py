#!/usr/bin/env python3
"""Draws every picture of Kognitra's resources into resources/img/.

Only the Python standard library is used: shapes are rendered from signed
distances (one sample per pixel, anti-aliased) or by 4x4 supersampling, and
written as PNG (zlib) or GIF (literal LZW codes). The output is deterministic,
so running the script again reproduces the committed files byte for byte.

    python3 scripts/generate-images.py [output-folder]
"""

import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------
# Colours

def hexcolor(text, alpha=1.0):
    text = text.lstrip('#')
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0,
            int(text[4:6], 16) / 255.0, alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def gradient(stops):
    """A function of t in [0, 1] interpolating (position, colour) stops."""
    def colour_at(t):
        if t <= stops[0][0]:
            return stops[0][1]
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if t <= p1:
                return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0.0)
        return stops[-1][1]
    return colour_at


def vertical(stops, top, bottom):
    g = gradient(stops)
    return lambda x, y: g((y - top) / max(bottom - top, 1e-6))


def solid(colour):
    return lambda x, y: colour


# ---------------------------------------------------------------------------
# Canvas with premultiplied RGBA floats

class Canvas:
    def __init__(self, width, height):
        self.w = width
        self.h = height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def blend(self, x, y, colour, coverage):
        if coverage <= 0.0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        r, g, b, a = colour
        a *= min(coverage, 1.0)
        p = self.px[y * self.w + x]
        keep = 1.0 - a
        p[0] = r * a + p[0] * keep
        p[1] = g * a + p[1] * keep
        p[2] = b * a + p[2] * keep
        p[3] = a + p[3] * keep

    def bounds(self, x0, y0, x1, y1):
        return (max(0, int(math.floor(x0)) - 1), max(0, int(math.floor(y0)) - 1),
                min(self.w, int(math.ceil(x1)) + 1), min(self.h, int(math.ceil(y1)) + 1))

    def fill_sdf(self, sdf, paint, box):
        """Fills where the signed distance is negative, anti-aliased over 1 px."""
        bx0, by0, bx1, by1 = self.bounds(*box)
        for y in range(by0, by1):
            for x in range(bx0, bx1):
                cx, cy = x + 0.5, y + 0.5
                cov = 0.5 - sdf(cx, cy)
                if cov > 0.0:
                    self.blend(x, y, paint(cx, cy), cov)

    def fill_inside(self, inside, paint, box, samples=4):
        """Fills by supersampling an inside test."""
        bx0, by0, bx1, by1 = self.bounds(*box)
        step = 1.0 / samples
        total = samples * samples
        for y in range(by0, by1):
            for x in range(bx0, bx1):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    self.blend(x, y, paint(x + 0.5, y + 0.5), hits / total)

    # -- shapes ------------------------------------------------------------

    def rounded_rect(self, x0, y0, x1, y1, radius, paint):
        self.fill_sdf(rounded_rect_sdf(x0, y0, x1, y1, radius), paint, (x0, y0, x1, y1))

    def rounded_frame(self, x0, y0, x1, y1, radius, width, paint):
        """A border line of the given width lying inside the rectangle."""
        outer = rounded_rect_sdf(x0, y0, x1, y1, radius)
        inner = rounded_rect_sdf(x0 + width, y0 + width, x1 - width, y1 - width,
                                 max(radius - width, 0.0))
        self.fill_sdf(lambda x, y: max(outer(x, y), -inner(x, y)), paint, (x0, y0, x1, y1))

    def circle(self, cx, cy, r, paint):
        self.fill_sdf(lambda x, y: math.hypot(x - cx, y - cy) - r, paint,
                      (cx - r, cy - r, cx + r, cy + r))

    def strokes(self, polylines, width, paint):
        """Round-capped lines through the points of each polyline, drawn as one
        shape, so overlapping segments do not darken each other."""
        half = width / 2.0
        segments = []
        for line in polylines:
            if len(line) == 1:
                segments.append((line[0], line[0]))
            segments.extend(zip(line, line[1:]))
        if not segments:
            return
        distance = {}
        for (ax, ay), (bx, by) in segments:
            x0, y0, x1, y1 = self.bounds(min(ax, bx) - half, min(ay, by) - half,
                                         max(ax, bx) + half, max(ay, by) + half)
            for y in range(y0, y1):
                for x in range(x0, x1):
                    d = segment_distance(x + 0.5, y + 0.5, ax, ay, bx, by)
                    key = (x, y)
                    if d < distance.get(key, 1e9):
                        distance[key] = d
        for (x, y), d in distance.items():
            cov = half + 0.5 - d
            if cov > 0.0:
                self.blend(x, y, paint(x + 0.5, y + 0.5), cov)

    def polygon(self, points, paint):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.fill_inside(lambda x, y: point_in_polygon(x, y, points), paint,
                         (min(xs), min(ys), max(xs), max(ys)))

    def rect(self, x0, y0, x1, y1, colour):
        """Pixel-aligned rectangle without anti-aliasing."""
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.blend(x, y, colour, 1.0)

    # -- output ------------------------------------------------------------

    def rgba_bytes(self):
        rows = []
        for y in range(self.h):
            row = bytearray()
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a > 0.0:
                    row += bytes((to_byte(r / a), to_byte(g / a), to_byte(b / a), to_byte(a)))
                else:
                    row += b'\0\0\0\0'
            rows.append(bytes(row))
        return rows

    def save_png(self, path):
        raw = b''.join(b'\0' + row for row in self.rgba_bytes())

        def chunk(kind, data):
            return (struct.pack('>I', len(data)) + kind + data
                    + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))

        png = (b'\x89PNG\r\n\x1a\n'
               + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0))
               + chunk(b'IDAT', zlib.compress(raw, 9))
               + chunk(b'IEND', b''))
        with open(path, 'wb') as f:
            f.write(png)

    def save_gif(self, path):
        """GIF89a with one transparent palette entry for pixels below half alpha."""
        rows = self.rgba_bytes()
        palette = [(0, 0, 0)]          # entry 0: transparent
        index_of = {}
        indices = []
        for row in rows:
            for i in range(0, len(row), 4):
                r, g, b, a = row[i:i + 4]
                if a < 128:
                    indices.append(0)
                    continue
                key = (r, g, b)
                if key not in index_of:
                    index_of[key] = len(palette)
                    palette.append(key)
                indices.append(index_of[key])
        if len(palette) > 256:
            raise ValueError('%s needs more than 256 colours' % path)
        bits = max(1, (len(palette) - 1).bit_length())
        size = 1 << bits
        table = b''.join(bytes(c) for c in palette) + b'\0\0\0' * (size - len(palette))
        min_code = max(2, bits)
        data = lzw_literal(indices, min_code)
        blocks = b''.join(bytes((len(data[i:i + 255]),)) + data[i:i + 255]
                          for i in range(0, len(data), 255))
        gif = (b'GIF89a' + struct.pack('<HHBBB', self.w, self.h, 0x80 | (bits - 1), 0, 0)
               + table
               + b'\x21\xf9\x04\x01\x00\x00\x00\x00'          # transparency: entry 0
               + b'\x2c' + struct.pack('<HHHHB', 0, 0, self.w, self.h, 0)
               + bytes((min_code,)) + blocks + b'\0' + b'\x3b')
        with open(path, 'wb') as f:
            f.write(gif)


def to_byte(v):
    return max(0, min(255, int(round(v * 255.0))))


def lzw_literal(indices, min_code):
    """LZW stream made of literal codes only, with a clear code before the
    table would grow, so every code keeps the width min_code + 1."""
    clear = 1 << min_code
    width = min_code + 1
    out = bytearray()
    acc = 0
    nbits = 0

    def emit(code):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 0xff)
            acc >>= 8
            nbits -= 8

    emit(clear)
    run = 0
    for index in indices:
        if run == clear - 2:
            emit(clear)
            run = 0
        emit(index)
        run += 1
    emit(clear + 1)
    if nbits:
        out.append(acc & 0xff)
    return bytes(out)


def rounded_rect_sdf(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def sdf(x, y):
        qx = abs(x - cx) - hx
        qy = abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return sdf


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def point_in_polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


# ---------------------------------------------------------------------------
# A small stroke alphabet (em units, y upwards, baseline 0, x-height 0.5,
# cap height 0.7): just the letters the pictures need.

def arc(cx, cy, rx, ry, a0, a1, steps=16):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps)))
            for i in range(steps + 1)]


GLYPHS = {
    'K': (0.56, [[(0.0, 0.0), (0.0, 0.7)],
                 [(0.46, 0.7), (0.02, 0.27)],
                 [(0.16, 0.41), (0.48, 0.0)]]),
    'o': (0.58, [arc(0.24, 0.25, 0.24, 0.25, 0, 360, 32)]),
    'g': (0.58, [arc(0.23, 0.26, 0.23, 0.24, 0, 360, 32),
                 [(0.46, 0.5), (0.46, -0.05)] + arc(0.24, -0.05, 0.22, 0.16, 0, -160, 12)[1:]]),
    'n': (0.56, [[(0.0, 0.0), (0.0, 0.5)],
                 [(0.0, 0.3)] + arc(0.22, 0.3, 0.22, 0.2, 180, 0, 14) + [(0.44, 0.0)]]),
    'i': (0.2, [[(0.0, 0.0), (0.0, 0.5)], [(0.0, 0.67)]]),
    't': (0.36, [[(0.1, 0.66), (0.1, 0.12)] + arc(0.24, 0.12, 0.14, 0.12, 180, 270, 8)[1:],
                 [(0.0, 0.5), (0.28, 0.5)]]),
    'r': (0.34, [[(0.0, 0.0), (0.0, 0.5)],
                 [(0.0, 0.28)] + arc(0.26, 0.28, 0.26, 0.22, 180, 100, 8)]),
    'a': (0.58, [arc(0.22, 0.25, 0.22, 0.25, 0, 360, 32), [(0.45, 0.5), (0.45, 0.0)]]),
    'B': (0.5, [[(0.0, 0.0), (0.0, 0.7), (0.22, 0.7)] + arc(0.22, 0.545, 0.16, 0.155, 90, -90, 10)
                + [(0.0, 0.39)],
                [(0.0, 0.39), (0.24, 0.39)] + arc(0.24, 0.195, 0.2, 0.195, 90, -90, 10)
                + [(0.0, 0.0)]]),
    'I': (0.3, [[(0.15, 0.0), (0.15, 0.7)], [(0.0, 0.7), (0.3, 0.7)], [(0.0, 0.0), (0.3, 0.0)]]),
    'U': (0.52, [[(0.0, 0.7), (0.0, 0.24)] + arc(0.23, 0.24, 0.23, 0.24, 180, 360, 14)[1:]
                 + [(0.46, 0.7)]]),
}


def text_polylines(text, x, baseline, em, slant=0.0, tracking=0.08):
    lines = []
    for ch in text:
        advance, glyph = GLYPHS[ch]
        for line in glyph:
            lines.append([(x + (gx + gy * slant) * em, baseline - gy * em) for gx, gy in line])
        x += (advance + tracking) * em
    return lines, x


def text_width(text, em, tracking=0.08):
    return sum((GLYPHS[ch][0] + tracking) * em for ch in text) - tracking * em


# ---------------------------------------------------------------------------
# The program's colours

BLUE = hexcolor('#2f6db5')
BLUE_DARK = hexcolor('#1d4a80')
BLUE_LIGHT = hexcolor('#9cc3ec')
SLATE = hexcolor('#2b3a4e')
GREEN = hexcolor('#3c9a3c')
GREEN_DARK = hexcolor('#2a6e2a')
RED = hexcolor('#c8372d')
RED_DARK = hexcolor('#8e241d')
WHITE = hexcolor('#ffffff')
GREY_TEXT = hexcolor('#a2a8b0')


# ---------------------------------------------------------------------------
# Button faces: border images stretched over the whole button

FACES = {
    'normal': dict(stops=[(0.0, '#fdfdfe'), (0.45, '#eef1f5'), (0.5, '#e1e6ed'), (1.0, '#edf0f4')],
                   border='#98a6b9', shadow=0.16, shine=0.85),
    'hover': dict(stops=[(0.0, '#f5faff'), (0.45, '#e1eefc'), (0.5, '#cde2f8'), (1.0, '#e3effc')],
                  border='#4f8fd6', shadow=0.2, shine=0.9),
    'down': dict(stops=[(0.0, '#c3d5ea'), (0.5, '#d6e4f3'), (1.0, '#e6eef8')],
                 border='#2f6db5', shadow=0.0, shine=0.0),
    'disabled': dict(stops=[(0.0, '#f6f6f6'), (1.0, '#ececec')],
                     border='#c6c9cd', shadow=0.0, shine=0.5),
}


def button_face(width, height, state, radius=3.0):
    face = FACES[state]
    c = Canvas(width, height)
    body_bottom = height - 1.0
    if face['shadow']:
        c.rounded_rect(0.0, 1.0, width, height, radius, solid(hexcolor('#1e3250', face['shadow'])))
    else:
        body_bottom = height
    stops = [(p, hexcolor(col)) for p, col in face['stops']]
    c.rounded_rect(0.0, 0.0, width, body_bottom, radius, vertical(stops, 0.0, body_bottom))
    if face['shine']:
        c.strokes([[(radius, 1.5), (width - radius, 1.5)]], 1.0,
                  solid(hexcolor('#ffffff', face['shine'])))
    c.rounded_frame(0.0, 0.0, width, body_bottom, radius, 1.0, solid(hexcolor(face['border'])))
    return c, body_bottom


def glass(path, state):
    c, _ = button_face(100, 26, state)
    c.save_png(path)


def toolbutton(path, state, style):
    c, body_bottom = button_face(24, 23, state)
    colour = GREY_TEXT if state == 'disabled' else SLATE
    em = 14.0
    letter = {'fett': 'B', 'kursiv': 'I', 'unterstrichen': 'U'}[style]
    width = text_width(letter, em, 0.0)
    baseline = body_bottom / 2.0 + 0.35 * em
    if state == 'down':
        baseline += 0.5
    slant = 0.22 if style == 'kursiv' else 0.0
    x = 12.0 - width / 2.0 - slant * 0.35 * em
    lines, _ = text_polylines(letter, x, baseline, em, slant, 0.0)
    c.strokes(lines, 2.6 if style == 'fett' else 1.5, solid(colour))
    if style == 'unterstrichen':
        c.strokes([[(x - 1.0, baseline + 2.5), (x + width + 1.0, baseline + 2.5)]], 1.2, solid(colour))
    c.save_png(path)


# ---------------------------------------------------------------------------
# Small 16 x 16 icons

def text_icon(path, style):
    c = Canvas(16, 16)
    em = 15.0
    letter = {'bold': 'B', 'italic': 'I', 'under': 'U'}[style]
    width = text_width(letter, em, 0.0)
    baseline = 12.5 if style != 'under' else 11.5
    slant = 0.22 if style == 'italic' else 0.0
    x = 8.0 - width / 2.0 - slant * 0.35 * em
    lines, _ = text_polylines(letter, x, baseline, em, slant, 0.0)
    c.strokes(lines, 2.8 if style == 'bold' else 1.6, solid(SLATE))
    if style == 'under':
        c.strokes([[(x - 1.5, 14.5), (x + width + 1.5, 14.5)]], 1.2, solid(BLUE))
    c.save_png(path)


def align_icon(path, alignment):
    c = Canvas(16, 16)
    lengths = [12, 8, 12, 6, 10]
    for row, length in enumerate(lengths):
        y = 3 + row * 2.5
        if alignment == 'left':
            x0 = 2
        elif alignment == 'right':
            x0 = 14 - length
        else:
            x0 = 8 - length / 2.0
        c.strokes([[(x0, y), (x0 + length, y)]], 1.3, solid(SLATE))
    c.save_png(path)


def card(c, x0, y0, x1, y1, lines=2):
    c.rounded_rect(x0, y0, x1, y1, 1.5, solid(hexcolor('#7f9bbd')))
    c.rounded_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 0.8,
                   vertical([(0.0, WHITE), (1.0, hexcolor('#e9f1fb'))], y0, y1))
    for i in range(lines):
        y = y0 + 3.5 + i * 2.5
        if y < y1 - 2:
            c.strokes([[(x0 + 2.5, y), (x1 - 2.5 - i * 2, y)]], 1.0, solid(BLUE_LIGHT))


def plus_badge(c, cx, cy, r=4.0):
    c.circle(cx, cy, r, solid(GREEN_DARK))
    c.circle(cx, cy, r - 1.0, vertical([(0.0, hexcolor('#7bcf6f')), (1.0, GREEN)], cy - r, cy + r))
    c.strokes([[(cx - r + 1.8, cy), (cx + r - 1.8, cy)], [(cx, cy - r + 1.8), (cx, cy + r - 1.8)]],
              1.4, solid(WHITE))


def addvoc(path):
    c = Canvas(16, 16)
    card(c, 1, 2, 13, 13, 3)
    plus_badge(c, 11.5, 11.5)
    c.save_png(path)


def addsub(path):
    c = Canvas(16, 16)
    card(c, 1, 1, 10, 8, 1)
    c.strokes([[(3.5, 8.5), (3.5, 11.5), (5.5, 11.5)]], 1.0, solid(hexcolor('#7f9bbd')))
    card(c, 5.5, 7.5, 14, 14.5, 2)
    plus_badge(c, 12, 12, 3.6)
    c.save_png(path)


def delete_icon(path):
    c = Canvas(16, 16)
    cross = [[(4, 4), (12, 12)], [(12, 4), (4, 12)]]
    c.strokes(cross, 4.2, solid(RED_DARK))
    c.strokes(cross, 2.4, vertical([(0.0, hexcolor('#ef6b5f')), (1.0, RED)], 3, 13))
    c.save_png(path)


def exchange_icon(path):
    c = Canvas(16, 16)
    c.strokes([[(2, 5), (11, 5)]], 1.8, solid(BLUE))
    c.polygon([(10, 1.8), (14.8, 5), (10, 8.2)], solid(BLUE))
    orange = hexcolor('#d9822b')
    c.strokes([[(14, 11), (5, 11)]], 1.8, solid(orange))
    c.polygon([(6, 7.8), (1.2, 11), (6, 14.2)], solid(orange))
    c.save_png(path)


def print_icon(path):
    c = Canvas(16, 16)
    # paper in the feed
    c.rect(4, 1, 12, 6, hexcolor('#8a949f'))
    c.rect(5, 2, 11, 6, WHITE)
    # body
    c.rounded_rect(1, 5.5, 15, 12.5, 1.5, solid(hexcolor('#4f5a66')))
    c.rounded_rect(2, 6.5, 14, 11.5, 1.0, vertical([(0.0, hexcolor('#c9d1da')), (1.0, hexcolor('#93a0ae'))], 6.5, 11.5))
    c.circle(12, 8.3, 0.8, solid(GREEN))
    # printed sheet
    c.rect(4, 10, 12, 15, hexcolor('#8a949f'))
    c.rect(5, 10, 11, 14, WHITE)
    c.strokes([[(6, 11.5), (10, 11.5)], [(6, 13), (9, 13)]], 0.8, solid(BLUE_LIGHT))
    c.save_png(path)


def spacer(path):
    Canvas(1, 1).save_png(path)


def exit_icon(path):
    c = Canvas(20, 20)
    ring = arc(10, 10.8, 6.5, 6.5, -60, 240, 40)
    c.strokes([ring, [(10, 2.5), (10, 9.5)]], 4.2, solid(hexcolor('#ffffff', 0.9)))
    c.strokes([ring, [(10, 2.5), (10, 9.5)]], 2.4, vertical([(0.0, hexcolor('#e0584c')), (1.0, RED_DARK)], 2, 18))
    c.save_png(path)


def back_icon(path):
    # A left arrow: back from the quiz to the user's main view.
    c = Canvas(24, 24)
    shaft = [(19, 12), (6, 12)]
    head = [(11.5, 6), (5, 12), (11.5, 18)]
    c.strokes([shaft, head], 5.0, solid(hexcolor('#ffffff', 0.9)))
    c.strokes([shaft, head], 3.0, vertical([(0.0, hexcolor('#4f8fd8')), (1.0, hexcolor('#1f5aa0'))], 4, 20))
    c.save_png(path)


def arrow_down(path):
    c = Canvas(9, 6)
    c.polygon([(0.5, 0.8), (8.5, 0.8), (4.5, 5.4)], solid(SLATE))
    c.save_png(path)


def asterisk(path):
    c = Canvas(10, 10)
    spokes = [[(5 + 4 * math.cos(math.radians(a)), 5 + 4 * math.sin(math.radians(a))),
               (5 - 4 * math.cos(math.radians(a)), 5 - 4 * math.sin(math.radians(a)))]
              for a in (90, 30, -30)]
    c.strokes(spokes, 2.0, solid(hexcolor('#d9822b')))
    c.save_gif(path)


def splitter(path):
    c = Canvas(6, 48)
    c.rect(0, 0, 6, 48, hexcolor('#e4e8ee'))
    c.rect(0, 0, 1, 48, hexcolor('#f7f9fb'))
    c.rect(5, 0, 6, 48, hexcolor('#c5cdd8'))
    for i in range(6):
        y = 15 + i * 3
        c.rect(2, y, 4, y + 2, hexcolor('#8796aa'))
        c.rect(2, y, 3, y + 1, hexcolor('#ffffff'))
    c.save_gif(path)


# ---------------------------------------------------------------------------
# Logos: two flash cards, the front one carrying a "K"

def logo_mark(c, x, y, size):
    s = size / 64.0
    back = [(x + 14 * s, y + 4 * s), (x + 60 * s, y + 12 * s), (x + 52 * s, y + 56 * s),
            (x + 6 * s, y + 48 * s)]
    c.polygon([(px + 1.2 * s, py + 1.6 * s) for px, py in back], solid(hexcolor('#1e3250', 0.18)))
    c.polygon(back, solid(hexcolor('#7fa9d8')))
    inner = [(x + 16 * s, y + 7 * s), (x + 56.5 * s, y + 14 * s), (x + 49.5 * s, y + 53.5 * s),
             (x + 9 * s, y + 46 * s)]
    c.polygon(inner, vertical([(0.0, hexcolor('#d8e8f8')), (1.0, BLUE_LIGHT)], y, y + 56 * s))
    c.rounded_rect(x + 3 * s, y + 13 * s, x + 47 * s, y + 61 * s, 5 * s, solid(hexcolor('#1e3250', 0.25)))
    c.rounded_rect(x + 2 * s, y + 11 * s, x + 46 * s, y + 59 * s, 5 * s, solid(BLUE_DARK))
    c.rounded_rect(x + 3 * s, y + 12 * s, x + 45 * s, y + 58 * s, 4.2 * s,
                   vertical([(0.0, hexcolor('#4a8ad6')), (1.0, hexcolor('#245d9e'))], y + 12 * s, y + 58 * s))
    c.strokes([[(x + 7 * s, y + 15.5 * s), (x + 41 * s, y + 15.5 * s)]], max(0.8, 1.2 * s),
              solid(hexcolor('#ffffff', 0.35)))
    em = 40 * s
    lines, _ = text_polylines('K', x + 14.5 * s, y + 49.5 * s, em, 0.0, 0.0)
    c.strokes(lines, max(2.2, 6.0 * s), solid(WHITE))


def desktop_logo(path, size):
    c = Canvas(size, size)
    logo_mark(c, 0.0, 0.0, float(size))
    c.save_png(path)


def logo_modern(path):
    width, height = 300, 64
    c = Canvas(width, height)
    logo_mark(c, 4.0, 4.0, 56.0)
    em = 46.0
    baseline = 46.0
    x = 76.0
    lines, end = text_polylines('Kognitra', x, baseline, em, 0.0, 0.1)
    c.strokes(lines, 4.6, vertical([(0.0, hexcolor('#34465e')), (1.0, SLATE)], 10, 58))
    # a quiet underline that ties the word to the cards
    c.strokes([[(x + 2, 57.0), (end - 0.1 * em, 57.0)]], 2.0,
              solid(hexcolor('#2f6db5', 0.55)))
    c.save_png(path)


# ---------------------------------------------------------------------------

def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'resources', 'img')
    os.makedirs(out, exist_ok=True)

    def at(name):
        return os.path.join(out, name)

    glass(at('glass_shadow.png'), 'normal')
    glass(at('glass_hover_shadow2.png'), 'hover')
    glass(at('glass_press_shadow.png'), 'down')
    glass(at('glass_disabled.png'), 'disabled')
    for state in ('normal', 'hover', 'down', 'disabled'):
        for style in ('fett', 'kursiv', 'unterstrichen'):
            toolbutton(at('toolbutton_%s_%s.png' % (state, style)), state, style)
    text_icon(at('textbold.png'), 'bold')
    text_icon(at('textitalic.png'), 'italic')
    text_icon(at('textunder.png'), 'under')
    align_icon(at('textleft.png'), 'left')
    align_icon(at('textcenter.png'), 'center')
    align_icon(at('textright.png'), 'right')
    addvoc(at('addvoc2.png'))
    addsub(at('addsub2.png'))
    delete_icon(at('delete2.png'))
    exchange_icon(at('exchange.png'))
    print_icon(at('print.png'))
    spacer(at('spacer.png'))
    exit_icon(at('exit.png'))
    back_icon(at('back.png'))
    arrow_down(at('arrow_down.png'))
    asterisk(at('asterisk.gif'))
    splitter(at('splitter.gif'))
    desktop_logo(at('DesktopLogoSmall.png'), 32)
    desktop_logo(at('DesktopLogo.png'), 64)
    logo_modern(at('logo_modern.png'))


if __name__ == '__main__':
    main()
