#!/usr/bin/env python3
"""Writes the garage scene "Store" (assets/scenes/Store.json): a dark blue showroom with a
lit turntable in the middle of the screen, the motor preview's anchor on the turntable and
the weapon preview's anchor floating above it, the upgrade effect, and the UI root whose
store page StoreManager shows when the scene starts.

    python3 tools/scenes/make_store_scene.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes", "Store.json")


def mesh(name, kind, size, color, pos=(0, 0, 0), rot=(0, 0, 0), lit=True, segments=None, **extra):
    c = {"type": "MeshRenderer", "mesh": kind, "size": list(size), "color": list(color) + [1.0], "lit": lit,
         "fog": False}
    if segments:
        c["segments"] = segments
    n = {"name": name, "position": list(pos), "components": [c]}
    if rot != (0, 0, 0):
        n["rotation"] = list(rot)
    n.update(extra)
    return n


def showroom():
    parts = [
        mesh("Floor", "cylinder", (34, 0.1, 34), (0.09, 0.12, 0.21), pos=(0, -0.05, 0), segments=48),
        mesh("FloorGlow", "cylinder", (5.4, 0.02, 5.4), (0.2, 0.32, 0.62), pos=(0, 0.01, 0), lit=False, segments=48),
        mesh("Wall", "box", (40, 14, 0.4), (0.07, 0.1, 0.19), pos=(0, 6.5, 10)),
    ]
    # Light strips on the back wall and two pillars either side, in the home page's gold.
    for i, y in enumerate((0.9, 5.4)):
        parts.append(mesh("Strip%d" % i, "box", (26, 0.05, 0.05), (0.3, 0.42, 0.75) if i else (0.75, 0.58, 0.2),
                          pos=(0, y, 9.75), lit=False))
    for side in (-1, 1):
        parts.append(mesh("Pillar%+d" % side, "box", (0.9, 9, 0.9), (0.12, 0.16, 0.28), pos=(side * 8.5, 4.5, 7)))
        parts.append(mesh("PillarLight%+d" % side, "box", (0.12, 7.5, 0.95), (1.0, 0.78, 0.24),
                          pos=(side * 8.5 - side * 0.42, 4.5, 7), lit=False))
    return {"name": "Showroom", "children": parts}


def turntable():
    return {"name": "Turntable", "components": [{"type": "StoreObjectRotation", "rotateSpeed": [0, 0.35, 0]}],
            "children": [
                mesh("Base", "cylinder", (3.4, 0.22, 3.4), (0.17, 0.22, 0.36), pos=(0, 0.11, 0), segments=40),
                mesh("Rim", "cylinder", (3.6, 0.06, 3.6), (1.0, 0.78, 0.24), pos=(0, 0.2, 0), lit=False, segments=40),
                mesh("Top", "cylinder", (3.2, 0.04, 3.2), (0.24, 0.3, 0.46), pos=(0, 0.235, 0), segments=40),
                # The models stand centred on their anchors: the motor's wheels touch the top.
                {"name": "MotorPosition", "position": [0, 0.86, 0]},
            ]}


def weapon_stand():
    return {"name": "WeaponStand", "position": [0, 1.5, 0],
            "components": [{"type": "StoreObjectFloat", "MOVE_DISTANCE": 0.12, "MOVE_TIME": 2, "MOVE_TIME2": 4}],
            "children": [
                # The weapons are made a hand's size: shown half as large again.
                {"name": "WeaponPosition", "active": False, "scale": [1.5, 1.5, 1.5],
                 "components": [{"type": "StoreObjectRotation", "rotateSpeed": [0, 0.6, 0]}]},
            ]}


def scene():
    objects = [
        {"name": "Environment", "components": [{
            "type": "RenderEnvironment", "fog": False,
            "skyTop": [0.03, 0.06, 0.16, 1], "skyHorizon": [0.12, 0.2, 0.42, 1], "skyGround": [0.05, 0.07, 0.14, 1],
            "ambient": [0.2, 0.21, 0.26, 1], "skyLight": [0.36, 0.42, 0.58, 1], "groundLight": [0.16, 0.15, 0.14, 1]}]},
        {"name": "Sun", "rotation": [42, -32, 0],
         "components": [{"type": "Light", "color": [1, 0.96, 0.9, 1], "intensity": 1.0}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2.1, -7.6], "rotation": [8, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 80,
                         "clearFlags": 0}]},
        {"name": "MVCMsgController", "components": [{"type": "MVCMsgController"}]},
        showroom(),
        turntable(),
        weapon_stand(),
        {"name": "EfxUpgrade", "prefab": "Effects/Upgrade", "position": [0, 0.3, 0], "active": False},
        {"name": "StoreManager", "components": [{
            "type": "StoreManager",
            "weaponPosition": {"ref": "WeaponStand/WeaponPosition"},
            "motorPosition": {"ref": "Turntable/MotorPosition"},
            "efxUpgrade": {"ref": "EfxUpgrade"},
            "metalViewTint": [1.08, 1.08, 1.12, 1]}]},
        {"name": "UIRoot", "prefab": "UI/Parts/UIRoot"},
    ]
    return {"objects": objects}


if __name__ == "__main__":
    path = os.path.normpath(OUT)
    with open(path, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote", path)
