"""Frame, buttons, marks, gauges and page backgrounds of the scene.

Each function returns SVG markup for one picture; the `*_group` functions
list (name, svg) pairs under the names the scene's image addresses use.
"""

import math

from svgkit import (BLUE, GRAY0, GRAY1, GRAY2, GRAY3, ORANGE, ORANGE_DARK,
                    ORANGE_LIGHT, STATE_COLOURS, WHITE, circle, group, line,
                    path, rounded, svg_document, text)

FEATHER = "M21,2 C12,3 5,9 4,19 L3,22 L6,20 C15,19 20,12 21,2 Z"
FEATHER_SPINE = "M18,6 L6,19"


def emblem(x, y, scale, glow=True):
    return group(path(FEATHER, "url(#orangeFace)") + path(FEATHER_SPINE, "none", "#2a0c00", 1.1),
                 f'transform="translate({x},{y}) scale({scale})"'
                 + (' filter="url(#glow)"' if glow else ""))


# ---------------------------------------------------------------- glyphs
# Each glyph draws into a 16 × 16 box in the given colour.

def glyph_minus(c):
    return line(3, 8, 13, 8, c, 2)


def glyph_close(c):
    return line(4, 4, 12, 12, c, 2) + line(12, 4, 4, 12, c, 2)


def glyph_ask(c):
    return (circle(8, 8, 6.6, "none", c, 1.5)
            + path("M5.9,6.3 C5.9,4.9 6.9,4.1 8.1,4.1 C9.4,4.1 10.3,4.9 10.3,6 "
                   "C10.3,7.5 8.2,7.7 8.2,9.4", "none", c, 1.6)
            + circle(8.2, 11.7, 1, c))


def glyph_check(c):
    return path("M3,8.5 L6.5,12 L13,4.5", "none", c, 2.2)


def glyph_reset(c):
    return (path("M12.6,9.2 A4.8,4.8 0 1 1 10.9,4.4", "none", c, 1.8)
            + path("M9.2,1.8 L13.2,3.8 L10,6.9 Z", c, c, 0.8))


def glyph_save(c):
    return (path("M2.5,3.5 C2.5,2.9 2.9,2.5 3.5,2.5 L11.5,2.5 L13.5,4.5 L13.5,12.5 "
                 "C13.5,13.1 13.1,13.5 12.5,13.5 L3.5,13.5 C2.9,13.5 2.5,13.1 2.5,12.5 Z",
                 "none", c, 1.4)
            + rounded(5, 2.5, 5.5, 3.5, 0.5, c) + rounded(4.5, 8.5, 7, 5, 1, "none", c, 1.2))


def glyph_back(c):
    return (path("M6,4 L2.5,7.5 L6,11", "none", c, 1.8)
            + path("M3,7.5 L10,7.5 C12.2,7.5 13.5,9 13.5,10.8 C13.5,12.6 12.2,13.5 10,13.5 L8,13.5",
                   "none", c, 1.8))


def glyph_gear(c):
    teeth = "".join(
        rounded(7, 0.8, 2, 3.2, 0.6, c, extra=f'transform="rotate({a} 8 8)"') for a in range(0, 360, 45))
    return teeth + circle(8, 8, 4.8, c) + circle(8, 8, 2, "#101012")


def glyph_play(c):
    return path("M5,3 L12.5,8 L5,13 Z", c, c, 1.2)


def glyph_plus(c):
    return line(8, 3, 8, 13, c, 2) + line(3, 8, 13, 8, c, 2)


def glyph_record(c):
    return circle(8, 8, 5.5, "none", c, 1.4) + circle(8, 8, 3.3, c)


def glyph_copy(c):
    return (rounded(5.5, 2.5, 8, 9, 1.2, "none", c, 1.4)
            + path("M3.5,5 L2.5,5 L2.5,13.5 L10.5,13.5 L10.5,12.8", "none", c, 1.4))


def glyph_trash(c):
    return (line(2.5, 4, 13.5, 4, c, 1.6) + path("M6,4 L6.5,2.3 L9.5,2.3 L10,4", "none", c, 1.3)
            + path("M4,5.5 L4.8,13.5 L11.2,13.5 L12,5.5", "none", c, 1.5)
            + line(6.8, 7, 6.8, 11.8, c, 1.1) + line(9.2, 7, 9.2, 11.8, c, 1.1))


