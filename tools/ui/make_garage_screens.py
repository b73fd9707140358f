#!/usr/bin/env python3
"""Writes the UI templates of the garage: the store page of the scene "Store" and the store
layer over the race scene (assets/resources/UI/PageStore.json, LayerStore.json).

Same reference canvas and look as the home page (make_screens.py): deep blue translucent
cards, the atlas badges as buttons (warm for what a player wants most), white bold text with
a dark outline, gold captions. The page leaves the middle of the screen to the showroom's
3D preview.

    python3 tools/ui/make_garage_screens.py
"""
from make_screens import CARD, GOLD, button, image, label, node, rect, stretch, view_root, write

DIM = "#050a18cc"


def price(name, icon, value_name, caption):
    """A warm button with an atlas icon, a number and a caption under it."""
    return [
        node("Icon" + name, rect((0.5, 0.5), (44, 44), (-60, 12)), image(icon, aspect=True)),
        label(value_name, "0", 34, rect((0.5, 0.5), (150, 46), (30, 12)), align="MiddleLeft"),
        label("Label" + name, caption, 20, rect((0.5, 0), (300, 28), (0, 6), pivot=(0.5, 0)), color="#fff6c8"),
    ]


def power_bar(width, y, value_name="txtObjLevel"):
    """"POWER" with its value over a track; the fill's width is set by code from the left."""
    return [
        label("LabelPower", "POWER", 26, rect((0, 0), (140, 36), (0, y + 34), pivot=(0, 0)), color=GOLD,
              align="MiddleLeft"),
        label(value_name, "0", 30, rect((0, 0), (160, 36), (120, y + 34), pivot=(0, 0)), align="MiddleLeft"),
        node("LevelTrack", rect((0, 0), (width + 6, 26), (0, y), pivot=(0, 0)), image("", DIM), children=[
            node("imgObjLevel", rect((0, 0.5), (width, 20), (3, 0), pivot=(0, 0.5)), image("", GOLD)),
        ]),
    ]


def page_store():
    titlebar = {"prefab": "UI/Parts/Titlebar", "name": "PartTop", "children": [
        button("btnHome", rect((1, 0.5), (190, 64), (-20, 0), pivot=(1, 0.5)), "HOME", 26),
    ]}
    info = node("CardInfo", rect((0, 1), (420, 250), (24, -104), pivot=(0, 1)),
                image("img_attributes_BG", CARD, sliced=True), children=[
                    label("txtName", "Boot", 46, rect((0, 1), (390, 58), (20, -14), pivot=(0, 1)), align="MiddleLeft"),
                    label("txtLevel", "(level-1)", 28, rect((0, 1), (390, 36), (20, -74), pivot=(0, 1)), color=GOLD,
                          align="MiddleLeft"),
                    node("ClassBadge", rect((0, 1), (170, 44), (20, -120), pivot=(0, 1)),
                         image("", "#1f3a78ee"), children=[
                             label("txtObjClass", "COMMON", 24),
                         ]),
                    node("imgAttri", rect((0, 1), (230, 56), (20, -176), pivot=(0, 1)),
                         image("img_attributes_BG", sliced=True), children=[
                             node("imgObjAttri", rect((0, 0.5), (44, 44), (30, 0)), image("store_ icon1", aspect=True)),
                             label("txtObjAttri", "SINGLE", 22, rect((0, 0), (-60, 0), (28, 0), anchor_max=(1, 1))),
                         ]),
                ])
    arrow = lambda name, caption, anchor, x: button(
        name, rect(anchor, (96, 150), (x, 40), pivot=(anchor[0], 0.5)), caption, 64)
    bar = node("CardPower", rect((0, 0), (880, 120), (24, 24), pivot=(0, 0)),
               image("img_attributes_BG", CARD, sliced=True), children=[
                   node("PowerRow", rect((0, 0), (0, 0), (20, 22), anchor_max=(1, 1)), children=power_bar(830, 0)),
               ])
    upper = rect((1, 0), (340, 110), (-24, 150), pivot=(1, 0))
    lower = rect((1, 0), (340, 110), (-24, 24), pivot=(1, 0))
    actions = [
        button("btnUnlock", upper, warm=True, children=price("Unlock", "icon_gem", "txtUnlockCoin", "UNLOCK")),
        button("btnUnlockAds", lower, children=[
            label("LabelUnlockAds", "WATCH VIDEO", 30, rect((0.5, 0.5), (320, 44), (0, 14))),
            label("txtAdsCount", "0/0", 24, rect((0.5, 0), (300, 30), (0, 8), pivot=(0.5, 0)), color="#fff6c8"),
        ]),
        button("btnUpgrade", upper, warm=True, children=price("Upgrade", "icon_gold", "txtUpgradeCoin", "UPGRADE")),
        button("btnUpgradeAds", upper, children=[
            label("LabelUpgradeAds", "UPGRADE", 32, rect((0.5, 0.5), (320, 44), (0, 14))),
            label("LabelUpgradeVideo", "WATCH VIDEO", 22, rect((0.5, 0), (300, 30), (0, 8), pivot=(0.5, 0)),
                  color="#fff6c8"),
        ]),
        button("btnPlay", lower, "RIDE", 52, warm=True),
    ]
    children = [
        node("imgShade", rect((0, 0), (0, 170), (0, 0), pivot=(0.5, 0), anchor_max=(1, 0)), image("", "#050a1844")),
        titlebar,
        info,
        arrow("btnPrev", "<", (0, 0.5), 24),
        arrow("btnNext", ">", (1, 0.5), -24),
        bar,
    ] + actions
    return view_root("PageStore", "PAGE", children)


