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


def water_png(path, size=64):
    """A tileable ripple texture: soft bands of two waves, light on blue."""
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            u, v = x / size * 2 * math.pi, y / size * 2 * math.pi
            w = 0.5 + 0.25 * math.sin(2 * u + math.sin(v)) + 0.25 * math.sin(3 * v + 0.5 * math.sin(2 * u))
            w = max(0.0, min(1.0, w))
            c = 0.78 + 0.22 * (w ** 3)
            row += bytes([int(255 * c * 0.86), int(255 * c * 0.94), 255, 255])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", raw) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def main():
    shared = {
        "Road/Truck": props.truck([0.95, 0.55, 0.12, 1], [0.85, 0.15, 0.15, 1]),
        "Road/Tanker": props.truck([0.85, 0.87, 0.9, 1], [0.15, 0.35, 0.8, 1], tank=True),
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
    for rel, prefab in shared.items():
        write(rel, prefab)
    for folder, section in sections.all_sections():
        write(folder + "/" + section.name, section.to_prefab())
    for piece in scenery.all_scenery():
        write("GroupRoad/" + piece["name"], piece)
        print("%-22s %4d objects" % (piece["name"], count(piece)))
    water_png(os.path.join(ROOT, "Road", "Textures", "water.png"))


if __name__ == "__main__":
    main()