def glyph_pencil(c):
    return (path("M10.8,2.6 L13.4,5.2 L6,12.6 L2.6,13.4 L3.4,10 Z", "none", c, 1.4)
            + line(9.3, 4.1, 11.9, 6.7, c, 1.2))


def glyph_chevron(up):
    def draw(c):
        return path("M4,10 L8,6 L12,10" if up else "M4,6 L8,10 L12,6", "none", c, 2)
    return draw


def glyph_clock(c):
    return circle(8, 8, 6, "none", c, 1.5) + path("M8,4.5 L8,8 L10.8,9.6", "none", c, 1.5)


def glyph_key(arrow_down):
    def draw(c):
        cap = rounded(1.5, 1.5, 9, 8.5, 1.8, "none", c, 1.3) + line(4, 4.5, 8, 4.5, c, 1)
        arrow = ("M13,9 L13,15 M11,12.8 L13,15 L15,12.8" if arrow_down
                 else "M13,15 L13,9 M11,11.2 L13,9 L15,11.2")
        return cap + path(arrow, "none", ORANGE_LIGHT, 1.4)
    return draw


def glyph_mouse(arrow_down):
    def draw(c):
        body = (path("M2,5.5 C2,3 3.8,1.5 6,1.5 C8.2,1.5 10,3 10,5.5 L10,10 C10,12.5 8.2,14 6,14 "
                     "C3.8,14 2,12.5 2,10 Z", "none", c, 1.3)
                + line(6, 1.8, 6, 6, c, 1) + line(2.2, 6.2, 9.8, 6.2, c, 1))
        arrow = ("M13,9 L13,15 M11,12.8 L13,15 L15,12.8" if arrow_down
                 else "M13,15 L13,9 M11,11.2 L13,9 L15,11.2")
        return body + path(arrow, "none", ORANGE_LIGHT, 1.4)
    return draw


def icon(size, glyph, state, frame=False):
    """A glyph scaled into a size × size picture, coloured for its state."""
    colour = STATE_COLOURS[state]
    scale = size / 16
    body = ""
    if frame:
        border = GRAY1 if state in ("N", "D") else colour
        body += rounded(0.5, 0.5, size - 1, size - 1, size / 5, "url(#panel)", border, 1)
        if state in ("H", "P", "S"):
            body += rounded(0.5, 0.5, size - 1, size - 1, size / 5, colour, extra='fill-opacity="0.18"')
        inner = size * 0.62
        offset = (size - inner) / 2
        body += group(glyph(colour), f'transform="translate({offset},{offset}) scale({inner / 16})"')
    else:
        body += group(glyph(colour), f'transform="scale({scale})"')
    return svg_document(size, size, body)


# ---------------------------------------------------------- index group

def drop_arrow(up):
    d = "M1,5.5 L5,1 L9,5.5" if up else "M1,1 L5,5.5 L9,1"
    return svg_document(10, 7, path(d, "none", GRAY3, 1.8))


def check_mark():
    # Overhangs the 12 × 12 box up and to the right, as the check box places it.
    return svg_document(12, 12, path("M1.5,6.5 L4.5,9.8 L10.8,1.6", "none", "#2a0c00", 3.6)
                        + path("M1.5,6.5 L4.5,9.8 L10.8,1.6", "none", ORANGE_LIGHT, 2.2))


def radio(selected):
    body = circle(7, 7, 6, "url(#panel)", GRAY2 if not selected else ORANGE, 1.4)
    if selected:
        body += circle(7, 7, 3.2, "url(#orangeFace)", extra='filter="url(#glow)"')
    return svg_document(14, 14, body)


def slider_knob():
    return svg_document(16, 14, rounded(1, 1, 14, 12, 6, "url(#knobFace)", "#5a5a5a", 1)
                        + line(6, 4.5, 6, 9.5, ORANGE, 1.4) + line(10, 4.5, 10, 9.5, ORANGE, 1.4))


def scale_ticks():
    body = line(2, 3, 174, 3, GRAY1, 1)
    for i in range(11):
        x = 2 + i * 17.2
        body += line(x, 1, x, 7 if i % 5 == 0 else 5, GRAY2 if i % 5 else GRAY3, 1.2)
    return svg_document(176, 8, body)


