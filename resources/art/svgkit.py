"""Small helpers for writing the scene's artwork as SVG documents.

Every picture is a function that returns SVG markup; `svg_document` wraps it
with the size and the shared gradient and filter definitions. The palette is
the scene's own, so the pictures match the colours the controls draw with.
"""

GRAY0 = "#1a1a1a"
GRAY1 = "#3c3c3c"
GRAY2 = "#969696"
GRAY3 = "#d1d1d1"
BLUE = "#09347f"
BLUE_LIGHT = "#2a66c9"
ORANGE = "#cf3e00"
ORANGE_LIGHT = "#ff6a1a"
ORANGE_DARK = "#8a2900"
BLACK = "#000000"
WHITE = "#ffffff"
FONT = "DejaVu Sans"

# Colours of an icon in its states: at rest, under the pointer, pressed,
# selected, disabled.
STATE_COLOURS = {
    "N": GRAY3,
    "H": ORANGE_LIGHT,
    "P": ORANGE_DARK,
    "S": ORANGE,
    "D": "#5a5a5a",
}

COMMON_DEFS = f"""
<linearGradient id="metal" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#4a4a4e"/><stop offset="0.5" stop-color="#26262a"/>
  <stop offset="1" stop-color="#121214"/>
</linearGradient>
<linearGradient id="panel" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#202024"/><stop offset="1" stop-color="#0c0c0e"/>
</linearGradient>
<linearGradient id="orangeFace" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{ORANGE_LIGHT}"/><stop offset="1" stop-color="{ORANGE}"/>
</linearGradient>
<linearGradient id="blueFace" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{BLUE_LIGHT}"/><stop offset="1" stop-color="{BLUE}"/>
</linearGradient>
<linearGradient id="knobFace" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff"/><stop offset="0.55" stop-color="{GRAY3}"/>
  <stop offset="1" stop-color="#8c8c8c"/>
</linearGradient>
<filter id="glow" x="-50%" y="-50%" width="200%" height="200%">
  <feGaussianBlur stdDeviation="2.2" result="blur"/>
  <feMerge><feMergeNode in="blur"/><feMergeNode in="SourceGraphic"/></feMerge>
</filter>
<filter id="softGlow" x="-50%" y="-50%" width="200%" height="200%">
  <feGaussianBlur stdDeviation="6"/>
</filter>
<filter id="shadow" x="-20%" y="-20%" width="140%" height="150%">
  <feGaussianBlur in="SourceAlpha" stdDeviation="4"/>
  <feOffset dy="4" result="offsetBlur"/>
  <feComponentTransfer><feFuncA type="linear" slope="0.6"/></feComponentTransfer>
  <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
</filter>
"""


def svg_document(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>{COMMON_DEFS}{defs}</defs>\n{body}\n</svg>\n')


def text(x, y, content, size, colour=WHITE, weight="normal", anchor="start",
         spacing=0, family=FONT, extra=""):
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" '
            f'font-weight="{weight}" fill="{colour}" text-anchor="{anchor}" '
            f'letter-spacing="{spacing}" {extra}>{content}</text>')


def rounded(x, y, w, h, r, fill, stroke="none", stroke_width=1, extra=""):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" '
            f'fill="{fill}" stroke="{stroke}" stroke-width="{stroke_width}" {extra}/>')


def circle(cx, cy, r, fill, stroke="none", stroke_width=1, extra=""):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{stroke_width}" {extra}/>')


def path(d, fill="none", stroke="none", stroke_width=1, extra="", cap="round"):
    return (f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{stroke_width}" '
            f'stroke-linecap="{cap}" stroke-linejoin="round" {extra}/>')


def line(x1, y1, x2, y2, stroke, stroke_width=1, extra=""):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{stroke}" '
            f'stroke-width="{stroke_width}" stroke-linecap="round" {extra}/>')


def group(content, extra=""):
    return f'<g {extra}>{content}</g>'


def mirror_points(points, axis_x):
    """Points of one half of a symmetric outline, mirrored about axis_x."""
    return [(2 * axis_x - x, y) for x, y in points]