def layer_store():
    window = node("panelWindow", rect((0.5, 0.5), (880, 540), (0, -20)), image("img_attributes_BG", sliced=True),
                  {"type": "UIPanel"}, children=[
                      label("LabelTitle", "NEW IN THE GARAGE", 40, rect((0.5, 1), (700, 60), (0, -16), pivot=(0.5, 1))),
                      button("btnClose", rect((1, 1), (72, 72), (-14, -14), pivot=(1, 1)), "X", 40),
                      node("IconCard", rect((0, 1), (220, 220), (40, -86), pivot=(0, 1)), image("", DIM), children=[
                          node("imgObject", rect((0.5, 0.5), (208, 208)), image("store_ icon1", aspect=True)),
                      ]),
                      label("txtName", "Baseball Bat(level-1)", 38, rect((0, 1), (540, 56), (290, -110), pivot=(0, 1)),
                            align="MiddleLeft"),
                      label("LabelOffer", "Unlock it to ride with it now", 24,
                            rect((0, 1), (540, 36), (290, -170), pivot=(0, 1)), color="#c8d4f0", align="MiddleLeft"),
                      node("PowerRow", rect((0, 0), (760, 80), (40, 148), pivot=(0, 0)), children=power_bar(750, 0)),
                      button("btnHome", rect((0, 0), (200, 96), (40, 30), pivot=(0, 0)), "LATER", 32),
                      button("btnUnlock", rect((0, 0), (300, 110), (260, 24), pivot=(0, 0)), warm=True,
                             children=price("Unlock", "icon_gem", "txtUnlockCoin", "UNLOCK")),
                      button("btnUnlockAds", rect((0, 0), (280, 110), (580, 24), pivot=(0, 0)), children=[
                          label("LabelUnlockAds", "WATCH VIDEO", 28, rect((0.5, 0.5), (260, 44), (0, 14))),
                          label("txtAdsCount", "0/0", 24, rect((0.5, 0), (260, 30), (0, 8), pivot=(0.5, 0)),
                                color="#fff6c8"),
                      ]),
                  ])
    root = view_root("LayerStore", "LAYER", [
        node("imgDim", stretch(), image("", "#050a18aa", raycast=True)),
        window,
    ], motion=True)
    root["components"][2]["group"] = 9  # the layer's identity, STROE
    return root


def icon_strip(count=33, columns=11):
    """Every item's icon side by side, each on a card with its name under it (GarageIcons)."""
    cells = []
    for i in range(count):
        x, y = 24 + (i % columns) * 112, -86 - (i // columns) * 206
        cells.append(node("Cell%d" % i, rect((0, 1), (104, 196), (x, y), pivot=(0, 1)),
                          image("img_attributes_BG", CARD, sliced=True), children=[
                              node("imgIcon", rect((0.5, 1), (100, 100), (0, -8), pivot=(0.5, 1)), image("", aspect=True)),
                              label("txtName", "", 17, rect((0.5, 0), (100, 80), (0, 6), pivot=(0.5, 0))),
                          ]))
    title = label("txtTitle", "EVERY ICON OF THE GARAGE", 36, rect((0.5, 1), (900, 60), (0, -14), pivot=(0.5, 1)),
                  color=GOLD)
    return node("GarageIconStrip", stretch(), children=[title] + cells)


if __name__ == "__main__":
    write("PageStore", page_store())
    write("LayerStore", layer_store())
    write("GarageIconStrip", icon_strip())
