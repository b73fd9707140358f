"""The twelve race motorbikes, "Moto/Run/Moto01".."Moto12": scooter to dragon, each a
low-poly build of primitives with the anchors the racer assembly looks for."""
from prefab import node, mesh, box_between, hexc, renderer
from skeleton import riding_limb_rotations, riding_limbs

TYRE = hexc("22252b")
RIM_DARK = hexc("3b3f47")
CHROME = hexc("d9dee6")
BLACK = hexc("15171c")
LAMP = [1.0, 0.97, 0.75, 1]
TAIL = [1.0, 0.18, 0.15, 1]

LIMBS = riding_limbs()
LIMB_ROT = riding_limb_rotations()
HIP_ABOVE_SEAT = LIMBS["Hips"][1] - 0.06  # rider root sits this far below the seat top


# style: scooter, moped, dirt, cruiser, cafe, naked, enduro, chopper, sport, super, hyper, dragon
MOTORS = [
    dict(name="Moto01", style="scooter", r=0.26, tw=0.16, wb=1.25, seat=0.78, seatz=-0.2,
         main=hexc("7fd3c9"), accent=hexc("fff1d6"), trim=hexc("e07a5f")),
    dict(name="Moto02", style="moped", r=0.3, tw=0.14, wb=1.35, seat=0.8, seatz=-0.2,
         main=hexc("f6c445"), accent=hexc("4a4e69"), trim=hexc("ffffff")),
    dict(name="Moto03", style="dirt", r=0.36, tw=0.16, wb=1.45, seat=0.95, seatz=-0.15,
         main=hexc("ff7b25"), accent=hexc("ffffff"), trim=hexc("2b2d42")),
    dict(name="Moto04", style="cruiser", r=0.34, tw=0.22, wb=1.7, seat=0.72, seatz=-0.25,
         main=hexc("8e1b2c"), accent=CHROME, trim=hexc("f2c14e")),
    dict(name="Moto05", style="cafe", r=0.33, tw=0.18, wb=1.5, seat=0.84, seatz=-0.2,
         main=hexc("2e8b57"), accent=hexc("f4f1de"), trim=CHROME),
    dict(name="Moto06", style="naked", r=0.34, tw=0.2, wb=1.5, seat=0.86, seatz=-0.2,
         main=hexc("3a86ff"), accent=hexc("ffbe0b"), trim=BLACK),
    dict(name="Moto07", style="enduro", r=0.37, tw=0.19, wb=1.6, seat=0.93, seatz=-0.2,
         main=hexc("ffd23f"), accent=hexc("3d405b"), trim=hexc("ee4266")),
    dict(name="Moto08", style="chopper", r=0.36, tw=0.24, wb=2.0, seat=0.7, seatz=-0.35,
         main=hexc("1b1b1e"), accent=hexc("ffcf40"), trim=hexc("ff5a1f")),
    dict(name="Moto09", style="sport", r=0.34, tw=0.22, wb=1.55, seat=0.88, seatz=-0.25,
         main=hexc("e63946"), accent=hexc("f1faee"), trim=BLACK),
    dict(name="Moto10", style="super", r=0.35, tw=0.24, wb=1.6, seat=0.9, seatz=-0.28,
         main=hexc("00c853"), accent=hexc("111111"), trim=hexc("c6ff00")),
    dict(name="Moto11", style="hyper", r=0.35, tw=0.25, wb=1.65, seat=0.9, seatz=-0.3,
         main=hexc("7b2ff7"), accent=hexc("00e5ff"), trim=hexc("f1f1f1")),
    dict(name="Moto12", style="dragon", r=0.37, tw=0.27, wb=1.8, seat=0.9, seatz=-0.32,
         main=hexc("c9a227"), accent=hexc("b3001b"), trim=hexc("ff9f1c")),
]


def wheel(name, z, m, spokes_color):
    r, tw = m["r"], m["tw"]
    kids = [
        mesh("Tyre", "cylinder", (2 * r, tw, 2 * r), TYRE, rot=(0, 0, 90), segments=14),
        mesh("Rim", "cylinder", (2 * r * 0.72, tw + 0.02, 2 * r * 0.72), spokes_color, rot=(0, 0, 90), segments=10),
        mesh("Hub", "cylinder", (0.12, tw + 0.06, 0.12), CHROME, rot=(0, 0, 90), segments=8),
    ]
    if m["style"] in ("dirt", "enduro"):
        # knobbly tread, readable from behind
        for i in range(8):
            import math
            a = i * math.pi / 4
            kids.append(mesh("Knob%d" % i, "box", (tw + 0.03, 0.06, 0.08), TYRE,
                             pos=(0, r * math.cos(a), r * math.sin(a)), rot=(-math.degrees(a), 0, 0)))
    if m["style"] in ("super", "hyper", "dragon"):
        kids.append(mesh("Disc", "cylinder", (2 * r * 0.5, tw + 0.05, 2 * r * 0.5), m["trim"], rot=(0, 0, 90),
                         segments=10, lit=False))
    return node(name, pos=(0, r, z), children=kids)