def type_check(selected):
    body = rounded(1, 1, 12, 12, 2, "url(#panel)", ORANGE if selected else GRAY2, 1.2)
    if selected:
        body += path("M3.5,7 L6,9.5 L10.5,4.5", "none", ORANGE_LIGHT, 1.8)
    return svg_document(14, 14, body)


def key_field(width, height, keycap):
    """Field where a key or a macro is shown: a dark recessed cap."""
    body = rounded(0.5, 0.5, width - 1, height - 1, 4, "url(#panel)", GRAY1, 1)
    body += rounded(2, height - 4, width - 4, 2, 1, "#000000", extra='opacity="0.6"')
    body += line(6, 1.5, width - 6, 1.5, WHITE, 1, 'stroke-opacity="0.12"')
    if keycap:
        body += rounded(4, 4, width - 8, height - 10, 3, "url(#metal)", "#4a4a50", 1)
        body += line(8, 6, width - 8, 6, WHITE, 1, 'stroke-opacity="0.15"')
    else:
        body += path(f"M8,{height / 2 - 3} L12,{height / 2 - 3} M8,{height / 2 + 1} L14,{height / 2 + 1}",
                     "none", ORANGE, 1.4)
        body += rounded(width - 6, 5, 2, height - 12, 1, ORANGE, extra='opacity="0.7"')
    return svg_document(width, height, body)


def power_on_logo():
    w, h = 420, 180
    body = f'<ellipse cx="{w / 2}" cy="80" rx="150" ry="52" fill="{ORANGE}" opacity="0.18" filter="url(#softGlow)"/>'
    body += emblem(w / 2 - 33, 16, 2.8)
    body += text(w / 2, 124, "QUILLA", 44, WHITE, "bold", "middle", 8)
    body += line(w / 2 - 120, 140, w / 2 - 30, 140, ORANGE, 2) + line(w / 2 + 30, 140, w / 2 + 120, 140, ORANGE, 2)
    body += text(w / 2, 162, "GAMING MOUSE", 14, GRAY3, "normal", "middle", 5)
    return svg_document(w, h, body)


def index_group():
    images = []
    for state in ("N", "H"):
        suffix = "" if state == "N" else "H"
        images += [("MinBtn" + suffix, icon(16, glyph_minus, state)),
                   ("CloseBtn" + suffix, icon(16, glyph_close, state)),
                   ("SureBtn" + suffix, icon(16, glyph_check, state)),
                   ("Ask" + suffix, icon(16, glyph_ask, state)),
                   ("Back" + suffix, icon(16, glyph_back, state))]
    for state, suffix in (("N", ""), ("H", "H"), ("P", "P")):
        images += [("RestBtn" + suffix, icon(24, glyph_reset, state, frame=True)),
                   ("SaveBtn" + suffix, icon(24, glyph_save, state, frame=True))]
    images += [
        ("MacroKeyBg", key_field(200, 30, keycap=False)),
        ("SingleKeyBg", key_field(120, 30, keycap=True)),
        ("MacroTypeCheck", type_check(True)),
        ("MacroTypeCheck0", type_check(False)),
        ("PowerOn", power_on_logo()),
        ("DropBtn", drop_arrow(False)),
        ("DropBtnU", drop_arrow(True)),
        ("ConfigBtn", icon(20, glyph_gear, "N")),
        ("Slide", slider_knob()),
        ("Scale", scale_ticks()),
        ("RadioBtn", radio(False)),
        ("RadioBtnS", radio(True)),
        ("CheckBtn", check_mark()),
        ("PageUp", icon(16, glyph_chevron(True), "N", frame=True)),
        ("PageDown", icon(16, glyph_chevron(False), "N", frame=True)),
    ]
    return images


# -------------------------------------------------------- gauges, meters

def level_bars(width, height, levels, lit):
    """Rising bars, the first `lit` of them in orange."""
    gap = 2
    bar_w = (width - gap * (levels - 1)) / levels
    body = ""
    for i in range(levels):
        bar_h = height * (0.3 + 0.7 * (i + 1) / levels)
        x = i * (bar_w + gap)
        fill = "url(#orangeFace)" if i < lit else GRAY1
        body += rounded(round(x, 2), round(height - bar_h, 2), round(bar_w, 2), round(bar_h, 2),
                        1, fill, extra='filter="url(#glow)"' if i == lit - 1 else "")
    return svg_document(width, height, body)


