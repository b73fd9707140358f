#!/usr/bin/env python3
"""Writes the demo scene (assets/scenes/Demo.json) and its small assets: a low-poly roadside
tree as glTF 2.0 and the asphalt road texture as PNG. Run from anywhere:  python3 tools/make_demo_assets.py

The tree is built in glTF's own axes (right-handed, +y up, front facing +z) with flat
normals and counter-clockwise front faces, as any glTF exporter would write it.
"""
import base64
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes", "Demo")


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def norm(v):
    l = math.sqrt(v[0] ** 2 + v[1] ** 2 + v[2] ** 2) or 1.0
    return (v[0] / l, v[1] / l, v[2] / l)


class Part:
    """Flat triangles turned so their normal points away from `inside`."""

    def __init__(self, inside):
        self.inside = inside
        self.pos, self.nrm = [], []

    def tri(self, a, b, c):
        n = cross(sub(b, a), sub(c, a))
        mid = tuple((a[i] + b[i] + c[i]) / 3 for i in range(3))
        if sum(n[i] * (mid[i] - self.inside[i]) for i in range(3)) < 0:
            b, c = c, b
            n = (-n[0], -n[1], -n[2])
        n = norm(n)
        for p in (a, b, c):
            self.pos.append(p)
            self.nrm.append(n)


def ring(r, y, seg, phase=0.0):
    return [(math.cos(2 * math.pi * i / seg + phase) * r, y, math.sin(2 * math.pi * i / seg + phase) * r) for i in range(seg)]


def prism(r, y0, y1, seg):
    p = Part((0, (y0 + y1) / 2, 0))
    lo, hi = ring(r, y0, seg), ring(r * 0.8, y1, seg)
    for i in range(seg):
        j = (i + 1) % seg
        p.tri(lo[i], hi[i], hi[j])
        p.tri(lo[i], hi[j], lo[j])
        p.tri((0, y1, 0), hi[i], hi[j])
    return p


def cone(r, y0, y1, seg, phase):
    p = Part((0, y0 + (y1 - y0) * 0.25, 0))
    base = ring(r, y0, seg, phase)
    for i in range(seg):
        j = (i + 1) % seg
        p.tri(base[i], (0, y1, 0), base[j])
        p.tri(base[i], (0, y0, 0), base[j])
    return p


def write_tree(path):
    parts = [
        ("Trunk", prism(0.22, 0.0, 1.3, 6), [0.45, 0.3, 0.18, 1]),
        ("CrownLow", cone(1.25, 1.0, 3.0, 7, 0.0), [0.2, 0.62, 0.24, 1]),
        ("CrownHigh", cone(0.9, 2.2, 4.0, 7, 0.45), [0.28, 0.74, 0.3, 1]),
    ]
    blob = bytearray()
    accessors, views, meshes, materials, nodes = [], [], [], [], []
    for name, part, color in parts:
        for data, kind in ((part.pos, "POSITION"), (part.nrm, "NORMAL")):
            offset = len(blob)
            for v in data:
                blob += struct.pack("<3f", *v)
            views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob) - offset, "target": 34962})
            acc = {"bufferView": len(views) - 1, "componentType": 5126, "count": len(data), "type": "VEC3"}
            if kind == "POSITION":
                acc["min"] = [min(v[i] for v in data) for i in range(3)]
                acc["max"] = [max(v[i] for v in data) for i in range(3)]
            accessors.append(acc)
        materials.append({"name": name, "pbrMetallicRoughness": {"baseColorFactor": color, "metallicFactor": 0}})
        meshes.append({"name": name, "primitives": [{"attributes": {"POSITION": len(accessors) - 2, "NORMAL": len(accessors) - 1},
                                                    "material": len(materials) - 1}]})
        nodes.append({"name": name, "mesh": len(meshes) - 1})
    nodes.append({"name": "Top", "translation": [0, 4.0, 0]})  # an anchor for effects
    root = {"name": "Tree", "children": list(range(len(nodes)))}
    nodes.append(root)
    doc = {
        "asset": {"version": "2.0", "generator": "make_demo_assets.py"},
        "scene": 0,
        "scenes": [{"nodes": [len(nodes) - 1]}],
        "nodes": nodes,
        "meshes": meshes,
        "materials": materials,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(blob), "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
    }
    with open(path, "w") as f:
        json.dump(doc, f, separators=(",", ":"))


