#!/usr/bin/env python3
"""Draws the touch screen's picture set as SVG sources.

Reads res/pictures.txt (one "<folder>/<name> <width> <height>" per line) and
writes res/svg/<folder>/<name>.svg for every entry, at exactly that size.
The SVGs are committed; run this again after changing a drawing here or the
list, then review the contact sheet the resource tests write into the build
tree (res/contact_sheet.png).

Everything shares one look: a dark blue-grey enclosure screen, raised panels
with a thin edge, line icons in a light stroke, blue for pressed/selected,
teal for progress and success, orange for hot, red for stop. Pressed,
disabled, highlighted and selected faces are derived from the normal face by
the state rules in `Look`, never drawn by hand, so a family always agrees.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.dirname(HERE)

# ---------------------------------------------------------------- palette
SCREEN_TOP = "#141c28"
SCREEN_BOTTOM = "#0a0f16"
PANEL = "#1a2331"
PANEL_HI = "#243046"
EDGE = "#2f3d54"
INK = "#e4ebf5"        # line icons, normal
MUTED = "#8ea2bf"      # secondary icons, unselected tabs
DIM = "#465266"        # disabled icons
DIM_FILL = "#141a24"
DIM_EDGE = "#222b38"
BLUE = "#2a8aff"       # pressed / selected
BLUE_HI = "#4fa0ff"
BLUE_LO = "#1a63c4"
TEAL = "#00e7b2"       # progress, success, on
HOT = "#ff7a3d"        # heater hot
RED = "#ef4f6b"        # stop, delete
LIGHT = "#f3f6fa"      # popup card
LIGHT_EDGE = "#cfd8e4"
LIGHT_PRESS = "#d9e7fb"
LIGHT_INK = "#2a8aff"


class Look:
    """Colours of one face of a control, by state."""

    def __init__(self, state):
        self.state = state
        if state == "press":
            self.fill_top, self.fill_bottom, self.edge, self.ink = BLUE_HI, BLUE_LO, "#6fb3ff", "#ffffff"
        elif state == "disable":
            self.fill_top, self.fill_bottom, self.edge, self.ink = DIM_FILL, DIM_FILL, DIM_EDGE, DIM
        elif state == "select":
            self.fill_top, self.fill_bottom, self.edge, self.ink = "#1d3556", "#172a45", BLUE, BLUE_HI
        else:
            self.fill_top, self.fill_bottom, self.edge, self.ink = PANEL_HI, PANEL, EDGE, INK


# ---------------------------------------------------------------- svg helpers
class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def gid(self, prefix):
        self.n += 1
        return "%s%d" % (prefix, self.n)

    def linear(self, horizontal, stops):
        """A linear gradient across the shape; stops are (offset, colour, opacity)."""
        i = self.gid("g")
        self.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="%d" y2="%d">%s</linearGradient>' % (
            i, 1 if horizontal else 0, 0 if horizontal else 1,
            "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % st for st in stops)))
        return "url(#%s)" % i

    def vgrad(self, top, bottom):
        return self.linear(False, ((0, top, 1), (1, bottom, 1)))

    def hgrad(self, left, right):
        return self.linear(True, ((0, left, 1), (1, right, 1)))

    def faded(self, horizontal, colour):
        """A line colour that fades out at both ends."""
        return self.linear(horizontal, ((0, colour, 0), (0.5, colour, 1), (1, colour, 0)))

    def rgrad(self, inner, outer, op_inner=1.0, op_outer=1.0, cx=0.5, cy=0.5, r=0.5):
        i = self.gid("g")
        self.defs.append('<radialGradient id="%s" cx="%g" cy="%g" r="%g">'
                         '<stop offset="0" stop-color="%s" stop-opacity="%g"/>'
                         '<stop offset="1" stop-color="%s" stop-opacity="%g"/></radialGradient>'
                         % (i, cx, cy, r, inner, op_inner, outer, op_outer))
        return "url(#%s)" % i

    def add(self, s):
        self.body.append(s)

    def rect(self, x, y, w, h, r=0, fill="none", stroke="none", sw=1, extra=""):
        self.add('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="%s" stroke="%s" '
                 'stroke-width="%g" %s/>' % (x, y, w, h, r, r, fill, stroke, sw, extra))

    def circle(self, cx, cy, r, fill="none", stroke="none", sw=1, extra=""):
        self.add('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="%g" %s/>'
                 % (cx, cy, r, fill, stroke, sw, extra))

    def path(self, d, fill="none", stroke="none", sw=1, extra=""):
        self.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linecap="round" '
                 'stroke-linejoin="round" %s/>' % (d, fill, stroke, sw, extra))

    def glyph(self, name, cx, cy, size, colour, accent=None, sw_px=None):
        """A line icon from GLYPHS, drawn in a size x size box centred on (cx, cy)."""
        s = size / 48.0
        if sw_px is None:
            sw_px = max(2.0, size / 18.0)
        sw = sw_px / s
        inner = GLYPHS[name].format(c=colour, a=accent or colour, bg=PANEL)
        self.add('<g transform="translate(%g %g) scale(%g)" fill="none" stroke="%s" stroke-width="%g" '
                 'stroke-linecap="round" stroke-linejoin="round">%s</g>'
                 % (cx - size / 2.0, cy - size / 2.0, s, colour, sw, inner))

    def text(self):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                'width="%d" height="%d" viewBox="0 0 %d %d">\n<defs>%s</defs>\n%s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, "".join(self.defs), "\n".join(self.body)))


# ---------------------------------------------------------------- line icons
# Each glyph lives in a 48 x 48 box; {c} is the stroke colour, {a} an accent.
# Strokes come from the enclosing group; filled parts say so themselves.
def _gear():
    # eight teeth: each a pair of outer points between two inner ones
    pts = []
    for k in range(8):
        base = math.pi * 2 * k / 8
        for ang, r in ((base - 0.30, 13.5), (base - 0.17, 18.5), (base + 0.17, 18.5), (base + 0.30, 13.5)):
            pts.append((24 + r * math.cos(ang), 24 + r * math.sin(ang)))
    d = "M" + " L".join("%.2f %.2f" % p for p in pts) + "Z"
    return '<path d="%s"/><circle cx="24" cy="24" r="6"/>' % d


def _wifi(bars, key):
    parts = ['<circle cx="24" cy="38" r="2.8" fill="{c}" stroke="none"/>']
    for i, r in enumerate((9, 16, 23), start=2):
        col = "{c}" if bars >= i else "#3a4558"
        x1 = 24 - r * math.cos(math.radians(45))
        y = 38 - r * math.sin(math.radians(45))
        x2 = 24 + r * math.cos(math.radians(45))
        parts.append('<path d="M%.2f %.2f A%d %d 0 0 1 %.2f %.2f" stroke="%s"/>' % (x1, y, r, r, x2, y, col))
    if key:
        parts.append('<rect x="33" y="33" width="12" height="10" rx="2" fill="{c}" stroke="none"/>'
                     '<path d="M35.5 33v-3a3.5 3.5 0 0 1 7 0v3" stroke-width="2"/>')
    return "".join(parts)


NOZZLE = ('<path d="M12 7h24"/><rect x="14" y="10" width="20" height="13" rx="2"/>'
          '<path d="M14 15h20M14 19h20"/><path d="M19 23l2.5 8h5l2.5-8"/>'
          '<circle cx="24" cy="37" r="2.3" fill="{a}" stroke="none"/>')
BED = ('<rect x="5" y="31" width="38" height="6" rx="2"/><path d="M10 37v4M38 37v4"/>'
       '<path d="M16 26c-3-3 3-5 0-8s3-5 0-8M24 26c-3-3 3-5 0-8s3-5 0-8M32 26c-3-3 3-5 0-8s3-5 0-8" stroke="{a}"/>')
FAN = ('<circle cx="24" cy="24" r="19"/><circle cx="24" cy="24" r="3"/>'
       + "".join('<path transform="rotate(%d 24 24)" d="M24 21c-1-7 2-12 7-11c4 1 3 7-4 12"/>' % a
                 for a in (0, 120, 240)))
SPOOL = ('<circle cx="20" cy="26" r="17"/><circle cx="20" cy="26" r="5"/>'
         '<circle cx="20" cy="26" r="11" stroke-width="1.6" stroke-dasharray="2 2.5"/>'
         '<path d="M20 9H42V20"/><circle cx="42" cy="23" r="1.6" fill="{c}" stroke="none"/>')
CLOUD = 'M14 37h21a9 9 0 0 0 1-18a12 12 0 0 0-23 3a8 8 0 0 0 1 15z'
USB = ('<path d="M15 18h18v22a4 4 0 0 1-4 4H19a4 4 0 0 1-4-4z"/><rect x="18" y="5" width="12" height="13"/>'
       '<rect x="21" y="9" width="2.5" height="3" fill="{c}" stroke="none"/>'
       '<rect x="25" y="9" width="2.5" height="3" fill="{c}" stroke="none"/>')
CAMERA = ('<path d="M5 16h9l3-5h14l3 5h9v23H5z"/><circle cx="24" cy="27" r="7"/>'
          '<circle cx="37" cy="21" r="1.5" fill="{c}" stroke="none"/>')
ARROW_LEFT = 'M38 24H10M20 14L10 24l10 10'
EYE = 'M4 24c5-9 12-14 20-14s15 5 20 14c-5 9-12 14-20 14S9 33 4 24z'

GLYPHS = {
    "nozzle": NOZZLE,
    "bed": BED,
    "fan": FAN,
    "boxfan": ('<rect x="4" y="4" width="40" height="40" rx="6"/>'
               '<g transform="translate(24 24) scale(0.75) translate(-24 -24)">' + FAN + '</g>'),
    "spool": SPOOL,
    "spool_used": SPOOL.replace('<path d="M20 9H42V20"/><circle cx="42" cy="23" r="1.6" fill="{c}" stroke="none"/>',
                                '<path d="M20 9H42"/><path d="M31 15v0M36 15v0M41 15v0" stroke="{a}" stroke-width="4"/>'),
    "layers": '<path d="M24 7l18 9l-18 9l-18-9z"/><path d="M6 25l18 9l18-9"/><path d="M6 33l18 9l18-9"/>',
    "layer_height": ('<path d="M6 12h36M6 36h36"/><path d="M24 16v16M20 20l4-4l4 4M20 28l4 4l4-4" stroke="{a}"/>'),
    "layer_count": ('<rect x="8" y="8" width="32" height="6" rx="2"/><rect x="8" y="17" width="32" height="6" rx="2"/>'
                    '<rect x="8" y="26" width="32" height="6" rx="2"/><rect x="8" y="35" width="32" height="6" rx="2" fill="{a}" stroke="{a}"/>'),
    "speed": ('<path d="M7 35a17 17 0 1 1 34 0"/><path d="M24 35l9-11" stroke="{a}"/>'
              '<circle cx="24" cy="35" r="3" fill="{c}" stroke="none"/><path d="M12 23l2 1.5M24 18v2.5M36 23l-2 1.5"/>'),
    "clock": '<circle cx="24" cy="24" r="19"/><path d="M24 13v11l7 5"/>',
    "hourglass": ('<path d="M14 5h20M14 43h20"/><path d="M16 5c0 10 15 11 15 19s-15 9-15 19M32 5c0 10-15 11-15 19s15 9 15 19"/>'
                  '<path d="M20 39l4-5l4 5z" fill="{a}" stroke="{a}"/>'),
    "calendar": ('<rect x="6" y="9" width="36" height="33" rx="4"/><path d="M6 18h36M16 5v8M32 5v8"/>'
                 '<path d="M14 26h4M22 26h4M30 26h4M14 34h4M22 34h4"/>'),
    "fill": ('<rect x="7" y="7" width="34" height="34" rx="4"/>'
             '<path d="M7 21l14-14M7 33l26-26M15 41l26-26M27 41l14-14" stroke="{a}"/>'),
    "zoffset": ('<path d="M17 6h14v6l-7 8l-7-8z"/><path d="M6 40h36"/>'
                '<path d="M24 24v12M20 28l4-4l4 4M20 32l4 4l4-4" stroke="{a}"/>'),
    "bulb": ('<path d="M17 30c-5-4-7-8-7-13a14 14 0 0 1 28 0c0 5-2 9-7 13v5H17z"/><path d="M19 40h10M21 44h6"/>'
             '<path d="M20 22l4 4l4-4" stroke="{a}"/>'),
    "camera": CAMERA,
    "video": ('<rect x="4" y="13" width="28" height="22" rx="4"/><path d="M32 21l12-7v20l-12-7z"/>'
              '<path d="M15 19v10l8-5z" fill="{a}" stroke="{a}"/>'),
    "wifi1": _wifi(1, False), "wifi2": _wifi(2, False), "wifi3": _wifi(3, False), "wifi4": _wifi(4, False),
    "wifikey1": _wifi(1, True), "wifikey2": _wifi(2, True), "wifikey3": _wifi(3, True), "wifikey4": _wifi(4, True),
    "ethernet": ('<path d="M12 9h24v20h-7v6H19v-6h-7z"/><path d="M18 9v6M22 9v6M26 9v6M30 9v6"/><path d="M24 35v9"/>'),
    "hotspot": ('<circle cx="24" cy="21" r="3.5" fill="{c}" stroke="none"/><path d="M24 25v19"/>'
                '<path d="M17 14a10 10 0 0 0 0 14M31 14a10 10 0 0 1 0 14"/>'
                '<path d="M11 8a18 18 0 0 0 0 26M37 8a18 18 0 0 1 0 26"/>'),
    "cloud": '<path d="%s"/>' % CLOUD,
    "cloud_up": '<path d="%s"/><path d="M24 33v-10M19.5 27.5l4.5-4.5l4.5 4.5" stroke="{a}"/>' % CLOUD,
    "cloud_polar": ('<path d="%s"/><path d="M24 21v12M18.8 24l10.4 6M18.8 30l10.4-6" stroke="{a}"/>' % CLOUD),
    "usb": USB,
    "nodisk": USB + '<path d="M7 7l34 34" stroke="{a}"/>',
    "storage": ('<ellipse cx="24" cy="11" rx="15" ry="5"/><path d="M9 11v26c0 3 7 5 15 5s15-2 15-5V11"/>'
                '<path d="M9 20c0 3 7 5 15 5s15-2 15-5M9 29c0 3 7 5 15 5s15-2 15-5"/>'
                '<circle cx="33" cy="36" r="1.6" fill="{a}" stroke="none"/>'),
    "list": ('<circle cx="10" cy="13" r="2.2" fill="{c}" stroke="none"/><circle cx="10" cy="24" r="2.2" fill="{c}" stroke="none"/>'
             '<circle cx="10" cy="35" r="2.2" fill="{c}" stroke="none"/><path d="M17 13h23M17 24h23M17 35h15"/>'),
    "queue": ('<path d="M7 12h26M7 22h26M7 32h14"/><path d="M28 29l12 7l-12 7z" fill="{a}" stroke="{a}"/>'),
    "history": ('<path d="M9.5 27A15 15 0 1 0 13 14"/><path d="M8 8v7h7"/><path d="M24 16v9l6 4"/>'),
    "folder": ('<path d="M5 14a3 3 0 0 1 3-3h10l4 4h18a3 3 0 0 1 3 3v20a3 3 0 0 1-3 3H8a3 3 0 0 1-3-3z"/><path d="M5 20h38"/>'),
    "file": ('<path d="M11 5h18l9 9v29H11z"/><path d="M29 5v9h9"/><path d="M17 22h14M17 28h14M17 34h9" stroke="{a}"/>'),
    "home": '<path d="M7 23L24 8l17 15"/><path d="M12 19v21h9V29h6v11h9V19"/>',
    "manual": ('<path d="M24 13c-5-3-11-4-17-3v28c6-1 12 0 17 3c5-3 11-4 17-3V10c-6-1-12 0-17 3z"/><path d="M24 13v28"/>'
               '<path d="M12 17c3 0 5 0 8 1M12 23c3 0 5 0 8 1M28 18c3-1 5-1 8-1M28 24c3-1 5-1 8-1" stroke="{a}"/>'),
    "globe": ('<circle cx="24" cy="24" r="18"/><ellipse cx="24" cy="24" rx="7.5" ry="18"/>'
              '<path d="M6 24h36M9 15h30M9 33h30"/>'),
    "about": '<circle cx="24" cy="24" r="19"/><path d="M24 21v13"/><circle cx="24" cy="14.5" r="2.4" fill="{c}" stroke="none"/>',
    "status": ('<rect x="5" y="8" width="38" height="28" rx="4"/><path d="M16 42h16M24 36v6"/>'
               '<path d="M9 23h7l3-7l5 13l3-6h12" stroke="{a}"/>'),
    "wrench": ('<path d="M31 6a10 10 0 0 0-9 13L7 34a4.5 4.5 0 0 0 7 7l15-15a10 10 0 0 0 13-9l-6 6l-6-1l-1-6z"/>'),
    "upgrade": ('<path d="M24 31V7M15 16l9-9l9 9" stroke="{a}"/><path d="M7 29v9a3 3 0 0 0 3 3h28a3 3 0 0 0 3-3v-9"/>'),
    "level": ('<rect x="4" y="17" width="40" height="14" rx="7"/><path d="M19 17v14M29 17v14"/>'
              '<circle cx="24" cy="24" r="3" fill="{a}" stroke="{a}"/><path d="M8 39h32" stroke-dasharray="2 4"/>'
              '<path d="M8 9h32" stroke-dasharray="2 4"/>'),
    "calib_z": ('<path d="M8 11h17L8 37h17"/><path d="M36 8v32M31 13l5-5l5 5M31 35l5 5l5-5" stroke="{a}"/>'),
    "calib_grid": ('<path d="M4 38l9-22h31l-9 22z"/>'
                   + "".join('<circle cx="%g" cy="%g" r="1.9" fill="{a}" stroke="none"/>' % (14 + 9 * i - 3 * j + 3, 21 + 6 * j)
                             for i in range(3) for j in range(3))
                   + '<path d="M24 4v8M21 9l3 3l3-3"/>'),
    "printer": ('<rect x="6" y="5" width="36" height="38" rx="3"/><path d="M6 14h36"/>'
                '<path d="M20 14v4h8v-4M24 18v3"/><rect x="17" y="27" width="14" height="8" rx="1" fill="{a}" stroke="{a}"/>'
                '<path d="M11 35h26"/>'),
    "thermometer": ('<path d="M19 28V9a5 5 0 0 1 10 0v19a9 9 0 1 1-10 0z"/><path d="M24 14v18" stroke="{a}"/>'
                    '<circle cx="24" cy="35" r="4" fill="{a}" stroke="none"/><path d="M33 12h5M33 18h5M33 24h5"/>'),
    "toolbox": ('<rect x="5" y="17" width="38" height="24" rx="3"/><path d="M17 17v-6h14v6"/><path d="M5 27h38"/>'
                '<rect x="21" y="24" width="6" height="6" rx="1" fill="{a}" stroke="{a}"/>'),
    "gear": _gear(),
    "arrow_left": '<path d="%s"/>' % ARROW_LEFT,
    "arrow_right": '<path d="M10 24h28M28 14l10 10l-10 10"/>',
    "arrow_up": '<path d="M24 38V10M14 20l10-10l10 10"/>',
    "arrow_down": '<path d="M24 10v28M14 28l10 10l10-10"/>',
    "to_bottom": '<path d="M24 7v25M15 23l9 9l9-9"/><path d="M9 40h30"/>',
    "chevron_left": '<path d="M29 10L15 24l14 14"/>',
    "chevron_right": '<path d="M19 10l14 14l-14 14"/>',
    "plus": '<path d="M24 11v26M11 24h26"/>',
    "minus": '<path d="M11 24h26"/>',
    "check": '<path d="M11 25l9 9l17-19"/>',
    "cross": '<path d="M13 13l22 22M35 13L13 35"/>',
    "pause": ('<rect x="14" y="11" width="6" height="26" rx="2" fill="{c}" stroke="none"/>'
              '<rect x="28" y="11" width="6" height="26" rx="2" fill="{c}" stroke="none"/>'),
    "play": '<path d="M16 10l22 14l-22 14z" fill="{c}" stroke="{c}"/>',
    "stop": '<rect x="13" y="13" width="22" height="22" rx="3" fill="{c}" stroke="none"/>',
    "shift": '<path d="M24 7L7 25h9v15h16V25h9z"/>',
    "shift_on": '<path d="M24 7L7 25h9v15h16V25h9z" fill="{c}"/>',
    "backspace": '<path d="M17 11h25v26H17L5 24z"/><path d="M23 18l12 12M35 18L23 30"/>',
    "enter": '<path d="M39 10v14H11"/><path d="M18 17l-7 7l7 7"/>',
    "eye": '<path d="%s"/><circle cx="24" cy="24" r="6"/><circle cx="24" cy="24" r="2" fill="{c}" stroke="none"/>' % EYE,
    "eye_closed": '<path d="M4 21c5 8 12 11 20 11s15-3 20-11"/><path d="M11 28l-4 5M24 32v6M37 28l4 5M17 31l-2 6M31 31l2 6"/>',
    "eye_slash": '<path d="%s"/><circle cx="24" cy="24" r="6"/><path d="M8 40L40 8" stroke="{a}"/>' % EYE,
    "copy": '<rect x="16" y="14" width="22" height="28" rx="3"/><path d="M10 34V9a3 3 0 0 1 3-3h19"/>',
    "trash": ('<path d="M8 13h32M19 13V8h10v5"/><path d="M12 13l2 28a2 2 0 0 0 2 2h16a2 2 0 0 0 2-2l2-28"/>'
              '<path d="M20 20v15M28 20v15"/>'),
    "topping": '<path d="M9 8h30"/><path d="M24 42V17M14 27l10-10l10 10"/>',
    "add_list": '<path d="M7 12h24M7 22h24M7 32h12"/><path d="M35 26v16M27 34h16" stroke="{a}"/>',
    "sliders": ('<path d="M7 13h34M7 24h34M7 35h34"/>'
                '<circle cx="16" cy="13" r="4" fill="{bg}"/><circle cx="31" cy="24" r="4" fill="{bg}"/>'
                '<circle cx="20" cy="35" r="4" fill="{bg}"/>'),
    "sort_time": ('<circle cx="18" cy="24" r="12"/><path d="M18 17v7l5 3"/><path d="M39 9v30M34 34l5 5l5-5" stroke="{a}"/>'),
    "sort_name": ('<path d="M6 38l8-26l8 26M9 29h10"/><path d="M39 9v30M34 34l5 5l5-5" stroke="{a}"/>'),
    "letter_x": '<path d="M13 10l22 28M35 10L13 38"/>',
    "letter_y": '<path d="M13 10l11 14l11-14M24 24v14"/>',
    "letter_z": '<path d="M13 10h22L13 38h22"/>',
    "lock": '<rect x="11" y="21" width="26" height="20" rx="3"/><path d="M16 21v-5a8 8 0 0 1 16 0v5"/>',
    "sun": ('<circle cx="24" cy="24" r="8"/>'
            + "".join('<path transform="rotate(%d 24 24)" d="M24 5v5"/>' % a for a in range(0, 360, 45))),
}


# ---------------------------------------------------------------- faces
def raised(svg, x, y, w, h, r, look, sw=1.5):
    """A raised panel in the given look."""
    svg.rect(x + sw / 2, y + sw / 2, w - sw, h - sw, r, svg.vgrad(look.fill_top, look.fill_bottom), look.edge, sw)
    if look.state not in ("disable", "press"):
        # a faint top light makes the panel read as raised on the dark screen
        svg.path("M%g %gh%g" % (x + r, y + sw + 0.5, w - 2 * r), stroke="#ffffff", sw=1, extra='stroke-opacity="0.06"')


def light_button(svg, w, h, state, corners, divider_right=False):
    """The popup's bottom buttons: part of the light card, split by hairlines."""
    r = 16
    bl, br = "L" in corners, "R" in corners
    fill = {"press": LIGHT_PRESS, "disable": "#eceff3"}.get(state, LIGHT)
    d = "M0 0H%g V%g %s H%g %s Z" % (
        w, h - (r if br else 0),
        ("A%g %g 0 0 1 %g %g" % (r, r, w - r, h)) if br else "",
        r if bl else 0,
        ("A%g %g 0 0 1 0 %g" % (r, r, h - r)) if bl else "L0 %g" % h)
    svg.path(d, fill=fill)
    svg.path("M0 0.5H%g" % w, stroke=LIGHT_EDGE, sw=1)
    if divider_right:
        svg.path("M%g 0V%g" % (w - 0.5, h), stroke=LIGHT_EDGE, sw=1)