def gauge(levels, level, glyph):
    """Half-round gauge with `levels` segments, lit up to `level` (0-based)."""
    w, h = 120, 66
    cx, cy, r = 60, 60, 48
    body = ""
    span = math.pi / levels
    for i in range(levels):
        a0 = math.pi + i * span + 0.04
        a1 = math.pi + (i + 1) * span - 0.04
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        colour = ORANGE_LIGHT if i <= level else GRAY1
        extra = 'filter="url(#glow)"' if i == level else ""
        body += path(f"M{x0:.2f},{y0:.2f} A{r},{r} 0 0 1 {x1:.2f},{y1:.2f}", "none", colour, 7,
                     extra, cap="butt")
    # A short pointer on the inner rim marks the level; the glyph sits inside.
    angle = math.pi + (level + 0.5) * span
    x0, y0 = cx + (r - 9) * math.cos(angle), cy + (r - 9) * math.sin(angle)
    x1, y1 = cx + (r - 16) * math.cos(angle), cy + (r - 16) * math.sin(angle)
    body += line(round(x0, 2), round(y0, 2), round(x1, 2), round(y1, 2), WHITE, 2.4)
    body += line(cx - 26, cy + 0.5, cx + 26, cy + 0.5, GRAY1, 1)
    body += group(glyph(GRAY3), f'transform="translate({cx - 12},{cy - 28}) scale(1.5)"')
    return svg_document(w, h, body)


def glyph_pointer(c):
    return (path("M3,1.5 L3,13 L6,10 L8.3,14.5 L10,13.6 L7.8,9.3 L12,9.3 Z", c, c, 0.8)
            + line(11.5, 2, 15, 2, ORANGE_LIGHT, 1.2) + line(12.5, 5, 15.5, 5, ORANGE_LIGHT, 1.2))


def glyph_wheel(c):
    return (rounded(4.5, 1, 7, 14, 3.5, "none", c, 1.4)
            + line(6.5, 4.5, 9.5, 4.5, c, 1.1) + line(6.5, 8, 9.5, 8, c, 1.1) + line(6.5, 11.5, 9.5, 11.5, c, 1.1))


def report_rate(level):
    w, h = 40, 24
    body = ""
    for i in range(4):
        bar_h = 6 + i * 5
        fill = "url(#orangeFace)" if i <= level else GRAY1
        body += rounded(2 + i * 9, h - 2 - bar_h, 6, bar_h, 1, fill,
                        extra='filter="url(#glow)"' if i == level else "")
    return svg_document(w, h, body)


def rate_groups():
    return {
        "reportRate": [(f"reportRate{i}", report_rate(i)) for i in range(4)],
        "mouseRate": [(f"mouseRate{i}", gauge(11, i, glyph_pointer)) for i in range(11)],
        "scrollRate": [(f"scrollRate{i}", gauge(7, i, glyph_wheel)) for i in range(7)],
    }


def xy_group():
    images = [(f"xy{i}", level_bars(120, 20, 10, i + 1)) for i in range(10)]
    knob = circle(8, 8, 6.5, "url(#knobFace)", "#5a5a5a", 1) + circle(8, 8, 2.2, ORANGE)
    images.append(("xyBtn", svg_document(16, 16, knob)))
    badge = (rounded(0.5, 0.5, 39, 21, 4, "url(#panel)", ORANGE, 1)
             + line(4, 1.5, 36, 1.5, WHITE, 1, 'stroke-opacity="0.15"'))
    images.append(("xyNumber", svg_document(40, 22, badge)))
    return images


# ------------------------------------------------------------- lighting

