#!/usr/bin/env python3
"""Writes the UI templates of the home page and the pause and settings layers
(assets/resources/UI/PageHome.json, LayerPause.json, LayerSetting.json). The home page holds
the first step of the first-play tutorial (tools/ui/make_tutorial.py writes the race's).

The layouts are made for the 1280 x 720 reference canvas: widgets that belong to an edge are
anchored to it, so a wide phone (2400 x 1080 is a 1600-unit canvas) spreads them out and the
safe area keeps them clear of cut-outs. The look is the UI gallery's: the atlas badges as
buttons (blue for the ordinary ones, warm for the action a player wants most), deep blue
translucent cards, white bold text with a dark outline.

    python3 tools/ui/make_screens.py
"""
import json
import os

ATLAS = "Atlas/CommonAtlas:"
OUTLINE = "#10183099"
CARD = "#0c1a3acc"
GOLD = "#ffc83c"
ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "resources", "UI")


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=None, anchor_max=None):
    return {
        "type": "RectTransform",
        "anchorMin": list(anchor),
        "anchorMax": list(anchor_max or anchor),
        "pivot": list(pivot or (0.5, 0.5)),
        "sizeDelta": list(size),
        "anchoredPosition": list(pos),
    }


def stretch():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def image(sprite="", color="#ffffff", raycast=False, sliced=False, aspect=False, **extra):
    c = {"type": "Image", "sprite": ATLAS + sprite if sprite else "", "color": color, "raycastTarget": raycast}
    if sliced:
        c["imageType"] = "Sliced"
    if aspect:
        c["preserveAspect"] = True
    c.update(extra)
    return c


def text(value, size=30, color="#ffffff", align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "font": "bold",
            "effect": "Outline", "effectColor": OUTLINE, "effectDistance": [2, 2]}