def write_png(path, w, h, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def road_pixel(x, y):
    # 64 wide across the road, 128 along it: kerb stripes, edge lines, a dashed centre line.
    noise = ((x * 73856093) ^ (y * 19349663)) % 9
    g = 92 + noise
    c = [g, g, g + 6, 255]
    if x < 4 or x >= 60:  # kerb: red and white blocks
        c = [220, 40, 40, 255] if (y // 16) % 2 == 0 else [240, 240, 240, 255]
    elif 6 <= x < 8 or 56 <= x < 58:
        c = [235, 235, 235, 255]
    elif 31 <= x < 33 and (y // 32) % 2 == 0:
        c = [250, 210, 60, 255]
    return c


def mr(mesh, color=None, size=None, **extra):
    c = {"type": "MeshRenderer", "mesh": mesh}
    if size is not None:
        c["size"] = size
    if color is not None:
        c["color"] = color
    c.update(extra)
    return c


def obj(name, pos, comps, rot=None, children=None, scale=None):
    o = {"name": name, "position": pos, "components": comps}
    if rot:
        o["rotation"] = rot
    if scale:
        o["scale"] = scale
    if children:
        o["children"] = children
    return o


def motorbike(pos):
    """A low-poly bike seen from behind by the chase camera, built from primitives."""
    red, dark, chrome, tyre = [0.9, 0.12, 0.1, 1], [0.12, 0.12, 0.14, 1], [0.8, 0.82, 0.86, 1], [0.08, 0.08, 0.09, 1]
    wheel = lambda name, z: obj(name, [0, 0.34, z], [mr("cylinder", tyre, [0.68, 0.22, 0.68], segments=14)], rot=[0, 0, 90],
                                children=[obj("Hub", [0, 0, 0], [mr("cylinder", chrome, [0.3, 0.3, 0.3], segments=8)])])
    parts = [
        wheel("wheel_b", -0.62),
        wheel("wheel_f", 0.68),
        obj("Frame", [0, 0.55, 0.02], [mr("box", dark, [0.26, 0.26, 1.1])]),
        obj("Tank", [0, 0.82, 0.3], [mr("wedge", red, [0.42, 0.3, 0.5])], rot=[0, 180, 0]),
        obj("Seat", [0, 0.8, -0.28], [mr("box", dark, [0.34, 0.12, 0.55])]),
        obj("Tail", [0, 0.78, -0.68], [mr("wedge", red, [0.36, 0.22, 0.4])]),
        obj("TailLight", [0, 0.8, -0.89], [mr("box", [1, 0.2, 0.15, 1], [0.22, 0.07, 0.03], lit=False)]),
        obj("Fork", [0, 0.62, 0.62], [mr("box", chrome, [0.08, 0.62, 0.08])], rot=[-20, 0, 0]),
        obj("Handlebar", [0, 1.0, 0.52], [mr("cylinder", chrome, [0.06, 0.72, 0.06], segments=6)], rot=[0, 0, 90]),
        obj("Exhaust", [0.22, 0.4, -0.45], [mr("cylinder", chrome, [0.12, 0.7, 0.12], segments=8)], rot=[80, 0, 0]),
    ]
    return obj("Moto", pos, [{"type": "BlobShadow", "size": 1.0, "length": 2.2, "opacity": 0.5}], children=parts)


def demo_scene():
    sky_horizon = [0.78, 0.88, 0.97, 1]
    objects = [
        obj("Environment", [0, 0, 0], [{"type": "RenderEnvironment", "fogColor": sky_horizon, "fogStart": 35, "fogEnd": 190,
                                       "skyTop": [0.22, 0.5, 0.92, 1], "skyHorizon": sky_horizon, "skyGround": [0.6, 0.72, 0.6, 1],
                                       "ambient": [0.12, 0.12, 0.15, 1], "skyLight": [0.34, 0.4, 0.5, 1],
                                       "groundLight": [0.26, 0.24, 0.18, 1]}]),
        obj("Sun", [0, 10, 0], [{"type": "Light", "color": [1, 0.95, 0.84, 1], "intensity": 0.85}], rot=[48, -35, 0]),
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3.1, -7.5], "rotation": [11, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 58, "nearClipPlane": 0.3, "farClipPlane": 320}]},
        obj("Grass", [0, -0.02, 150], [mr("plane", [0.4, 0.66, 0.28, 1], [400, 1, 400])]),
        obj("Road", [0, 0, 110], [mr("plane", [1, 1, 1, 1], [8, 1, 256], texture="scenes/Demo/road.png",
                                     textureScale=[1, 16]),
                                  {"type": "TextureScroller", "speed": [0, 1.1]}]),
        obj("Overlay", [0, 0, 0], [{"type": "DemoOverlay", "title": "KICKRIDER"}]),
        obj("Rider", [-2.6, 0, 4.5], [{"type": "DemoFigure", "walkSpeed": 1.0, "waveEvery": 2.5}], rot=[0, 200, 0]),
    ]
    # Trees down both sides, staggered, all one glTF model: one instanced draw.
    for i in range(18):
        for side in (-1, 1):
            x = side * (7.5 + (i * 37 % 5) * 1.3)
            z = -2 + i * 11 + (5 if side > 0 else 0)
            s = 0.9 + (i * 13 % 7) * 0.08
            objects.append(obj("Tree", [x, 0, z], [mr("scenes/Demo/tree.gltf")], rot=[0, i * 47 % 360, 0], scale=[s, s, s]))
    # Fence posts and rails along the verge.
    for i in range(40):
        for side in (-1, 1):
            objects.append(obj("Post", [side * 5.0, 0.45, -4 + i * 4], [mr("box", [0.95, 0.95, 0.92, 1], [0.18, 0.9, 0.18])]))
    for side in (-1, 1):
        objects.append(obj("Rail", [side * 5.0, 0.75, 74], [mr("box", [0.9, 0.2, 0.16, 1], [0.1, 0.12, 156])]))
    # Far hills softened by fog.
    for i, (x, z, w, h) in enumerate([(-70, 200, 90, 30), (-20, 260, 120, 42), (45, 230, 100, 34), (95, 190, 80, 26),
                                      (-110, 150, 70, 22), (120, 140, 60, 18)]):
        objects.append(obj("Hill", [x, h / 2 - 1, z], [mr("cone", [0.36, 0.62, 0.34, 1], [w, h, w * 0.8], segments=7)]))
    # Puffy low-poly clouds: unlit white lumps that fog leaves alone.
    for i, (x, y, z, w) in enumerate([(-70, 31, 230, 44), (22, 36, 265, 54), (88, 27, 215, 38), (-150, 25, 205, 34)]):
        lumps = [obj("Puff", [dx * w, dy * w, 0], [mr("sphere", [1, 1, 1, 1], [w * sx, w * sy, w * 0.5], segments=8,
                                                       lit=False, fog=False)])
                 for dx, dy, sx, sy in [(0, 0, 0.9, 0.45), (0.45, -0.05, 0.7, 0.35), (-0.45, -0.08, 0.65, 0.3)]]
        objects.append(obj("Cloud", [x, y, z], [], children=lumps))
    # Traffic cones, barrels and rocks at the roadside.
    for i, z in enumerate([5, 7, 14, 16]):
        objects.append(obj("TrafficCone", [3.4, 0.35, z], [mr("cone", [1, 0.45, 0.05, 1], [0.45, 0.7, 0.45], segments=8)],
                           children=[obj("Stripe", [0, 0.02, 0], [mr("cylinder", [0.96, 0.96, 0.96, 1], [0.3, 0.1, 0.3], segments=8)])]))
    for i, (x, z) in enumerate([(3.9, 10.5), (4.4, 11.6)]):
        objects.append(obj("Barrel", [x, 0.5, z], [mr("cylinder", [0.15, 0.42, 0.85, 1], [0.8, 1.0, 0.8], segments=10)],
                           children=[obj("Band", [0, 0.2, 0], [mr("cylinder", [0.9, 0.9, 0.95, 1], [0.84, 0.1, 0.84], segments=10)])]))
    objects.append(obj("Fire", [3.9, 1.05, 10.5], [{"type": "ParticleSystem", "preset": "flame", "rateOverTime": 60}]))
    objects.append(obj("Smoke", [3.9, 1.6, 10.5], [{"type": "ParticleSystem", "preset": "smoke"}]))
    for i, (x, z, s) in enumerate([(6.2, 8, 1.2), (-6.5, 20, 1.6), (6.8, 27, 0.9), (-5.8, 3, 0.8)]):
        objects.append(obj("Rock", [x, s * 0.3, z], [mr("sphere", [0.55, 0.55, 0.6, 1], [s * 1.3, s * 0.8, s], segments=6)],
                           rot=[0, i * 60, 0]))
    # A ramp and a start arch over the road.
    objects.append(obj("Ramp", [1.6, 0.35, 24], [mr("wedge", [1, 0.8, 0.1, 1], [2.4, 0.7, 3.0])]))
    arch = [obj("PillarL", [-4.6, 2.5, 0], [mr("cylinder", [0.95, 0.95, 0.95, 1], [0.5, 5, 0.5])]),
            obj("PillarR", [4.6, 2.5, 0], [mr("cylinder", [0.95, 0.95, 0.95, 1], [0.5, 5, 0.5])]),
            obj("Beam", [0, 5.1, 0], [mr("box", [0.9, 0.15, 0.15, 1], [10, 0.9, 0.6])]),
            obj("Banner", [0, 4.2, 0], [mr("box", [1, 1, 1, 0.55], [8.6, 0.7, 0.1], transparent=True)])]
    objects.append(obj("StartArch", [0, 0, 34], [], children=arch))
    # Coins over the road and a capsule marker.
    for i in range(6):
        objects.append(obj("Coin", [-1.6, 1.0, 8 + i * 2.2], [mr("cylinder", [1, 0.8, 0.1, 1], [0.7, 0.12, 0.7], segments=12),
                                                            {"type": "DemoSpinner", "degreesPerSecond": [0, 0, 180]}],
                           rot=[90, 0, 0]))
    objects.append(motorbike([0.2, 0, -2.6]))
    objects.append(obj("Marker", [-3.7, 0.9, 15], [mr("capsule", [0.95, 0.3, 0.6, 1], [0.6, 1.8, 0.6])]))
    return {"objects": objects}


def write_scene(path):
    with open(path, "w") as f:
        json.dump(demo_scene(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    write_tree(os.path.join(ROOT, "tree.gltf"))
    write_png(os.path.join(ROOT, "road.png"), 64, 128, road_pixel)
    write_scene(os.path.join(ROOT, "..", "Demo.json"))
    print("wrote", os.path.normpath(ROOT))
