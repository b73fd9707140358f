"""The city scenery pieces: a 200-unit road with lane markings and kerbs (local z 0..200),
and on either side the look of its quarter. Low-poly primitives with vertex colours only,
so equal shapes share one instanced draw whatever their colour or size."""
import random

from nodes import node, mesh, box, road_bed

LENGTH = 200.0
ROAD_HALF = 6.0
ASPHALT = [0.24, 0.25, 0.29, 1]
LINE = [0.95, 0.95, 0.92, 1]
KERB_RED = [0.86, 0.16, 0.14, 1]
KERB_WHITE = [0.96, 0.96, 0.96, 1]
PAVEMENT = [0.74, 0.73, 0.7, 1]
GRASS = [0.45, 0.7, 0.32, 1]
TEXTURES = "resources/Road/Textures/"
WATER_TEXTURE = TEXTURES + "water.png"
KERB_TEXTURE = TEXTURES + "kerb.png"
DASH_TEXTURE = TEXTURES + "dash.png"
STOREY_TEXTURE = TEXTURES + "storey.png"
GLASS_TEXTURE = TEXTURES + "glass.png"
# The bed spans the ground planes (x out to 300 either side).
BED_WIDTH = 600.0


def road_surface(kerbs=True, pavement=True, pavement_colour=PAVEMENT):
    parts = [mesh("Asphalt", "plane", [12.0, 1, LENGTH], ASPHALT, pos=[0, 0, LENGTH / 2])]
    # Lane dashes between the three lanes (a textured strip: 4 of every 10 units), solid edge
    # lines, and kerbs whose striped tops are one strip each.
    for x in (-2.0, 2.0):
        parts.append(mesh("Dash", "plane", [0.22, 1, LENGTH], [1, 1, 1, 1], pos=[x, 0.025, LENGTH / 2],
                          texture=DASH_TEXTURE, texture_scale=[1, LENGTH / 10]))
    for x in (-5.6, 5.6):
        parts.append(box("EdgeLine", [0.2, 0.04, LENGTH], LINE, [x, 0.02, LENGTH / 2]))
    if kerbs:
        for side in (-1, 1):
            parts.append(box("Kerb", [0.5, 0.22, LENGTH], KERB_WHITE, [side * 6.25, 0.11, LENGTH / 2]))
            parts.append(mesh("KerbStripes", "plane", [0.5, 1, LENGTH], [1, 1, 1, 1], pos=[side * 6.25, 0.225, LENGTH / 2],
                              texture=KERB_TEXTURE, texture_scale=[1, LENGTH / 8]))
    if pavement:
        for side in (-1, 1):
            parts.append(box("Pavement", [5.0, 0.2, LENGTH], pavement_colour, [side * 9.0, 0.1, LENGTH / 2]))
    return node("Road", children=parts)


def bed(width=BED_WIDTH):
    """What knocked objects land on: the road and the ground either side, flush with the road."""
    return road_bed("Bed", width, 0.0, LENGTH, LENGTH / 2)


def ground(colour, inner=11.5, outer=300.0):
    w = outer - inner
    return node("Ground", children=[
        mesh("GroundL", "plane", [w, 1, LENGTH], colour, pos=[-(inner + w / 2), 0.01, LENGTH / 2]),
        mesh("GroundR", "plane", [w, 1, LENGTH], colour, pos=[inner + w / 2, 0.01, LENGTH / 2])])


def street_lamps(x, spacing, offset=10.0):
    out = []
    z = offset
    while z < LENGTH:
        for side in (-1, 1):
            out.append(mesh("LampPost", "cylinder", [0.22, 6.5, 0.22], [0.3, 0.32, 0.36, 1],
                            pos=[side * x, 3.25, z], segments=6))
            out.append(box("LampArm", [1.6, 0.15, 0.2], [0.3, 0.32, 0.36, 1], [side * (x - 0.7), 6.4, z]))
            out.append(box("LampHead", [0.7, 0.18, 0.35], [1.0, 0.96, 0.8, 1], [side * (x - 1.4), 6.3, z],
                           lit=False))
        z += spacing
    return node("Lamps", children=out)


