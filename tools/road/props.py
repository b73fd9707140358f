"""Shared road props: trucks, barriers, pads, ramps, diamonds, rocket items and the sky.

Each function returns a prefab node (dict) in the engine's prefab JSON format.
"""
from nodes import node, mesh, box, trigger, kinematic_body, knocked_solid

# Collider layers, as the racer's contact handling reads them.
LAYER_CAR = 12
LAYER_BARRIER = 13
LAYER_BOOST1 = 16
LAYER_BOOST2 = 17
LAYER_BOOST3 = 18
LAYER_BOOST4 = 19
LAYER_ROCKET = 21
LAYER_ROCKETBOOST = 23
LAYER_DIAMOND = 25

DARK = [0.16, 0.17, 0.2, 1]
TYRE = [0.1, 0.1, 0.11, 1]
STEEL = [0.62, 0.66, 0.7, 1]
TEXTURES = "resources/Road/Textures/"


def _wheels(xs, zs, d=1.1, w=0.5, y=0.55):
    out = []
    for z in zs:
        for x in xs:
            out.append(mesh("Wheel", "cylinder", [d, w, d], TYRE, pos=[x, y, z], rot=[0, 0, 90], segments=10))
    return out


def truck(container, cab, tank=False, mover="Runner_Car"):
    """An oncoming lorry, cab towards -z (towards the racers)."""
    body = [
        box("Chassis", [2.2, 0.5, 8.0], DARK, [0, 0.75, 0]),
        box("Cab", [2.5, 2.3, 2.0], cab, [0, 1.95, -2.8]),
        box("CabRoof", [2.3, 0.5, 1.6], cab, [0, 3.3, -2.6]),
        box("Windscreen", [2.2, 0.95, 0.08], [0.2, 0.32, 0.45, 1], [0, 2.45, -3.82]),
        box("Grille", [1.6, 0.6, 0.08], [0.3, 0.3, 0.32, 1], [0, 1.25, -3.82]),
        box("Bumper", [2.6, 0.35, 0.3], STEEL, [0, 0.65, -3.85]),
        box("LampL", [0.4, 0.25, 0.06], [1, 0.95, 0.7, 1], [-0.9, 1.05, -3.84], lit=False),
        box("LampR", [0.4, 0.25, 0.06], [1, 0.95, 0.7, 1], [0.9, 1.05, -3.84], lit=False),
    ]
    if tank:
        body += [
            mesh("Tank", "cylinder", [2.4, 5.4, 2.4], container, pos=[0, 2.25, 1.1], rot=[90, 0, 0], segments=12),
            box("TankBand", [2.5, 2.5, 0.3], STEEL, [0, 2.25, -0.2]),
            box("TankBand", [2.5, 2.5, 0.3], STEEL, [0, 2.25, 2.4]),
        ]
    else:
        body += [
            box("Container", [2.5, 2.8, 5.6], container, [0, 2.45, 1.1]),
            box("Stripe", [2.56, 0.35, 5.4], [1, 1, 1, 1], [0, 1.65, 1.1]),
        ]
    body += _wheels([-1.12, 1.12], [-2.7, 1.2, 2.9])
    return node("Truck", layer=LAYER_CAR, components=[
        kinematic_body(3.0),
        trigger([2.6, 3.6, 8.0], [0, 1.8, 0]),
        {"type": mover},
        {"type": "KnockedSolid"},
    ], children=[node("Model", children=body), knocked_solid([2.6, 3.6, 8.0], [0, 1.8, 0])])


def barrier():
    """A striped road-works board on two legs; knocked away on contact."""
    parts = [
        mesh("Board", "box", [1.9, 0.55, 0.16], [1, 1, 1, 1], pos=[0, 0.85, 0], texture=TEXTURES + "stripes.png"),
        box("LegL", [0.12, 0.9, 0.5], STEEL, [-0.8, 0.45, 0]),
        box("LegR", [0.12, 0.9, 0.5], STEEL, [0.8, 0.45, 0]),
        box("Lamp", [0.22, 0.22, 0.22], [1, 0.75, 0.1, 1], [-0.8, 1.25, 0], lit=False),
    ]
    return node("Barrier", layer=LAYER_BARRIER, components=[
        kinematic_body(1.0), trigger([1.9, 1.3, 0.6], [0, 0.65, 0]), {"type": "KnockedSolid"}],
        children=[node("Model", children=parts), knocked_solid([1.9, 1.3, 0.6], [0, 0.65, 0])])