def round_button(svg, w, h, glyph, state, danger=False, ring=False):
    look = Look(state)
    d = min(w, h) - 6
    cx, cy = w / 2.0, h / 2.0
    if danger and state != "disable":
        fill = svg.vgrad("#ff6b83", "#c9344f") if state == "press" else svg.vgrad(PANEL_HI, PANEL)
        svg.circle(cx, cy, d / 2.0, fill, RED, 2)
        svg.glyph(glyph, cx, cy, d * 0.55, "#ffffff" if state == "press" else RED)
        return
    svg.circle(cx, cy, d / 2.0, svg.vgrad(look.fill_top, look.fill_bottom), look.edge, 2 if ring else 1.5)
    svg.glyph(glyph, cx, cy, d * 0.5, look.ink)


def square_button(svg, w, h, glyph, state, gsize=None):
    look = Look(state)
    raised(svg, 3, 3, w - 6, h - 6, 14, look)
    svg.glyph(glyph, w / 2.0, h / 2.0, gsize or min(w, h) * 0.5, look.ink)


def caption_button(svg, w, h, state, primary=False):
    look = Look(state)
    if primary:  # the one call to action of a panel: a blue pill
        top, bottom = ("#2f8fff", "#1f6fd6") if state == "normal" else ("#1f6fd6", "#174f9a")
        svg.rect(1, 1, w - 2, h - 2, h / 2.0 - 1, svg.vgrad(top, bottom), "#4a9cff", 1.5)
        return
    raised(svg, 0, 0, w, h, min(12, h / 2.0), look)


