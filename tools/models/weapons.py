"""The held weapons, "Weapon/Take/<prefabName>": the grip sits at the prefab's origin (the
fist's "arms_l"/"arms_r" point). Melee weapons rise along +z of the hand; guns are built
along -y and turned in the fist (gun_hold.py) so the barrel points ahead when their shooting
clip fires; "AimTransform"/"AimTransformRock" look down the barrel (+z) and
"ButtstockL"/"ButtstockLRocket" are the left hand's grip."""
from gun_hold import hold
from prefab import node, mesh, hexc

WOOD = hexc("c68642")
DARK_WOOD = hexc("7f4f24")
STEEL = hexc("c9d1d9")
DARK = hexc("2d3139")
GOLD = hexc("ffcc33")
RED = hexc("e63946")
TAPE = hexc("1b1b1b")


def trail(z, color=(1, 1, 1, 0.85)):
    return node("Weapon_Trail", pos=(0, 0, z), active=False, components=[{
        "type": "TrailRenderer", "time": 0.22, "startWidth": 0.35, "endWidth": 0.0,
        "startColor": list(color), "endColor": [color[0], color[1], color[2], 0.0], "minVertexDistance": 0.04}])


def melee(name, parts, tip, trail_color=(1, 1, 1, 0.85)):
    return node(name, children=[node("Model", children=parts), trail(tip, trail_color)])


def shoe():
    # spiked knuckles for the kicker: the boot does the work, the fists look the part
    parts = [mesh("Knuckle", "box", (0.1, 0.06, 0.12), DARK, pos=(0, -0.02, 0.02))]
    for i in range(3):
        parts.append(mesh("Spike%d" % i, "cone", (0.03, 0.06, 0.03), STEEL, pos=(0, -0.04, -0.02 + i * 0.04), rot=(180, 0, 0)))
    return melee("Weapon_shoe", parts, 0.05, (1, 0.8, 0.3, 0.8))


def bat(name, color, band, extra=None, length=0.8):
    parts = [
        mesh("Handle", "cylinder", (0.04, 0.3, 0.04), TAPE, pos=(0, 0, 0.05), rot=(90, 0, 0), segments=8),
        mesh("Barrel", "cone", (0.11, length, 0.11), color, pos=(0, 0, 0.2 + length / 2), rot=(-90, 0, 0), segments=10),
        mesh("End", "sphere", (0.11, 0.06, 0.11), color, pos=(0, 0, 0.2 + length), rot=(90, 0, 0)),
        mesh("Band", "cylinder", (0.085, 0.05, 0.085), band, pos=(0, 0, 0.45), rot=(90, 0, 0), segments=10),
    ]
    parts += extra or []
    return melee(name, parts, 0.2 + length)


def spikes(z0, z1, n, r, color):
    out = []
    for i in range(n):
        z = z0 + (z1 - z0) * i / max(1, n - 1)
        for k, (x, y, rx, rz) in enumerate(((r, 0, 0, -90), (-r, 0, 0, 90), (0, r, 0, 0), (0, -r, 180, 0))):
            out.append(mesh("Nail%d_%d" % (i, k), "cone", (0.025, 0.07, 0.025), color, pos=(x, y, z), rot=(rx, 0, rz)))
    return out


def pan():
    parts = [
        mesh("Handle", "box", (0.04, 0.03, 0.34), DARK, pos=(0, 0, 0.12)),
        mesh("Pan", "cylinder", (0.36, 0.05, 0.36), hexc("3a3a3a"), pos=(0, 0, 0.45), segments=14),
        mesh("Inside", "cylinder", (0.3, 0.052, 0.3), hexc("ff6b35"), pos=(0, 0.003, 0.45), segments=14),
    ]
    return melee("Weapon_Short_04", parts, 0.6, (1, 0.6, 0.2, 0.85))


