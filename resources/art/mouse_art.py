"""The mouse pictures: top view and left side view, plain and with one
button lit (hover "Mouse<i>", selected "Mouse<i>S").

Buttons: 0 left, 1 right, 2 wheel, 3 forward (side, front), 4 back (side,
rear), 5 DPI+, 6 DPI-, 7 fire key (left shoulder). HOTSPOTS gives the centre
of each button in the top view's pixels, for the numbered hot spots that the
mouse page places over the picture.
"""

from svgkit import (GRAY1, GRAY2, GRAY3, ORANGE, ORANGE_LIGHT, WHITE,
                    group, line, path, rounded, svg_document)

FRONT_SIZE = (300, 420)
SIDE_SIZE = (360, 180)

# Centre of each button in the top view (x, y), buttons 0 to 7.
HOTSPOTS = [(100, 110), (200, 110), (150, 90), (49, 206), (44, 250),
            (150, 142), (150, 158), (84, 80)]

MOUSE_DEFS = f"""
<radialGradient id="shell" cx="0.5" cy="0.55" r="0.6">
  <stop offset="0" stop-color="#3a3a40"/><stop offset="0.7" stop-color="#1c1c20"/>
  <stop offset="1" stop-color="#0a0a0c"/>
</radialGradient>
<linearGradient id="buttonFace" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#44444b"/><stop offset="1" stop-color="#1d1d21"/>
</linearGradient>
<linearGradient id="sideFace" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#3c3c42"/><stop offset="0.6" stop-color="#1e1e22"/>
  <stop offset="1" stop-color="#0b0b0d"/>
</linearGradient>
<linearGradient id="wheelFace" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="#151517"/><stop offset="0.5" stop-color="#5a5a62"/>
  <stop offset="1" stop-color="#151517"/>
</linearGradient>
<linearGradient id="strip" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="{ORANGE}" stop-opacity="0.2"/>
  <stop offset="0.5" stop-color="{ORANGE_LIGHT}"/>
  <stop offset="1" stop-color="{ORANGE}" stop-opacity="0.2"/>
</linearGradient>
<pattern id="mesh" width="10" height="17.32" patternUnits="userSpaceOnUse">
  <path d="M0,0 L5,2.9 L5,8.66 L0,11.55 M5,8.66 L10,11.55 M5,2.9 L10,0 M0,11.55 L0,17.32 M10,11.55 L10,17.32"
        fill="none" stroke="#34343a" stroke-width="0.8"/>
</pattern>
<clipPath id="bodyClip"><path d="{{body}}"/></clipPath>
"""

BODY = ("M150,16 C118,16 86,24 72,52 C62,74 60,110 62,150 C64,186 50,214 46,260 "
        "C42,320 60,392 150,404 C240,392 258,320 254,260 C250,214 236,186 238,150 "
        "C240,110 238,74 228,52 C214,24 182,16 150,16 Z")
LEFT_BUTTON = ("M141,19 L141,182 C116,185 88,183 64,175 L63,150 C61,110 63,74 73,53 "
               "C87,27 116,19 141,19 Z")
RIGHT_BUTTON = ("M159,19 L159,182 C184,185 212,183 236,175 L237,150 C239,110 237,74 227,53 "
                "C213,27 184,19 159,19 Z")
FIRE_BUTTON = "M82,58 C87,52 96,50 100,54 L100,104 C92,108 80,106 74,98 C71,84 74,68 82,58 Z"
WHEEL = (142, 60, 16, 60)            # x, y, width, height
DPI_PLUS = (143, 136, 14, 12)
DPI_MINUS = (143, 152, 14, 12)
FORWARD = (49, 206, 12, 36, -8)      # centre x, centre y, width, height, angle
BACK = (44, 250, 12, 36, -5)


def _pill(shape, fill, stroke, stroke_width=1.2, extra=""):
    cx, cy, w, h, angle = shape
    return rounded(cx - w / 2, cy - h / 2, w, h, w / 2, fill, stroke, stroke_width,
                   f'transform="rotate({angle} {cx} {cy})" {extra}')


