"""The boss of the boss levels: the helicopter gunship, its cannon shell with trail, muzzle
flash and impact, and what rides with the rider on the boss road.

The helicopter's nose is +z: it flies ahead of the rider facing back at it. Its body is the
first child (the boss rolls it in a slide); rotors turn about their local up axis; the
cannon under the nose is fire position 4, the one the bursts come from."""
from prefab import node, mesh, hexc

LAYER_ROAD = 14
LAYER_MISSILE = 20
LAYER_BOSS = 22
LAYER_ROAD_BED = 2  # solid shapes that land on the road bed (game/race/road/road_bed.h)

HULL = hexc("2f3b45")
BELLY = hexc("1d242b")
TRIM = hexc("e63946")
WARN = hexc("ffd166")
METAL = hexc("8d99a6")
DARK = hexc("14181c")
GLASS = hexc("62d6ff")


def blade(name, length, chord, colour, rz=0.0):
    """One rotor blade from the hub outward along +z, turned about the rotor's up axis."""
    return node(name + "Pivot", rot=(0, rz, 0), children=[
        mesh(name, "box", (chord, 0.06, length), colour, pos=(0, 0, length / 2 + 0.2)),
        mesh(name + "Tip", "box", (chord + 0.02, 0.07, 0.4), WARN, pos=(0, 0, length + 0.05)),
    ])


def main_rotor():
    parts = [mesh("Mast", "cylinder", (0.28, 0.5, 0.28), METAL, pos=(0, -0.25, 0), segments=10),
             mesh("Hub", "cylinder", (0.7, 0.22, 0.7), DARK, segments=12),
             mesh("Cap", "sphere", (0.36, 0.3, 0.36), TRIM, pos=(0, 0.16, 0))]
    parts += [blade("Blade%d" % i, 4.6, 0.42, BELLY, rz=90 * i + 20) for i in range(4)]
    return node("MainRotor", pos=(0, 1.95, -0.4), components=[{"type": "HelicopterBlade", "speed": 23}],
                children=parts)


def tail_rotor():
    # Local up points to the helicopter's right (+x), so the rotor turns in the yz plane.
    parts = [mesh("Hub", "cylinder", (0.3, 0.2, 0.3), DARK, segments=10)]
    parts += [blade("Blade%d" % i, 0.9, 0.2, BELLY, rz=120 * i) for i in range(3)]
    return node("TailRotor", pos=(0.32, 1.15, -7.35), rot=(0, 0, -90),
                components=[{"type": "HelicopterBlade", "speed": 41}], children=parts)


def hull():
    parts = [
        mesh("Fuselage", "sphere", (2.5, 2.4, 6.2), HULL, segments=18),
        mesh("Belly", "sphere", (2.3, 1.4, 5.4), BELLY, pos=(0, -0.6, 0.1), segments=16),
        mesh("Nose", "sphere", (1.7, 1.5, 2.6), HULL, pos=(0, -0.25, 2.55), segments=16),
        mesh("Canopy", "sphere", (1.55, 1.15, 2.3), GLASS, pos=(0, 0.42, 1.95), segments=16),
        mesh("CanopyFrame", "box", (0.12, 0.5, 2.0), DARK, pos=(0, 0.95, 1.85)),
        mesh("Engine", "box", (1.5, 0.75, 2.8), METAL, pos=(0, 1.3, -0.5)),
        mesh("Intake", "box", (1.6, 0.3, 0.5), DARK, pos=(0, 1.35, 0.95)),
        mesh("StripeL", "box", (0.05, 0.35, 3.2), TRIM, pos=(-1.22, 0.05, -0.2)),
        mesh("StripeR", "box", (0.05, 0.35, 3.2), TRIM, pos=(1.22, 0.05, -0.2)),
        mesh("Boom", "cylinder", (0.62, 5.2, 0.62), HULL, pos=(0, 0.55, -5.0), rot=(90, 0, 0), segments=12),
        mesh("BoomBand", "cylinder", (0.66, 0.3, 0.66), WARN, pos=(0, 0.55, -6.2), rot=(90, 0, 0), segments=12),
        mesh("Fin", "wedge", (0.16, 1.8, 1.3), HULL, pos=(0, 1.35, -7.3)),
        mesh("FinTip", "box", (0.18, 0.25, 0.7), TRIM, pos=(0, 2.2, -7.6)),
        mesh("Stabiliser", "box", (2.6, 0.1, 0.7), HULL, pos=(0, 0.6, -6.6)),
        mesh("Beacon", "sphere", (0.22, 0.22, 0.22), TRIM, pos=(0, 2.38, -7.6), lit=False),
    ]
    for s in (-1, 1):
        side = "L" if s < 0 else "R"
        parts += [
            mesh("Exhaust" + side, "cylinder", (0.34, 0.7, 0.34), DARK, pos=(s * 0.85, 1.3, -1.75),
                 rot=(90, 0, 0), segments=10),
            mesh("Wing" + side, "box", (1.7, 0.14, 1.0), HULL, pos=(s * 1.9, -0.3, 0.2), rot=(0, 0, -s * 8)),
            mesh("Pod" + side, "cylinder", (0.55, 1.7, 0.55), METAL, pos=(s * 2.45, -0.62, 0.35),
                 rot=(90, 0, 0), segments=12),
            mesh("PodNose" + side, "cone", (0.55, 0.4, 0.55), TRIM, pos=(s * 2.45, -0.62, 1.4),
                 rot=(90, 0, 0), segments=12),
            mesh("WingGun" + side, "cylinder", (0.14, 1.1, 0.14), DARK, pos=(s * 2.7, -0.2, 0.9),
                 rot=(90, 0, 0), segments=8),
            mesh("Skid" + side, "cylinder", (0.14, 4.4, 0.14), DARK, pos=(s * 1.05, -1.75, 0.1),
                 rot=(90, 0, 0), segments=8),
            mesh("SkidTip" + side, "cylinder", (0.14, 0.5, 0.14), DARK, pos=(s * 1.05, -1.62, 2.45),
                 rot=(60, 0, 0), segments=8),
            mesh("StrutF" + side, "box", (0.1, 0.8, 0.1), DARK, pos=(s * 0.9, -1.35, 1.1), rot=(0, 0, s * 18)),
            mesh("StrutB" + side, "box", (0.1, 0.8, 0.1), DARK, pos=(s * 0.9, -1.35, -0.9), rot=(0, 0, s * 18)),
        ]
    # The chin cannon, the burst's muzzle.
    parts += [
        mesh("Turret", "sphere", (0.8, 0.7, 0.8), DARK, pos=(0, -1.15, 2.5), segments=12),
        mesh("Barrel", "cylinder", (0.18, 1.5, 0.18), METAL, pos=(0, -1.2, 3.3), rot=(90, 0, 0), segments=8),
        mesh("BarrelTip", "cylinder", (0.24, 0.2, 0.24), DARK, pos=(0, -1.2, 4.05), rot=(90, 0, 0), segments=8),
    ]
    return parts