def icon_only(svg, w, h, glyph, state, size=None, colour=None):
    """A bare line icon; pressed draws a soft blue disc behind it."""
    look = Look(state)
    s = size or min(w, h) * 0.62
    if state == "press":
        svg.circle(w / 2.0, h / 2.0, min(w, h) / 2.0 - 2, BLUE, extra='fill-opacity="0.28"')
        svg.glyph(glyph, w / 2.0, h / 2.0, s, BLUE_HI if colour is None else colour)
        return
    svg.glyph(glyph, w / 2.0, h / 2.0, s, colour or look.ink)


def tab(svg, w, h, glyph, selected):
    svg.glyph(glyph, w / 2.0, h / 2.0, 34, BLUE_HI if selected else MUTED, sw_px=2.4)


# ---------------------------------------------------------------- backgrounds
def screen(svg, w, h, bars):
    svg.rect(0, 0, w, h, 0, svg.vgrad(SCREEN_TOP, SCREEN_BOTTOM))
    svg.rect(0, 0, w, h, 0, svg.rgrad("#2a3c5c", "#000000", 0.35, 0.0, 0.5, 0.15, 0.75))
    # a fine dot grid, like the perforated liner of the enclosure
    dots = []
    for yy in range(70 if bars else 20, h - (80 if bars else 20), 30):
        for xx in range(22, w - 10, 30):
            dots.append("M%d %dh0.01" % (xx, yy))
    svg.path("".join(dots), stroke="#ffffff", sw=1.6, extra='stroke-opacity="0.035"')
    if bars:
        svg.rect(0, 0, w, 50, 0, svg.vgrad("#0c121b", "#0f1620"))
        svg.path("M0 49.5H%d" % w, stroke="#223047", sw=1)
        svg.rect(0, 530, w, 70, 0, svg.vgrad("#0f1620", "#0a0e15"))
        svg.path("M0 530.5H%d" % w, stroke="#223047", sw=1)


