#!/usr/bin/env python3
"""Writes the UI templates of the daily sign-in, exchange, free-diamond and mission layers
(assets/resources/UI/LayerDaily.json, LayerNationalDay.json, LayerDiamond.json,
LayerMission.json), in the home page's look (tools/ui/make_screens.py): a dimmed race behind
a deep blue window, cards for the offers, warm buttons for what the player came for.

    python3 tools/ui/make_meta_screens.py
"""
from make_screens import (CARD, GOLD, button, image, label, node, rect, stretch, write)

GREEN = "#59e08a"
# UGUIIndex of each layer: its open motion registers under it.
REWARD, PAUSE, HELP = 28, 20, 11


def layer(name, identity, size, title, children, titlebar=False):
    window = node("panelWindow", rect((0.5, 0.5), size, (0, -24)), image("img_attributes_BG", sliced=True),
                  {"type": "UIPanel"}, children=[
                      label("txtTitle", title, 46, rect((0.5, 1), (size[0] - 160, 70), (0, -16), pivot=(0.5, 1))),
                      button("btnClose", rect((1, 1), (72, 72), (-14, -14), pivot=(1, 1)), "X", 36),
                  ] + children)
    kids = [node("imgDim", stretch(), image("", "#050a18aa", raycast=True))]
    if titlebar:
        kids.append({"prefab": "UI/Parts/Titlebar", "name": "PartTop"})
    kids.append(window)
    return {"name": name, "components": [
        stretch(),
        {"type": name, "panelLevel": "LAYER", "ViewObject": {"ref": ""}},
        {"type": "UIOpenCloseMotion", "group": identity, "duration": 0.25, "fromScale": [0.85, 0.85, 1],
         "fromAlpha": 0},
    ], "children": kids}


def card(name, r, children, color=CARD):
    return node(name, r, image("img_attributes_BG", color, sliced=True), children=children)


def owned_mark(name, r, caption):
    """A dark veil with a green word over something the player has already."""
    return node(name, r, image("img_attributes_BG", "#050a18cc", sliced=True), children=[
        label("Label" + name[3:], caption, 28, color=GREEN),
    ], active=False)


# ---- daily sign-in --------------------------------------------------------------------

def day_slot(n):
    x = (n - 3) * 196
    return node("Slot%d" % n, rect((0.5, 0.5), (176, 236), (x, 46)), children=[
        node("imgHilight%d" % n, rect((0.5, 0.5), (196, 256)), image("img_attributes_BG01", sliced=True),
             active=n == 1),
        card("Card%d" % n, stretch(), [
            label("txtDay%d" % n, "DAY %d" % n, 28, rect((0.5, 1), (160, 40), (0, -10), pivot=(0.5, 1)), color=GOLD),
            node("imgDay%d" % n, rect((0.5, 0.5), (112, 112), (0, 4)), image("img_gem02", aspect=True)),
            label("txtCount%d" % n, "X100", 30, rect((0.5, 0), (160, 40), (0, 10), pivot=(0.5, 0))),
        ]),
        owned_mark("imgGet%d" % n, stretch(), "COLLECTED"),
    ])


def layer_daily():
    weapon = node("moduleWeapon", rect((0.5, 0), (600, 120), (0, 24), pivot=(0.5, 0)), {"type": "UIModule"}, children=[
        button("btnCollect1", rect((0.5, 0.5), (320, 100)), "COLLECT", 40, warm=True),
    ], active=False)
    double = node("moduleDouble", rect((0.5, 0), (760, 120), (0, 24), pivot=(0.5, 0)), {"type": "UIModule"}, children=[
        button("btnCollect2", rect((0.5, 0.5), (300, 96), (-180, 0)), "COLLECT", 38),
        button("btnAds", rect((0.5, 0.5), (320, 100), (170, 0)), warm=True, children=[
            node("IconVideo", rect((0, 0.5), (54, 54), (42, 0)), image("icon_video", aspect=True)),
            label("LabelTimes", "x3", 30, rect((0, 0.5), (70, 50), (108, 0))),
            node("imgAds", rect((0, 0.5), (44, 44), (160, 0)), image("icon_gem", aspect=True)),
            label("txtDoubleCount", "300", 34, rect((0, 0.5), (120, 50), (248, 0)), align="MiddleLeft"),
        ]),
    ])
    waiting = node("moduleWaiting", rect((0.5, 0), (600, 120), (0, 24), pivot=(0.5, 0)), {"type": "UIModule"},
                   children=[
                       label("LabelNext", "NEXT REWARD IN", 28, rect((0.5, 1), (600, 40), (0, 0), pivot=(0.5, 1)),
                             color="#c8d4f0"),
                       label("txtTime", "00:00:00", 56, rect((0.5, 0), (600, 70), (0, 6), pivot=(0.5, 0)), color=GOLD),
                   ], active=False)
    slots = [day_slot(n) for n in range(1, 6)]
    return layer("LayerDaily", REWARD, (1060, 580), "DAILY REWARDS", slots + [weapon, double, waiting],
                 titlebar=True)