def fire_positions():
    at = [(-2.45, -0.62, 1.65), (2.45, -0.62, 1.65), (-2.7, -0.2, 1.5), (2.7, -0.2, 1.5), (0, -1.2, 4.2)]
    return [node("FirePos%d" % i, pos=p) for i, p in enumerate(at)]


def wreck_fire():
    return node("WreckFire", pos=(0, 1.3, -0.6), active=False, children=[
        node("Flame", components=[
            {"type": "ParticleSystem", "preset": "flame", "rateOverTime": 40, "sizeMin": 0.9, "sizeMax": 1.5,
             "lifetimeMin": 0.35, "lifetimeMax": 0.6, "speedMin": 2, "speedMax": 3.5, "shapeRadius": 0.5}]),
        node("Smoke", pos=(0, 0.6, 0), components=[
            {"type": "ParticleSystem", "preset": "smoke", "rateOverTime": 22, "sizeMin": 1.4, "sizeMax": 2.2,
             "lifetimeMin": 1.4, "lifetimeMax": 2.2, "speedMin": 1.5, "speedMax": 3,
             "startColorA": [0.22, 0.2, 0.2, 0.9], "startColorB": [0.12, 0.12, 0.12, 0.85]}]),
    ])


def helicopter():
    blades = [{"ref": "Body/MainRotor"}, {"ref": "Body/TailRotor"}]
    boss = {"type": "BossHelicopter", "projectile": "Boss/BossShell",
            "firePositions": [{"ref": "Body/FirePos%d" % i} for i in range(5)],
            "bladeList": blades, "rotorSound": {"ref": "Rotor"}, "sfxSound": {"ref": "Sfx"},
            "burstClip": "sfx/boss_burst", "hitClip": "sfx/boss_rocket_hit", "crashClip": "sfx/crash",
            "wreckFire": {"ref": "Body/WreckFire"}}
    components = [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 40, "drag": 0.1, "angularDrag": 0.4},
        # What rockets strike: a trigger round the hull, the wings and the tail.
        {"type": "BoxCollider", "isTrigger": True, "size": [5.6, 3.6, 9.5], "center": [0, 0.1, -1.6]},
        {"type": "KnockedSolid"},
        boss,
        {"type": "RocketManager", "distance": 160, "pickup": "Road/Rocket"},
        # The scene gives it the cruise (Boss/Cruise): an object of the scene, not of the boss.
        {"type": "RocketCruise"},
    ]
    body = node("Body", children=hull() + [main_rotor(), tail_rotor()] + fire_positions() + [wreck_fire()])
    solid = node("Solid", layer=LAYER_ROAD_BED, components=[
        {"type": "BoxCollider", "size": [2.6, 2.6, 8.5], "center": [0, -0.3, -1.8]}])
    rotor = node("Rotor", components=[{"type": "AudioSource", "clip": "sfx/boss_rotor", "loop": True, "volume": 0.55}])
    sfx = node("Sfx", components=[{"type": "AudioSource", "volume": 0.9}])
    return node("Helicopter", layer=LAYER_BOSS, components=components, children=[body, solid, rotor, sfx])


