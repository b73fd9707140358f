#!/usr/bin/env python3
"""Writes the UI templates of the challenge screens: the challenge layer and the challenge
page (assets/resources/UI/LayerChallenge.json, PageChallenge.json).

Same canvas and look as the home page (make_screens.py): deep blue cards, the atlas badges
as buttons with the warm one for the step forward, gold captions, white outlined text. The
nine steps stand in a row of tiles; the step to play wears a warm frame, a won step a green
seal.

    python3 tools/ui/make_challenge_screens.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_screens import CARD, GOLD, button, image, label, node, rect, stretch, view_root, write  # noqa: E402

STEPS = 9
# Diamonds for winning step k + 1 (the game's own table; the ninth step adds none).
REWARDS = [50, 75, 100, 125, 150, 175, 200, 300]
WON = "#3fcf74"
DIM = "#050a18aa"


def gem_amount(name, value, size, r, align="MiddleLeft"):
    """A gem icon with an amount to its right, inside r."""
    return node("Gem" + name, r, children=[
        node("IconGem" + name, rect((0, 0.5), (size + 8, size + 8), (size // 2 + 4, 0)), image("icon_gem", aspect=True)),
        label(name, value, size, rect((0, 0), (-(size + 14), 0), ((size + 14) // 2, 0), anchor_max=(1, 1)),
              align=align),
    ])


def step_tile(n, x):
    """Step n of the run: its number, its diamonds, the warm frame while it is the one to
    play (imgHili) and the green seal once won (imgGet)."""
    s = str(n)
    reward = str(REWARDS[n - 1]) if n <= len(REWARDS) else None
    kids = [
        node("imgHili" + s, rect((0, 0), (20, 20), (0, 0), anchor_max=(1, 1)),
             image("img_attributes_BG01", sliced=True), active=False),
        node("Face" + s, rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)), image("img_attributes_BG", sliced=True)),
        label("Number" + s, s, 52, rect((0.5, 1), (96, 70), (0, -10), pivot=(0.5, 1))),
    ]
    if reward:
        kids.append(gem_amount("Reward" + s, reward, 24, rect((0.5, 0), (96, 36), (0, 14), pivot=(0.5, 0))))
    else:
        kids.append(label("Final" + s, "FINAL", 24, rect((0.5, 0), (96, 36), (0, 14), pivot=(0.5, 0)), color=GOLD))
    kids.append(node("imgGet" + s, rect((0, 0), (-10, -10), (0, 0), anchor_max=(1, 1)), image("", "#2fae62"), children=[
        label("Won" + s, "WON", 30, color="#f2fff6"),
    ], active=False))
    return node("Step" + s, rect((0.5, 0.5), (104, 150), (x, 0)), children=kids)


def steps_row(y, width):
    gap = width / STEPS
    tiles = [step_tile(n, round((n - 5) * gap)) for n in range(1, STEPS + 1)]
    track = node("StepTrack", rect((0.5, 0.5), (round(gap * 8), 12), (0, 0)), image("", "#050a18cc"))
    return node("Steps", rect((0.5, 0.5), (width, 160), (0, y)), children=[track] + tiles)


def power_cost(r):
    """The price of a run on its start button: a power icon and the number."""
    return node("Cost", r, children=[
        node("IconPower", rect((0.5, 0.5), (40, 40), (-22, 0)), image("store_icon5", aspect=True)),
        label("LabelCost", "3", 32, rect((0.5, 0.5), (50, 44), (22, 0)), align="MiddleLeft"),
    ])


# ---- the challenge layer --------------------------------------------------------------

def layer_challenge():
    action = rect((1, 0), (300, 100), (-40, 30), pivot=(1, 0))
    go = button("btnGo", action, children=[
        label("LabelGo", "GO", 44, rect((0, 0), (-110, 0), (-40, 0), anchor_max=(1, 1))),
        power_cost(rect((1, 0.5), (110, 60), (-62, 0))),
    ], warm=True)
    window = node("panelWindow", rect((0.5, 0.5), (1120, 540), (0, -36)), image("img_attributes_BG", CARD, sliced=True),
                  {"type": "UIPanel"}, children=[
                      label("txtTitle", "CHALLENGE", 50, rect((0.5, 1), (600, 70), (0, -14), pivot=(0.5, 1)),
                            color=GOLD),
                      label("LabelRules", "Nine levels in a row. Every level won adds its diamonds to the prize.", 24,
                            rect((0.5, 1), (1000, 36), (0, -84), pivot=(0.5, 1)), color="#c8d4f0"),
                      steps_row(30, 1040),
                      node("PrizeCard", rect((0, 0), (420, 110), (40, 30), pivot=(0, 0)),
                           image("img_attributes_BG", "#050a18cc", sliced=True), children=[
                               label("LabelPrize", "PRIZE SO FAR", 24, rect((0.5, 1), (380, 34), (0, -8), pivot=(0.5, 1)),
                                     color=GOLD),
                               gem_amount("txtReward", "0", 40, rect((0.5, 0), (220, 56), (0, 10), pivot=(0.5, 0))),
                           ]),
                      label("txtChance", "3 chances left to revive", 26,
                            rect((0.5, 0), (340, 40), (40, 64), pivot=(0.5, 0)), color="#c8d4f0"),
                      label("LabelEntry", "3 free revives in every run", 22,
                            rect((0.5, 0), (340, 34), (40, 30), pivot=(0.5, 0)), color="#8fa3cc"),
                      go,
                      button("btnContinue", action, "CONTINUE", 40, warm=True),
                      button("btnGet", action, "COLLECT", 44, warm=True),
                  ])
    titlebar = {"prefab": "UI/Parts/Titlebar", "name": "PartTop", "children": [
        button("btnClose", rect((1, 0.5), (190, 64), (-20, 0), pivot=(1, 0.5)), "CLOSE", 26),
    ]}
    return view_root("LayerChallenge", "LAYER", [
        node("imgDim", stretch(), image("", DIM, raycast=True)),
        window,
        titlebar,
    ], motion=True)


# ---- the challenge page ---------------------------------------------------------------

def page_challenge():
    dots = []
    gap = 580 / STEPS
    for n in range(1, STEPS + 1):
        x = round((n - 5) * gap)
        dots.append(node("Dot" + str(n), rect((0.5, 0.5), (30, 30), (x, 0)), image("img_attributes_BG", sliced=True),
                         children=[
                             node("imgHili" + str(n), rect((0, 0), (14, 14), (0, 0), anchor_max=(1, 1)),
                                  image("img_attributes_BG01", sliced=True), active=False),
                         ]))
    badge = node("LevelBadge", rect((0.5, 1), (640, 170), (0, -100), pivot=(0.5, 1)),
                 image("img_attributes_BG", CARD, sliced=True), children=[
                     label("LabelChallenge", "CHALLENGE", 30, rect((0.5, 1), (300, 56), (-160, -8), pivot=(0.5, 1)),
                           color=GOLD, align="MiddleRight"),
                     label("txtLevel", "LEVEL-1", 44, rect((0.5, 1), (300, 60), (160, -4), pivot=(0.5, 1)),
                           align="MiddleLeft"),
                     node("LevelTrack", rect((0.5, 0), (580, 22), (0, 76), pivot=(0.5, 0)), image("", "#050a18cc"),
                          children=[
                              node("imgLevelProgress", rect((0, 0), (-6, -6), (0, 0), anchor_max=(1, 1)),
                                   image("", GOLD, imageType="Filled", fillMethod="Horizontal", fillOrigin="Left",
                                         fillAmount=0)),
                          ]),
                     node("StepDots", rect((0.5, 0), (580, 40), (0, 22), pivot=(0.5, 0)), children=dots),
                 ])
    prize = node("PrizeCard", rect((0, 0), (400, 150), (24, 24), pivot=(0, 0)),
                 image("img_attributes_BG", CARD, sliced=True), children=[
                     label("LabelPrize", "PRIZE IF YOU WIN", 24, rect((0.5, 1), (380, 34), (0, -10), pivot=(0.5, 1)),
                           color=GOLD),
                     gem_amount("txtReward", "50", 40, rect((0.5, 0.5), (220, 56), (0, -4))),
                     label("txtChance", "3 chances left to revive", 22, rect((0.5, 0), (380, 30), (0, 10),
                                                                             pivot=(0.5, 0)), color="#c8d4f0"),
                 ])
    children = [
        node("imgShade", rect((0, 0), (0, 340), (0, 0), pivot=(0.5, 0), anchor_max=(1, 0)), image("", "#050a1844")),
        {"prefab": "UI/Parts/Titlebar", "name": "PartTop"},
        badge,
        prize,
        button("btnHome", rect((0, 1), (232, 70), (24, -104), pivot=(0, 1)), "HOME", 30),
        button("btnStartGame", rect((1, 0), (380, 150), (-36, 36), pivot=(1, 0)), "START", 72, warm=True),
    ]
    return view_root("PageChallenge", "PAGE", children)


if __name__ == "__main__":
    write("LayerChallenge", layer_challenge())
    write("PageChallenge", page_challenge())