def tree(rnd, x, z, scale=1.0):
    h = rnd.uniform(2.0, 3.0) * scale
    crown = rnd.uniform(3.2, 4.6) * scale
    green = [rnd.uniform(0.2, 0.35), rnd.uniform(0.55, 0.72), rnd.uniform(0.2, 0.3), 1]
    parts = [mesh("Trunk", "cylinder", [0.45 * scale, h, 0.45 * scale], [0.45, 0.3, 0.18, 1], pos=[0, h / 2, 0],
                  segments=6)]
    if rnd.random() < 0.5:
        parts.append(mesh("Crown", "sphere", [crown, crown * 0.95, crown], green, pos=[0, h + crown * 0.35, 0],
                          segments=7))
    else:
        parts.append(mesh("Crown", "cone", [crown, crown * 1.6, crown], green, pos=[0, h + crown * 0.6, 0],
                          segments=7))
    return node("Tree", pos=[x, 0, z], children=parts)


HOUSE_WALLS = [[0.98, 0.86, 0.62, 1], [0.95, 0.72, 0.62, 1], [0.75, 0.86, 0.95, 1], [0.98, 0.96, 0.9, 1],
               [0.8, 0.92, 0.72, 1], [0.96, 0.8, 0.86, 1]]
ROOFS = [[0.75, 0.26, 0.2, 1], [0.35, 0.36, 0.45, 1], [0.55, 0.32, 0.22, 1], [0.2, 0.45, 0.55, 1]]


def house(rnd, side, z):
    w = rnd.uniform(7, 9.5)
    d = rnd.uniform(7, 9)
    h = rnd.uniform(4.5, 6.5)
    x = side * (13.5 + w / 2 + rnd.uniform(0, 3))
    wall = rnd.choice(HOUSE_WALLS)
    roof = rnd.choice(ROOFS)
    r = w * 0.71
    parts = [box("Walls", [w, h, d], wall, [0, h / 2, 0]),
             box("Roof", [r, r, d + 0.8], roof, [0, h, 0], rot=[0, 0, 45]),
             box("Door", [0.08, 2.2, 1.2], [0.45, 0.28, 0.2, 1], [-side * (w / 2 + 0.02), 1.1, 0]),
             box("Window", [0.08, 1.2, 1.4], [0.35, 0.55, 0.75, 1], [-side * (w / 2 + 0.02), 3.0, -d / 4]),
             box("Window", [0.08, 1.2, 1.4], [0.35, 0.55, 0.75, 1], [-side * (w / 2 + 0.02), 3.0, d / 4]),
             box("Chimney", [0.8, 2.0, 0.8], [0.6, 0.35, 0.3, 1], [side * w * 0.2, h + 1.4, d * 0.25])]
    return node("House", pos=[x, 0, z], children=parts)


def apartment(rnd, side, z):
    w = rnd.uniform(10, 14)
    d = rnd.uniform(10, 12)
    floors = rnd.randint(4, 6)
    h = floors * 3.2
    x = side * (14 + w / 2 + rnd.uniform(0, 2))
    wall = rnd.choice(HOUSE_WALLS)
    parts = [box("Block", [w, h, d], wall, [0, h / 2, 0]),
             box("RoofEdge", [w + 0.4, 0.5, d + 0.4], [0.55, 0.55, 0.58, 1], [0, h + 0.25, 0])]
    for f in range(1, floors):
        parts.append(box("Balconies", [0.9, 0.25, d * 0.8], [0.9, 0.9, 0.9, 1], [-side * (w / 2 + 0.4), f * 3.2, 0]))
    parts.append(box("Windows", [0.06, h - 2.0, d * 0.7], [0.35, 0.52, 0.7, 1], [-side * (w / 2 + 0.03), h / 2 + 0.6, 0]))
    return node("Apartment", pos=[x, 0, z], children=parts)