def dagger():
    parts = [
        mesh("Grip", "cylinder", (0.045, 0.16, 0.045), hexc("4a148c"), pos=(0, 0, 0.0), rot=(90, 0, 0), segments=8),
        mesh("Guard", "box", (0.2, 0.035, 0.04), GOLD, pos=(0, 0, 0.09)),
        mesh("Blade", "box", (0.07, 0.015, 0.45), STEEL, pos=(0, 0, 0.32)),
        mesh("Point", "wedge", (0.07, 0.015, 0.1), STEEL, pos=(0, 0, 0.59), rot=(0, 180, 0)),
        mesh("Gem", "sphere", (0.04, 0.04, 0.04), hexc("d500f9"), pos=(0, 0, -0.09), lit=False),
    ]
    return melee("Weapon_Short_05", parts, 0.6, (0.8, 0.4, 1, 0.9))


def long_pole(name, pole_color, head, length=1.3, trail_color=(1, 1, 1, 0.85), tip=None):
    parts = [mesh("Pole", "cylinder", (0.05, length, 0.05), pole_color, pos=(0, 0, length / 2 - 0.25), rot=(90, 0, 0), segments=8)]
    parts += head(length - 0.25)
    return melee(name, parts, tip if tip is not None else length - 0.2, trail_color)


def pipe_head(z):
    return [mesh("Elbow", "cylinder", (0.09, 0.14, 0.09), hexc("8d99ae"), pos=(0, 0.05, z), segments=8),
            mesh("Cap", "cylinder", (0.08, 0.05, 0.08), hexc("5c677d"), pos=(0, 0, -0.25), rot=(90, 0, 0), segments=8)]


def shovel_head(z):
    return [mesh("Blade", "box", (0.26, 0.03, 0.3), hexc("9aa5b1"), pos=(0, 0, z + 0.12)),
            mesh("Tip", "wedge", (0.26, 0.03, 0.12), hexc("9aa5b1"), pos=(0, 0, z + 0.33), rot=(0, 180, 0)),
            mesh("T", "box", (0.18, 0.04, 0.04), DARK_WOOD, pos=(0, 0, -0.27))]


def stop_head(z):
    return [mesh("Sign", "cylinder", (0.5, 0.03, 0.5), RED, pos=(0, 0, z + 0.18), rot=(0, 22.5, 90), segments=8),
            mesh("Rim", "cylinder", (0.54, 0.025, 0.54), [1, 1, 1, 1], pos=(0.001, 0, z + 0.18), rot=(0, 22.5, 90), segments=8),
            mesh("Bar", "box", (0.035, 0.05, 0.28), [1, 1, 1, 1], pos=(0.02, 0, z + 0.18))]


def katana_head(_z):
    blade = 0.95
    return [mesh("Guard", "cylinder", (0.14, 0.02, 0.14), GOLD, pos=(0, 0, 0.1), rot=(90, 0, 0), segments=8),
            mesh("Blade", "box", (0.05, 0.012, blade), hexc("e8f1ff"), pos=(0, 0, 0.12 + blade / 2)),
            mesh("Edge", "box", (0.012, 0.014, blade), hexc("7fdbff"), pos=(0.028, 0, 0.12 + blade / 2), lit=False)]


def scythe_head(z):
    return [mesh("Collar", "cylinder", (0.08, 0.08, 0.08), DARK, pos=(0, 0, z), rot=(90, 0, 0), segments=8),
            mesh("Blade1", "box", (0.5, 0.02, 0.1), hexc("b0bec5"), pos=(0.25, 0, z + 0.02), rot=(0, -10, 0)),
            mesh("Blade2", "wedge", (0.3, 0.02, 0.08), hexc("b0bec5"), pos=(0.62, 0, z - 0.05), rot=(0, -60, 0)),
            mesh("Skull", "sphere", (0.12, 0.12, 0.12), [0.95, 0.95, 0.88, 1], pos=(0, 0, z + 0.08)),
            mesh("Glow", "sphere", (0.04, 0.04, 0.04), hexc("76ff03"), pos=(0, 0.03, z + 0.1), lit=False)]


def held_gun(name, clip, children):
    """A gun turned in the fist so its barrel points ahead when the clip fires."""
    grip, _ = hold(clip)
    return node(name, children=[node("Grip", rot=grip, children=children)])