def anchors(m):
    seat_top, seat_z = m["seat"], m["seatz"]
    root_y = seat_top - HIP_ABOVE_SEAT
    hl, hr, fl, fr = LIMBS["Hand_L"], LIMBS["Hand_R"], LIMBS["Foot_L"], LIMBS["Foot_R"]
    off = lambda p: (p[0], root_y + p[1], seat_z + p[2])
    return dict(rider=(0, root_y, seat_z), HandleL=off(hl), HandleR=off(hr), FeetL=off(fl), FeetR=off(fr))


def build(m):
    m = dict(m, tw=m["tw"] * 1.35)  # fat tyres read better from the chase camera
    a = anchors(m)
    r, wb, style = m["r"], m["wb"], m["style"]
    main, accent, trim = m["main"], m["accent"], m["trim"]
    zf, zb = wb / 2, -wb / 2
    parts = []
    hl, hr = a["HandleL"], a["HandleR"]
    bar_y, bar_z = hl[1] - 0.03, hl[2] + 0.02
    # front fork from the hub to the bars
    fork_top = (0, bar_y - 0.06, bar_z - 0.02)
    for s in (-1, 1):
        parts.append(box_between("Fork%s" % ("L" if s < 0 else "R"), (s * (m["tw"] / 2 + 0.04), r, zf),
                                 (s * 0.07, fork_top[1], fork_top[2]), 0.06,
                                 CHROME if style not in ("dirt", "enduro") else hexc("f4a261"), shape="cylinder"))
    parts.append(mesh("Bar", "cylinder", (0.035, abs(hr[0] - hl[0]) + 0.08, 0.035), BLACK, pos=(0, bar_y, bar_z),
                      rot=(0, 0, 90), segments=6))
    for s, h in ((-1, hl), (1, hr)):
        parts.append(mesh("Grip%s" % ("L" if s < 0 else "R"), "cylinder", (0.055, 0.12, 0.055), trim,
                          pos=(h[0], bar_y, bar_z), rot=(0, 0, 90), segments=6))
    # mirrors on the bigger bikes
    if style in ("cruiser", "naked", "chopper", "cafe"):
        for s in (-1, 1):
            parts.append(mesh("Mirror%s" % ("L" if s < 0 else "R"), "cylinder", (0.1, 0.03, 0.1), CHROME,
                              pos=(s * 0.28, bar_y + 0.2, bar_z - 0.02), rot=(80, 0, 0)))
    # pegs under the feet
    for s, f in ((-1, a["FeetL"]), (1, a["FeetR"])):
        parts.append(mesh("Peg%s" % ("L" if s < 0 else "R"), "box", (0.12, 0.04, 0.1), BLACK,
                          pos=(f[0] - s * 0.02, f[1] - 0.09, f[2] + 0.03)))
        parts.append(box_between("PegArm%s" % ("L" if s < 0 else "R"), (s * 0.08, f[1] - 0.09, f[2] - 0.05),
                                 (s * 0.08, r + 0.05, zb + 0.2), 0.04, RIM_DARK))
    seat_y, seat_z = m["seat"], m["seatz"]
    # swing arm to the rear hub
    parts.append(box_between("SwingArm", (0, r + 0.05, zb), (0, r + 0.15, seat_z + 0.25), (0.14, 0.08), RIM_DARK))
    # seat
    seat_len = 0.55 if style not in ("chopper", "cruiser") else 0.45
    parts.append(mesh("Seat", "box", (0.3, 0.1, seat_len), hexc("2b2b2b") if style != "scooter" else accent,
                      pos=(0, seat_y - 0.05, seat_z - 0.05)))
    # the engine block
    eng_c = hexc("5c6370") if style not in ("chopper", "cruiser", "dragon") else CHROME
    parts.append(mesh("Engine", "box", (0.3, 0.3, 0.42), eng_c, pos=(0, r + 0.1, 0.05)))
    parts.append(mesh("EngineFins", "box", (0.34, 0.05, 0.36), BLACK, pos=(0, r + 0.22, 0.05)))

    def tank(size, pos, color=main, rot=(0, 0, 0)):
        parts.append(mesh("Tank", "capsule", size, color, pos=pos, rot=rot, segments=10))

    if style == "scooter":
        parts.append(mesh("Floor", "box", (0.36, 0.08, 0.7), main, pos=(0, r + 0.05, 0.15)))
        parts.append(mesh("Shield", "box", (0.46, 0.75, 0.14), main, pos=(0, 0.62, zf - 0.22), rot=(-15, 0, 0)))
        parts.append(mesh("ShieldTrim", "box", (0.48, 0.06, 0.16), trim, pos=(0, 0.97, zf - 0.3), rot=(-15, 0, 0)))
        parts.append(mesh("Body", "capsule", (0.48, 0.9, 0.48), main, pos=(0, 0.55, seat_z - 0.12), rot=(90, 0, 0)))
        parts.append(mesh("Fender", "sphere", (0.3, 0.2, 0.5), main, pos=(0, 2 * r + 0.02, zf), segments=10))
        parts.append(mesh("Basket", "box", (0.3, 0.16, 0.22), trim, pos=(0, bar_y + 0.05, bar_z + 0.22)))
    elif style == "moped":
        parts.append(box_between("Frame", (0, r + 0.1, zb + 0.3), (0, bar_y - 0.1, bar_z - 0.05), (0.12, 0.12), main))
        parts.append(mesh("Body", "box", (0.36, 0.34, 0.7), main, pos=(0, 0.55, seat_z - 0.1)))
        parts.append(mesh("Stripe", "box", (0.38, 0.06, 0.72), trim, pos=(0, 0.64, seat_z - 0.1)))
        parts.append(mesh("Rack", "box", (0.32, 0.04, 0.36), CHROME, pos=(0, seat_y - 0.02, seat_z - 0.5)))
        parts.append(mesh("Crate", "box", (0.3, 0.22, 0.3), accent, pos=(0, seat_y + 0.1, seat_z - 0.5)))
    elif style in ("dirt", "enduro"):
        tank((0.32, 0.55, 0.32), (0, seat_y - 0.02, seat_z + 0.42), rot=(80, 0, 0))
        parts.append(mesh("SidePlate", "box", (0.36, 0.22, 0.35), accent, pos=(0, seat_y - 0.2, seat_z - 0.1)))
        parts.append(mesh("NumberPlate", "box", (0.32, 0.26, 0.04), accent, pos=(0, bar_y + 0.05, bar_z + 0.12), rot=(-20, 0, 0)))
        parts.append(mesh("Number", "box", (0.14, 0.16, 0.045), trim, pos=(0, bar_y + 0.05, bar_z + 0.125), rot=(-20, 0, 0)))
        parts.append(mesh("FenderF", "box", (0.2, 0.04, 0.55), main, pos=(0, 2 * r + 0.08, zf + 0.05), rot=(-8, 0, 0)))
        parts.append(mesh("FenderB", "box", (0.22, 0.04, 0.5), main, pos=(0, seat_y - 0.02, zb + 0.1), rot=(15, 0, 0)))
        if style == "enduro":
            parts.append(mesh("Screen", "box", (0.34, 0.3, 0.03), [0.75, 0.9, 1.0, 1], pos=(0, bar_y + 0.22, bar_z + 0.14), rot=(-25, 0, 0)))
            for s in (-1, 1):
                parts.append(mesh("Case%s" % ("L" if s < 0 else "R"), "box", (0.16, 0.3, 0.42), accent,
                                  pos=(s * 0.3, seat_y - 0.22, zb + 0.22)))
    elif style in ("cruiser", "chopper"):
        tank((0.34, 0.62, 0.3), (0, seat_y + 0.08, seat_z + 0.48), rot=(85, 0, 0))
        parts.append(mesh("TankStripe", "box", (0.08, 0.06, 0.5), trim, pos=(0, seat_y + 0.24, seat_z + 0.48)))
        parts.append(mesh("FenderB", "sphere", (0.32, 0.34, 0.75), main, pos=(0, 2 * r - 0.05, zb), segments=12))
        parts.append(mesh("FenderF", "sphere", (0.3, 0.24, 0.6), main, pos=(0, 2 * r - 0.02, zf), segments=12))
        parts.append(mesh("Backrest", "box", (0.3, 0.4, 0.06), hexc("2b2b2b"), pos=(0, seat_y + 0.15, seat_z - 0.38), rot=(-10, 0, 0)))
        parts.append(box_between("SissyBar", (0, seat_y - 0.05, seat_z - 0.3), (0, seat_y + 0.35, seat_z - 0.4), 0.04, CHROME))
        if style == "chopper":
            # long raked fork and flames on the tank
            for s in (-1, 1):
                parts.append(mesh("Flame%d" % s, "cone", (0.06, 0.35, 0.14), trim, pos=(s * 0.17, seat_y + 0.08, seat_z + 0.35),
                                  rot=(-95, 0, 0), lit=False))
            parts.append(mesh("Skull", "sphere", (0.14, 0.14, 0.14), [0.95, 0.95, 0.9, 1], pos=(0, bar_y - 0.15, bar_z + 0.12)))
    elif style == "cafe":
        tank((0.32, 0.6, 0.3), (0, seat_y + 0.02, seat_z + 0.46), rot=(88, 0, 0))
        parts.append(mesh("TankBand", "box", (0.34, 0.07, 0.12), accent, pos=(0, seat_y + 0.03, seat_z + 0.46)))
        parts.append(mesh("Hump", "box", (0.28, 0.16, 0.22), main, pos=(0, seat_y + 0.03, seat_z - 0.36)))
        parts.append(mesh("FenderF", "sphere", (0.24, 0.2, 0.55), CHROME, pos=(0, 2 * r + 0.02, zf), segments=10))
        parts.append(mesh("RoundLampRim", "cylinder", (0.24, 0.06, 0.24), CHROME, pos=(0, bar_y - 0.12, bar_z + 0.2), rot=(90, 0, 0)))
    elif style == "naked":
        tank((0.36, 0.6, 0.34), (0, seat_y + 0.04, seat_z + 0.46), rot=(80, 0, 0))
        parts.append(mesh("TankSide", "wedge", (0.4, 0.18, 0.3), accent, pos=(0, seat_y - 0.08, seat_z + 0.5), rot=(0, 180, 0)))
        parts.append(mesh("Tail", "wedge", (0.26, 0.14, 0.45), main, pos=(0, seat_y - 0.02, zb + 0.15)))
        parts.append(mesh("Radiator", "box", (0.38, 0.26, 0.05), BLACK, pos=(0, r + 0.3, 0.33)))
    else:  # sport, super, hyper, dragon: full fairings
        wide = {"sport": 0.44, "super": 0.48, "hyper": 0.5, "dragon": 0.54}[style]
        parts.append(mesh("Fairing", "capsule", (wide, 1.05, wide * 1.15), main, pos=(0, r + 0.3, 0.2), rot=(78, 0, 0), segments=12))
        parts.append(mesh("Nose", "wedge", (wide * 0.9, 0.3, 0.42), main, pos=(0, bar_y - 0.12, bar_z + 0.3), rot=(0, 180, 0)))
        parts.append(mesh("Screen", "wedge", (wide * 0.6, 0.2, 0.34), [0.55, 0.75, 0.95, 1], pos=(0, bar_y + 0.05, bar_z + 0.16), rot=(0, 180, 0)))
        parts.append(mesh("BellyStripe", "box", (wide + 0.02, 0.07, 0.8), accent, pos=(0, r + 0.38, 0.2)))
        tank((0.38, 0.55, 0.34), (0, seat_y + 0.02, seat_z + 0.45), color=main, rot=(84, 0, 0))
        parts.append(mesh("Tail", "wedge", (0.3, 0.2, 0.6), main, pos=(0, seat_y + 0.02, zb + 0.22)))
        parts.append(mesh("TailStripe", "box", (0.31, 0.05, 0.5), accent, pos=(0, seat_y + 0.06, zb + 0.25)))
        parts.append(mesh("FenderF", "box", (0.22, 0.05, 0.46), accent, pos=(0, 2 * r + 0.05, zf), rot=(-5, 0, 0)))
        if style in ("super", "hyper", "dragon"):
            for s in (-1, 1):
                parts.append(mesh("Wing%s" % ("L" if s < 0 else "R"), "wedge", (0.16, 0.06, 0.26), trim,
                                  pos=(s * (wide / 2 + 0.05), r + 0.4, 0.55), rot=(0, 180, s * 20)))
        if style in ("hyper", "dragon"):
            parts.append(mesh("Glow", "box", (wide + 0.04, 0.03, 0.9), accent, pos=(0, r + 0.12, 0.1), lit=False))
        if style == "dragon":
            # horns, spine crest and a tail fin: the garage's showpiece
            for s in (-1, 1):
                parts.append(mesh("Horn%s" % ("L" if s < 0 else "R"), "cone", (0.08, 0.38, 0.08), accent,
                                  pos=(s * 0.17, bar_y + 0.12, bar_z + 0.25), rot=(-50, 0, s * -30)))
                parts.append(mesh("Eye%s" % ("L" if s < 0 else "R"), "sphere", (0.08, 0.05, 0.05), [1, 0.85, 0.1, 1],
                                  pos=(s * 0.14, bar_y - 0.08, bar_z + 0.47), lit=False))
            for i in range(4):
                parts.append(mesh("Crest%d" % i, "cone", (0.05, 0.16, 0.14), accent,
                                  pos=(0, seat_y + 0.14 - 0.02 * i, zb + 0.45 - 0.13 * i), rot=(-20, 0, 0)))
            parts.append(mesh("TailFin", "wedge", (0.04, 0.3, 0.4), accent, pos=(0, seat_y + 0.12, zb - 0.1), rot=(0, 0, 0)))
    # headlight and tail light
    lamp_z = bar_z + (0.45 if style in ("sport", "super", "hyper", "dragon") else 0.22)
    lamp_y = bar_y - (0.2 if style in ("sport", "super", "hyper", "dragon") else 0.12)
    if style == "scooter":
        lamp_y, lamp_z = bar_y + 0.02, bar_z + 0.16
    parts.append(mesh("HeadLight", "cylinder", (0.16, 0.05, 0.16), LAMP, pos=(0, lamp_y, lamp_z), rot=(90, 0, 0), lit=False))
    parts.append(mesh("TailLight", "box", (0.16, 0.06, 0.04), TAIL, pos=(0, seat_y + 0.02, zb - 0.03), lit=False))
    # exhausts: the nitro flames come out of their tips
    ex_y = r + 0.08
    ex_len = 0.65 if style not in ("chopper", "cruiser") else 0.9
    ex_z = zb + 0.1
    ex_x = 0.24 if style != "scooter" else 0.22
    ex_col = CHROME if style not in ("dirt", "enduro", "super", "hyper") else hexc("8d99ae")
    if style in ("super", "hyper", "dragon", "sport"):
        ex_y = seat_y - 0.12
    for s, nm in ((-1, "ExhaustL"), (1, "ExhaustR")):
        parts.append(mesh(nm, "cylinder", (0.11, ex_len, 0.11), ex_col, pos=(s * ex_x, ex_y, ex_z + ex_len / 2 - 0.35),
                          rot=(97, 0, 0), segments=8))
    tip_z = ex_z - 0.35 - 0.02
    tip_y = ex_y + 0.12 * ex_len / 2  # the pipes rise a little towards their tips
    wheels = [wheel("wheel_f", zf, m, m["trim"] if style != "scooter" else accent),
              wheel("wheel_b", zb, m, m["trim"] if style != "scooter" else accent)]
    length = wb + 2 * r + 0.2
    height = a["HandleL"][1] + 0.3
    children = [node("Model", children=parts)] + wheels + [
        node("IK", children=[node("Rider", pos=a["rider"])]),
        node("HandleL", pos=a["HandleL"], rot=LIMB_ROT["Hand_L"]), node("HandleR", pos=a["HandleR"], rot=LIMB_ROT["Hand_R"]),
        node("FeetL", pos=a["FeetL"], rot=LIMB_ROT["Foot_L"]), node("FeetR", pos=a["FeetR"], rot=LIMB_ROT["Foot_R"]),
        node("nitro_l", pos=(-ex_x, tip_y, tip_z), rot=(0, 180, 0)),
        node("nitro_r", pos=(ex_x, tip_y, tip_z), rot=(0, 180, 0)),
        node("Wind", pos=(0, height * 0.6, zf + r + 0.2)),
        node("Weapon", pos=(0, a["rider"][1] + 1.2, seat_z + 0.2)),
        node("Upgrade", pos=(0, 0.05, 0)),
    ]
    collider = {"type": "BoxCollider", "size": [0.8, round(height, 3), round(length, 3)],
                "center": [0, round(height / 2, 3), 0]}
    return node(m["name"], components=[collider], children=children)


def all_motors():
    return {"Moto/Run/" + m["name"]: build(m) for m in MOTORS}
