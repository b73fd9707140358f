"""The road content sections: each a 200-unit stretch in local z 0..200 across the 12-unit
road (x -6..6). Racers ride along +z at about 30-50 units per second; lanes sit at
x = -4, 0, 4. "Less" sections leave wide gaps, "More" sections ask for steering."""
import math

from nodes import node, place
import props

TRUCK = "Road/Truck"
TANKER = "Road/Tanker"
BARRIER = "Road/Barrier"
CRATE = "Road/Crate"
CONE = "Road/Cone"
PAD = "Road/SpeedPad"
PAD_LONG = "Road/SpeedPadLong"
RAMP = "Road/Ramp"
RAMP_HIGH = "Road/RampHigh"
DIAMOND = "Road/Diamond"
ROCKET = "Road/Rocket"
ROCKET_BOOST = "Road/RocketBoost"

LANES = (-4.0, 0.0, 4.0)
DIAMOND_Y = 1.0
# Where the airborne part of a jump passes: the racer holds near the top of its arc from
# about 22 to 42 units after the ramp (boost speed 40-50 units/s, 1.5 s of flight).
AIR_SPAN = (22.0, 42.0)


class Section:
    def __init__(self, name):
        self.name = name
        self.items = []

    def add(self, prefab, x, z, y=0.0, rot=None):
        self.items.append(place(prefab, prefab.split("/")[-1], [x, y, z], rot))

    def diamond(self, x, z, y=DIAMOND_Y):
        self.add(DIAMOND, x, z, y)

    def diamond_line(self, x0, z0, x1, z1, n, y=DIAMOND_Y):
        for i in range(n):
            t = i / (n - 1) if n > 1 else 0.0
            self.diamond(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, y)

    def diamond_wave(self, z0, z1, n, amplitude, periods, phase=0.0, centre=0.0):
        for i in range(n):
            t = i / (n - 1)
            x = centre + amplitude * math.sin(phase + t * periods * 2 * math.pi)
            self.diamond(round(x, 2), z0 + (z1 - z0) * t)

    def air_diamonds(self, x, ramp_z, height, n=5):
        """A line at the top of the arc of a jump from the ramp at ramp_z."""
        a, b = AIR_SPAN
        for i in range(n):
            self.diamond(x, ramp_z + a + (b - a) * i / (n - 1), height * 0.97 + 1.0)

    def barrier_row(self, z, lanes, prefab=BARRIER):
        for lane in lanes:
            for dx in (-1.0, 1.0):
                self.add(prefab, LANES[lane] + dx, z)

    def cones(self, x, z0, z1, n):
        for i in range(n):
            self.add(CONE, x, z0 + (z1 - z0) * i / max(1, n - 1))

    def crate_stack(self, x, z):
        self.add(CRATE, x - 0.7, z)
        self.add(CRATE, x + 0.7, z)
        self.add(CRATE, x, z, y=1.3)

    def truck(self, lane, z, tanker=False):
        self.add(TANKER if tanker else TRUCK, LANES[lane], z)

    def to_prefab(self):
        return node(self.name, children=self.items)


def start(variant):
    s = Section("Start_%d" % variant)
    # Racers line up at local z 50 (world z 0) on the first section.
    s.items.append(props.start_arch())
    s.items[-1]["position"] = [0, 0, 56]
    s.items.append(props.start_line())
    s.items[-1]["position"] = [0, 0, 54]
    if variant == 1:
        s.diamond_line(0, 95, 0, 135, 6)
        s.add(PAD, 0, 160)
        s.diamond_line(-4, 175, -4, 195, 4)
    elif variant == 2:
        s.cones(-5.6, 70, 190, 9)
        s.cones(5.6, 70, 190, 9)
        s.diamond_wave(80, 125, 7, 3.0, 1)
        s.add(RAMP, 0, 140)
        s.air_diamonds(0, 140, 12, 4)
    elif variant == 3:
        s.add(PAD, -4, 100)
        s.add(PAD, 4, 100)
        s.diamond_line(-4, 112, 4, 150, 7)
        s.add(PAD, 4, 165)
        s.diamond_line(4, 175, 4, 195, 3)
    else:
        s.barrier_row(120, [1])
        s.diamond_line(-4, 95, -4, 135, 5)
        s.diamond_line(4, 95, 4, 135, 5)
        s.add(ROCKET, 0, 170)
    return s


