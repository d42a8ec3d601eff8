"""Gun pictures for the recoil editor (side views, muzzle to the right) and
the 190 × 190 target on which the editor moves its red dot (y 89 to 183)."""

from svgkit import (GRAY1, GRAY2, GRAY3, ORANGE, ORANGE_LIGHT, WHITE, circle,
                    line, path, rounded, svg_document, text)

GUN_SIZE = (180, 64)
STEEL = "url(#gunSteel)"
WOOD = "url(#gunWood)"
POLY = "url(#gunPoly)"

GUN_DEFS = """
<linearGradient id="gunSteel" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#6a6a72"/><stop offset="0.45" stop-color="#34343a"/>
  <stop offset="1" stop-color="#18181b"/>
</linearGradient>
<linearGradient id="gunPoly" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#4a4a50"/><stop offset="1" stop-color="#1c1c20"/>
</linearGradient>
<linearGradient id="gunWood" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#a4622e"/><stop offset="1" stop-color="#5a3214"/>
</linearGradient>
<linearGradient id="gunTan" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#b8a27a"/><stop offset="1" stop-color="#6e5e40"/>
</linearGradient>
"""

EDGE = "#0a0a0c"


def part(d, fill):
    return path(d, fill, EDGE, 1)


def rail(x0, x1, y):
    teeth = "".join(rounded(x, y - 2, 2, 2, 0.3, GRAY2) for x in range(x0 + 1, x1 - 2, 4))
    return rounded(x0, y, x1 - x0, 3, 0.5, STEEL, EDGE, 0.8) + teeth


def highlight(x0, x1, y):
    return line(x0, y, x1, y, WHITE, 0.8, 'stroke-opacity="0.25"')


def m416():
    return "".join([
        part("M4,24 L30,21 L34,25 L34,37 L25,44 L6,44 L3,40 Z", POLY),
        rounded(30, 24, 16, 6, 1, STEEL, EDGE, 0.8),
        part("M44,18 L112,18 L112,33 L44,33 Z", STEEL),
        part("M50,31 L100,31 L98,40 L52,40 Z", STEEL),
        part("M64,38 L76,38 L72,57 L61,56 Z", POLY),
        part("M84,38 L97,38 L101,59 L89,61 Z", POLY),
        part("M110,18 L148,18 L148,32 L110,32 Z", POLY),
        "".join(line(x, 21, x, 29, "#101012", 1.2) for x in range(116, 146, 6)),
        rail(48, 146, 14),
        rounded(58, 6, 14, 8, 1.5, STEEL, EDGE, 0.8), circle(65, 10, 2, "#101012"),
        rounded(146, 23, 22, 4, 1, STEEL, EDGE, 0.8),
        rounded(166, 21, 11, 8, 1.5, STEEL, EDGE, 0.8),
        line(78, 40, 84, 46, GRAY2, 1.2),
        highlight(46, 110, 19.5),
    ])


def akm():
    return "".join([
        part("M3,20 L42,24 L42,34 L8,45 L3,42 Z", WOOD),
        part("M40,20 L106,20 L106,34 L40,34 Z", STEEL),
        path("M42,20 C60,15 90,15 104,19", STEEL, EDGE, 1),
        part("M60,33 L70,33 L66,53 L57,52 Z", WOOD),
        part("M80,33 L93,33 C96,44 100,52 108,59 L96,63 C88,55 84,46 80,33 Z", "url(#gunTan)"),
        part("M104,22 L138,22 L138,33 L104,33 Z", WOOD),
        rounded(104, 17, 44, 4, 1.5, STEEL, EDGE, 0.8),
        rounded(136, 24, 36, 4, 1, STEEL, EDGE, 0.8),
        part("M158,24 L160,14 L163,14 L164,24 Z", STEEL),
        rounded(168, 22, 10, 7, 1.5, STEEL, EDGE, 0.8),
        line(72, 34, 78, 41, GRAY2, 1.2),
        highlight(42, 104, 21.5),
    ])


def m16a4():
    return "".join([
        part("M3,22 L36,24 L36,38 L7,46 L3,44 Z", POLY),
        part("M34,20 L106,20 L106,35 L34,35 Z", STEEL),
        part("M48,20 L52,10 L92,10 L92,20 Z", STEEL),
        rounded(56, 13, 30, 4, 1, "#101012"),
        part("M60,34 L71,34 L67,54 L57,53 Z", POLY),
        part("M78,34 L91,34 L93,57 L81,57 Z", POLY),
        part("M104,20 C106,18 144,18 146,20 L146,34 C144,36 106,36 104,34 Z", POLY),
        "".join(line(x, 22, x, 32, "#101012", 1.1) for x in range(110, 144, 5)),
        rounded(146, 24, 28, 4, 1, STEEL, EDGE, 0.8),
        part("M148,24 L152,10 L156,10 L156,24 Z", STEEL),
        rounded(170, 22, 8, 8, 1.5, STEEL, EDGE, 0.8),
        highlight(36, 104, 21.5),
    ])