def tile(svg, w, h, state, r=16):
    if state == "press":
        svg.rect(1, 1, w - 2, h - 2, r, svg.vgrad("#20385a", "#172a45"), BLUE, 2)
    else:
        svg.rect(0.75, 0.75, w - 1.5, h - 1.5, r, svg.vgrad("#1c2636", "#161e2b"), EDGE, 1.5)
        svg.path("M%g 1.75h%g" % (r, w - 2 * r), stroke="#ffffff", sw=1, extra='stroke-opacity="0.07"')


def row(svg, w, h, state):
    if state == "press":
        svg.rect(1, 1, w - 2, h - 2, 10, svg.vgrad("#1f3656", "#182b46"), BLUE, 1.5)
    else:
        svg.rect(0.75, 0.75, w - 1.5, h - 1.5, 10, svg.vgrad("#1a2332", "#151d2a"), "#263247", 1.5)


def edit_overlay(svg, w, h, selected):
    # drawn over a file tile in edit mode: a check circle in the corner and,
    # when selected, a blue frame and a light blue veil
    if selected:
        svg.rect(1.5, 1.5, w - 3, h - 3, 16, BLUE, BLUE_HI, 3, extra='fill-opacity="0.16"')
        svg.circle(22, 22, 13, BLUE, "#ffffff", 2)
        svg.glyph("check", 22, 22, 18, "#ffffff", sw_px=2.6)
    else:
        svg.rect(1, 1, w - 2, h - 2, 16, "#000000", "#3a4a63", 1.5, extra='fill-opacity="0.18"')
        svg.circle(22, 22, 12, "#0d131c", MUTED, 2, extra='fill-opacity="0.7"')


def light_card(svg, w, h):
    svg.rect(0, 0, w, h, 16, svg.vgrad("#ffffff", "#eef2f7"), LIGHT_EDGE, 1)


def segment_frame(svg, w, h, parts):
    svg.rect(1, 1, w - 2, h - 2, 12, "#0e141d", EDGE, 1.5)
    for k in range(1, parts):
        x = w * k / parts
        svg.path("M%g 12V%g" % (x, h - 12), stroke=EDGE, sw=1.5)


def segment(svg, w, h, on):
    if on:
        svg.rect(4, 4, w - 8, h - 8, 9, svg.vgrad(BLUE_HI, BLUE_LO), "none")


def field(svg, w, h, state):
    edge = BLUE if state == "press" else "#33425a"
    svg.rect(1, 1, w - 2, h - 2, 10, svg.vgrad("#0b1119", "#101824"), edge, 2 if state == "press" else 1.5)


def switch(svg, w, h, on):
    tw, th = 72, 38
    x, y = (w - tw) / 2.0, (h - th) / 2.0
    if on:
        svg.rect(x, y, tw, th, th / 2.0, svg.vgrad("#19f0bf", "#00b98f"), "none")
        svg.circle(x + tw - th / 2.0, y + th / 2.0, th / 2.0 - 4, "#ffffff")
    else:
        svg.rect(x, y, tw, th, th / 2.0, "#222c3c", "#34425a", 1.5)
        svg.circle(x + th / 2.0, y + th / 2.0, th / 2.0 - 5, MUTED)