def effect_icon(kind):
    size = 40
    body = rounded(0.5, 0.5, 39, 39, 7, "url(#panel)", GRAY1, 1)
    if kind == "static":
        body += circle(20, 20, 9, "url(#orangeFace)", extra='filter="url(#glow)"')
    elif kind == "breath":
        body += circle(20, 20, 14, "none", ORANGE, 1.5, 'opacity="0.3"')
        body += circle(20, 20, 10.5, "none", ORANGE, 1.5, 'opacity="0.6"')
        body += circle(20, 20, 6.5, "url(#orangeFace)", extra='filter="url(#glow)"')
    elif kind == "neon":
        colours = ["#ff3030", "#ffb000", "#40e040", "#20c0ff", "#5060ff", "#e040ff"]
        for i, colour in enumerate(colours):
            a0 = i * math.pi / 3 - math.pi / 2
            a1 = a0 + math.pi / 3
            body += path(f"M{20 + 11 * math.cos(a0):.2f},{20 + 11 * math.sin(a0):.2f} "
                         f"A11,11 0 0 1 {20 + 11 * math.cos(a1):.2f},{20 + 11 * math.sin(a1):.2f}",
                         "none", colour, 5, cap="butt")
        body += circle(20, 20, 4, WHITE, extra='opacity="0.85"')
    elif kind == "off":
        body += circle(20, 20, 10, "none", GRAY2, 2) + line(12.5, 27.5, 27.5, 12.5, GRAY2, 2)
    else:  # wave
        body += path("M6,20 C10,10 14,10 17,20 C20,30 24,30 27,20 C30,10 33,12 35,18", "none",
                     "url(#rainbow)", 3, 'filter="url(#glow)"')
    return svg_document(size, size, body, RAINBOW_DEFS)


RAINBOW_DEFS = """
<linearGradient id="rainbow" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="#ff0000"/><stop offset="0.1667" stop-color="#ffff00"/>
  <stop offset="0.3333" stop-color="#00ff00"/><stop offset="0.5" stop-color="#00ffff"/>
  <stop offset="0.6667" stop-color="#0000ff"/><stop offset="0.8333" stop-color="#ff00ff"/>
  <stop offset="1" stop-color="#ff0000"/>
</linearGradient>
"""


def colour_bar():
    # Hue 0 to 360 degrees from left to right at full saturation and value;
    # the lighting page reads colours back from a position on it.
    return svg_document(200, 12, '<rect x="0" y="0" width="200" height="12" fill="url(#rainbow)"/>',
                        RAINBOW_DEFS)


def speed_scale():
    body = line(3, 4, 173, 4, GRAY1, 1.5)
    for i in range(5):
        x = 3 + i * 42.5
        body += rounded(x - 1, 0, 2, 9, 1, GRAY3 if i in (0, 4) else GRAY2)
    return svg_document(176, 10, body)


def effect_frame(kind):
    """Frame of an effect choice: 0 at rest, 1 chosen, plain one under the pointer."""
    body = rounded(0.5, 0.5, 47, 47, 8, "none", GRAY1, 1)
    if kind == "hover":
        body = rounded(0.5, 0.5, 47, 47, 8, ORANGE, ORANGE_LIGHT, 1, 'fill-opacity="0.15"')
    elif kind == "selected":
        body = (rounded(0.5, 0.5, 47, 47, 8, ORANGE, ORANGE_LIGHT, 1.5, 'fill-opacity="0.3"')
                + rounded(2, 2, 44, 44, 7, "none", ORANGE, 1, 'filter="url(#glow)"'))
    return svg_document(48, 48, body)


def glyph_speed(c):
    return (path("M2.5,12 A6,6 0 1 1 13.5,12", "none", c, 1.6) + line(8, 12, 11.5, 6, ORANGE_LIGHT, 1.6)
            + circle(8, 12, 1.4, c))


def glyph_colour(c):
    return (path("M8,1.8 C5.5,5.5 3.5,7.8 3.5,10.2 C3.5,12.8 5.5,14.5 8,14.5 C10.5,14.5 12.5,12.8 12.5,10.2 "
                 "C12.5,7.8 10.5,5.5 8,1.8 Z", "url(#rainbow)", c, 1.2))


def glyph_brightness(c):
    rays = "".join(line(8 + 4.6 * math.cos(a), 8 + 4.6 * math.sin(a), 8 + 6.8 * math.cos(a),
                        8 + 6.8 * math.sin(a), c, 1.4) for a in [i * math.pi / 4 for i in range(8)])
    return circle(8, 8, 3, ORANGE_LIGHT) + rays


def light_group():
    kinds = ["static", "breath", "neon", "off", "wave"]
    images = [(f"LightControl{i}", effect_icon(k)) for i, k in enumerate(kinds)]
    images += [("LightControlBtn", effect_frame("hover")),
               ("LightControlBtn0", effect_frame("rest")),
               ("LightControlBtn1", effect_frame("selected"))]
    for i, glyph in enumerate((glyph_speed, glyph_colour, glyph_brightness)):
        images.append((f"LightControlTxt{i}",
                       svg_document(20, 20, group(glyph(GRAY3), 'transform="translate(2,2)"'), RAINBOW_DEFS)))
    images += [("ColorBar", colour_bar()), ("SpeedScale", speed_scale())]
    return images