def hedges(colour=[0.28, 0.55, 0.25, 1]):
    out = []
    for side in (-1, 1):
        for i in range(5):
            out.append(box("Hedge", [0.9, 0.9, 30.0], colour, [side * 12.0, 0.45, 20 + i * 40]))
    return node("Hedges", children=out)


def living(variant):
    rnd = random.Random(100 + variant)
    kids = [road_surface(), bed(), ground(GRASS), street_lamps(7.3, 40, 15), hedges()]
    buildings = []
    trees = []
    for side in (-1, 1):
        z = rnd.uniform(5, 15)
        while z < LENGTH - 8:
            if variant == 2 and rnd.random() < 0.6:
                buildings.append(apartment(rnd, side, z))
                z += rnd.uniform(20, 26)
            elif variant == 3 and side == 1 and 60 < z < 140:
                # A small park: a pond ringed by trees.
                trees.append(mesh("Pond", "cylinder", [26, 0.1, 40], [0.3, 0.6, 0.85, 1], pos=[30, 0.03, 100],
                                  segments=14))
                for k in range(10):
                    trees.append(tree(rnd, 14 + rnd.uniform(0, 34), 62 + k * 8, 1.2))
                z = 145
            else:
                buildings.append(house(rnd, side, z))
                z += rnd.uniform(15, 19)
            if rnd.random() < 0.8:
                trees.append(tree(rnd, side * rnd.uniform(12.8, 13.5), z - rnd.uniform(4, 7)))
        # A second row further out for depth.
        z = rnd.uniform(0, 20)
        while z < LENGTH:
            if variant == 4:
                back = apartment(rnd, side, z)
                back["position"] = [round(side * rnd.uniform(40, 48), 2), 0, round(z, 2)]
                buildings.append(back)
                z += rnd.uniform(26, 34)
            else:
                trees.append(tree(rnd, side * rnd.uniform(34, 60), z, 1.4))
                z += rnd.uniform(9, 15)
    kids += [node("Buildings", children=buildings), node("Trees", children=trees)]
    return node("Road_City_Living_%d" % variant, children=kids)


GLASS = [[0.32, 0.62, 0.85, 1], [0.25, 0.75, 0.78, 1], [0.62, 0.74, 0.86, 1], [0.2, 0.45, 0.7, 1],
         [0.55, 0.85, 0.9, 1]]


def tower(rnd, side, z, x_min, tall):
    w = rnd.uniform(12, 18)
    d = rnd.uniform(12, 18)
    h = rnd.uniform(45, 95) if tall else rnd.uniform(30, 55)
    x = side * (x_min + w / 2 + rnd.uniform(0, 3))
    glass = rnd.choice(GLASS)
    frame = [0.85, 0.9, 0.95, 1]
    # Floor bands every few storeys catch the sun: one textured box, a repeat per band.
    bands = max(3, int(round(h / 8.5)))
    parts = [mesh("Glass", "box", [w, h, d], glass, pos=[0, h / 2, 0], texture=GLASS_TEXTURE,
                  texture_scale=[1, bands])]
    if rnd.random() < 0.6:
        tw, td, th = w * 0.65, d * 0.65, rnd.uniform(8, 16)
        parts.append(box("Setback", [tw, th, td], glass, [0, h + th / 2, 0]))
        parts.append(box("Crown", [tw + 0.4, 0.8, td + 0.4], frame, [0, h + th, 0]))
        if rnd.random() < 0.5:
            parts.append(mesh("Spire", "cylinder", [0.4, 10, 0.4], [0.8, 0.82, 0.86, 1], pos=[0, h + th + 5, 0],
                              segments=6))
    else:
        parts.append(box("Crown", [w + 0.4, 1.0, d + 0.4], frame, [0, h, 0]))
    parts.append(box("Lobby", [w + 0.6, 4.5, d + 0.6], [0.36, 0.4, 0.47, 1], [0, 2.25, 0]))
    return node("Tower", pos=[x, 0, z], children=parts), w


