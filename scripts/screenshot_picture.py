#!/usr/bin/env python3
"""Finds the working window's display picture in a screenshot and checks its colours.

    screenshot_picture.py SHOT SCALE [REFERENCE_SHOT]

SHOT is a screenshot of an output at SCALE (1 or 2), where the picture's 200 x 280 design
pixels take SCALE x SCALE screen pixels each. The picture is found by its ground: its top and
bottom rows and its left and right columns are ground grey all along, and nothing drawn on it
reaches its edge. Within it, every pixel must be one of the picture's own colours (ground grey,
the unlit segments' white, the lit ones' red, the outlines' and names' black) and the ground and
the unlit white must both be there. With REFERENCE_SHOT (a screenshot of the same window at
scale 1), the picture may hold no colour the reference's picture does not: a smoothed
upscaling would mix new ones in at every edge. Whether it is the reference's picture with each
pixel doubled is printed as well.

Exit status: 0 the picture is there and right, 1 no picture found (yet), 2 the picture is
there but wrong, 3 the screenshot cannot be read. One line says which.
"""
import re
import shutil
import subprocess
import sys

DESIGN_SIZE = (200, 280)
GROUND = (128, 128, 128)
UNLIT = (255, 255, 255)
PICTURE_COLOURS = {GROUND: "ground grey", UNLIT: "unlit white", (255, 0, 0): "lit red",
                   (0, 0, 0): "black"}


class Image:
    """The screenshot's pixels as 8-bit RGB, read through ImageMagick."""

    def __init__(self, path):
        tool = shutil.which("magick") or shutil.which("convert")
        if tool is None:
            raise OSError("neither magick nor convert (imagemagick) is installed")
        data = subprocess.run([tool, path, "-depth", "8", "ppm:-"], capture_output=True,
                              check=True).stdout
        # P6 header: magic, width, height, maximum, each ended by one blank; the pixels follow
        # at once, and their first byte may itself look like a blank.
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        if match is None:
            raise OSError(f"{path}: not an 8-bit picture")
        self.width, self.height = int(match[1]), int(match[2])
        self.pixels = data[match.end():]
        if len(self.pixels) != 3 * self.width * self.height:
            raise OSError(f"{path}: {len(self.pixels)} bytes of pixels, not "
                          f"{3 * self.width * self.height}")

    def at(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])

    def region(self, left, top, width, height):
        """Rows of the region, each as bytes of RGB triples."""
        return [self.pixels[3 * ((top + y) * self.width + left):
                            3 * ((top + y) * self.width + left + width)]
                for y in range(height)]