def _lit(shape_svg_for_fill, selected):
    """Overlay for a lit button: translucent orange with a glow when selected."""
    if selected:
        return (shape_svg_for_fill(ORANGE, 0.8, ORANGE_LIGHT, 'filter="url(#glow)"')
                + shape_svg_for_fill("none", 1, "#ffc09a", ""))
    return shape_svg_for_fill(ORANGE, 0.45, ORANGE_LIGHT, "")


def _path_shape(d):
    return lambda fill, opacity, stroke, extra: path(
        d, fill, stroke, 1.5, f'fill-opacity="{opacity}" {extra}')


def _rect_shape(shape, radius):
    x, y, w, h = shape
    return lambda fill, opacity, stroke, extra: rounded(
        x, y, w, h, radius, fill, stroke, 1.5, f'fill-opacity="{opacity}" {extra}')


def _pill_shape(shape):
    return lambda fill, opacity, stroke, extra: _pill(
        shape, fill, stroke, 1.5, f'fill-opacity="{opacity}" {extra}')


def front_view(lit=None, selected=False):
    """Top view; `lit` is the index of the highlighted button or None."""
    def overlay(index, shape):
        return _lit(shape, selected) if lit == index else ""

    parts = []
    # Side buttons stand out of the left flank, under the shell's edge.
    for index, shape in ((3, FORWARD), (4, BACK)):
        parts.append(_pill(shape, "url(#metal)", "#5c5c64"))
        parts.append(overlay(index, _pill_shape(shape)))

    parts.append(path(BODY, "url(#shell)", "#5a5a62", 1.5, 'filter="url(#shadow)"'))
    # Palm: hexagon mesh, centre seam and the light strip round the back.
    parts.append(group(rounded(40, 196, 220, 212, 0, "url(#mesh)"), 'clip-path="url(#bodyClip)"'))
    parts.append(path("M58,300 C60,360 90,398 150,402 C210,398 240,360 242,300",
                      "none", "url(#strip)", 3, 'filter="url(#glow)"'))
    parts.append(line(150, 168, 150, 206, "#0c0c0e", 2))

    # Main buttons with their groove and a soft gloss.
    parts.append(path(LEFT_BUTTON, "url(#buttonFace)", "#0c0c0e", 1.2))
    parts.append(overlay(0, _path_shape(LEFT_BUTTON)))
    parts.append(path(RIGHT_BUTTON, "url(#buttonFace)", "#0c0c0e", 1.2))
    parts.append(overlay(1, _path_shape(RIGHT_BUTTON)))
    parts.append(path("M80,56 C96,34 118,26 134,26", "none", WHITE, 3, 'stroke-opacity="0.10"'))
    parts.append(path("M220,56 C204,34 182,26 166,26", "none", WHITE, 3, 'stroke-opacity="0.10"'))

    # Fire key on the left shoulder, with a small chevron mark.
    parts.append(path(FIRE_BUTTON, "url(#metal)", "#0a0a0c", 1.2))
    parts.append(path("M84,76 L88,70 L92,76 M84,84 L88,78 L92,84", "none", GRAY2, 1.2))
    parts.append(overlay(7, _path_shape(FIRE_BUTTON)))

    # Wheel in its well, ribbed, with light along its sides.
    x, y, w, h = WHEEL
    parts.append(rounded(x - 3, y - 6, w + 6, h + 12, 9, "#070708", "#2e2e34"))
    parts.append(rounded(x - 2, y, 2, h, 1, ORANGE_LIGHT, extra='filter="url(#glow)" opacity="0.8"'))
    parts.append(rounded(x + w, y, 2, h, 1, ORANGE_LIGHT, extra='filter="url(#glow)" opacity="0.8"'))
    parts.append(rounded(x + 1, y + 1, w - 2, h - 2, 6, "url(#wheelFace)", "#000000"))
    ribs = "".join(line(x + 3, ry, x + w - 3, ry, "#0d0d0f", 1.4) for ry in range(y + 5, y + h - 2, 5))
    parts.append(ribs)
    parts.append(overlay(2, _rect_shape(WHEEL, 7)))

    # DPI keys behind the wheel.
    for index, shape, mark in ((5, DPI_PLUS, "+"), (6, DPI_MINUS, "-")):
        bx, by, bw, bh = shape
        parts.append(rounded(bx, by, bw, bh, 3, "url(#metal)", "#08080a"))
        cx, cy = bx + bw / 2, by + bh / 2
        parts.append(line(cx - 3, cy, cx + 3, cy, GRAY3, 1.4))
        if mark == "+":
            parts.append(line(cx, cy - 3, cx, cy + 3, GRAY3, 1.4))
        parts.append(overlay(index, _rect_shape(shape, 3)))

    # Emblem on the palm.
    parts.append(group(
        path("M21,2 C12,3 5,9 4,19 L3,22 L6,20 C15,19 20,12 21,2 Z", "url(#orangeFace)")
        + path("M18,6 L6,19", "none", "#2a0c00", 1.1),
        'transform="translate(132,290) scale(1.5)" filter="url(#glow)"'))

    defs = MOUSE_DEFS.replace("{body}", BODY)
    return svg_document(*FRONT_SIZE, "\n".join(parts), defs)


