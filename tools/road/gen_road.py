#!/usr/bin/env python3
"""Writes the road's prefabs: shared props (assets/resources/Road/), content sections
(assets/resources/Group<Kind>/) and city scenery (assets/resources/GroupRoad/), plus the
water texture. Deterministic: the same output on every run.

    python3 tools/road/gen_road.py            # from the repository root
"""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import props  # noqa: E402
import scenery  # noqa: E402
import sections  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "resources")


def write(rel, prefab):
    path = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(prefab, f, separators=(",", ":"))
        f.write("\n")


def count(n):
    return 1 + sum(count(c) for c in n.get("children", []))


def write_png(path, width, height, pixel):
    """An RGBA PNG; pixel(x, y) gives (r, g, b) floats in 0..1."""
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes([int(255 * max(0.0, min(1.0, c)) + 0.5) for c in (r, g, b)] + [255])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", raw) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def water(x, y, size=64):
    """Tileable ripples: soft bands of two waves, light on blue."""
    u, v = x / size * 2 * math.pi, y / size * 2 * math.pi
    w = 0.5 + 0.25 * math.sin(2 * u + math.sin(v)) + 0.25 * math.sin(3 * v + 0.5 * math.sin(2 * u))
    c = 0.78 + 0.22 * (max(0.0, min(1.0, w)) ** 3)
    return (c * 0.86, c * 0.94, 1.0)


def write_textures():
    folder = os.path.join(ROOT, "Road", "Textures")
    write_png(os.path.join(folder, "water.png"), 64, 64, water)
    # One repeat along the texture's v: the kerb's red and white halves ...
    write_png(os.path.join(folder, "kerb.png"), 4, 32,
              lambda x, y: (0.86, 0.16, 0.14) if y < 16 else (0.96, 0.96, 0.96))
    # ... a lane dash (4 of every 10 units) on asphalt ...
    asphalt = tuple(scenery.ASPHALT[:3])
    write_png(os.path.join(folder, "dash.png"), 4, 40, lambda x, y: (0.95, 0.95, 0.92) if 12 <= y < 28 else asphalt)
    # ... one storey of wall above a window strip, tinted by each block's colour ...
    write_png(os.path.join(folder, "storey.png"), 4, 32,
              lambda x, y: (1.0, 1.0, 1.0) if y < 15 else (0.5, 0.62, 0.78))
    # ... road-works stripes and the pads' forward chevrons ...
    write_png(os.path.join(folder, "stripes.png"), 32, 8,
              lambda x, y: (0.9, 0.12, 0.1) if ((x + y) // 5) % 2 == 0 else (0.97, 0.97, 0.97))

    def chevrons(glow, base):
        def pixel(x, y):
            u, v = (x + 0.5) / 32, (y + 0.5) / 32
            if u < 0.06 or u > 0.94:
                return glow
            return glow if (v + abs(u - 0.5) * 0.9) % 1.0 < 0.3 else base
        return pixel

    write_png(os.path.join(folder, "pad.png"), 32, 32, chevrons((0.2, 0.92, 1.0), (0.1, 0.22, 0.3)))
    write_png(os.path.join(folder, "pad_long.png"), 32, 32, chevrons((1.0, 0.62, 0.1), (0.22, 0.2, 0.18)))
    # ... and a glass storey under a pale floor band.
    write_png(os.path.join(folder, "glass.png"), 4, 32, lambda x, y: (1.0, 1.0, 1.0) if y < 4 else (0.72, 0.79, 0.88))


def main():
    shared = {
        "Road/Truck": props.truck([0.95, 0.55, 0.12, 1], [0.85, 0.15, 0.15, 1]),
        "Road/Tanker": props.truck([0.85, 0.87, 0.9, 1], [0.15, 0.35, 0.8, 1], tank=True),
        "Road/BossTruck": props.truck([0.3, 0.62, 0.35, 1], [0.95, 0.75, 0.15, 1], mover="Runner_BOSS"),
        "Road/Barrier": props.barrier(),
        "Road/Crate": props.crate(),
        "Road/Cone": props.cone(),
        "Road/SpeedPad": props.speed_pad(False),
        "Road/SpeedPadLong": props.speed_pad(True),
        "Road/Ramp": props.ramp(False),
        "Road/RampHigh": props.ramp(True),
        "Road/Diamond": props.diamond(),
        "Road/Rocket": props.rocket_item(),
        "Road/RocketBoost": props.rocket_boost(),
        "Road/Sky": props.sky(),
    }
    shared["Road/Tanker"]["name"] = "Tanker"
    shared["Road/BossTruck"]["name"] = "BossTruck"
    for rel, prefab in shared.items():
        write(rel, prefab)
    for folder, section in sections.all_sections():
        write(folder + "/" + section.name, section.to_prefab())
    for piece in scenery.all_scenery():
        write("GroupRoad/" + piece["name"], piece)
        print("%-22s %4d objects" % (piece["name"], count(piece)))
    write_textures()


if __name__ == "__main__":
    main()