# ------------------------------------------------------------------ DPI

PAGE_DEFS = """
<pattern id="pageLines" width="6" height="6" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">
  <line x1="0" y1="0" x2="0" y2="6" stroke="#ffffff" stroke-opacity="0.025" stroke-width="1.5"/>
</pattern>
"""


def page_background(width, height, title_height, accent=True):
    body = rounded(0.5, 0.5, width - 1, height - 1, 6, "url(#panel)", GRAY1, 1)
    body += rounded(1, title_height + 2, width - 2, height - title_height - 3, 5, "url(#pageLines)")
    body += rounded(1, 1, width - 2, title_height, 5, "#000000", extra='opacity="0.55"')
    body += line(1, title_height + 1, width - 1, title_height + 1, GRAY1, 1)
    if accent:
        body += path(f"M1,{title_height + 1} L{width * 0.3:.0f},{title_height + 1} "
                     f"L{width * 0.3 + 6:.0f},{title_height - 3}", "none", ORANGE, 2)
        body += rounded(8, 10, 3, title_height - 18, 1.5, ORANGE)
    # Corner ticks at the bottom edge.
    body += path(f"M{width - 24},{height - 4} L{width - 4},{height - 4} L{width - 4},{height - 24}",
                 "none", ORANGE, 1.5, 'opacity="0.7"')
    return svg_document(width, height, body, PAGE_DEFS)


def dpi_group():
    dot_off = svg_document(12, 12, circle(6, 6, 4.5, "#101012", GRAY2, 1.2))
    dot_on = svg_document(12, 12, circle(6, 6, 4.5, "url(#orangeFace)", ORANGE_LIGHT, 1.2,
                                         'filter="url(#glow)"'))
    return [("dpiSettingBG", page_background(232, 280, 36)),
            ("dpiSetting0", dot_off), ("dpiSetting1", dot_on)]


# -------------------------------------------------------------- profile

def profile_group():
    images = []
    for state, suffix in (("N", ""), ("S", "S"), ("H", "H")):
        images.append(("profileStartBtn" + suffix, icon(20, glyph_play, state, frame=True)))
    images.append(("ProfileBG", page_background(420, 330, 36)))
    for state, suffix in (("N", ""), ("S", "S")):
        images += [("ProfileCopyBtn" + suffix, icon(20, glyph_copy, state)),
                   ("ProfileDeleteBtn" + suffix, icon(20, glyph_trash, state)),
                   ("ProfileEditBtn" + suffix, icon(20, glyph_pencil, state))]
    images += [("ProfileDeleteBtn0", icon(20, glyph_trash, "D")),
               ("ProfileNewBtn", icon(20, glyph_plus, "N", frame=True)),
               ("ProfileSettingBtn", icon(20, glyph_gear, "N")),
               ("profileCloseBtn", icon(16, glyph_close, "N"))]
    return images


# --------------------------------------------------------------- macros

def macro_group():
    images = []
    for state, suffix in (("N", ""), ("H", "H"), ("P", "P")):
        images += [("MacroStartBtn" + suffix, icon(24, glyph_play, state, frame=True)),
                   ("macroNewBtn" + suffix, icon(24, glyph_plus, state, frame=True)),
                   ("macroRecordBtn" + suffix, icon(24, glyph_record, state, frame=True)),
                   ("macroSaveBtn" + suffix, icon(24, glyph_save, state, frame=True))]
    images += [("macroBg", page_background(640, 448, 40)),
               ("macroCheck0", type_check(False)), ("macroCheck1", type_check(True)),
               ("macroKeyDelay", icon(16, glyph_clock, "N")),
               ("macroKeyPress", icon(16, glyph_key(True), "N")),
               ("macroKeyRelease", icon(16, glyph_key(False), "N")),
               ("macroMousePress", icon(16, glyph_mouse(True), "N")),
               ("macroMouseRelease", icon(16, glyph_mouse(False), "N"))]
    menu = (rounded(0.5, 0.5, 119, 95, 4, GRAY0, GRAY1, 1)
            + rounded(1, 1, 3, 94, 1.5, ORANGE, extra='opacity="0.8"'))
    images.append(("macroMenuBG", svg_document(120, 96, menu)))
    return images