def crate():
    wood = [0.78, 0.55, 0.3, 1]
    edge = [0.55, 0.36, 0.18, 1]
    parts = [box("Crate", [1.3, 1.3, 1.3], wood, [0, 0.65, 0]),
             box("BandH", [1.34, 0.18, 1.34], edge, [0, 0.65, 0]),
             box("BandV", [0.18, 1.34, 1.34], edge, [0, 0.65, 0])]
    return node("Crate", layer=LAYER_BARRIER, components=[
        kinematic_body(1.0), trigger([1.3, 1.3, 1.3], [0, 0.65, 0]), {"type": "KnockedSolid"}],
        children=[node("Model", children=parts), knocked_solid([1.3, 1.3, 1.3], [0, 0.65, 0])])


def cone():
    parts = [mesh("Cone", "cone", [0.6, 0.95, 0.6], [1.0, 0.45, 0.05, 1], pos=[0, 0.55, 0], segments=8),
             mesh("Band", "cylinder", [0.44, 0.16, 0.44], [1, 1, 1, 1], pos=[0, 0.5, 0], segments=8)]
    return node("Cone", layer=LAYER_BARRIER, components=[
        kinematic_body(0.5), trigger([0.75, 1.0, 0.75], [0, 0.5, 0]), {"type": "KnockedSolid"}],
        children=[node("Model", children=parts), knocked_solid([0.75, 1.0, 0.75], [0, 0.5, 0])])


def speed_pad(long):
    """A glowing pad of forward chevrons, one textured strip; the long orange one boosts for
    twice as long."""
    length = 8.0 if long else 5.0
    texture = TEXTURES + ("pad_long.png" if long else "pad.png")
    parts = [mesh("Pad", "plane", [3.0, 1, length], [1, 1, 1, 1], pos=[0, 0.03, 0], lit=False, texture=texture,
                  texture_scale=[1, 5 if long else 3])]
    return node("SpeedPadLong" if long else "SpeedPad", layer=LAYER_BOOST2 if long else LAYER_BOOST1,
                components=[trigger([3.0, 1.0, length], [0, 0.5, 0])], children=[node("Model", children=parts)])


def ramp(high):
    """A jump ramp rising along +z; the high one throws the racer further up."""
    w, h, d = (4.0, 1.8, 6.5) if high else (3.6, 1.2, 5.0)
    face = [0.92, 0.18, 0.16, 1] if high else [1.0, 0.8, 0.12, 1]
    stripe = [1, 1, 1, 1] if high else [0.12, 0.12, 0.14, 1]
    parts = [mesh("Ramp", "wedge", [w, h, d], face, pos=[0, h / 2, 0]),
             box("RailL", [0.2, 0.2, d], stripe, [-w / 2 - 0.1, 0.1, 0]),
             box("RailR", [0.2, 0.2, d], stripe, [w / 2 + 0.1, 0.1, 0]),
             box("Lip", [w, 0.12, 0.3], stripe, [0, h + 0.02, d / 2 - 0.15])]
    for x in (-w / 4, w / 4):
        parts.append(box("Arrow", [0.35, 0.06, d * 0.45], stripe, [x, h * 0.5 + 0.05, 0.2],
                         rot=[-(h / d) * 57.3, 0, 0], lit=False))
    return node("RampHigh" if high else "Ramp", layer=LAYER_BOOST4 if high else LAYER_BOOST3,
                components=[trigger([w, h + 0.6, d], [0, (h + 0.6) / 2, 0])], children=[node("Model", children=parts)])


def diamond():
    gem = [0.35, 0.95, 1.0, 1]
    parts = [mesh("Crown", "cone", [0.95, 0.4, 0.95], gem, pos=[0, 0.2, 0], segments=6),
             mesh("Pavilion", "cone", [0.95, 0.75, 0.95], [0.2, 0.7, 0.95, 1], pos=[0, -0.37, 0], rot=[180, 0, 0],
                  segments=6)]
    return node("Diamond", layer=LAYER_DIAMOND, components=[trigger([1.3, 1.4, 1.3], [0, 0, 0])],
                children=[node("Model", children=parts)])


def rocket_item():
    """The rocket-launcher pick-up: the launcher's rocket hovering over a glowing ring."""
    ring = [1.0, 0.45, 0.1, 1]
    parts = [mesh("Ring", "cylinder", [1.9, 0.06, 1.9], ring, pos=[0, 0.03, 0], lit=False, segments=16),
             mesh("Disc", "cylinder", [1.5, 0.08, 1.5], [0.25, 0.12, 0.08, 1], pos=[0, 0.04, 0], segments=16),
             node("Rocket", prefab="Weapon/View/Item_Rocket", pos=[0, 1.3, 0], rot=[-20, 0, 0])]
    return node("Rocket", layer=LAYER_ROCKET, components=[trigger([1.9, 2.6, 1.9], [0, 1.3, 0])],
                children=[node("Model", children=parts)])


