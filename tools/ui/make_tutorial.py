#!/usr/bin/env python3
"""Writes the race's part of the first-play tutorial (assets/resources/UI/Parts/HowToPlay.json),
which the racing layer's template holds: over the HUD, one card per thing a new player must
do once: drag to steer, hold to speed up, and ride up to a rider for the weapon to strike.
Each card is a tutorial step of its own whose handler shows it and finishes it when done.
The home page's step (the arrow at START) is written with the page by make_screens.py.

    python3 tools/ui/make_tutorial.py
"""
import json
import os

from make_screens import CARD, ROOT, image, node, rect, stretch, text

# (step, lesson, icon, caption); lesson numbers are TutorialHint::Lesson's.
LESSONS = [
    ("FirstPlaySteer", 1, "tutorial_drag", "DRAG TO STEER"),
    ("FirstPlaySpeed", 2, "tutorial_hold", "HOLD TO SPEED UP"),
    ("FirstPlayStrike", 3, "icon_skull", "RIDE CLOSE: YOUR WEAPON STRIKES"),
]
CARD_HEIGHT = 58
CARD_GAP = 8
CARD_WIDTH = 560


def quiet(component):
    """A hint never takes a touch: the finger steers through it."""
    return dict(component, raycastTarget=False)


def lesson_card(index, uid, lesson, icon, caption):
    name = "Tutorial" + uid[len("FirstPlay"):]
    card = node("Hint" + name[len("Tutorial"):], stretch(), quiet(image("img_attributes_BG", CARD, sliced=True)),
                children=[
                    node("HintIcon", rect((0, 0.5), (48, 48), (36, 0)), quiet(image(icon, aspect=True))),
                    node("HintCaption", rect((0, 0), (-76, 0), (34, 0), anchor_max=(1, 1)),
                         quiet(text(caption, 25, "#ffffff", "MiddleLeft"))),
                ], active=False)
    step = {"type": "Tutorial", "mUID": uid, "mType": 1, "mIsDelay": True, "mDelayTime": 0.5 + 0.4 * index,
            "onEnter": [{"ref": name}]}
    teach = {"type": "TutorialHint", "lesson": lesson, "hint": {"ref": name + "/" + card["name"]}}
    y = -index * (CARD_HEIGHT + CARD_GAP)
    return node(name, rect((0, 1), (CARD_WIDTH, CARD_HEIGHT), (0, y), pivot=(0, 1)), step, teach, children=[card])


def how_to_play():
    cards = [lesson_card(i, *l) for i, l in enumerate(LESSONS)]
    # Down the left side, under the level badge, clear of the road ahead.
    return {"name": "HowToPlay", "components": [rect((0, 1), (CARD_WIDTH, 3 * CARD_HEIGHT + 2 * CARD_GAP), (30, -130),
                                                     pivot=(0, 1))],
            "children": cards}


if __name__ == "__main__":
    path = os.path.normpath(os.path.join(ROOT, "Parts", "HowToPlay.json"))
    with open(path, "w") as f:
        json.dump(how_to_play(), f, indent=1)
        f.write("\n")
    print("wrote", path)