SIDE_BODY = ("M36,158 L316,158 C330,156 337,140 333,122 C327,90 292,62 238,58 "
             "C182,54 112,68 62,86 C42,94 28,108 27,127 C27,142 30,152 36,158 Z")
SIDE_SHELL = ("M36,108 C44,98 52,92 62,86 C104,71 140,63 176,60 L178,74 "
              "C142,77 104,86 66,100 C56,104 46,110 40,118 Z")
SIDE_RIDGE = "M44,101 C52,94 58,90 64,87 C104,72 140,64 176,61 L177,66 C140,69 104,77 66,92 C56,96 50,100 46,105 Z"
SIDE_FORWARD = (136, 104, 48, 13, 4)
SIDE_BACK = (190, 110, 48, 13, 2)
SIDE_FIRE = (60, 100, 30, 9, -22)
SIDE_WHEEL = (92, 75, 16, 10)          # centre x, centre y, radius x, radius y
SIDE_DPI_PLUS = (114, 62, 11, 10)
SIDE_DPI_MINUS = (128, 59, 11, 10)


def _side_pill(shape, fill, stroke, stroke_width=1.2, extra=""):
    cx, cy, w, h, angle = shape
    return rounded(cx - w / 2, cy - h / 2, w, h, h / 2, fill, stroke, stroke_width,
                   f'transform="rotate({angle} {cx} {cy})" {extra}')


def side_view(lit=None, selected=False):
    """Left side view, front to the left."""
    def overlay(index, shape):
        return _lit(shape, selected) if lit == index else ""

    def side_pill_shape(shape):
        return lambda fill, opacity, stroke, extra: _side_pill(
            shape, fill, stroke, 1.5, f'fill-opacity="{opacity}" {extra}')

    def ellipse_shape(shape):
        cx, cy, rx, ry = shape
        return lambda fill, opacity, stroke, extra: (
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" '
            f'fill-opacity="{opacity}" stroke="{stroke}" stroke-width="1.5" {extra}/>')

    parts = []
    # Wheel and DPI keys stand above the shell line: drawn first.
    cx, cy, rx, ry = SIDE_WHEEL
    parts.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#wheelFace)" stroke="#000"/>')
    parts.append(path(f"M{cx - 10},{cy - 5} L{cx + 10},{cy - 5} M{cx - 13},{cy - 1} L{cx + 13},{cy - 1}",
                      "none", "#0d0d0f", 1.3))
    parts.append(overlay(2, ellipse_shape(SIDE_WHEEL)))
    for index, shape in ((5, SIDE_DPI_PLUS), (6, SIDE_DPI_MINUS)):
        parts.append(rounded(*shape, 3, "url(#metal)", "#08080a"))
        parts.append(overlay(index, _rect_shape(shape, 3)))

    parts.append(path(SIDE_BODY, "url(#sideFace)", "#5a5a62", 1.5, 'filter="url(#shadow)"'))
    parts.append(path(SIDE_SHELL, "url(#buttonFace)", "#0c0c0e", 1.2))
    parts.append(overlay(0, _path_shape(SIDE_SHELL)))
    parts.append(overlay(1, _path_shape(SIDE_RIDGE)))
    # Thumb rest, grip texture and the light strip along the base.
    parts.append(path("M96,130 C150,122 220,124 286,134", "none", "#000000", 2, 'stroke-opacity="0.6"'))
    parts.append(path("M96,131 C150,123 220,125 286,135", "none", WHITE, 1, 'stroke-opacity="0.08"'))
    parts.append(group("".join(line(x, 136, x + 8, 148, "#2e2e34", 1.2) for x in range(120, 270, 9))))
    parts.append(rounded(44, 150, 272, 3, 1.5, "url(#strip)", extra='filter="url(#glow)"'))

    for index, shape in ((3, SIDE_FORWARD), (4, SIDE_BACK), (7, SIDE_FIRE)):
        parts.append(_side_pill(shape, "url(#metal)", "#5c5c64"))
        parts.append(overlay(index, side_pill_shape(shape)))
    # Small emblem on the flank.
    parts.append(group(
        path("M21,2 C12,3 5,9 4,19 L3,22 L6,20 C15,19 20,12 21,2 Z", "url(#orangeFace)"),
        'transform="translate(250,88) scale(0.9)" filter="url(#glow)"'))

    defs = MOUSE_DEFS.replace("{body}", SIDE_BODY)
    return svg_document(*SIDE_SIZE, "\n".join(parts), defs)