def scar_l():
    return "".join([
        part("M3,18 L36,20 L36,38 L22,44 L3,44 L3,37 L20,35 L20,27 L3,27 Z", "url(#gunTan)"),
        part("M34,16 L132,16 L132,33 L34,33 Z", "url(#gunTan)"),
        part("M46,31 L98,31 L96,41 L48,41 Z", POLY),
        part("M60,39 L71,39 L67,57 L57,56 Z", POLY),
        part("M80,39 L93,39 L94,59 L82,59 Z", POLY),
        rail(38, 130, 12),
        rounded(52, 4, 16, 8, 2, POLY, EDGE, 0.8), circle(60, 8, 2.2, ORANGE),
        rounded(132, 22, 34, 5, 1, STEEL, EDGE, 0.8),
        rounded(162, 20, 14, 9, 2, STEEL, EDGE, 0.8),
        "".join(line(x, 19, x, 30, "#4e4430", 1) for x in range(104, 130, 5)),
        highlight(36, 130, 17.5),
    ])


def thomson():
    return "".join([
        part("M3,22 L46,26 L46,35 L9,47 L3,44 Z", WOOD),
        part("M44,22 L112,22 L112,35 L44,35 Z", STEEL),
        part("M56,34 L66,34 L62,54 L53,53 Z", WOOD),
        circle(82, 46, 13, STEEL, EDGE, 1), circle(82, 46, 8, "none", "#101012", 1.2), circle(82, 46, 2.5, GRAY2),
        part("M112,31 L124,31 L122,50 L113,50 Z", WOOD),
        rounded(112, 24, 48, 7, 2, STEEL, EDGE, 0.8),
        "".join(line(x, 24, x, 31, "#101012", 1.1) for x in range(116, 158, 4)),
        rounded(158, 22, 14, 10, 2, STEEL, EDGE, 0.8),
        line(162, 23, 162, 31, "#101012", 1), line(166, 23, 166, 31, "#101012", 1),
        rounded(60, 18, 10, 4, 1, STEEL, EDGE, 0.8),
        highlight(46, 112, 23.5),
    ])


def unp9():
    return "".join([
        path("M14,22 L42,22 M14,22 L14,40 L42,36", "none", "#2a2a2e", 4),
        path("M14,22 L42,22 M14,22 L14,40 L42,36", "none", "#5a5a62", 1.5),
        part("M40,16 L124,16 L124,36 L40,36 Z", POLY),
        part("M58,34 L70,34 L66,54 L55,53 Z", POLY),
        part("M76,34 L88,34 L88,58 L76,58 Z", STEEL),
        part("M104,34 L114,34 L112,46 L104,46 Z", POLY),
        rail(44, 122, 12),
        rounded(124, 22, 30, 7, 1.5, STEEL, EDGE, 0.8),
        rounded(150, 20, 8, 11, 2, STEEL, EDGE, 0.8),
        line(48, 28, 118, 28, ORANGE, 1.2, 'stroke-opacity="0.8"'),
        highlight(42, 122, 17.5),
    ])


GUNS = [("M416", m416), ("AKM", akm), ("M16A4", m16a4), ("SCAR-L", scar_l),
        ("Thomson", thomson), ("UNP9", unp9)]


def target():
    w = h = 190
    cx, cy = 95, 89
    defs = """
<radialGradient id="targetFace" cx="0.5" cy="0.47" r="0.55">
  <stop offset="0" stop-color="#26262b"/><stop offset="1" stop-color="#0b0b0d"/>
</radialGradient>
"""
    body = rounded(0.5, 0.5, 189, 189, 8, "url(#targetFace)", GRAY1, 1)
    for r, opacity in ((82, 0.35), (60, 0.5), (38, 0.7), (16, 0.9)):
        body += circle(cx, cy, r, "none", GRAY2, 1, f'stroke-opacity="{opacity}"')
    body += line(8, cy, w - 8, cy, GRAY1, 1) + line(cx, 4, cx, h - 4, GRAY1, 1)
    body += circle(cx, cy, 3, "none", ORANGE_LIGHT, 1.5, 'filter="url(#glow)"')
    # Recoil scale along the lower axis: 0 at y 89 to 64 at y 183.
    for step in range(0, 65, 8):
        y = cy + 94 * step / 64
        long_tick = step % 16 == 0
        body += line(cx + 4, y, cx + (12 if long_tick else 8), y, GRAY3 if long_tick else GRAY2, 1.2)
        if long_tick and step > 0:
            body += text(cx + 16, y + 3.5, str(step), 9, GRAY3)
    body += path(f"M{cx - 1},{cy + 2} L{cx - 1},{cy + 94}", "none", ORANGE, 2, 'stroke-opacity="0.45"')
    return svg_document(w, h, body, defs)


def gun_images():
    images = [(name, svg_document(*GUN_SIZE, draw(), GUN_DEFS)) for name, draw in GUNS]
    images.append(("target", target()))
    return images