def cbd(variant):
    rnd = random.Random(200 + variant)
    kids = [road_surface(pavement_colour=[0.8, 0.8, 0.82, 1]), bed(), ground([0.62, 0.63, 0.66, 1]),
            street_lamps(7.3, 25, 8)]
    towers = []
    plaza = []
    for side in (-1, 1):
        z = rnd.uniform(0, 10)
        while z < LENGTH:
            t, w = tower(rnd, side, z, 13.0, tall=False)
            towers.append(t)
            z += w + rnd.uniform(6, 12)
            if rnd.random() < 0.4:
                plaza.append(tree(rnd, side * 12.5, z - 3, 0.9))
        z = rnd.uniform(0, 20)
        while z < LENGTH:
            t, w = tower(rnd, side, z, 40.0, tall=True)
            towers.append(t)
            z += w + rnd.uniform(10, 20)
    if variant in (2, 4):
        # An overhead sign gantry across the road.
        plaza += [box("GantryL", [0.5, 7.5, 0.5], [0.4, 0.42, 0.46, 1], [-7.0, 3.75, 120]),
                  box("GantryR", [0.5, 7.5, 0.5], [0.4, 0.42, 0.46, 1], [7.0, 3.75, 120]),
                  box("GantryBeam", [14.5, 0.5, 0.5], [0.4, 0.42, 0.46, 1], [0, 7.3, 120]),
                  box("Sign", [4.0, 2.0, 0.2], [0.1, 0.45, 0.25, 1], [-3, 6.2, 119.8]),
                  box("Sign", [4.0, 2.0, 0.2], [0.1, 0.45, 0.25, 1], [3, 6.2, 119.8])]
    kids += [node("Towers", children=towers), node("Plaza", children=plaza)]
    return node("Road_City_CBD_%d" % variant, children=kids)


CONCRETE = [[0.85, 0.8, 0.72, 1], [0.78, 0.55, 0.45, 1], [0.88, 0.88, 0.86, 1], [0.7, 0.72, 0.76, 1],
            [0.92, 0.78, 0.55, 1]]


def office_block(rnd, side, z, x_min):
    w = rnd.uniform(14, 20)
    d = rnd.uniform(12, 16)
    floors = rnd.randint(4, 8)
    fh = 3.4
    h = floors * fh
    x = side * (x_min + w / 2 + rnd.uniform(0, 2))
    wall = rnd.choice(CONCRETE)
    glass = [0.25, 0.38, 0.52, 1]
    # A storey of wall and windows per texture repeat.
    parts = [mesh("Block", "box", [w, h, d], wall, pos=[0, h / 2, 0], texture=STOREY_TEXTURE,
                  texture_scale=[1, floors])]
    parts.append(box("Parapet", [w + 0.3, 0.6, d + 0.3], [0.5, 0.5, 0.52, 1], [0, h + 0.3, 0]))
    if rnd.random() < 0.6:
        parts.append(box("RoofUnit", [3.5, 2.0, 3.0], [0.6, 0.62, 0.64, 1],
                         [rnd.uniform(-w / 4, w / 4), h + 1.0, rnd.uniform(-d / 4, d / 4)]))
    return node("Office", pos=[x, 0, z], children=parts), w


