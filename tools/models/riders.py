"""The fifteen riders: "Rider/Rider01".."Rider05" (women, bones named for the RiderRideBones
controller) and "Rider/Enemy01".."Enemy10" (men, RiderOtherBones). Jointed figures of
primitives: every bone has an identity local rotation, as the rider clips expect; meshes hang
from the bones as children named "geo_*" so the animator never mistakes them for bones."""
from prefab import node, mesh, hexc
from skeleton import BONES, scheme_names
import ragdoll

SKIN = [hexc("f3c9a5"), hexc("e0a878"), hexc("b97a4f"), hexc("8d5a3b"), hexc("f7d7be")]

# name, scheme, look
RIDERS = [
    ("Rider01", dict(skin=0, jacket="ff4f8b", pants="2b2d42", helmet="ff4f8b", visor="1b1b2f", hair="f7d06b", hairstyle="ponytail", glove="ffffff", boot="2b2d42", style="full")),
    ("Rider02", dict(skin=1, jacket="00b4d8", pants="ffffff", helmet="ffffff", visor="0077b6", hair="6b3e26", hairstyle="long", glove="0077b6", boot="0077b6", style="full")),
    ("Rider03", dict(skin=4, jacket="9b5de5", pants="1d1d2c", helmet="f15bb5", visor="fee440", hair="e63946", hairstyle="ponytail", glove="fee440", boot="1d1d2c", style="open")),
    ("Rider04", dict(skin=2, jacket="06d6a0", pants="073b4c", helmet="073b4c", visor="ffd166", hair="1b1b1b", hairstyle="buns", glove="ffd166", boot="073b4c", style="full")),
    ("Rider05", dict(skin=3, jacket="ff9f1c", pants="2ec4b6", helmet="ff9f1c", visor="011627", hair="2b1d14", hairstyle="long", glove="011627", boot="011627", style="open")),
    ("Enemy01", dict(skin=0, jacket="6c757d", pants="343a40", helmet="adb5bd", visor="212529", hair="5a3825", hairstyle="short", glove="212529", boot="212529", style="open")),
    ("Enemy02", dict(skin=1, jacket="2a9d8f", pants="264653", helmet="e9c46a", visor="264653", hair="1b1b1b", hairstyle="short", glove="264653", boot="264653", style="full")),
    ("Enemy03", dict(skin=2, jacket="e76f51", pants="3d405b", helmet="f4a261", visor="3d405b", hair="1b1b1b", hairstyle="mohawk", glove="3d405b", boot="3d405b", style="none")),
    ("Enemy04", dict(skin=3, jacket="1d3557", pants="457b9d", helmet="e63946", visor="f1faee", hair="1b1b1b", hairstyle="short", glove="f1faee", boot="1d3557", style="full")),
    ("Enemy05", dict(skin=0, jacket="8d6e63", pants="4e342e", helmet="3e2723", visor="ffb300", hair="ffb300", hairstyle="short", glove="3e2723", boot="3e2723", style="open")),
    ("Enemy06", dict(skin=4, jacket="111111", pants="222222", helmet="111111", visor="ff1744", hair="111111", hairstyle="short", glove="ff1744", boot="111111", style="full")),
    ("Enemy07", dict(skin=1, jacket="ffd60a", pants="003566", helmet="003566", visor="ffd60a", hair="5a3825", hairstyle="bandana", glove="003566", boot="003566", style="none")),
    ("Enemy08", dict(skin=2, jacket="4caf50", pants="1b5e20", helmet="c5e1a5", visor="1b5e20", hair="1b1b1b", hairstyle="short", glove="1b5e20", boot="3e2723", style="open")),
    ("Enemy09", dict(skin=3, jacket="b5179e", pants="3a0ca3", helmet="4cc9f0", visor="3a0ca3", hair="1b1b1b", hairstyle="mohawk", glove="4cc9f0", boot="3a0ca3", style="full")),
    ("Enemy10", dict(skin=0, jacket="c1121f", pants="212121", helmet="fdf0d5", visor="c1121f", hair="d9d9d9", hairstyle="bandana", glove="212121", boot="c1121f", style="none")),
]