# ------------------------------------------------------ window and frame

def background():
    w, h = 1024, 640
    defs = f"""
<linearGradient id="bgBase" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#17171a"/><stop offset="1" stop-color="#0b0b0c"/>
</linearGradient>
<radialGradient id="bgGlow" cx="0.5" cy="0.55" r="0.45">
  <stop offset="0" stop-color="{ORANGE}" stop-opacity="0.20"/>
  <stop offset="0.5" stop-color="{BLUE}" stop-opacity="0.10"/>
  <stop offset="1" stop-color="#000000" stop-opacity="0"/>
</radialGradient>
<pattern id="diag" width="8" height="8" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">
  <line x1="0" y1="0" x2="0" y2="8" stroke="#ffffff" stroke-opacity="0.025" stroke-width="2"/>
</pattern>
<pattern id="hexes" width="24" height="41.57" patternUnits="userSpaceOnUse">
  <path d="M0,0 L12,6.93 L12,20.78 L0,27.71 M12,20.78 L24,27.71 M12,6.93 L24,0 M0,27.71 L0,41.57 M24,27.71 L24,41.57"
        fill="none" stroke="#ffffff" stroke-opacity="0.035" stroke-width="1"/>
</pattern>
<radialGradient id="hexFade" cx="0.5" cy="0.55" r="0.5">
  <stop offset="0" stop-color="#ffffff" stop-opacity="1"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</radialGradient>
<mask id="hexMask"><rect width="{w}" height="{h}" fill="url(#hexFade)"/></mask>
"""
    body = (f'<rect width="{w}" height="{h}" fill="url(#bgBase)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#diag)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#hexes)" mask="url(#hexMask)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#bgGlow)"/>')
    # A platform ring under the mouse picture.
    body += f'<ellipse cx="512" cy="548" rx="190" ry="26" fill="none" stroke="{ORANGE}" stroke-opacity="0.35" stroke-width="2" filter="url(#glow)"/>'
    body += f'<ellipse cx="512" cy="548" rx="150" ry="18" fill="none" stroke="{ORANGE}" stroke-opacity="0.2" stroke-width="1"/>'
    # Frame: outer border and bottom strip with angled accents.
    body += rounded(0.5, 0.5, w - 1, h - 1, 0, "none", GRAY1, 1)
    body += f'<rect x="1" y="{h - 44}" width="{w - 2}" height="43" fill="#000000" fill-opacity="0.45"/>'
    body += line(1, h - 44.5, w - 1, h - 44.5, GRAY1, 1)
    body += path(f"M24,{h - 44.5} L200,{h - 44.5} L208,{h - 36}", "none", ORANGE, 2)
    body += path(f"M{w - 24},{h - 2} L{w - 260},{h - 2}", "none", ORANGE, 2, 'opacity="0.6"')
    return svg_document(w, h, body, defs)


def title_bar():
    w, h = 1024, 56
    defs = """
<linearGradient id="barFace" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#232327"/><stop offset="1" stop-color="#0f0f11"/>
</linearGradient>
"""
    body = f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#barFace)"/>'
    body += line(0, h - 0.5, w, h - 0.5, GRAY1, 1)
    # Plate behind the logo (which stands at 52, 24) with an orange underline.
    body += path(f"M24,{h - 1} L24,22 L34,12 L250,12 L262,24 L262,{h - 1} Z", "#000000",
                 GRAY1, 1, 'fill-opacity="0.35"')
    body += path(f"M20,{h - 1.5} L266,{h - 1.5}", "none", ORANGE, 2, 'filter="url(#glow)"')
    body += path("M34,12 L120,12", "none", ORANGE, 1.5, 'opacity="0.7"')
    body += path(f"M{w - 24},{h - 1.5} L{w - 320},{h - 1.5}", "none", ORANGE, 1.5, 'opacity="0.5"')
    body += line(1, 1.5, w - 1, 1.5, WHITE, 1, 'stroke-opacity="0.06"')
    return svg_document(w, h, body, defs)


def title_logo():
    w, h = 150, 24
    body = emblem(0, 0, 1.0)
    body += text(30, 19, "QUILLA", 18, WHITE, "bold", "start", 3)
    return svg_document(w, h, body)


def fixed_images():
    return [("background", background()), ("titleBar", title_bar()), ("titleLogo", title_logo())]
