"""Race props: the finish gate, the rocket pick-up's model and the racer card."""
from prefab import node, mesh, hexc

LAYER_FINISH = 15
ROAD_HALF = 6.0


def finish_gate():
    white, black = [1, 1, 1, 1], hexc("1b1b1b")
    post_x = ROAD_HALF + 0.6
    parts = []
    for s in (-1, 1):
        side = "L" if s < 0 else "R"
        parts.append(mesh("Post" + side, "box", (0.8, 6.4, 0.8), hexc("ff3d3d"), pos=(s * post_x, 3.2, 0)))
        parts.append(mesh("Foot" + side, "box", (1.3, 0.4, 1.3), hexc("2b2d42"), pos=(s * post_x, 0.2, 0)))
        parts.append(mesh("Cap" + side, "sphere", (0.9, 0.6, 0.9), hexc("ffd166"), pos=(s * post_x, 6.6, 0)))
        parts.append(mesh("Flag" + side, "wedge", (0.05, 0.8, 1.2), hexc("ffd166"), pos=(s * post_x, 7.4, -0.6),
                          rot=(0, 0, 0)))
        parts.append(mesh("FlagPole" + side, "cylinder", (0.08, 1.4, 0.08), white, pos=(s * post_x, 7.3, 0)))
    # chequered banner over the road
    cols, rows = 16, 2
    width = 2 * post_x - 0.8
    cw = width / cols
    for r in range(rows):
        for c in range(cols):
            col = white if (r + c) % 2 == 0 else black
            parts.append(mesh("Check%d_%d" % (r, c), "box", (cw, 0.5, 0.3), col,
                              pos=(-width / 2 + cw * (c + 0.5), 5.45 - r * 0.5, 0)))
    parts.append(mesh("BannerTop", "box", (width + 0.2, 0.25, 0.4), hexc("ffd166"), pos=(0, 5.85, 0)))
    parts.append(mesh("BannerBottom", "box", (width + 0.2, 0.2, 0.4), hexc("ffd166"), pos=(0, 4.8, 0)))
    # painted finish line on the road
    for c in range(24):
        for r in range(2):
            col = white if (r + c) % 2 == 0 else black
            parts.append(mesh("Line%d_%d" % (r, c), "box", (0.5, 0.02, 0.5), col,
                              pos=(-ROAD_HALF + 0.25 + 0.5 * c, 0.01, -0.25 + 0.5 * r)))
    trigger = {"type": "BoxCollider", "isTrigger": True, "size": [2 * ROAD_HALF, 6.0, 1.0], "center": [0, 3.0, 0]}
    return node("finish", layer=LAYER_FINISH, components=[trigger], children=[node("Model", children=parts)])


def item_rocket():
    parts = [
        mesh("Body", "cylinder", (0.42, 1.3, 0.42), [0.95, 0.95, 0.97, 1], rot=(90, 0, 0), segments=12),
        mesh("Nose", "cone", (0.42, 0.55, 0.42), hexc("e63946"), pos=(0, 0, 0.92), rot=(90, 0, 0), segments=12),
        mesh("Band", "cylinder", (0.45, 0.16, 0.45), hexc("ffd166"), pos=(0, 0, 0.35), rot=(90, 0, 0), segments=12),
        mesh("Window", "cylinder", (0.16, 0.05, 0.16), hexc("4cc9f0"), pos=(0, 0.21, 0.05), lit=False),
        mesh("Flame", "cone", (0.3, 0.5, 0.3), hexc("ff9f1c"), pos=(0, 0, -0.92), rot=(-90, 0, 0), lit=False),
    ]
    for i, (rz) in enumerate((0, 90, 180, 270)):
        parts.append(node("FinPivot%d" % i, rot=(0, 0, rz), children=[
            mesh("Fin", "wedge", (0.04, 0.32, 0.4), hexc("e63946"), pos=(0, 0.32, -0.5))]))
    return node("Item_Rocket",
                children=[node("Model", children=parts)])


def racer_card():
    # The card's pictures are drawn by RacerCard itself (rank digits, suffix, faces, name).
    return node("RacerCard", components=[{"type": "RacerCard"}], children=[
        node("modules", children=[
            node("imgBack", pos=(0, 0, 0.01)),
            node("imgRank", pos=(-0.62, 0.02, 0)),
            node("imgTh", pos=(-0.3, 0.08, 0)),
            node("imgName", pos=(0.42, 0.0, 0)),
        ]),
        node("imgEmoji", pos=(0, 0.75, 0), active=False),
    ])


def all_props():
    return {"Finish/finish": finish_gate(), "Weapon/View/Item_Rocket": item_rocket(), "Others/RacerCard": racer_card()}
