# What the soak reads off the program's screen: its VNC picture, decoded
# from the PNG orvane-vncshot saves (8-bit RGB or RGBA, not interlaced), and
# whether a question's card stands in the middle of it.
import struct
import zlib


def decode_png(path):
    """(width, height, rows of bytes, bytes per pixel) of a PNG file."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('%s is no PNG picture' % path)
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError('%s: a PNG form the soak does not read' % path)
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(line)
        prev = line
    return width, height, rows, bpp


def pixel(picture, x, y):
    _, _, rows, bpp = picture
    return tuple(rows[y][x * bpp:x * bpp + 3])


def light(rgb):
    return min(rgb) >= 200


# A question's card: light in the middle of the screen and on both of its
# buttons, over the dark screen around it.
QUESTION_POINTS = ((512, 200), (330, 415), (700, 415))
DARK_POINT = (512, 80)
YES = (407, 399)
NO = (617, 399)
OK = (512, 399)  # a notice's one button


def question_shown(path):
    try:
        picture = decode_png(path)
    except (OSError, ValueError, zlib.error, TypeError):
        return False
    return all(light(pixel(picture, x, y)) for x, y in QUESTION_POINTS) and not light(pixel(picture, *DARK_POINT))


# The road of a job started on the screen: the build menu's Storage tile (the
# files in /data/model), the first file's tile, its preview's print button.
# Each step is taken when the program has logged the screen it opens.
STORAGE = (512, 275)
FIRST_FILE = (126, 220)
PRINT = (320, 440)
BACK = (28, 80)
# The print screen: its adjustments button (light) at the top right and its
# red stop button.
ADJUST = (958, 80)
STOP_BUTTON = (120, 290)
# The adjustments: the speed's minus and plus buttons and the fan's minus,
# light circles' signs on a dark panel.
SPEED_MINUS = (188, 188)
SPEED_PLUS = (404, 188)
FAN_MINUS = (188, 268)


def _picture(path):
    try:
        return decode_png(path)
    except (OSError, ValueError, zlib.error, TypeError):
        return None


def print_screen_shown(path):
    picture = _picture(path)
    if picture is None:
        return False
    r, g, _ = pixel(picture, *STOP_BUTTON)
    return light(pixel(picture, *ADJUST)) and r >= 200 and g < 140


def adjustments_shown(path):
    picture = _picture(path)
    if picture is None:
        return False
    return all(light(pixel(picture, x, y)) for x, y in (SPEED_MINUS, SPEED_PLUS, FAN_MINUS)) \
        and not light(pixel(picture, *ADJUST))