def barrier_less(variant):
    s = Section("Barrier_Less_%d" % variant)
    if variant == 1:
        s.barrier_row(30, [1])
        s.diamond_line(-4, 20, -4, 40, 3)
        s.barrier_row(85, [0])
        s.diamond_line(0, 75, 4, 95, 4)
        s.barrier_row(140, [2])
        s.diamond_line(-4, 130, 0, 150, 4)
        s.barrier_row(185, [1])
        s.add(PAD, 4, 178)
    else:
        s.cones(-2.0, 20, 80, 4)
        s.cones(2.0, 20, 80, 4)
        s.diamond_line(0, 25, 0, 75, 6)
        s.crate_stack(-4, 110)
        s.crate_stack(4, 130)
        s.diamond_wave(100, 160, 7, 3.0, 1, phase=math.pi)
        s.barrier_row(180, [0, 2])
    return s


def barrier_more(variant):
    s = Section("Barrier_More_%d" % variant)
    if variant == 1:
        # Two of three lanes shut, every 35 units, the open lane moving each time.
        for i, (z, openl) in enumerate([(25, 0), (60, 2), (95, 1), (130, 0), (165, 2)]):
            s.barrier_row(z, [l for l in range(3) if l != openl])
            s.diamond_line(LANES[openl], z - 8, LANES[openl], z + 8, 3)
        s.add(PAD, LANES[1], 190)
    elif variant == 2:
        for z, gap in [(30, 1), (75, 0), (120, 2)]:
            for lane in range(3):
                if lane != gap:
                    s.crate_stack(LANES[lane], z)
            s.diamond(LANES[gap], z)
        s.add(ROCKET, LANES[1], 150)
        s.barrier_row(175, [0, 2])
        s.cones(-1.8, 160, 195, 5)
        s.cones(1.8, 160, 195, 5)
    else:
        # A chicane of cones and boards, then a ramp to jump the last row.
        s.cones(-0.5, 15, 55, 6)
        s.barrier_row(35, [2])
        s.diamond_line(-4, 20, -4, 50, 4)
        s.barrier_row(80, [0, 1])
        s.diamond_line(4, 70, 4, 90, 3)
        s.cones(2.0, 95, 130, 5)
        s.barrier_row(115, [0])
        s.add(RAMP, 0, 140)
        s.barrier_row(170, [0, 1, 2])
        s.air_diamonds(0, 140, 12, 5)
    return s


def speed_less(variant):
    s = Section("Speed_Less_%d" % variant)
    if variant == 1:
        for z in (30, 90, 150):
            s.add(PAD, 0, z)
            s.diamond_line(0, z + 10, 0, z + 30, 4)
    else:
        for z, lane in [(25, 0), (70, 2), (115, 1)]:
            s.add(PAD, LANES[lane], z)
        s.diamond_line(-4, 35, 4, 70, 6)
        s.add(RAMP, LANES[1], 150)
        s.air_diamonds(LANES[1], 150, 12, 4)
    return s


def speed_more(variant):
    s = Section("Speed_More_%d" % variant)
    if variant == 1:
        s.add(PAD_LONG, -4, 20)
        s.add(PAD_LONG, 4, 20)
        s.barrier_row(55, [1])
        s.add(RAMP, -4, 70)
        s.add(RAMP, 4, 70)
        s.barrier_row(110, [0, 2], prefab=CRATE)
        s.air_diamonds(-4, 70, 12, 4)
        s.air_diamonds(4, 70, 12, 4)
        s.add(PAD_LONG, 0, 140)
        s.diamond_wave(150, 195, 6, 3.5, 1)
    else:
        s.add(PAD, -4, 15)
        s.add(PAD, 0, 15)
        s.add(PAD, 4, 15)
        s.add(RAMP_HIGH, 0, 50)
        s.air_diamonds(0, 50, 15, 5)
        s.cones(-2.2, 45, 60, 3)
        s.cones(2.2, 45, 60, 3)
        s.add(ROCKET, -4, 120)
        s.add(PAD_LONG, 4, 125)
        s.barrier_row(160, [0, 1])
        s.diamond_line(4, 150, 4, 190, 5)
    return s


def truck_less(variant):
    s = Section("Truck_Less_%d" % variant)
    if variant == 1:
        s.truck(0, 60)
        s.truck(2, 150, tanker=True)
        s.diamond_line(4, 30, 4, 70, 5)
        s.diamond_line(-4, 120, -4, 160, 5)
        s.cones(-5.5, 40, 80, 4)
    else:
        s.truck(1, 40)
        s.truck(0, 110, tanker=True)
        s.truck(2, 180)
        s.diamond_line(-4, 25, -4, 55, 4)
        s.diamond_line(4, 95, 4, 125, 4)
        s.add(PAD, -4, 160)
    return s