def check_box(svg, w, h, on):
    r = min(w, h) / 2.0 - 4
    if on:
        svg.circle(w / 2.0, h / 2.0, r, BLUE, BLUE_HI, 1.5)
        svg.glyph("check", w / 2.0, h / 2.0, r * 1.5, "#ffffff", sw_px=2.6)
    else:
        svg.circle(w / 2.0, h / 2.0, r, "none", MUTED, 2)


# ---------------------------------------------------------------- illustrations
STEEL = "#b9c6d8"
STEEL_DK = "#6f7f96"
FILAMENT = "#27d9a8"


def arrow_block(svg, x, y, down, colour=BLUE_HI, length=60, width=26):
    s = 1 if down else -1
    tip = y + s * length
    d = "M%g %g L%g %g L%g %g L%g %g L%g %g L%g %g L%g %g Z" % (
        x - width / 4.0, y, x + width / 4.0, y, x + width / 4.0, tip - s * 18,
        x + width / 2.0, tip - s * 18, x, tip, x - width / 2.0, tip - s * 18, x - width / 4.0, tip - s * 18)
    svg.path(d, fill=colour)


def hotend(svg, cx, top, scale=1.0, hot=True):
    g = svg
    w = 110 * scale
    g.rect(cx - w / 2, top, w, 64 * scale, 8 * scale, svg.vgrad("#3a4a63", "#26324a"), "#50627e", 2)
    for k in range(5):  # heat sink fins
        yy = top + (10 + 11 * k) * scale
        g.path("M%g %gH%g" % (cx - w / 2 + 10 * scale, yy, cx + w / 2 - 10 * scale), stroke="#6a7d9a", sw=2)
    g.rect(cx - 38 * scale, top + 64 * scale, 76 * scale, 40 * scale, 6 * scale,
           svg.vgrad("#ff9a4d", "#e0603a") if hot else svg.vgrad("#8592a6", "#5d6a80"), "none")
    g.path("M%g %gL%g %gH%gL%g %gZ" % (cx - 18 * scale, top + 104 * scale, cx - 7 * scale, top + 128 * scale,
                                      cx + 7 * scale, cx + 18 * scale, top + 104 * scale),
           fill=STEEL, stroke=STEEL_DK, sw=1.5)


def illustration(svg, name, w, h):
    svg.rect(0.75, 0.75, w - 1.5, h - 1.5, 18, svg.vgrad("#18212f", "#111822"), "#263247", 1.5)
    cx = w / 2.0
    if name in ("extruderLoad", "extruderUnload", "extruderUnload2"):
        # filament comes from the top into the hot end; an arrow says which way
        svg.path("M%g 20V150" % cx, stroke=FILAMENT, sw=7)
        hotend(svg, cx, 130)
        svg.path("M%g 262c-10 8-30 10-40 4M%g 262c10 8 30 10 40 4" % (cx, cx), stroke=HOT, sw=3, extra='stroke-opacity="0.7"')
        if name == "extruderLoad":
            arrow_block(svg, cx + 70, 30, True, TEAL)
        else:
            arrow_block(svg, cx + 70, 100, False, BLUE_HI)
        if name == "extruderUnload2":
            # press the nozzle platen, squeeze the filament down, then pull out
            svg.rect(cx - 70, 168, 18, 34, 4, STEEL, STEEL_DK, 1.5)
            arrow_block(svg, cx - 95, 150, False, "#ffd35a", 40, 22)
            svg.path("M%g 120l-10 14M%g 120l10 14" % (cx - 8, cx + 8), stroke="#ffd35a", sw=4)
        svg.rect(cx - 100, h - 52, 200, 12, 4, "#2a3850", "#3a4a63", 1.5)
    elif name == "exchangeExtruder":
        hotend(svg, cx + 10, 60, 1.0, hot=False)
        # the fixing screw on the left of the carriage
        svg.circle(34, 118, 16, svg.vgrad("#e6edf6", "#98a8bf"), STEEL_DK, 2)
        svg.path("M26 118h16M34 110v16", stroke="#3a4a63", sw=3)
        svg.path("M50 118H62", stroke="#ffd35a", sw=3, extra='stroke-dasharray="4 4"')
        arrow_block(svg, cx + 10, 215, True, BLUE_HI, 60, 28)
    elif name in ("movePlatform", "exchangePlatform"):
        # the flexible plate on the platform, seen from above, with its lock
        px, py, pw, ph = (110, 70, 170, 160) if name == "movePlatform" else (30, 60, 280, 190)
        svg.rect(px, py, pw, ph, 10, svg.vgrad("#34435c", "#28354b"), "#4d6080", 2)
        for k in range(1, 6):
            svg.path("M%g %gV%g" % (px + pw * k / 6.0, py + 8, py + ph - 8), stroke="#ffffff", sw=1, extra='stroke-opacity="0.06"')
        if name == "movePlatform":
            for (ly, locked) in ((60, True), (245, False)):
                svg.circle(60, ly, 26, svg.vgrad("#e6edf6", "#98a8bf"), STEEL_DK, 2)
                if locked:
                    svg.rect(52, ly - 38, 16, 30, 4, "#ffd35a", "#c9a12f", 1.5)
                else:
                    svg.rect(72, ly - 8, 30, 16, 4, "#ffd35a", "#c9a12f", 1.5)
                svg.glyph("lock", 60, ly, 24, "#3a4a63")
            svg.path("M94 92a50 50 0 0 1 0 120", stroke=BLUE_HI, sw=3, extra='stroke-dasharray="6 5"')
            svg.path("M86 204l8 8l10-6", stroke=BLUE_HI, sw=3)
        else:
            for bx in (70, 130, 210, 270):  # spring buckles at the rear edge
                svg.rect(bx - 10, 42, 20, 26, 4, STEEL, STEEL_DK, 1.5)
            svg.circle(cx, 270, 18, svg.vgrad("#e6edf6", "#98a8bf"), STEEL_DK, 2)
            svg.rect(cx - 6, 254, 12, 32, 3, "#ffd35a", "#c9a12f", 1.5)
            svg.path("M%g 240a30 30 0 0 1 30 30" % (cx + 4), stroke=BLUE_HI, sw=3)
            arrow_block(svg, cx, 110, False, BLUE_HI, 50, 26)
    elif name == "hepa":
        svg.rect(50, 60, 180, 200, 10, svg.vgrad("#2b384d", "#222d3f"), "#4d6080", 2)
        for k in range(12):  # pleats
            x = 66 + k * 13
            svg.path("M%g 80l6.5 160l6.5-160" % x, stroke="#8ea2bf", sw=1.5)
        svg.rect(110, 36, 60, 22, 8, "#ffd35a", "#c9a12f", 1.5)  # the handle
        arrow_block(svg, cx, 50, False, BLUE_HI, 40, 24)
        svg.path("M60 272h160", stroke=TEAL, sw=3, extra='stroke-dasharray="6 6"')
    elif name == "cleanEquip":
        svg.rect(30, 40, 220, 230, 8, "#101722", "#4d6080", 2)  # the chamber
        svg.rect(46, 70, 188, 10, 3, "#34435c", "none")  # platform at the top
        svg.path("M40 70V260M240 70V260", stroke=STEEL_DK, sw=4)  # Z rods
        for (x, y) in ((70, 250), (95, 244), (150, 252), (200, 246), (120, 256), (180, 240)):
            svg.path("M%g %gq6-8 12 0t12 0" % (x, y), stroke=FILAMENT, sw=2.5)
        # the brush
        svg.path("M150 150l60-60", stroke="#c9a12f", sw=9)
        svg.rect(118, 150, 44, 30, 6, "#ffd35a", "#c9a12f", 1.5, extra='transform="rotate(-45 140 165)"')
        svg.path("M112 190l-10 22M124 196l-6 24M136 200l-2 24", stroke=MUTED, sw=2)


