#!/usr/bin/env python3
"""Writes the boot scene "Welcome" (assets/scenes/Welcome.json): the loading screen the game
opens on. A plain navy screen with the game's name, a strip of road, the loading bar and its
percentage; the Welcome component fills the bar while the race scene loads behind it.

    python3 tools/ui/make_welcome.py
"""
import json
import os

from make_screens import GOLD, CARD, image, label, node, rect, stretch

SCENES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes")


def loading_bar():
    fill = node("Fill", stretch(), image("", GOLD))
    return node("Bar", rect((0.5, 0), (640, 26), (0, 150)), image("img_attributes_BG", "#050a18cc", sliced=True),
                {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
                 "fillRect": {"ref": "UIRoot/Bar/Fill Area/Fill"}},
                children=[node("Fill Area", rect((0, 0), (-8, -8), (0, 0), anchor_max=(1, 1)), children=[fill])])


def welcome():
    camera = {"name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "clearFlags": 1, "backgroundColor": [0.04, 0.08, 0.18, 1]}]}
    road = node("Road", rect((0, 0.5), (0, 120), (0, -40), anchor_max=(1, 0.5)), image("", "#1b2236"), children=[
        node("RoadLine" + str(i), rect((i / 8 + 1 / 16, 0.5), (70, 8)), image("", "#f2f2f2aa")) for i in range(8)])
    root = {
        "name": "UIRoot",
        "components": [
            {"type": "Canvas"},
            stretch(),
            {"type": "Welcome", "loadingBar": {"ref": "UIRoot/Bar"}, "labelProgress": {"ref": "UIRoot/txtProgress"}},
        ],
        "children": [
            node("Glow", rect((0, 1), (0, 340), (0, 0), pivot=(0.5, 1), anchor_max=(1, 1)), image("", CARD)),
            label("Title", "KICKRIDER", 120, rect((0.5, 1), (900, 150), (0, -110), pivot=(0.5, 1)), color=GOLD),
            label("Tagline", "RIDE. KICK. WIN.", 34, rect((0.5, 1), (900, 50), (0, -250), pivot=(0.5, 1))),
            road,
            loading_bar(),
            label("txtProgress", "0%", 40, rect((0.5, 0), (300, 56), (0, 84))),
            label("Loading", "LOADING", 26, rect((0.5, 0), (300, 40), (0, 190)), color="#c8d4f0"),
        ],
    }
    return {"objects": [camera, root]}


if __name__ == "__main__":
    path = os.path.normpath(os.path.join(SCENES, "Welcome.json"))
    with open(path, "w") as f:
        json.dump(welcome(), f, indent=1)
        f.write("\n")
    print("wrote", path)