def node(name, *components, children=None, active=True):
    n = {"name": name, "components": list(components)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def label(name, value, size, r=None, color="#ffffff", align="MiddleCenter"):
    return node(name, r or stretch(), text(value, size, color, align))


def button(name, r, caption=None, size=30, warm=False, children=None, caption_name=None):
    kids = []
    if caption is not None:
        kids.append(label(caption_name or "Label" + name[3:], caption, size))
    kids += children or []
    sprite = "img_attributes_BG01" if warm else "img_attributes_BG"
    return node(name, r, image(sprite, raycast=True, sliced=True), {"type": "Button"}, children=kids)


def side_button(name, caption, icon, y):
    """A button of the left column: an atlas icon and a caption."""
    return button(name, rect((0, 1), (232, 70), (24, y), pivot=(0, 1)), children=[
        node("Icon" + name[3:], rect((0, 0.5), (46, 46), (34, 0)), image(icon, aspect=True)),
        label("Label" + name[3:], caption, 25, rect((0, 0), (-66, 0), (31, 0), anchor_max=(1, 1))),
    ])


def view_root(name, level, children, motion=False):
    components = [stretch(), {"type": name, "panelLevel": level, "ViewObject": {"ref": ""}}]
    if motion:
        components.append({"type": "UIOpenCloseMotion", "group": 27, "duration": 0.25, "fromScale": [0.85, 0.85, 1],
                           "fromAlpha": 0})
    return {"name": name, "components": components, "children": children}


# ---- the home page -------------------------------------------------------------------

def item_card(kind, caption, x, open_button):
    """One half of the home page: the current weapon or motor with its upgrade button."""
    k = kind  # "Weapon" or "Motor"
    upgrade = button("btnUpgrade" + k, rect((0.5, 0), (232, 86), (0, 14), pivot=(0.5, 0)), warm=True, children=[
        label("txtUpgrade" + k, "UPGRADE", 22, rect((0, 1), (0, 30), (0, -6), pivot=(0.5, 1), anchor_max=(1, 1))),
        node("module" + k + "Coin", rect((0, 0), (0, 46), (0, 8), pivot=(0.5, 0), anchor_max=(1, 0)),
             {"type": "UIModule"}, children=[
                 node("imgCoin" + k, rect((0.5, 0.5), (36, 36), (-36, 0)), image("icon_gold", aspect=True)),
                 label("txt" + k + "Coin", "0", 30, rect((0.5, 0.5), (130, 44), (50, 0)), align="MiddleLeft"),
             ]),
        node("module" + k + "Ads", rect((0, 0), (0, 46), (0, 8), pivot=(0.5, 0), anchor_max=(1, 0)),
             {"type": "UIModule"}, children=[
                 label("LabelAds" + k, "WATCH VIDEO", 24, color="#fff6c8"),
             ], active=False),
        node("module" + k + "Change", stretch(), {"type": "UIModule"}, children=[
            label("LabelChange" + k, "NEW " + caption, 26),
        ], active=False),
    ])
    return node("Card" + k, rect((0, 0), (260, 290), (x, 24), pivot=(0, 0)), image("img_attributes_BG", CARD, sliced=True),
                children=[
                    label("Label" + k, caption, 24, rect((0.5, 1), (240, 34), (0, -10), pivot=(0.5, 1)), color=GOLD),
                    button(open_button, rect((0.5, 1), (132, 132), (0, -46), pivot=(0.5, 1)), children=[
                        node("img" + k, rect((0.5, 0.5), (100, 100)), image("store_ icon1", aspect=True)),
                    ]),
                    label("txt" + k + "Level", "LV.1", 26, rect((1, 1), (90, 36), (-8, -44), pivot=(1, 1)),
                          align="MiddleRight"),
                    upgrade,
                ])


def page_home():
    titlebar = {"prefab": "UI/Parts/Titlebar", "name": "PartTop", "children": [
        button("btnSetting", rect((1, 0.5), (190, 64), (-20, 0), pivot=(1, 0.5)), "SETTINGS", 26),
        button("btnDiamond", rect((0, 0.5), (52, 52), (430, 0)), "+", 34, warm=True),
    ]}
    level = node("LevelBadge", rect((0.5, 1), (380, 116), (0, -100), pivot=(0.5, 1)),
                 image("img_attributes_BG", CARD, sliced=True), children=[
                     label("LabelLevel", "LEVEL", 30, rect((0.5, 1), (150, 56), (-83, -8), pivot=(0.5, 1)),
                           color=GOLD, align="MiddleRight"),
                     label("txtLevel", "1", 54, rect((0.5, 1), (150, 60), (83, -4), pivot=(0.5, 1)),
                           align="MiddleLeft"),
                     node("LevelTrack", rect((0.5, 0), (320, 22), (0, 18), pivot=(0.5, 0)),
                          image("", "#050a18cc"), children=[
                              node("imgLevelProgress", rect((0, 0), (-6, -6), (0, 0), anchor_max=(1, 1)),
                                   image("", GOLD, imageType="Filled", fillMethod="Horizontal", fillOrigin="Left",
                                         fillAmount=0.1)),
                          ]),
                 ])
    start = button("btnStartGame", rect((1, 0), (380, 150), (-36, 36), pivot=(1, 0)), "START", 72, warm=True)
    children = [
        node("imgShade", rect((0, 0), (0, 340), (0, 0), pivot=(0.5, 0), anchor_max=(1, 0)), image("", "#050a1844")),
        titlebar,
        level,
        side_button("btnSign", "SIGN IN", "icon_gold", -104),
        side_button("btnChallenge", "CHALLENGE", "game_mission_1", -184),
        side_button("btnMission", "MISSIONS", "game_mission_5", -264),
        side_button("btnNationalDay", "EXCHANGE", "icon_gem", -344),
        item_card("Weapon", "WEAPON", 24, "btnArms"),
        item_card("Motor", "MOTOR", 300, "btnMotor"),
        start,
        start_hint(),
    ]
    return view_root("PageHome", "PAGE", children)


def start_hint():
    """The first-play tutorial on the home page: an arrow bobbing over START until it is tapped."""
    hint = node("HintStart", rect((1, 0), (380, 150), (-36, 190), pivot=(1, 0)), children=[
        node("HintArrow", rect((0.5, 0), (96, 96), (0, 0), pivot=(0.5, 0)), image("tutorial_arrow", aspect=True)),
        node("HintTapStart", rect((0.5, 0), (420, 44), (0, 100), pivot=(0.5, 0)),
             dict(text("TAP START TO RACE", 30, GOLD), raycastTarget=False)),
    ], active=False)
    step = {"type": "Tutorial", "mUID": "FirstPlayStart", "mType": 0, "mIsDelay": True, "mDelayTime": 0.6,
            "onEnter": [{"ref": "TutorialStart"}]}
    teach = {"type": "TutorialHint", "lesson": 0, "hint": {"ref": "TutorialStart/HintStart"},
             "button": {"ref": "btnStartGame"}, "bob": 14}
    return node("TutorialStart", stretch(), step, teach, children=[hint])


# ---- pause and settings ---------------------------------------------------------------

def switch_row(caption, button_name, module, y):
    """A labelled on/off switch: the button holds an "On" and an "Off" module."""
    pill = lambda name, value, color, on: node(name, stretch(), {"type": "UIModule"}, children=[
        node("Pill" + name[6:], stretch(), image("img_attributes_BG", color, sliced=True)),
        label("Label" + name[6:], value, 28),
    ], active=on)
    return [
        label("Caption" + button_name[3:], caption, 30, rect((0.5, 0.5), (300, 60), (-150, y)), align="MiddleLeft"),
        node(button_name, rect((0.5, 0.5), (170, 62), (170, y)), image("", "#ffffff00", raycast=True),
             {"type": "Button"}, children=[
                 pill(module + "On", "ON", "#59e08a", True),
                 pill(module + "Off", "OFF", "#8a93a8", False),
             ]),
    ]


def sensitivity_row(view, y):
    slider_path = "panelWindow/sensitivitySlider"
    return [
        label("CaptionSteering", "STEERING", 30, rect((0.5, 0.5), (300, 60), (-150, y)), align="MiddleLeft"),
        {"name": "sensitivitySlider", "components": [
            rect((0.5, 0.5), (250, 26), (130, y)),
            image("", "#050a18cc", raycast=True),
            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5,
             "fillRect": {"ref": slider_path + "/Fill Area/Fill"},
             "handleRect": {"ref": slider_path + "/Handle Slide Area/Handle"}},
        ], "children": [
            node("Fill Area", stretch(), children=[
                node("Fill", rect((0, 0), (0, 0), (0, 0), anchor_max=(0.5, 1)), image("", GOLD)),
            ]),
            node("Handle Slide Area", stretch(), children=[
                node("Handle", rect((0.5, 0), (48, 22), (0, 0), anchor_max=(0.5, 1)),
                     image("icon_gold", aspect=True)),
            ]),
        ]},
        label("LabelSlow", "SLOW", 18, rect((0.5, 0.5), (80, 24), (30, y - 32)), color="#c8d4f0", align="MiddleLeft"),
        label("LabelQuick", "QUICK", 18, rect((0.5, 0.5), (80, 24), (230, y - 32)), color="#c8d4f0",
              align="MiddleRight"),
    ]


