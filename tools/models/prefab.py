"""Small helpers that build prefab JSON nodes (format: engine/core/resources.h)."""
import json
import math
import os

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "resources")


def r3(v):
    return [round(float(x), 4) for x in v]


def node(name, pos=None, rot=None, scale=None, components=None, children=None, layer=None, active=None):
    n = {"name": name}
    if layer is not None:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    if pos is not None and any(abs(x) > 1e-6 for x in pos):
        n["position"] = r3(pos)
    if rot is not None and any(abs(x) > 1e-6 for x in rot):
        n["rotation"] = r3(rot)
    if scale is not None:
        n["scale"] = r3(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def renderer(shape, size, color, lit=True, segments=None, transparent=False):
    c = {"type": "MeshRenderer", "mesh": shape, "size": r3(size), "color": r3(list(color) + [1.0] * (4 - len(color)))}
    if not lit:
        c["lit"] = False
    if segments:
        c["segments"] = segments
    if transparent:
        c["transparent"] = True
    return c


def mesh(name, shape, size, color, pos=(0, 0, 0), rot=(0, 0, 0), lit=True, segments=None, children=None):
    return node(name, pos=pos, rot=rot, components=[renderer(shape, size, color, lit, segments)], children=children)


def box_between(name, a, b, thick, color, shape="box"):
    """A bar (box or cylinder) from point a to point b, in the parent's frame."""
    d = [b[i] - a[i] for i in range(3)]
    length = math.sqrt(sum(x * x for x in d)) or 1e-4
    mid = [(a[i] + b[i]) / 2 for i in range(3)]
    # Bars are built along +y, then pitched (x) and turned (z) onto the direction.
    yaw = 0.0
    horiz = math.sqrt(d[0] ** 2 + d[2] ** 2)
    pitch = math.degrees(math.atan2(d[2], d[1])) if horiz > 1e-6 or d[1] != 0 else 0.0
    roll = 0.0
    if abs(d[0]) > 1e-6:
        # tilt sideways first (z), then pitch: z-roll of -atan2(dx, len_yz)
        lyz = math.sqrt(d[1] ** 2 + d[2] ** 2)
        roll = -math.degrees(math.atan2(d[0], lyz))
        pitch = math.degrees(math.atan2(d[2], d[1])) if lyz > 1e-6 else 0.0
    size = [thick, length, thick] if not isinstance(thick, (list, tuple)) else [thick[0], length, thick[1]]
    return mesh(name, shape, size, color, pos=mid, rot=(pitch, yaw, roll), segments=8 if shape == "cylinder" else None)


def write(path, prefab):
    full = os.path.join(RESOURCES, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(prefab, f, indent=1)
        f.write("\n")
    return full


def hexc(s, a=1.0):
    s = s.lstrip("#")
    return [int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4)] + [a]