# ---- the exchange -----------------------------------------------------------------------

def price_button(name, powers, warm=True):
    return button(name, rect((0.5, 0), (232, 84), (0, 18), pivot=(0.5, 0)), warm=warm, children=[
        node("IconPower" + name[3:], rect((0.5, 0.5), (44, 44), (-52, 0)), image("store_icon5", aspect=True)),
        label("Label" + name[3:], str(powers), 36, rect((0.5, 0.5), (100, 50), (24, 0)), align="MiddleLeft"),
    ])


def offer(index, x, picture, caption, extra, powers):
    name = "Offer%d" % index
    return card(name, rect((0.5, 0.5), (290, 350), (x, -30)), [
        label("Label" + name, caption, 30, rect((0.5, 1), (270, 44), (0, -12), pivot=(0.5, 1)), color=GOLD),
        node("img" + ("Exchange1" if index == 1 else "Picture%d" % index), rect((0.5, 1), (130, 130), (0, -62),
             pivot=(0.5, 1)), image(picture, aspect=True)),
    ] + extra + [price_button("btnExchange%d" % index, powers)])


def layer_national_day():
    attribute = [
        node("imgObjAttri", rect((0.5, 1), (36, 36), (-96, -214), pivot=(0.5, 1)), image("store_icon2", aspect=True)),
        label("txtObjAttri", "RANGED", 24, rect((0.5, 1), (180, 36), (16, -214), pivot=(0.5, 1)), align="MiddleLeft"),
        owned_mark("imgGet", rect((0.5, 0), (232, 84), (0, 18), pivot=(0.5, 0)), "OWNED"),
    ]
    coins = [label("LabelCoinAmount", "X500", 30, rect((0.5, 1), (200, 40), (0, -206), pivot=(0.5, 1)))]
    gems = [label("LabelGemAmount", "X100", 30, rect((0.5, 1), (200, 40), (0, -206), pivot=(0.5, 1)))]
    return layer("LayerNationalDay", PAUSE, (1040, 560), "HOLIDAY EXCHANGE", [
        label("LabelHint", "Trade your Powers for treasure", 26, rect((0.5, 1), (700, 36), (0, -84), pivot=(0.5, 1)),
              color="#c8d4f0"),
        offer(1, -320, "store_icon2", "DESTROYER", attribute, 30),
        offer(2, 0, "img_gold02", "COINS", coins, 1),
        offer(3, 320, "img_gem02", "DIAMONDS", gems, 2),
    ], titlebar=True)


# ---- free diamonds ----------------------------------------------------------------------

def layer_diamond():
    return layer("LayerDiamond", HELP, (640, 460), "FREE DIAMONDS", [
        node("imgPicture", rect((0.5, 0.5), (150, 150), (0, 40)), image("img_gem02", aspect=True)),
        label("LabelHint", "Watch a video to get 50 diamonds", 26, rect((0.5, 0.5), (560, 40), (0, -62)),
              color="#c8d4f0"),
        button("btnGet", rect((0.5, 0), (320, 100), (0, 26), pivot=(0.5, 0)), warm=True, children=[
            node("IconVideo", rect((0.5, 0.5), (54, 54), (-90, 0)), image("icon_video", aspect=True)),
            label("LabelGet", "GET 50", 40, rect((0.5, 0.5), (180, 60), (30, 0))),
        ]),
    ])


# ---- missions ---------------------------------------------------------------------------

MISSIONS = [
    ("game_mission_1", "KNOCK RIVALS OFF"),
    ("game_mission_2", "TAKE THE RAMPS"),
    ("game_mission_3", "HIT SPEED PADS"),
    ("game_mission_4", "GRAB DIAMONDS"),
    ("game_mission_5", "SHOOT THE BOXES"),
    ("game_mission_6", "SMASH BARRIERS"),
]


def layer_mission():
    rows = []
    for i, (icon, caption) in enumerate(MISSIONS):
        col, row = i % 2, i // 2
        rows.append(card("Mission%d" % (i + 1), rect((0.5, 1), (400, 86), (-210 + col * 420, -102 - row * 100),
                                                      pivot=(0.5, 1)), [
            node("Icon%d" % (i + 1), rect((0, 0.5), (62, 62), (46, 0)), image(icon, aspect=True)),
            label("Label%d" % (i + 1), caption, 28, rect((0, 0), (-96, 0), (44, 0), anchor_max=(1, 1)),
                  align="MiddleLeft"),
        ]))
    return layer("LayerMission", PAUSE, (900, 560), "MISSIONS", rows + [
        button("btnContinue", rect((0.5, 0), (320, 100), (0, 26), pivot=(0.5, 0)), "RIDE", 44, warm=True),
    ])


if __name__ == "__main__":
    write("LayerDaily", layer_daily())
    write("LayerNationalDay", layer_national_day())
    write("LayerDiamond", layer_diamond())
    write("LayerMission", layer_mission())