def hair_pivot(pos, rot, length, hair_mesh):
    """Hair that swings: a pivot where it leaves the head, springing towards its tip."""
    spring = {"type": "HairSpring", "tip": [0, -length, 0], "stiffness": 80, "damping": 8}
    return node("geo_hair_pivot", pos=pos, rot=rot, components=[spring], children=[hair_mesh])


def geo(bone, look, female):
    skin = SKIN[look["skin"]]
    jacket, pants = hexc(look["jacket"]), hexc(look["pants"])
    glove, boot = hexc(look["glove"]), hexc(look["boot"])
    helmet, visor, hair = hexc(look["helmet"]), hexc(look["visor"]), hexc(look["hair"])
    w = 0.9 if female else 1.0  # women a little slimmer
    g = []
    if bone == "Hips":
        g.append(mesh("geo_hips", "box", (0.3 * w, 0.16, 0.19), pants, pos=(0, 0.01, 0)))
        g.append(mesh("geo_belt", "box", (0.31 * w, 0.04, 0.2), hexc("2b2b2b"), pos=(0, 0.08, 0)))
    elif bone == "Spine":
        g.append(mesh("geo_belly", "box", (0.27 * w, 0.22, 0.17), jacket, pos=(0, 0.1, 0)))
    elif bone == "Chest":
        g.append(mesh("geo_chest", "box", (0.36 * w, 0.24, 0.2), jacket, pos=(0, 0.1, 0)))
        g.append(mesh("geo_stripe", "box", (0.08, 0.245, 0.205), hexc(look["helmet"]), pos=(0, 0.1, 0)))
        if not female:
            g.append(mesh("geo_pads", "box", (0.42, 0.07, 0.18), jacket, pos=(0, 0.21, 0)))
    elif bone == "Neck":
        g.append(mesh("geo_neck", "cylinder", (0.08, 0.09, 0.08), skin, pos=(0, 0.04, 0), segments=8))
    elif bone == "Head":
        style = look["style"]
        g.append(mesh("geo_face", "sphere", (0.2, 0.23, 0.21), skin, pos=(0, 0.11, 0.01), segments=10))
        if style == "full":
            g.append(mesh("geo_helmet", "sphere", (0.28, 0.3, 0.3), helmet, pos=(0, 0.13, -0.005), segments=12))
            g.append(mesh("geo_visor", "box", (0.22, 0.09, 0.06), visor, pos=(0, 0.13, 0.13)))
            g.append(mesh("geo_chin", "box", (0.2, 0.06, 0.08), helmet, pos=(0, 0.03, 0.11)))
        elif style == "open":
            g.append(mesh("geo_helmet", "sphere", (0.26, 0.2, 0.27), helmet, pos=(0, 0.19, -0.01), segments=12))
            g.append(mesh("geo_goggles", "box", (0.22, 0.06, 0.05), visor, pos=(0, 0.14, 0.115)))
        else:
            g.append(mesh("geo_sunglasses", "box", (0.2, 0.04, 0.04), visor, pos=(0, 0.13, 0.11)))
        hs = look["hairstyle"]
        if hs == "ponytail":
            g.append(hair_pivot((0, 0.14, -0.07), (55, 0, 0), 0.34,
                                mesh("geo_tail", "capsule", (0.1, 0.34, 0.1), hair, pos=(0, -0.17, 0))))
        elif hs == "long":
            g.append(hair_pivot((0, 0.15, -0.12), (8, 0, 0), 0.3,
                                mesh("geo_hair", "box", (0.22, 0.3, 0.08), hair, pos=(0, -0.15, 0))))
        elif hs == "buns":
            for s in (-1, 1):
                g.append(mesh("geo_bun", "sphere", (0.1, 0.1, 0.1), hair, pos=(s * 0.1, 0.26, -0.06)))
        elif hs == "mohawk":
            g.append(mesh("geo_mohawk", "box", (0.05, 0.1, 0.24), hair, pos=(0, 0.25, -0.01)))
        elif hs == "bandana":
            g.append(mesh("geo_bandana", "sphere", (0.215, 0.14, 0.225), hair, pos=(0, 0.18, 0.0)))
            g.append(mesh("geo_knot", "box", (0.04, 0.1, 0.06), hair, pos=(0.03, 0.12, -0.12), rot=(30, 0, 0)))
        elif style == "none":
            g.append(mesh("geo_hair", "sphere", (0.21, 0.12, 0.22), hair, pos=(0, 0.19, -0.01)))
        if style == "none" and not female:
            g.append(mesh("geo_beard", "box", (0.16, 0.06, 0.06), hair, pos=(0, 0.03, 0.09)))
    elif bone.startswith("Shoulder"):
        s = -1 if bone.endswith("L") else 1
        g.append(mesh("geo_shoulder", "sphere", (0.12, 0.1, 0.12), jacket, pos=(s * 0.05, 0, 0)))
    elif bone.startswith("UpperArm"):
        g.append(mesh("geo_upperarm", "capsule", (0.1 * w, 0.3, 0.1 * w), jacket, pos=(0, -0.14, 0), segments=8))
    elif bone.startswith("LowerArm"):
        g.append(mesh("geo_forearm", "capsule", (0.085 * w, 0.27, 0.085 * w), jacket, pos=(0, -0.12, 0.01), segments=8))
        g.append(mesh("geo_cuff", "cylinder", (0.1, 0.05, 0.1), glove, pos=(0, -0.23, 0.02), segments=8))
    elif bone.startswith("Hand"):
        g.append(mesh("geo_glove", "box", (0.07, 0.11, 0.09), glove, pos=(0, -0.05, 0)))
    elif bone.startswith("UpperLeg"):
        g.append(mesh("geo_thigh", "capsule", (0.14 * w, 0.44, 0.14 * w), pants, pos=(0, -0.2, 0), segments=8))
    elif bone.startswith("LowerLeg"):
        g.append(mesh("geo_shin", "capsule", (0.11 * w, 0.42, 0.12 * w), pants, pos=(0, -0.2, 0), segments=8))
        g.append(mesh("geo_bootleg", "cylinder", (0.13, 0.2, 0.14), boot, pos=(0, -0.31, 0), segments=8))
    elif bone.startswith("Foot"):
        g.append(mesh("geo_boot", "box", (0.11, 0.08, 0.24), boot, pos=(0, -0.04, 0.05)))
    return g


def build(name, look):
    female = name.startswith("Ride")
    scheme = "ride" if female else "other"
    names = scheme_names(scheme)
    nodes = {}
    order = []
    for bone, parent, local in BONES:
        n = node(names[bone], pos=local, components=ragdoll.components(bone) or None, children=geo(bone, look, female))
        nodes[bone] = n
        order.append((bone, parent, n))
    roots = []
    for bone, parent, n in order:
        if parent:
            nodes[parent].setdefault("children", []).append(n)
        else:
            roots.append(n)
    # hand attachment points: where a held weapon's grip sits in the fist
    for side in ("L", "R"):
        hand = nodes["Hand_" + side]
        hand.setdefault("children", []).append(node("arms_" + side.lower(), pos=(0, -0.06, 0.01)))
    controller = "RiderRideBones" if female else "RiderOtherBones"
    comps = [{"type": "Animator", "controller": controller}, {"type": "AnimationAttack"}]
    return node(name, components=comps, children=roots)


def all_riders():
    return {"Rider/" + n: build(n, look) for n, look in RIDERS}
