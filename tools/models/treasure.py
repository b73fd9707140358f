"""The treasure box of the rocket-boost shot and the diamonds it bursts into.

The box is seen from 24 units away, in the air, spinning: a fat wooden chest with gold
bands, a glowing seam under a domed lid, gems on top and a sparkle round it. Under it, facing
the rider, lies the sweep's gauge: red ends and the green centre zone where a stopped mark
locks; the aim mark is a needle that slides along it ("AimMark", moved by TreasureBox)."""
from prefab import node, mesh, hexc

LAYER_TREASUREBOX = 24
SWEEP_HALF = 2.5     # the mark sweeps from -2.5 to 2.5 (TreasureBox::XMOVE_DISTANCE / 2)
LOCK_HALF = 1.0      # |x| < 1 locks (TreasureBox::LOCK_HALF_WIDTH)
FRONT = -1.25        # the gauge and the mark sit this far towards the rider


def _chest():
    wood, dark_wood = hexc("9a5426"), hexc("6b3515")
    gold, glow = hexc("ffc93c"), hexc("fff1a8")
    w, d = 2.3, 1.35
    parts = [
        mesh("Body", "box", (w, 1.0, d), wood, pos=(0, -0.15, 0)),
        mesh("Plinth", "box", (w + 0.1, 0.14, d + 0.1), dark_wood, pos=(0, -0.62, 0)),
        # the light of what is inside, leaking through the seam
        mesh("Seam", "box", (w - 0.06, 0.1, d - 0.04), glow, pos=(0, 0.38, 0), lit=False),
        mesh("LidBase", "box", (w, 0.16, d), wood, pos=(0, 0.5, 0)),
        mesh("LidDome", "cylinder", (0.9, w, d), wood, pos=(0, 0.58, 0), rot=(0, 0, 90), segments=18),
        mesh("LockPlate", "box", (0.5, 0.55, 0.08), gold, pos=(0, 0.3, -d / 2 - 0.03)),
        mesh("Keyhole", "box", (0.1, 0.22, 0.04), hexc("2b1a0e"), pos=(0, 0.24, -d / 2 - 0.08)),
    ]
    for i, x in enumerate((-0.8, 0.8)):
        parts.append(mesh("Band%d" % i, "box", (0.2, 1.04, d + 0.04), gold, pos=(x, -0.15, 0)))
        parts.append(mesh("LidBand%d" % i, "cylinder", (0.94, 0.2, d + 0.04), gold, pos=(x, 0.58, 0),
                          rot=(0, 0, 90), segments=18))
    for ix, x in enumerate((-w / 2, w / 2)):
        for iz, z in enumerate((-d / 2, d / 2)):
            parts.append(mesh("Corner%d%d" % (ix, iz), "box", (0.24, 0.24, 0.24), gold, pos=(x, -0.55, z)))
    gems = [("GemRed", hexc("ff3355"), -0.45), ("GemBlue", hexc("33ddff"), 0.0), ("GemGreen", hexc("44ff88"), 0.45)]
    for name, col, x in gems:
        parts.append(node(name, pos=(x, 1.12, -0.1), children=[
            mesh("Crown", "cone", (0.34, 0.16, 0.34), col, pos=(0, 0.08, 0), segments=6, lit=False),
            mesh("Pavilion", "cone", (0.34, 0.26, 0.34), col, pos=(0, -0.13, 0), rot=(180, 0, 0), segments=6,
                 lit=False)]))
    sparkle = {"type": "ParticleSystem", "useUnscaledTime": True, "looping": True, "duration": 1.0, "maxParticles": 40,
               "simulationSpace": 0, "lifetimeMin": 0.35, "lifetimeMax": 0.6, "speedMin": 0.1, "speedMax": 0.4,
               "sizeMin": 0.25, "sizeMax": 0.45, "startColorA": [1.0, 0.95, 0.6, 1], "startColorB": [1.0, 0.8, 0.3, 1],
               "rateOverTime": 26, "shape": 2, "shapeRadius": 1.5,
               "colorOverLife": [0.0, 1, 1, 1, 0, 0.3, 1, 1, 1, 1, 1.0, 1, 1, 1, 0],
               "sizeOverLife": [0.0, 0.2, 0.4, 1.0, 1.0, 0.1], "blend": 1, "texture": "soft"}
    parts.append(node("Sparkle", components=[sparkle]))
    # Bigger than the zone it sits over, so it reads as a chest from the shooting view.
    return node("Box", scale=(1.3, 1.3, 1.3), children=parts)