def settings_layer(name, title, buttons):
    rows = switch_row("SOUND", "btnVolume", "moduleVol", 150) + switch_row("MUSIC", "btnMusic", "moduleMusic", 72) \
        + switch_row("VIBRATION", "btnVibration", "moduleVib", -6) + sensitivity_row(name, -84)
    window = node("panelWindow", rect((0.5, 0.5), (680, 560), (0, 0)), image("img_attributes_BG", sliced=True),
                  {"type": "UIPanel"}, children=[
                      label("txtTitle", title, 48, rect((0.5, 1), (600, 70), (0, -18), pivot=(0.5, 1))),
                  ] + rows + buttons)
    root = view_root(name, "LAYER", [
        node("imgDim", stretch(), image("", "#050a18aa", raycast=True)),
        window,
    ], motion=True)
    root["components"][1]["sensitivitySlider"] = {"ref": "panelWindow/sensitivitySlider"}
    return root


def layer_pause():
    return settings_layer("LayerPause", "PAUSED", [
        button("btnHome", rect((0.5, 0), (220, 84), (-170, 34), pivot=(0.5, 0)), "HOME", 32),
        button("btnContinue", rect((0.5, 0), (300, 100), (120, 28), pivot=(0.5, 0)), "RESUME", 40, warm=True),
    ])


def layer_setting():
    return settings_layer("LayerSetting", "SETTINGS", [
        button("btnClose", rect((0.5, 0), (300, 100), (0, 28), pivot=(0.5, 0)), "OK", 40, warm=True),
    ])


def write(name, tree):
    path = os.path.normpath(os.path.join(ROOT, name + ".json"))
    with open(path, "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    write("PageHome", page_home())
    write("LayerPause", layer_pause())
    write("LayerSetting", layer_setting())