def gridframe(svg, w, h, cols, rows, top=25, cw=158, ch=84):
    svg.rect(0.75, top + 0.75, cols * cw - 1.5 + (w - cols * cw), rows * ch - 1.5, 12,
             svg.vgrad("#152031", "#101825"), EDGE, 1.5)
    for c in range(1, cols):
        x = c * cw
        svg.path("M%g %gV%g" % (x, top + 10, top + rows * ch - 10), stroke="#26344a", sw=1.5)
    for r in range(1, rows):
        y = top + r * ch
        svg.path("M10 %gH%g" % (y, w - 10), stroke="#26344a", sw=1.5)
    # a faint probe mark under each value: the point the value was measured at
    for r in range(rows):
        for c in range(cols):
            svg.circle(c * cw + cw / 2.0, top + r * ch + 56, 5, "none", "#34455f", 1.5)
            svg.circle(c * cw + cw / 2.0, top + r * ch + 56, 1.5, "#34455f")


def bed_points(svg, w, h, cols, rows):
    svg.rect(6, 6, w - 12, h - 12, 22, svg.vgrad("#233148", "#1a2537"), "#3c4e6b", 2)
    svg.rect(20, 20, w - 40, h - 40, 14, "none", "#2d3c55", 1.5, extra='stroke-dasharray="4 6"')
    for j in range(rows):
        for i in range(cols):
            if cols == 5:
                x, y = 40 + 70 * i, 40 + 70 * j
            else:
                x, y = 40 + (w - 80) * i / (cols - 1.0), 40 + (h - 80) * j / (rows - 1.0)
            svg.circle(x, y, 5, "#3c4e6b", "#5b6f90", 1.5)


# ---------------------------------------------------------------- recipes
def draw(name, w, h):
    svg = Svg(w, h)
    folder, base = name.split("/", 1)
    drawn = recipe(svg, folder, base, w, h)
    if drawn is False:
        raise SystemExit("genpictures: no drawing for %s" % name)
    return svg.text()


def split_state(base):
    for suffix, state in (("_press", "press"), ("_disable", "disable"), ("_c", "press"), ("_d", "disable"), ("_h", "h")):
        if base.endswith(suffix):
            return base[:-len(suffix)], state
    return base, "normal"


ROUND = {"info_reduce": "minus", "info_add": "plus", "info_up": "arrow_up", "info_down": "arrow_down",
         "minus": "minus", "plus": "plus", "previous": "chevron_left", "next": "chevron_right",
         "filament_ok": "check", "camera_snap": "camera"}
JOG = {"move_left": "arrow_left", "move_right": "arrow_right", "move_behind": "arrow_up", "move_front": "arrow_down",
       "move_up": "arrow_up", "move_down": "arrow_down", "move_bottom": "to_bottom",
       "zMinus": "arrow_down", "zPlus": "arrow_up"}
TABS = {"Wi-Fi": "wifi4", "ethernet": "ethernet", "hotspot": "hotspot", "queue": "queue", "history": "history",
        "timeA": "sort_time", "charA": "sort_name", "cloud_quillmarch": "cloud_up", "cloud_polar": "cloud_polar"}
BOTTOM = {"bottom_print": "printer", "bottom_filament": "spool", "bottom_preheat": "thermometer",
          "bottom_tool": "toolbox", "bottom_setting": "gear"}
LINE_ICONS = {
    "temp_extruder": "nozzle", "temp_platform": "bed", "filament": "spool", "layer": "layers",
    "X": "letter_x", "Y": "letter_y", "Z": "letter_z",
    "info_speed": "speed", "info_fan": "fan", "info_boxfan": "boxfan", "info_zoffset": "zoffset",
    "info_light": "bulb", "info_filament": "spool", "info_camera": "camera",
    "fileExruder": "nozzle", "fliePlatform": "bed", "fileBuildTime": "hourglass", "fileSpeed": "speed",
    "fileFilament": "spool", "fileFilamentUsed": "spool_used", "fileLayer": "layer_height",
    "fileTotalLayer": "layer_count", "fileFill": "fill", "fileTime": "calendar",
    "build_list": "list", "build_memory": "storage", "build_nodisk": "nodisk", "build_udisk": "usb",
    "filament_load": "arrow_down", "filament_unload": "arrow_up", "filament_clean": "nozzle",
    "calibration_Z": "calib_z", "calibration_level": "calib_grid",
    "level_calibration": "level", "home": "home", "manual": "manual", "network": "globe", "cloud": "cloud",
    "camera": "camera", "about": "about", "status": "status", "maintain": "wrench", "upgrade": "upgrade",
    "move_Extruder": "nozzle", "move_platform": "bed", "kb_shift_lower": "shift", "kb_shift_upper": "shift_on",
    "kb_delete": "backspace", "eye_open": "eye", "eye_close": "eye_closed", "camera_video": "video",
}
TOP_ICONS = ["cloud_up", "usb", "ethernet", "wifi4", "hotspot", "cloud_polar", "fan", "bed", "nozzle"]
ICON_BUTTONS = {"add_list": "add_list", "topping": "topping", "copy": "copy", "delete": "trash",
                "list_cancel": "cross", "back": "chevron_left", "print_info": "sliders", "more": "chevron_right"}