def office(variant):
    rnd = random.Random(300 + variant)
    kids = [road_surface(), bed(), ground([0.55, 0.62, 0.5, 1]), street_lamps(7.3, 33, 12)]
    blocks = []
    extras = []
    for side in (-1, 1):
        z = rnd.uniform(0, 8)
        while z < LENGTH:
            b, w = office_block(rnd, side, z, 13.0)
            blocks.append(b)
            z += w + rnd.uniform(5, 10)
            if rnd.random() < 0.6:
                extras.append(tree(rnd, side * 12.6, z - 3, 0.85))
        z = rnd.uniform(0, 15)
        while z < LENGTH:
            b, w = office_block(rnd, side, z, 38.0)
            blocks.append(b)
            z += w + rnd.uniform(8, 16)
    if variant == 3:
        # A car park on the right with rows of parked cars.
        extras.append(box("CarPark", [22, 0.1, 60], [0.4, 0.4, 0.42, 1], [24, 0.03, 100]))
        for i in range(12):
            extras.append(box("ParkedCar", [2.0, 1.4, 4.2], rnd.choice(HOUSE_WALLS + GLASS), [16 + (i % 2) * 12, 0.7,
                                                                                            75 + (i // 2) * 9]))
    kids += [node("Blocks", children=blocks), node("Extras", children=extras)]
    return node("Road_City_Office_%d" % variant, children=kids)


def bridge():
    steel = [0.92, 0.38, 0.2, 1]
    # The deck holds what is knocked on the bridge; what falls over its side lands on the river.
    kids = [road_surface(kerbs=True, pavement=False), bed(16.0),
            road_bed("RiverBed", BED_WIDTH, -7.0, LENGTH, LENGTH / 2)]
    deck = [box("Deck", [16.0, 1.6, LENGTH], [0.55, 0.56, 0.6, 1], [0, -0.86, LENGTH / 2]),
            box("Walkway", [1.6, 0.3, LENGTH], [0.7, 0.7, 0.72, 1], [-7.3, 0.15, LENGTH / 2]),
            box("Walkway", [1.6, 0.3, LENGTH], [0.7, 0.7, 0.72, 1], [7.3, 0.15, LENGTH / 2])]
    truss = []
    for side in (-1, 1):
        x = side * 8.2
        truss.append(box("BottomChord", [0.6, 0.8, LENGTH], steel, [x, 0.7, LENGTH / 2]))
        truss.append(box("TopChord", [0.6, 0.8, LENGTH], steel, [x, 9.0, LENGTH / 2]))
        truss.append(box("Rail", [0.15, 0.15, LENGTH], [0.9, 0.9, 0.9, 1], [side * 6.6, 1.0, LENGTH / 2]))
        for i in range(17):
            z = i * 12.5
            truss.append(box("Post", [0.5, 8.4, 0.5], steel, [x, 4.85, z]))
            if i < 16:
                truss.append(box("Diagonal", [0.35, 0.35, 15.0], steel, [x, 4.85, z + 6.25],
                                 rot=[(-1) ** i * 34, 0, 0]))
    for i in range(9):
        truss.append(box("CrossBeam", [16.8, 0.5, 0.5], steel, [0, 9.2, i * 25]))
    piers = []
    for z in (40, 100, 160):
        piers.append(box("Pier", [10, 12, 5], [0.62, 0.6, 0.58, 1], [0, -8.0, z]))
        piers.append(box("PierCap", [17, 1.2, 6], [0.62, 0.6, 0.58, 1], [0, -2.2, z]))
    water = [mesh("Water", "plane", [600.0, 1, LENGTH], [0.55, 0.8, 0.95, 1], pos=[0, -7.0, LENGTH / 2],
                  texture=WATER_TEXTURE, texture_scale=[40, 14],
                  extra=[{"type": "OffsetTexture", "SpeedX": 0.0008, "SpeedY": 0.0015, "sharedMaterial": True}]),
             box("QuayNear", [600, 8.0, 2.0], [0.6, 0.55, 0.48, 1], [0, -4.3, 1.0]),
             box("QuayFar", [600, 8.0, 2.0], [0.6, 0.55, 0.48, 1], [0, -4.3, LENGTH - 1.0])]
    boats = []
    rnd = random.Random(400)
    for i in range(4):
        x = rnd.choice([-1, 1]) * rnd.uniform(25, 90)
        z = rnd.uniform(30, 170)
        boats += [box("Hull", [3.5, 1.4, 9], [0.95, 0.95, 0.97, 1], [x, -6.5, z]),
                  box("Cabin", [2.4, 1.6, 3.5], [0.25, 0.4, 0.6, 1], [x, -5.0, z - 1])]
    kids += [node("Deck", children=deck), node("Truss", children=truss), node("Piers", children=piers),
             node("Water", children=water), node("Boats", children=boats)]
    return node("Road_City_Bridge_1", children=kids)


def all_scenery():
    out = [bridge()]
    for v in range(1, 5):
        out += [living(v), cbd(v), office(v)]
    return out