def cruise():
    """What rides with the rider on the boss road: the road surface the shells burst on (the
    scenery's road has no surface to strike, only its bed), and the wind of the chase. It sits
    2 up, at the rider's z; the surface runs from behind the rider to beyond the helicopter."""
    return node("Cruise", layer=LAYER_ROAD, components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "isTrigger": True, "size": [16, 0.5, 70], "center": [0, -2.25, 15]},
        {"type": "ParticleSystem", "preset": "wind_streaks", "rateOverTime": 30, "shapeBox": [10, 5, 2]}])


def shell():
    return node("BossShell", layer=LAYER_MISSILE, components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "SphereCollider", "radius": 0.35, "isTrigger": True},
        {"type": "ProjectileScript", "impactParticle": "Effects/Projectile/BossShellImpact",
         "projectileParticle": "Effects/Projectile/BossShellBody", "muzzleParticle": "Effects/Projectile/BossMuzzle",
         "trailParticles": ["Effects/Projectile/BossShellTrail"], "colliderRadius": 0.35, "muzzleTime": 0.12},
    ])


def shell_body():
    return node("BossShellBody", components=[
        {"type": "ParticleSystem", "looping": True, "duration": 1.0, "maxParticles": 20, "simulationSpace": 0,
         "lifetimeMin": 0.06, "lifetimeMax": 0.1, "speedMin": 0, "speedMax": 0, "sizeMin": 0.7, "sizeMax": 0.85,
         "startColorA": [1.0, 0.55, 0.25, 1], "startColorB": [1.0, 0.35, 0.15, 1], "rateOverTime": 60, "shape": 0,
         "colorOverLife": [0.0, 1, 1, 1, 1, 1.0, 1, 0.5, 0.2, 0], "blend": 0, "texture": "soft"}])


def shell_trail():
    return node("BossShellTrail", components=[
        {"type": "ParticleSystem", "preset": "flame", "simulationSpace": 1, "rateOverTime": 20,
         "rateOverDistance": 3, "lifetimeMin": 0.12, "lifetimeMax": 0.2, "speedMin": 0.5, "speedMax": 1,
         "sizeMin": 0.45, "sizeMax": 0.6, "shapeRotation": [0, 180, 0], "gravityModifier": 0}],
        children=[node("Smoke", components=[
            {"type": "ParticleSystem", "preset": "smoke", "rateOverTime": 6, "rateOverDistance": 1.2,
             "sizeMin": 0.35, "sizeMax": 0.55, "lifetimeMin": 0.5, "lifetimeMax": 0.8, "speedMin": 0.2,
             "speedMax": 0.4, "shapeRotation": [0, 180, 0],
             "startColorA": [0.6, 0.58, 0.56, 0.7], "startColorB": [0.45, 0.44, 0.43, 0.6]}])])


def shell_impact():
    # Drawn at a fifth of its size: impacts on a boss level are shown five times larger.
    return node("BossShellImpact", components=[
        {"type": "ParticleSystem", "preset": "explosion", "sizeMin": 0.25, "sizeMax": 0.45, "bursts": [0, 16],
         "speedMin": 0.6, "speedMax": 1.4, "shapeRadius": 0.1}],
        children=[
            node("Dirt", components=[
                {"type": "ParticleSystem", "preset": "smoke", "looping": False, "duration": 0.3, "rateOverTime": 30,
                 "sizeMin": 0.25, "sizeMax": 0.4, "lifetimeMin": 0.6, "lifetimeMax": 1.0, "speedMin": 0.4,
                 "speedMax": 0.9, "startColorA": [0.45, 0.4, 0.34, 0.85], "startColorB": [0.32, 0.3, 0.28, 0.8]}]),
            node("Sparks", components=[
                {"type": "ParticleSystem", "preset": "sparks", "bursts": [0, 14], "speedMin": 1.2, "speedMax": 2.6,
                 "lifetimeMin": 0.25, "lifetimeMax": 0.45, "sizeMin": 0.03, "sizeMax": 0.05}]),
        ])


def muzzle():
    return node("BossMuzzle", components=[
        {"type": "ParticleSystem", "looping": False, "duration": 0.1, "maxParticles": 8, "simulationSpace": 0,
         "lifetimeMin": 0.05, "lifetimeMax": 0.09, "speedMin": 0, "speedMax": 0.5, "sizeMin": 0.9, "sizeMax": 1.3,
         "startColorA": [1.0, 0.9, 0.5, 1], "startColorB": [1.0, 0.6, 0.2, 1], "bursts": [0, 4], "shape": 0,
         "colorOverLife": [0.0, 1, 1, 1, 1, 1.0, 1, 0.5, 0.1, 0], "blend": 0, "texture": "soft"}])


def all_boss():
    return {"Boss/Helicopter": helicopter(), "Boss/Cruise": cruise(), "Boss/BossShell": shell(),
            "Effects/Projectile/BossShellBody": shell_body(), "Effects/Projectile/BossShellTrail": shell_trail(),
            "Effects/Projectile/BossShellImpact": shell_impact(), "Effects/Projectile/BossMuzzle": muzzle()}
