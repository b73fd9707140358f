"""Garage models: "Moto/View/<prefab>" and "Weapon/View/<prefab>" turn on the store's
stand, "Moto/2D/<prefab>" and "Weapon/2D/<prefab>" are posed once for the icon camera.
They reuse the race models' meshes without the race's anchors, colliders or animator,
centred on their own origin and facing a camera that looks along +z."""
import math

from prefab import hexc, mesh, node
from skeleton import _mat_euler, _mm, _mv, mat_to_euler

# Anchor and trail names that only the race uses.
RACE_ONLY = {"IK", "HandleL", "HandleR", "FeetL", "FeetR", "nitro_l", "nitro_r", "Wind", "Weapon", "Upgrade",
             "Weapon_Trail", "AimTransform", "AimTransformRock", "ButtstockL", "ButtstockLRocket"}


def strip(n):
    """A copy of a node tree without race anchors and without components other than meshes."""
    out = {k: v for k, v in n.items() if k not in ("children", "components", "layer")}
    comps = [c for c in n.get("components", []) if c.get("type") == "MeshRenderer"]
    if comps:
        out["components"] = comps
    kids = [strip(c) for c in n.get("children", []) if c["name"] not in RACE_ONLY]
    if kids:
        out["children"] = kids
    return out


def _corners(size):
    h = [s / 2 for s in size]
    return [[sx * h[0], sy * h[1], sz * h[2]] for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]


def points(n, rot=None, pos=None):
    """Corners of every mesh box in the frame of n's parent."""
    rot = rot or [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    pos = pos or [0, 0, 0]
    here_r = _mm(rot, _mat_euler(n.get("rotation", (0, 0, 0))))
    here_p = [pos[i] + _mv(rot, n.get("position", (0, 0, 0)))[i] for i in range(3)]
    out = []
    for c in n.get("components", []):
        if c.get("type") == "MeshRenderer":
            for k in _corners(c.get("size", (1, 1, 1))):
                out.append([here_p[i] + _mv(here_r, k)[i] for i in range(3)])
    for ch in n.get("children", []):
        out += points(ch, here_r, here_p)
    return out


def _bounds(pts):
    lo = [min(p[i] for p in pts) for i in range(3)]
    hi = [max(p[i] for p in pts) for i in range(3)]
    return lo, hi


def _turn_onto(a, b):
    """Rotation matrix turning unit vector a onto unit vector b."""
    la = math.sqrt(sum(x * x for x in a)) or 1
    lb = math.sqrt(sum(x * x for x in b)) or 1
    a = [x / la for x in a]
    b = [x / lb for x in b]
    v = [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
    c = sum(a[i] * b[i] for i in range(3))
    if c < -0.9999:
        return [[1, 0, 0], [0, -1, 0], [0, 0, -1]]
    vx = [[0, -v[2], v[1]], [v[2], 0, -v[0]], [-v[1], v[0], 0]]
    vx2 = _mm(vx, vx)
    k = 1 / (1 + c)
    return [[(1 if i == j else 0) + vx[i][j] + vx2[i][j] * k for j in range(3)] for i in range(3)]


def framed(name, model, rot_matrix, size):
    """model turned by rot_matrix, scaled so its longest side is `size`, centred on the origin."""
    pts = [_mv(rot_matrix, p) for p in points(model)]
    lo, hi = _bounds(pts)
    longest = max(hi[i] - lo[i] for i in range(3)) or 1
    s = size / longest
    centre = [(lo[i] + hi[i]) / 2 * s for i in range(3)]
    pivot = node("Pivot", pos=[-c for c in centre], rot=mat_to_euler(rot_matrix), scale=[s, s, s],
                 children=[strip(model)])
    return node(name, children=[pivot])


def motor_views(motors):
    out = {}
    for path, m in motors.items():
        name = m["name"]
        # side on for the turntable, three-quarters from the front for the icon
        out["Moto/View/" + name] = framed(name, m, _mat_euler((0, 90, 0)), 2.2)
        out["Moto/2D/" + name] = framed(name, m, _mat_euler((0, 122, 0)), 2.2)
    return out


def boot():
    """The kicking boot as the store shows it (the race only shows its spiked knuckles)."""
    leather, sole, steel = hexc("5d4037"), hexc("212121"), hexc("cfd8dc")
    parts = [
        mesh("Shaft", "box", (0.34, 0.62, 0.36), leather, pos=(0, 0.45, -0.08)),
        mesh("Cuff", "box", (0.38, 0.1, 0.4), hexc("8d6e63"), pos=(0, 0.78, -0.08)),
        mesh("Foot", "box", (0.34, 0.26, 0.62), leather, pos=(0, 0.17, 0.18)),
        mesh("Toe", "sphere", (0.34, 0.26, 0.3), leather, pos=(0, 0.17, 0.46)),
        mesh("Sole", "box", (0.38, 0.08, 0.9), sole, pos=(0, 0.02, 0.12)),
        mesh("Heel", "box", (0.36, 0.12, 0.22), sole, pos=(0, 0.06, -0.22)),
        mesh("ToeCap", "sphere", (0.3, 0.14, 0.2), steel, pos=(0, 0.24, 0.52)),
    ]
    for i in range(3):
        parts.append(mesh("Lace%d" % i, "box", (0.36, 0.03, 0.05), hexc("ffca28"), pos=(0, 0.3 + i * 0.14, 0.105)))
        parts.append(mesh("Spike%d" % i, "cone", (0.07, 0.14, 0.07), steel, pos=(0, 0.0, -0.2 + i * 0.3), rot=(180, 0, 0)))
    return node("Weapon_shoe", children=[node("Model", children=parts)])


def weapon_views(weapons):
    out = {}
    for path, w in weapons.items():
        name = w["name"]
        if name == "Weapon_shoe":
            b = boot()
            out["Weapon/View/" + name] = framed(name, b, _mat_euler((0, 90, 0)), 1.3)
            out["Weapon/2D/" + name] = framed(name, b, _mat_euler((0, 120, 0)), 1.3)
            continue
        pts = points(w)
        far = max(pts, key=lambda p: sum(x * x for x in p))  # the tip: furthest from the grip
        gun = any(c["name"] == "Grip" for c in w.get("children", []))
        # guns point right, melee weapons rise to the upper right
        aim = [1, 0, 0] if gun else [math.cos(math.radians(40)), math.sin(math.radians(40)), 0]
        turn = _turn_onto(far, aim)
        pistol = name.startswith("Weapon_Gun01") or name.startswith("Weapon_Gun02")
        size = 1.2 if pistol else 1.6
        out["Weapon/View/" + name] = framed(name, w, turn, size)
        out["Weapon/2D/" + name] = framed(name, w, _mm(_mat_euler((0, -25, 0)), turn), size)
    return out