def recipe(svg, folder, base, w, h):
    if folder == "bg":
        stem, state = split_state(base)
        if stem in ("bg", "bg1"):
            screen(svg, w, h, bars=(stem == "bg"))
        elif stem in ("buildBg", "toolsbg", "list_filebg"):
            tile(svg, w, h, state, 18 if stem == "buildBg" else 16)
            if stem == "buildBg":
                # a soft well behind the tile icon
                svg.circle(w / 2.0, 118, 68, svg.rgrad("#2a8aff", "#2a8aff", 0.20 if state == "press" else 0.10, 0.0))
        elif stem == "listbg":
            row(svg, w, h, state)
        elif stem == "edit_filebg":
            edit_overlay(svg, w, h, state == "press")
        elif stem == "popup":
            light_card(svg, w, h)
        elif stem == "preheat_bg":
            tile(svg, w, h, "normal", 18)
            svg.path("M20 60.5H%d" % (w - 20), stroke="#2a374d", sw=1)
        elif stem == "preheatbar_bg":
            svg.rect(0, 0, w, h, 2, "#2a3548")
        elif stem == "preheatbar_fg":
            svg.rect(0, 0, w, h, 2, svg.hgrad("#ffb54d", RED))
        elif stem in ("Value_bg", "Value2_bg"):
            segment_frame(svg, w, h, 3)
        else:
            return False
        return True

    # icons with a fixed meaning by their whole name
    if base in ("value_d", "move_value_d"):
        # an unselected segment: barely lifted from the frame it sits in
        svg.rect(4, 4, w - 8, h - 8, 9, "#ffffff", extra='fill-opacity="0.035"')
        return True
    if base in ("value_h", "move_value_h"):
        segment(svg, w, h, True)
        return True
    if base in ("asterisk_hide_press", "asterisk_show_press"):
        raised(svg, 2, 2, w - 4, h - 4, 14, Look("normal"))
        svg.glyph("eye_slash" if "hide" in base else "eye", w / 2.0, h / 2.0, 44, INK, RED if "hide" in base else None)
        return True
    if base.startswith("popup_btn") or base == "pop_bg2" or base == "popup_filament":
        return popup_part(svg, base, w, h)
    if base.startswith("top_icon"):
        k = int(base[len("top_icon")]) if base[len("top_icon"):][:1].isdigit() else -1
        hot = base.endswith("_h")
        svg.glyph(TOP_ICONS[k], w / 2.0, h / 2.0, 30, HOT if hot else INK, HOT if hot else (MUTED if k >= 7 else None),
                  sw_px=2.2)
        return True
    if base.startswith("wifi_dbm_"):
        tail = base[len("wifi_dbm_"):]
        key = tail.startswith("key_")
        bars = int(tail[-1])
        svg.glyph(("wifikey%d" if key else "wifi%d") % bars, w / 2.0, h / 2.0, 36, INK, sw_px=2.6)
        return True
    if base.startswith("brightness_"):
        level = int(base[len("brightness_")])
        on = base.endswith("_h")
        look = Look("select" if on else "normal")
        raised(svg, 1, 1, w - 2, h - 2, 12, look)
        svg.glyph("sun", 34, h / 2.0, 30, BLUE_HI if on else INK, sw_px=2.2)
        for k in range(4):
            bh = 8 + 5 * k
            lit = k < level
            svg.rect(60 + 12 * k, h / 2.0 + 14 - bh, 7, bh, 2,
                     (BLUE_HI if on else INK) if lit else "#34425a")
        return True
    if base in ("kb_item", "kb_item_press", "kb_item2", "kb_item2_press", "kb_item3", "kb_item3_press",
                "kb_space", "kb_space_press", "kb_back", "kb_back_press", "kbnum_back", "kbnum_back_press",
                "kb_ok", "kb_ok_press"):
        stem, state = split_state(base)
        look = Look(state)
        if stem == "kb_ok":
            fill = svg.vgrad("#4fa0ff", "#1f6fd6") if state == "normal" else svg.vgrad("#1f6fd6", "#174f9a")
            svg.rect(3, 3, w - 6, h - 6, 12, fill, "#6fb3ff", 1.5)
            svg.glyph("check", w / 2.0, h / 2.0, 40, "#ffffff")
            return True
        svg.rect(3, 5, w - 6, h - 6, 12, "#05080c", extra='fill-opacity="0.6"')  # key shadow
        raised(svg, 3, 2, w - 6, h - 7, 12, look)
        if stem in ("kb_back", "kbnum_back"):
            svg.glyph("enter", w / 2.0, h / 2.0 - 2, 40, look.ink)
        return True
    if base == "kb_space_icon":
        svg.path("M10 16v14h76V16", stroke=INK, sw=3.5)
        return True
    if base == "kb_pass" or base.startswith("input_box"):
        field(svg, w, h, split_state(base)[1])
        return True
    if base.startswith("wifilist"):
        row(svg, w, h, split_state(base)[1])
        return True
    if base.startswith("switch_"):
        switch(svg, w, h, base == "switch_on")
        return True
    if base.startswith("choose"):
        check_box(svg, w, h, base == "choose_press")
        return True
    if base in ("splitbar",):
        svg.rect(0, 0, w, h, 0, svg.faded(True, "#3a4a63"))
        return True
    if base == "line":
        svg.rect(0, 0, w, h, 0, svg.faded(False, "#4a5d7c"))
        return True
    if base == "list_line_press":
        svg.rect(0, 0, w, h, h / 2.0, BLUE)
        return True
    if base in ("progressbar", "progressbar_h"):
        if base == "progressbar":
            svg.rect(0, 0, w, h, h / 2.0, "#1f2a3b", "#2b3850", 1)
        else:
            svg.rect(0, 0, w, h, h / 2.0, svg.hgrad(BLUE, TEAL))
            svg.rect(2, 2, w - 4, h / 2.0 - 2, h / 4.0, "#ffffff", extra='fill-opacity="0.18"')
        return True
    if base == "progressbarTemp":
        svg.circle(52, 52, 44, svg.rgrad("#1d2838", "#121a26"), "#2a374d", 1)
        svg.circle(52, 52, 50, "none", "#263246", 4)
        return True
    if base == "calibration_h":
        svg.circle(10, 10, 9, TEAL, extra='fill-opacity="0.25"')
        svg.circle(10, 10, 5.5, TEAL, "#ffffff", 1.5)
        return True
    if base in ("calibration_12", "calibration_25"):
        bed_points(svg, w, h, 5 if base.endswith("25") else 4, 5 if base.endswith("25") else 3)
        return True
    if base == "data_25":
        gridframe(svg, w, h, 5, 5)
        return True
    if base == "data_12":
        gridframe(svg, w, h, 4, 3)
        return True
    if base in ("extruderLoad", "extruderUnload", "extruderUnload2", "exchangeExtruder", "movePlatform",
                "exchangePlatform", "hepa", "cleanEquip"):
        illustration(svg, base, w, h)
        return True
    if base == "pop_success":
        svg.circle(w / 2.0, h / 2.0, w / 2.0 - 3, svg.vgrad("#29f5c6", "#00b98f"))
        svg.glyph("check", w / 2.0, h / 2.0, w * 0.6, "#ffffff", sw_px=5)
        return True
    if base in ("folder", "file_g", "fileBig_g"):
        big_file(svg, base, w, h)
        return True

    stem, state = split_state(base)
    if stem in ("btn", "btn1", "btn2", "btn3", "btn4", "filament_text"):
        caption_button(svg, w, h, state, primary=(stem in ("btn", "btn1")))
        return True
    if stem in ("preview_add", "preview_print"):
        primary = stem == "preview_print"
        if state == "press":
            svg.rect(1, 1, w - 2, h - 2, h / 2.0 - 1, svg.vgrad("#1f6fd6", "#174f9a"), "#4a9cff", 1.5)
        elif primary:
            svg.rect(1, 1, w - 2, h - 2, h / 2.0 - 1, svg.vgrad("#2f8fff", "#1f6fd6"), "#4a9cff", 1.5)
        else:
            raised(svg, 0, 0, w, h, h / 2.0, Look("normal"))
        svg.glyph("play" if primary else "add_list", w / 2.0, h / 2.0, 32, "#ffffff" if primary or state == "press" else INK,
                  None if primary else BLUE_HI)
        return True
    if stem in TABS:
        tab(svg, w, h, TABS[stem], state == "press")
        return True
    if stem in BOTTOM:
        on = state == "press"
        if on:
            svg.rect(0, 0, w, h, 0, svg.vgrad("#18304f", "#0f1a2b"))
            svg.rect(w / 2.0 - 40, 0, 80, 4, 2, BLUE)
        else:
            svg.rect(0, 0, w, h, 0, svg.vgrad("#111925", "#0b1018"))
        svg.path("M0 0.5H%d" % w, stroke="#223047", sw=1)
        svg.path("M%g 16V%g" % (w - 0.5, h - 16), stroke="#1c2637", sw=1)
        svg.glyph(BOTTOM[stem], w / 2.0, h / 2.0 + 1, 38, BLUE_HI if on else MUTED, BLUE_HI if on else INK, sw_px=2.6)
        return True
    if stem in ("abort", "pause", "start"):
        if stem == "abort":
            round_button(svg, w, h, "stop", state, danger=True)
        elif stem == "pause" and state == "disable":
            round_button(svg, w, h, "pause", "disable", ring=True)
        else:  # pause_press and start_press are the active pause and resume faces
            svg.circle(w / 2.0, h / 2.0, w / 2.0 - 3, svg.vgrad(PANEL_HI, PANEL), TEAL, 2.5)
            svg.glyph("pause" if stem == "pause" else "play", w / 2.0, h / 2.0, 44, TEAL)
        return True
    if stem in ROUND:
        round_button(svg, w, h, ROUND[stem], state)
        return True
    if stem in ("filament_previous", "filament_next"):
        # page turners of the light popup card
        colour = "#ffffff" if state == "press" else LIGHT_INK
        if state == "press":
            svg.circle(w / 2.0, h / 2.0, w / 2.0 - 6, BLUE)
        if state == "disable":
            svg.add('<g opacity="0.3">')
        svg.glyph("chevron_left" if stem == "filament_previous" else "chevron_right", w / 2.0, h / 2.0, 30, colour, sw_px=3)
        if state == "disable":
            svg.add('</g>')
        return True
    if stem in JOG:
        square_button(svg, w, h, JOG[stem], state, gsize=min(w, h) * 0.45)
        return True
    if stem in ICON_BUTTONS:
        if stem == "more":
            svg.glyph("chevron_right", w / 2.0, h / 2.0, 20, BLUE_HI if state == "press" else MUTED, sw_px=2.6)
        elif stem == "delete":
            icon_only(svg, w, h, "trash", state, colour=None if state == "press" else INK)
        else:
            icon_only(svg, w, h, ICON_BUTTONS[stem], state, size=min(w, h) * (0.55 if stem in ("back", "list_cancel") else 0.6))
        return True
    if stem in LINE_ICONS:
        glyph = LINE_ICONS[stem]
        if stem in ("build_list", "build_memory", "build_nodisk", "build_udisk", "filament_load", "filament_unload",
                    "filament_clean", "calibration_Z", "calibration_level"):
            tile_icon(svg, stem, w, h)
        elif stem in ("level_calibration", "home", "manual", "network", "cloud", "camera", "about", "status",
                      "maintain", "upgrade"):
            svg.glyph(glyph, w / 2.0, h / 2.0, w * 0.7, INK, BLUE_HI, sw_px=3)
        elif stem in ("X", "Y", "Z"):
            svg.rect(13, 13, w - 26, h - 26, 12, svg.vgrad(PANEL_HI, PANEL), EDGE, 1.5)
            svg.glyph(glyph, w / 2.0, h / 2.0, 30, INK, sw_px=3.2)
        elif stem in ("move_Extruder", "move_platform"):
            svg.circle(w / 2.0, h / 2.0, w / 2.0 - 8, "#0e141d", "#2a374d", 1.5)
            svg.glyph(glyph, w / 2.0, h / 2.0, 44, MUTED, TEAL, sw_px=2.6)
        elif stem in ("kb_shift_lower", "kb_shift_upper", "kb_delete", "eye_open", "eye_close"):
            svg.glyph(glyph, w / 2.0, h / 2.0, min(w, h) * 0.8, INK, sw_px=2.8)
        elif stem == "camera_video":
            svg.rect(4, 4, w - 8, h - 8, 18, svg.vgrad("#223049", "#182234"), EDGE, 1.5)
            svg.glyph(glyph, w / 2.0, h / 2.0, w * 0.6, INK, TEAL, sw_px=4)
        else:
            big = min(w, h) >= 70
            accent = {"temp_extruder": HOT, "fileExruder": HOT, "temp_platform": HOT, "fliePlatform": HOT}.get(stem, BLUE_HI)
            svg.glyph(glyph, w / 2.0, h / 2.0, min(w, h) * (0.55 if big else 0.82), INK, accent,
                      sw_px=2.8 if big else max(2.0, min(w, h) / 20.0))
        return True
    return False