def _gauge():
    red, green, black = hexc("e63946"), hexc("3ddc84"), hexc("1d1d24")
    side = SWEEP_HALF - LOCK_HALF
    parts = [
        mesh("Back", "box", (2 * SWEEP_HALF + 0.3, 0.3, 0.06), black, pos=(0, 0, 0.04), lit=False),
        mesh("Zone", "box", (2 * LOCK_HALF, 0.2, 0.08), green, lit=False),
        mesh("RedL", "box", (side, 0.2, 0.08), red, pos=(-(LOCK_HALF + side / 2), 0, 0), lit=False),
        mesh("RedR", "box", (side, 0.2, 0.08), red, pos=(LOCK_HALF + side / 2, 0, 0), lit=False),
    ]
    return node("Gauge", pos=(0, -1.15, FRONT), children=parts)


def _aim_mark():
    white, red = [1, 1, 1, 1], hexc("ff2d3d")
    flash = {"type": "ParticleSystem", "useUnscaledTime": True, "looping": False, "duration": 0.15, "maxParticles": 3, "simulationSpace": 0,
             "lifetimeMin": 0.35, "lifetimeMax": 0.45, "speedMin": 0, "speedMax": 0, "sizeMin": 3.2, "sizeMax": 3.4,
             "startColorA": [0.7, 1.0, 0.6, 0.9], "startColorB": [1.0, 0.95, 0.5, 0.9], "rateOverTime": 0,
             "bursts": [0, 2], "shape": 0, "colorOverLife": [0.0, 1, 1, 1, 1, 1.0, 1, 1, 1, 0],
             "sizeOverLife": [0.0, 0.4, 0.3, 1.0, 1.0, 1.3], "blend": 1, "texture": "soft"}
    ring = {"type": "ParticleSystem", "useUnscaledTime": True, "looping": False, "duration": 0.2, "maxParticles": 48, "simulationSpace": 0,
            "lifetimeMin": 0.5, "lifetimeMax": 0.7, "speedMin": 4, "speedMax": 4.5, "sizeMin": 0.25, "sizeMax": 0.35,
            "startColorA": [0.6, 1.0, 0.6, 1], "startColorB": [1.0, 0.95, 0.5, 1], "rateOverTime": 0,
            "bursts": [0, 40], "shape": 5, "shapeRadius": 0.4, "shapeAngle": 0, "drag": 2.5,
            "colorOverLife": [0.0, 1, 1, 1, 1, 1.0, 1, 1, 1, 0], "blend": 1, "texture": "soft"}
    parts = [
        mesh("Needle", "box", (0.07, 2.5, 0.05), red, pos=(0, 0.1, FRONT), lit=False),
        mesh("Pointer", "cone", (0.42, 0.4, 0.14), red, pos=(0, 1.55, FRONT), rot=(180, 0, 0), segments=3,
             lit=False),
        mesh("Slider", "box", (0.18, 0.46, 0.14), white, pos=(0, -1.15, FRONT - 0.06), lit=False),
        node("Locked", pos=(0, 0, FRONT - 0.1), active=False, components=[flash], children=[
            node("Ring", components=[ring])]),
    ]
    return node("AimMark", pos=(-SWEEP_HALF, 0, 0), children=parts)


def treasure_box():
    comp = {"type": "TreasureBox", "prefabDiamond": "Effects/DiamondFire",
            "transformX": {"ref": "AimMark"}, "transformBox": {"ref": "Box"},
            "lockedMark": {"ref": "AimMark/Locked"}, "burstSound": "sfx/box_burst"}
    return node("TreasureBox", layer=LAYER_TREASUREBOX, components=[comp],
                children=[_chest(), _gauge(), _aim_mark()])


def diamond_fire():
    """A flying diamond: the road's gem without its trigger, lit from within."""
    glint = {"type": "ParticleSystem", "useUnscaledTime": True, "looping": True, "duration": 1.0, "maxParticles": 6, "simulationSpace": 0,
             "lifetimeMin": 0.2, "lifetimeMax": 0.3, "speedMin": 0, "speedMax": 0, "sizeMin": 0.45, "sizeMax": 0.6,
             "startColorA": [0.7, 1.0, 1.0, 0.7], "startColorB": [0.8, 0.7, 1.0, 0.7], "rateOverTime": 8,
             "shape": 0, "colorOverLife": [0.0, 1, 1, 1, 0, 0.5, 1, 1, 1, 1, 1.0, 1, 1, 1, 0],
             "blend": 1, "texture": "soft"}
    return node("DiamondFire", children=[node("Model", children=[
        mesh("Crown", "cone", (1.4, 0.55, 1.4), hexc("66f0ff"), pos=(0, 0.27, 0), segments=6, lit=False),
        mesh("Pavilion", "cone", (1.4, 1.05, 1.4), hexc("2aa8f0"), pos=(0, -0.52, 0), rot=(180, 0, 0), segments=6,
             lit=False),
        node("Glint", components=[glint])])])


def all_treasure():
    return {"Others/TreasureBox": treasure_box(), "Effects/DiamondFire": diamond_fire()}