def side_toggle(state):
    """Button that switches between top and side view: a small side outline."""
    colour = {"N": GRAY2, "H": ORANGE_LIGHT, "S": ORANGE}[state]
    back = rounded(1, 1, 30, 30, 6, "url(#panel)", colour if state != "N" else GRAY1, 1.2)
    outline = path("M5,22 L26,22 C28,21 28,18 27,15 C25,10 21,8 16,8 C11,8 7,11 5,14 "
                   "C4,17 4,20 5,22 Z", "none", colour, 1.6)
    buttons = line(12, 16, 17, 16, colour, 2) + line(19, 17, 23, 17, colour, 2)
    fill = rounded(1, 1, 30, 30, 6, ORANGE, extra='fill-opacity="0.25"') if state == "S" else ""
    return svg_document(32, 32, back + fill + outline + buttons)


def light_toggle(selected):
    colour = ORANGE if selected else GRAY2
    back = rounded(1, 1, 30, 30, 6, "url(#panel)", colour if selected else GRAY1, 1.2)
    bulb = path("M16,7 C11.5,7 9,10.5 9,13.5 C9,16 10.5,17.5 12,19 L12,21.5 L20,21.5 L20,19 "
                "C21.5,17.5 23,16 23,13.5 C23,10.5 20.5,7 16,7 Z",
                "url(#orangeFace)" if selected else "none", colour, 1.5,
                'filter="url(#glow)"' if selected else "")
    base = line(13, 24.5, 19, 24.5, colour, 1.6)
    rays = "".join(line(*r, colour, 1.2) for r in ((16, 2.5, 16, 4), (6, 6, 7.2, 7.2), (26, 6, 24.8, 7.2),
                                                     (3.5, 13.5, 5.2, 13.5), (28.5, 13.5, 26.8, 13.5)))
    return svg_document(32, 32, back + bulb + base + rays)


def mouse_group():
    """(name, svg) for every image of the "mouse" group."""
    images = [("MouseFront", front_view()), ("MouseSide", side_view())]
    for i in range(8):
        images.append((f"Mouse{i}", front_view(i, False)))
        images.append((f"Mouse{i}S", front_view(i, True)))
        images.append((f"MouseSide{i}", side_view(i, False)))
        images.append((f"MouseSide{i}S", side_view(i, True)))
    images += [("MouseSidebtnN", side_toggle("N")), ("MouseSidebtnH", side_toggle("H")),
               ("MouseSidebtnS", side_toggle("S")), ("lightBtn", light_toggle(False)),
               ("lightBtnS", light_toggle(True))]
    return images