def tile_icon(svg, stem, w, h):
    glyph = LINE_ICONS[stem]
    if stem in ("filament_load", "filament_unload"):
        # spool with the feed direction
        svg.glyph("spool", w / 2.0 - 12, h / 2.0 + 8, 62, INK, sw_px=3)
        svg.glyph("arrow_down" if stem == "filament_load" else "arrow_up", w - 14, h / 2.0 + 10, 34, TEAL, sw_px=3.5)
        return
    if stem == "filament_clean":
        svg.glyph("nozzle", w / 2.0 - 6, h / 2.0, 72, INK, TEAL, sw_px=3)
        svg.path("M72 20l8-8M78 30l12-4M70 12l2-10", stroke=TEAL, sw=3)
        return
    colour = RED if stem == "build_nodisk" else BLUE_HI
    svg.glyph(glyph, w / 2.0, h / 2.0, w * 0.78, INK, colour, sw_px=3)


def big_file(svg, base, w, h):
    s = w / 140.0
    if base == "folder":
        svg.path("M%g %g h%g l%g %g h%g a8 8 0 0 1 8 8 v%g a8 8 0 0 1 -8 8 h%g a8 8 0 0 1 -8 -8 z"
                 % (12 * s, 30 * s, 40 * s, 12 * s, 12 * s, 56 * s, 70 * s, -(116 * s - 16)),
                 fill=svg.vgrad("#3e7fd8", "#2a5fae"), stroke="#5b9bf0", sw=1.5)
        svg.rect(12 * s, 54 * s, 116 * s, 66 * s, 8, svg.vgrad("#4f95f2", "#3170c8"), "#78b0ff", 1.5)
        svg.path("M%g %gh%g" % (24 * s, 66 * s, 92 * s), stroke="#ffffff", sw=1.5, extra='stroke-opacity="0.25"')
        return
    # a G-code document: page with a folded corner and tool-path lines
    x0, y0, x1, y1, fold = 24 * s, 10 * s, 116 * s, 130 * s, 26 * s
    svg.path("M%g %g H%g L%g %g V%g H%g Z" % (x0, y0, x1 - fold, x1, y0 + fold, y1, x0),
             fill=svg.vgrad("#2a3850", "#1e293b"), stroke="#5a6f90", sw=2)
    svg.path("M%g %g V%g H%g" % (x1 - fold, y0, y0 + fold, x1), fill="#3a4c6a", stroke="#5a6f90", sw=2)
    # a small printed cube
    cx, cy, r = (x0 + x1) / 2.0, 58 * s, 20 * s
    svg.path("M%g %g l%g %g l%g %g l%g %g z" % (cx, cy - r, r, r / 2, -r, r / 2, -r, -r / 2), fill=TEAL,
             extra='fill-opacity="0.85"')
    svg.path("M%g %g l%g %g v%g l%g %g z" % (cx - r, cy - r / 2, r, r / 2, r, -r, -r / 2), fill="#00a57f")
    svg.path("M%g %g l%g %g v%g l%g %g z" % (cx + r, cy - r / 2, -r, r / 2, r, r, -r / 2), fill="#00c698")
    for k, ln in enumerate((60, 48, 54)):
        yy = (92 + 11 * k) * s
        svg.path("M%g %gh%g" % (x0 + 14 * s, yy, ln * s), stroke=MUTED, sw=max(2, 3 * s), extra='stroke-opacity="0.8"')


def popup_part(svg, base, w, h):
    if base == "pop_bg2":
        light_card(svg, w, h)
        return True
    if base.startswith("popup_filament"):
        svg.rect(1, 1, w - 2, h - 2, 12, svg.vgrad("#ffffff", "#e8eef6"), LIGHT_EDGE, 1.5)
        return True
    table = {
        "popup_btn1": ("normal", "LR", False), "popup_btn1_press": ("press", "LR", False),
        "popup_btn2_L": ("normal", "L", True), "popup_btn2_Lpress": ("press", "L", True),
        "popup_btn2_R": ("normal", "R", False), "popup_btn2_Rpress": ("press", "R", False),
        "popup_btn3": ("normal", "", True), "popup_btn3_press": ("press", "", True),
        "popup_btn3_disable": ("disable", "", True),
        "popup_btn3_Lpress": ("press", "L", True), "popup_btn3_Rpress": ("press", "R", False),
    }
    if base not in table:
        return False
    state, corners, divider = table[base]
    light_button(svg, w, h, state, corners, divider)
    return True


def read_manifest(path):
    out = []
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line or line.startswith("-"):
                continue
            name, w, h = line.split()
            out.append((name, int(w), int(h)))
    return out


def main():
    manifest = os.path.join(RES, "pictures.txt")
    outdir = os.path.join(RES, "svg")
    for name, w, h in read_manifest(manifest):
        path = os.path.join(outdir, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = draw(name, w, h)
        old = open(path).read() if os.path.exists(path) else None
        if old != text:
            with open(path, "w") as f:
                f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