def muzzle(y, rock=False):
    return node("AimTransformRock" if rock else "AimTransform", pos=(0, y, 0), rot=(90, 0, 0))


def pistol(name, body, accent, barrel=0.22, chunky=1.0, clip="Rider_Shoot1"):
    parts = [
        mesh("Grip", "box", (0.05, 0.05, 0.11), accent, pos=(0, 0, -0.03), rot=(-15, 0, 0)),
        mesh("Frame", "box", (0.06 * chunky, barrel + 0.08, 0.08 * chunky), body, pos=(0, -(barrel + 0.08) / 2 + 0.04, 0.06)),
        mesh("Barrel", "cylinder", (0.045, barrel, 0.045), body, pos=(0, -barrel / 2 - 0.04, 0.09), segments=8),
        mesh("Sight", "box", (0.015, 0.03, 0.025), accent, pos=(0, -barrel - 0.02, 0.11)),
    ]
    if name.startswith("Weapon_Gun01"):
        parts.append(mesh("Cylinder", "cylinder", (0.09, 0.07, 0.09), body, pos=(0, -0.02, 0.07), segments=6))
    return held_gun(name, clip, [node("Model", children=parts), muzzle(-barrel - 0.06)])


def shotgun(name, body, wood, clip="Rider_Shoot2"):
    parts = [
        mesh("Grip", "box", (0.05, 0.06, 0.12), wood, pos=(0, 0.04, -0.02), rot=(-20, 0, 0)),
        mesh("Action", "box", (0.07, 0.16, 0.09), body, pos=(0, -0.04, 0.06)),
        mesh("BarrelA", "cylinder", (0.045, 0.34, 0.045), body, pos=(-0.023, -0.28, 0.09), segments=8),
        mesh("BarrelB", "cylinder", (0.045, 0.34, 0.045), body, pos=(0.023, -0.28, 0.09), segments=8),
        mesh("Fore", "box", (0.09, 0.14, 0.06), wood, pos=(0, -0.2, 0.05)),
    ]
    return held_gun(name, clip, [node("Model", children=parts), muzzle(-0.47)])


def rifle(name, body, accent, length=0.7, scope=False, mag=True, clip="Rider_Shoot3"):
    parts = [
        mesh("Stock", "box", (0.06, 0.26, 0.1), accent, pos=(0, 0.16, 0.05)),
        mesh("Grip", "box", (0.05, 0.05, 0.12), body, pos=(0, 0, -0.03), rot=(-15, 0, 0)),
        mesh("Receiver", "box", (0.07, 0.3, 0.1), body, pos=(0, -0.12, 0.08)),
        mesh("Barrel", "cylinder", (0.04, length - 0.3, 0.04), body, pos=(0, -0.27 - (length - 0.3) / 2, 0.09), segments=8),
        mesh("Handguard", "box", (0.075, 0.22, 0.08), accent, pos=(0, -0.36, 0.08)),
    ]
    if mag:
        parts.append(mesh("Mag", "box", (0.05, 0.07, 0.16), DARK, pos=(0, -0.15, -0.04), rot=(10, 0, 0)))
    if scope:
        parts.append(mesh("Scope", "cylinder", (0.06, 0.26, 0.06), DARK, pos=(0, -0.14, 0.17), segments=8))
        parts.append(mesh("Lens", "cylinder", (0.05, 0.01, 0.05), hexc("4fc3f7"), pos=(0, -0.275, 0.17), lit=False))
    tip = -0.27 - (length - 0.3)
    return held_gun(name, clip, [node("Model", children=parts), muzzle(tip - 0.02),
                                 node("ButtstockL", pos=(0, -0.36, 0.05))])