def rocket_boost():
    """A launch pad; the road builder puts the rocket above it."""
    parts = [box("Pad", [4.0, 0.2, 4.0], [0.2, 0.2, 0.24, 1], [0, 0.1, 0]),
             mesh("Ring", "cylinder", [3.4, 0.06, 3.4], [1.0, 0.2, 0.25, 1], pos=[0, 0.22, 0], lit=False,
                  segments=20),
             mesh("Core", "cylinder", [2.4, 0.08, 2.4], [1.0, 0.85, 0.2, 1], pos=[0, 0.24, 0], lit=False,
                  segments=20),
             box("PostL", [0.3, 2.2, 0.3], [1.0, 0.85, 0.2, 1], [-1.85, 1.1, -1.85]),
             box("PostR", [0.3, 2.2, 0.3], [1.0, 0.85, 0.2, 1], [1.85, 1.1, -1.85]),
             box("Beacon", [0.4, 0.4, 0.4], [1.0, 0.2, 0.25, 1], [-1.85, 2.4, -1.85], lit=False),
             box("Beacon", [0.4, 0.4, 0.4], [1.0, 0.2, 0.25, 1], [1.85, 2.4, -1.85], lit=False)]
    return node("RocketBoost", layer=LAYER_ROCKETBOOST, components=[trigger([4.0, 2.4, 4.0], [0, 1.2, 0])],
                children=[node("Model", children=parts)])


def start_arch():
    """Start gantry over the grid: posts off the road, a banner above it. Looks only."""
    parts = [mesh("PostL", "cylinder", [0.5, 7.0, 0.5], STEEL, pos=[-6.9, 3.5, 0], segments=10),
             mesh("PostR", "cylinder", [0.5, 7.0, 0.5], STEEL, pos=[6.9, 3.5, 0], segments=10),
             box("Banner", [14.4, 1.5, 0.35], [0.95, 0.2, 0.2, 1], [0, 6.6, 0]),
             box("BannerTrim", [14.5, 0.25, 0.4], [1, 1, 1, 1], [0, 5.85, 0])]
    for i in range(12):
        colour = [0.08, 0.08, 0.1, 1] if i % 2 == 0 else [1, 1, 1, 1]
        parts.append(box("Check", [1.0, 0.5, 0.38], colour, [-5.5 + i, 6.75, -0.02], lit=False))
    return node("StartArch", children=parts)


def start_line():
    parts = []
    for row in range(2):
        for i in range(12):
            colour = [0.08, 0.08, 0.1, 1] if (i + row) % 2 == 0 else [0.96, 0.96, 0.96, 1]
            parts.append(box("Square", [1.0, 0.04, 1.0], colour, [-5.5 + i, 0.03, row - 0.5]))
    return node("StartLine", children=parts)


def sky():
    """Far hills and clouds kept ahead of the user by SkyMapMove; unlit and unfogged so the
    haze colours read as distance."""
    hills = []
    import random
    rnd = random.Random(7)
    for i in range(16):
        x = -420 + i * 56 + rnd.uniform(-15, 15)
        if abs(x) < 60:
            x += 70 if x >= 0 else -70
        h = rnd.uniform(40, 90)
        w = rnd.uniform(90, 150)
        shade = rnd.uniform(0.0, 0.06)
        hills.append(mesh("Hill", "cone", [w, h, 60], [0.55 + shade, 0.68 + shade, 0.78 + shade, 1],
                          pos=[x, h / 2 - 4, 330 + rnd.uniform(-20, 20)], lit=False, fog=False, segments=7))
    for i in range(10):
        x = -380 + i * 85 + rnd.uniform(-20, 20)
        hills.append(mesh("Ridge", "cone", [rnd.uniform(120, 180), rnd.uniform(22, 40), 50],
                          [0.5, 0.62, 0.66, 1], pos=[x, 8, 290], lit=False, fog=False, segments=6))
    clouds = []
    for i in range(14):
        cx = rnd.uniform(-300, 300)
        cy = rnd.uniform(70, 130)
        cz = rnd.uniform(200, 360)
        for j in range(3):
            s = rnd.uniform(18, 34)
            clouds.append(mesh("Puff", "sphere", [s * 1.8, s * 0.6, s], [0.97, 0.98, 1.0, 1],
                               pos=[cx + (j - 1) * s * 0.9, cy + rnd.uniform(-3, 3), cz + rnd.uniform(-5, 5)],
                               lit=False, fog=False, segments=8))
    return node("Sky", components=[{"type": "SkyMapMove"}],
                children=[node("Hills", children=hills), node("Clouds", children=clouds)])
