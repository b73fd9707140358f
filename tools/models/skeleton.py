"""The rider skeleton: bone layout shared with engine/anim/jointed_figure.cpp (the rider
clips are keyed against it), the two naming schemes of the rider controllers, and forward
kinematics of a clip's first key so motorbikes can put handlebars and pegs under the hands
and feet of the riding pose."""
import json
import math
import os

ANIM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "anim")

# canonical name, parent, local position (identity local rotations throughout)
BONES = [
    ("Hips", None, (0, 0.95, 0)),
    ("Spine", "Hips", (0, 0.1, 0)),
    ("Chest", "Spine", (0, 0.2, 0)),
    ("Neck", "Chest", (0, 0.22, 0)),
    ("Head", "Neck", (0, 0.08, 0)),
    ("Shoulder_L", "Chest", (-0.1, 0.18, 0)),
    ("UpperArm_L", "Shoulder_L", (-0.1, 0, 0)),
    ("LowerArm_L", "UpperArm_L", (0, -0.28, -0.02)),
    ("Hand_L", "LowerArm_L", (0, -0.25, 0.03)),
    ("Shoulder_R", "Chest", (0.1, 0.18, 0)),
    ("UpperArm_R", "Shoulder_R", (0.1, 0, 0)),
    ("LowerArm_R", "UpperArm_R", (0, -0.28, -0.02)),
    ("Hand_R", "LowerArm_R", (0, -0.25, 0.03)),
    ("UpperLeg_L", "Hips", (-0.09, -0.05, 0)),
    ("LowerLeg_L", "UpperLeg_L", (0, -0.41, 0.02)),
    ("Foot_L", "LowerLeg_L", (0, -0.41, -0.02)),
    ("UpperLeg_R", "Hips", (0.09, -0.05, 0)),
    ("LowerLeg_R", "UpperLeg_R", (0, -0.41, 0.02)),
    ("Foot_R", "LowerLeg_R", (0, -0.41, -0.02)),
]

SCHEME_FILE = {"ride": "RiderRideBones", "other": "RiderOtherBones"}


def scheme_names(scheme):
    with open(os.path.join(ANIM, SCHEME_FILE[scheme] + ".controller.json")) as f:
        mapping = json.load(f)["bones"]
    return {b[0]: mapping.get(b[0], b[0]) for b in BONES}


def _mat_euler(e):
    # Z, then X, then Y (the engine's order): R = Ry * Rx * Rz
    x, y, z = (math.radians(a) for a in e)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return _mm(ry, _mm(rx, rz))


def _mm(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def _mv(a, v):
    return [sum(a[i][k] * v[k] for k in range(3)) for i in range(3)]


def pose_positions(clip_name):
    """World positions (rider root frame) of every canonical bone at the clip's first key."""
    with open(os.path.join(ANIM, "clips", clip_name + ".clip.json")) as f:
        clip = json.load(f)
    rot = {}
    for c in clip.get("curves", []):
        if "rotation" in c and c["rotation"]:
            rot[c["bone"]] = c["rotation"][0]["euler"]
    world_r, world_p = {}, {}
    ident = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    for name, parent, local in BONES:
        pr = world_r[parent] if parent else ident
        pp = world_p[parent] if parent else [0, 0, 0]
        p = [pp[i] + _mv(pr, local)[i] for i in range(3)]
        r = _mm(pr, _mat_euler(rot.get(name, (0, 0, 0))))
        world_r[name], world_p[name] = r, p
    return world_p, world_r


def mat_to_euler(m):
    """Inverse of _mat_euler (R = Ry * Rx * Rz), degrees."""
    sx = -m[1][2]
    x = math.asin(max(-1.0, min(1.0, sx)))
    if abs(math.cos(x)) > 1e-6:
        y = math.atan2(m[0][2], m[2][2])
        z = math.atan2(m[1][0], m[1][1])
    else:
        y = math.atan2(-m[2][0], m[0][0])
        z = 0.0
    return [math.degrees(x), math.degrees(y), math.degrees(z)]


def riding_limbs():
    """Hand and ankle positions of the riding pose, relative to the rider's root."""
    p, r = pose_positions("Rider_Ride")
    return {k: p[k] for k in ("Hips", "Hand_L", "Hand_R", "Foot_L", "Foot_R", "Head")}


def riding_limb_rotations():
    """World rotations (Euler degrees) of hands and feet in the riding pose: the limb targets
    take them so pinning a limb does not twist it."""
    p, r = pose_positions("Rider_Ride")
    return {k: mat_to_euler(r[k]) for k in ("Hand_L", "Hand_R", "Foot_L", "Foot_R")}


if __name__ == "__main__":
    for k, v in riding_limbs().items():
        print(k, [round(x, 3) for x in v])
    for k, v in riding_limb_rotations().items():
        print(k, [round(x, 1) for x in v], [round(x, 1) for x in mat_to_euler(_mat_euler(v))])