def truck_more(variant):
    s = Section("Truck_More_%d" % variant)
    if variant == 1:
        s.truck(0, 40)
        s.truck(2, 45, tanker=True)
        s.truck(1, 100)
        s.truck(0, 150, tanker=True)
        s.truck(2, 175)
        s.diamond_line(0, 20, 0, 60, 5)
        s.diamond_line(-4, 90, -4, 115, 3)
        s.barrier_row(130, [2])
        s.add(PAD, 4, 195)
    else:
        s.truck(1, 30)
        s.truck(0, 70, tanker=True)
        s.truck(2, 70)
        s.truck(1, 130, tanker=True)
        s.truck(0, 180)
        s.truck(2, 190, tanker=True)
        s.diamond_line(-4, 20, -4, 50, 4)
        s.diamond_line(0, 85, 0, 115, 4)
        s.barrier_row(150, [0])
        s.cones(5.6, 100, 160, 5)
    return s


def diamond_less(variant):
    s = Section("Diamond_Less_%d" % variant)
    if variant == 1:
        s.diamond_wave(15, 185, 18, 4.0, 1.5)
    else:
        s.diamond_line(-4, 15, 4, 75, 8)
        s.add(PAD, 0, 95)
        s.diamond_line(4, 115, -4, 185, 10)
    return s


def diamond_more(variant):
    s = Section("Diamond_More_%d" % variant)
    if variant == 1:
        s.diamond_wave(10, 90, 12, 4.5, 2)
        s.add(RAMP, 0, 110)
        s.air_diamonds(0, 110, 12, 6)
        s.diamond_line(0, 165, 0, 195, 5)
    else:
        s.diamond_wave(10, 190, 14, 4.2, 2)
        s.diamond_wave(10, 190, 14, 4.2, 2, phase=math.pi)
    return s


def diamond_end(variant):
    s = Section("Diamond_End_%d" % variant)
    if variant == 1:
        for lane in range(3):
            s.diamond_line(LANES[lane], 20, LANES[lane], 60, 5)
        s.add(RAMP_HIGH, 0, 90)
        s.air_diamonds(0, 90, 15, 7)
    else:
        s.diamond_wave(10, 110, 12, 4.5, 1.5)
        s.add(PAD_LONG, 0, 125)
        for lane in range(3):
            s.diamond_line(LANES[lane], 150, LANES[lane], 185, 4)
    return s


def treasure(variant):
    s = Section("Treasure_%d" % variant)
    if variant == 1:
        # A funnel of cones into one launch pad in the middle lane.
        s.cones(-5.5, 20, 60, 5)
        s.cones(5.5, 20, 60, 5)
        s.cones(-3.2, 70, 95, 3)
        s.cones(3.2, 70, 95, 3)
        s.diamond_line(0, 30, 0, 90, 7)
        s.add(ROCKET_BOOST, 0, 110)
    else:
        # Two pads; the barrier row between them says pick a side.
        s.diamond_line(-4, 25, -4, 75, 6)
        s.diamond_line(4, 25, 4, 75, 6)
        s.barrier_row(80, [1])
        s.add(ROCKET_BOOST, -3.8, 100)
        s.add(ROCKET_BOOST, 3.8, 100)
        s.cones(0, 90, 110, 3)
    return s


def all_sections():
    """(group folder, Section) for every content section of the level catalogue."""
    out = []
    for v in range(1, 5):
        out.append(("GroupStart", start(v)))
    for v in (1, 2):
        out.append(("GroupBarrier", barrier_less(v)))
    for v in (1, 2, 3):
        out.append(("GroupBarrier", barrier_more(v)))
    for v in (1, 2):
        out.append(("GroupSpeed", speed_less(v)))
        out.append(("GroupSpeed", speed_more(v)))
        out.append(("GroupTruck", truck_less(v)))
        out.append(("GroupTruck", truck_more(v)))
        out.append(("GroupDiamond", diamond_less(v)))
        out.append(("GroupDiamond", diamond_more(v)))
        out.append(("GroupDiamond", diamond_end(v)))
        out.append(("GroupTreasure", treasure(v)))
    return out
