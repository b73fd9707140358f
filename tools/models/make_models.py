#!/usr/bin/env python3
"""Writes the racer content under assets/resources: motorbikes (Moto/Run), riders (Rider),
held weapons (Weapon/Take), the finish gate, the rocket pick-up model, the racer card, the
treasure box and its flying diamond, the garage's turntable and icon models (Moto/View,
Moto/2D, Weapon/View, Weapon/2D), and the boss helicopter with its cannon shell (Boss/,
Effects/Projectile/Boss*).
Run from anywhere:  python3 tools/models/make_models.py"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from boss import all_boss  # noqa: E402
from motors import all_motors  # noqa: E402
from props import all_props  # noqa: E402
from riders import all_riders  # noqa: E402
from treasure import all_treasure  # noqa: E402
from prefab import write  # noqa: E402
from view_models import motor_views, weapon_views  # noqa: E402
from weapons import all_weapons  # noqa: E402


def main():
    count = 0
    motors, weapons = all_motors(), all_weapons()
    for group in (motors, all_riders(), weapons, all_props(), all_treasure(), motor_views(motors),
                  weapon_views(weapons), all_boss()):
        for path, prefab in group.items():
            write(path, prefab)
            count += 1
    print("wrote %d prefabs" % count)


if __name__ == "__main__":
    main()