def gatling():
    parts = [
        mesh("Grip", "box", (0.05, 0.05, 0.12), DARK, pos=(0, 0, -0.03)),
        mesh("Motor", "cylinder", (0.16, 0.22, 0.16), hexc("455a64"), pos=(0, -0.08, 0.1), segments=10),
        mesh("Drum", "cylinder", (0.2, 0.12, 0.2), GOLD, pos=(0, 0.04, 0.02), rot=(0, 0, 90), segments=10),
        mesh("Front", "cylinder", (0.15, 0.04, 0.15), hexc("455a64"), pos=(0, -0.55, 0.1), segments=10),
    ]
    import math
    for i in range(6):
        a = i * math.pi / 3
        parts.append(mesh("Barrel%d" % i, "cylinder", (0.035, 0.5, 0.035), hexc("90a4ae"),
                          pos=(0.05 * math.cos(a), -0.42, 0.1 + 0.05 * math.sin(a)), segments=6))
    return held_gun("Weapon_Gun05_01", "Rider_Shoot5", [node("Model", children=parts), muzzle(-0.7),
                                                        node("ButtstockL", pos=(0, -0.3, 0.2))])


def rocket_launcher():
    parts = [
        mesh("Tube", "cylinder", (0.16, 0.9, 0.16), hexc("556b2f"), pos=(0, -0.2, 0.12), segments=12),
        mesh("Mouth", "cylinder", (0.2, 0.08, 0.2), hexc("3b4a20"), pos=(0, -0.66, 0.12), segments=12),
        mesh("Back", "cone", (0.2, 0.12, 0.2), hexc("3b4a20"), pos=(0, 0.28, 0.12), segments=12),
        mesh("Warhead", "cone", (0.12, 0.14, 0.12), RED, pos=(0, -0.72, 0.12), rot=(180, 0, 0), segments=10),
        mesh("Grip", "box", (0.05, 0.05, 0.12), DARK, pos=(0, 0, 0)),
        mesh("FrontGrip", "box", (0.05, 0.05, 0.1), DARK, pos=(0, -0.35, 0.03)),
        mesh("Sight", "box", (0.06, 0.1, 0.08), hexc("ffcc00"), pos=(-0.1, -0.3, 0.18)),
    ]
    return held_gun("Weapon_Gun06_01", "Rider_Shoot6", [node("Model", children=parts), muzzle(-0.8, rock=True),
                                                        node("ButtstockLRocket", pos=(0, -0.35, 0.02))])


def all_weapons():
    w = [
        shoe(),
        bat("Weapon_Short_01", WOOD, TAPE),
        bat("Weapon_Short_02", DARK_WOOD, hexc("9e2a2b"), spikes(0.55, 0.9, 3, 0.07, STEEL), length=0.75),
        bat("Weapon_Short_03", hexc("8b5a2b"), RED, spikes(0.4, 0.95, 5, 0.075, hexc("b0bec5")), length=0.8),
        pan(),
        dagger(),
        long_pole("Weapon_Long_01", hexc("8d99ae"), pipe_head),
        long_pole("Weapon_Long_02", DARK_WOOD, shovel_head),
        long_pole("Weapon_Long_03", hexc("b0bec5"), stop_head),
        long_pole("Weapon_Long_04", hexc("1a1a2e"), katana_head, length=0.35, trail_color=(0.5, 0.9, 1, 0.9), tip=1.05),
        long_pole("Weapon_Long_05", hexc("3e2723"), scythe_head, length=1.5, trail_color=(0.6, 1, 0.3, 0.9)),
        pistol("Weapon_Gun01_01", hexc("78909c"), DARK_WOOD),
        pistol("Weapon_Gun01_02", GOLD, hexc("212121"), barrel=0.26, chunky=1.2),
        shotgun("Weapon_Gun02_01", hexc("37474f"), WOOD),
        shotgun("Weapon_Gun02_02", hexc("1b1b1b"), hexc("c62828")),
        rifle("Weapon_Gun03_01", hexc("263238"), hexc("6d4c41")),
        rifle("Weapon_Gun03_02", hexc("212121"), GOLD, length=0.8),
        rifle("Weapon_Gun04_01", hexc("33691e"), hexc("827717"), length=1.0, scope=True, mag=False, clip="Rider_Shoot4"),
        rifle("Weapon_Gun04_02", hexc("263238"), hexc("d50000"), length=1.05, scope=True, clip="Rider_Shoot4"),
        gatling(),
        rocket_launcher(),
    ]
    return {"Weapon/Take/" + n["name"]: n for n in w}