def ground_runs(image, y, length):
    """Starts of the runs of exactly `length` ground pixels in row `y`."""
    row = image.region(0, y, image.width, 1)[0]
    ground = bytes(GROUND)
    run = ground * length
    starts = []
    offset = row.find(run)
    while offset >= 0:
        end = offset + len(run)
        if (offset % 3 == 0 and row[offset - 3:offset] != ground
                and row[end:end + 3] != ground):
            starts.append(offset // 3)
        offset = row.find(run, offset + 1)
    return starts


def edges_are_ground(image, left, top, width, height):
    if left + width > image.width or top + height > image.height:
        return False
    ground = bytes(GROUND) * width
    rows = image.region(left, top, width, height)
    if rows[0] != ground or rows[-1] != ground:
        return False
    return all(image.at(x, top + y) == GROUND for y in range(height) for x in
               (left, left + width - 1))


def find_picture(image, scale):
    width, height = DESIGN_SIZE[0] * scale, DESIGN_SIZE[1] * scale
    for y in range(image.height - height + 1):
        for x in ground_runs(image, y, width):
            if edges_are_ground(image, x, y, width, height):
                return x, y, width, height
    return None


def colours_of(rows):
    found = set()
    for row in rows:
        for offset in range(0, len(row), 3):
            found.add(tuple(row[offset:offset + 3]))
    return found


def ground_in_row(image, y):
    """How many ground pixels row `y` holds, and where its longest run of them starts and ends."""
    row = image.region(0, y, image.width, 1)[0]
    ground = bytes(GROUND)
    count, longest, x = 0, (0, 0), 0
    while x < image.width:
        if row[3 * x:3 * x + 3] != ground:
            x += 1
            continue
        start = x
        while x < image.width and row[3 * x:3 * x + 3] == ground:
            x += 1
        count += x - start
        longest = max(longest, (start, x), key=lambda run: run[1] - run[0])
    return count, longest


def ground_area(image, scale):
    """Bounds (left, top, width, height) of the tallest band of rows of which ground makes at
    least a fifth of the picture's width, or None: where a picture is when its edges are not
    clean ground, as when it was smoothed, or when it has the wrong size. Across, the band
    reaches as far as the longest run of ground of any of its rows."""
    least = DESIGN_SIZE[0] * scale // 5
    best, band = None, []
    for y in range(image.height + 1):
        count, run = ground_in_row(image, y) if y < image.height else (0, (0, 0))
        if count >= least:
            band.append(run)
            continue
        if len(band) > (0 if best is None else best[3]):
            left = min(start for start, _ in band)
            best = (left, y - len(band), max(end for _, end in band) - left, len(band))
        band = []
    return best if best is not None and best[3] >= DESIGN_SIZE[1] * scale // 3 else None


def named(colours):
    return ", ".join(PICTURE_COLOURS.get(c, "#%02x%02x%02x" % c) for c in sorted(colours))


def doubled(rows):
    """Each pixel twice across and each row twice down."""
    result = []
    for row in rows:
        wide = b"".join(row[offset:offset + 3] * 2 for offset in range(0, len(row), 3))
        result += [wide, wide]
    return result


def main(arguments):
    if len(arguments) not in (2, 3) or arguments[1] not in ("1", "2"):
        print("usage: screenshot_picture.py SHOT 1|2 [REFERENCE_SHOT]", file=sys.stderr)
        return 3
    scale = int(arguments[1])
    try:
        image = Image(arguments[0])
        reference = Image(arguments[2]) if len(arguments) == 3 else None
    except (OSError, subprocess.CalledProcessError, ValueError, IndexError) as error:
        print(f"cannot read the screenshot: {error}")
        return 3
    found = find_picture(image, scale)
    if found is None:
        expected = f"{DESIGN_SIZE[0] * scale} x {DESIGN_SIZE[1] * scale}"
        area = ground_area(image, scale)
        if area is None:
            print(f"no {expected} picture in the {image.width} x {image.height} screenshot")
            return 1
        left, top, width, height = area
        margin = 2 * scale
        left, top = max(left - margin, 0), max(top - margin, 0)
        width = min(width + 2 * margin, image.width - left)
        height = min(height + 2 * margin, image.height - top)
        colours = colours_of(image.region(left, top, width, height))
        near = (abs(area[2] - DESIGN_SIZE[0] * scale) <= margin
                and abs(area[3] - DESIGN_SIZE[1] * scale) <= margin)
        print(f"a ground-grey area of about {area[2]} x {area[3]} at ({area[0]},{area[1]}) where "
              f"a {expected} picture with clean edges belongs; with a margin of {margin} it "
              f"holds {len(colours)} colours{' (smoothed?)' if near else ''}")
        return 2
    x, y, width, height = found
    rows = image.region(x, y, width, height)
    colours = colours_of(rows)
    where = f"picture at ({x},{y}), {width} x {height}"
    strange = colours - PICTURE_COLOURS.keys()
    if strange:
        print(f"{where} holds {len(colours)} colours, {len(strange)} not the picture's: "
              f"{named(sorted(strange)[:8])}")
        return 2
    if not {GROUND, UNLIT} <= colours:
        print(f"{where} lacks the ground or the unlit segments: it holds {named(colours)}")
        return 2
    if reference is not None:
        base = find_picture(reference, 1)
        if base is None:
            print("no picture in the reference screenshot")
            return 2
        base_rows = reference.region(*base)
        extra = colours - colours_of(base_rows)
        if extra:
            print(f"{where} holds colours the picture at scale 1 has not: {named(extra)}")
            return 2
        same = "is" if doubled(base_rows) == rows else "is not"
        print(f"{where}, only {named(colours)}; it {same} the scale-1 picture with every pixel "
              "doubled")
        return 0
    print(f"{where}, only {named(colours)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
