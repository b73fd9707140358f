"""How each gun sits in the right hand: the shooting clips raise the hand differently, so
each gun is turned in the fist so that its barrel points straight ahead at the clip's firing
key, and the left hand's grip ("ButtstockL"/"ButtstockLRocket") lies on the barrel under
where the clip puts the left hand."""
import json
import math
import os

import skeleton as sk


def _pose_at(clip, t):
    with open(os.path.join(sk.ANIM, "clips", clip + ".clip.json")) as f:
        c = json.load(f)
    rot = {}
    for cu in c["curves"]:
        keys = cu.get("rotation", [])
        if keys:
            rot[cu["bone"]] = [k for k in keys if k["t"] <= t + 1e-6][-1]["euler"]
    wr, wp = {}, {}
    ident = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    for n, p, l in sk.BONES:
        pr = wr[p] if p else ident
        pp = wp[p] if p else [0, 0, 0]
        wp[n] = [pp[i] + sk._mv(pr, l)[i] for i in range(3)]
        wr[n] = sk._mm(pr, sk._mat_euler(rot.get(n, (0, 0, 0))))
    return wp, wr


def _bullet_time(clip):
    with open(os.path.join(sk.ANIM, "clips", clip + ".clip.json")) as f:
        c = json.load(f)
    return next(e["time"] for e in c.get("events", []) if e["name"] == "Bullet")


def _transpose(m):
    return [[m[j][i] for j in range(3)] for i in range(3)]


def _norm(v):
    l = math.sqrt(sum(x * x for x in v)) or 1.0
    return [x / l for x in v]


def _rot_between(a, b):
    """Rotation matrix turning unit vector a onto unit vector b (shortest arc)."""
    a, b = _norm(a), _norm(b)
    v = [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
    c = sum(a[i] * b[i] for i in range(3))
    if c < -0.9999:
        return [[-1, 0, 0], [0, -1, 0], [0, 0, 1]]
    vx = [[0, -v[2], v[1]], [v[2], 0, -v[0]], [-v[1], v[0], 0]]
    vx2 = sk._mm(vx, vx)
    k = 1.0 / (1.0 + c)
    return [[(1 if i == j else 0) + vx[i][j] + vx2[i][j] * k for j in range(3)] for i in range(3)]


def hold(clip):
    """(grip euler, left-hand grip distance along the barrel) for a shooting clip."""
    wp, wr = _pose_at(clip, _bullet_time(clip))
    r_hand = wr["Hand_R"]
    inv = _transpose(r_hand)
    ahead = sk._mv(inv, [0, 0, 1])                     # straight ahead, in the hand's frame
    q = _rot_between([0, -1, 0], ahead)                # the model's barrel runs along -y
    left = sk._mv(inv, [wp["Hand_L"][i] - wp["Hand_R"][i] for i in range(3)])
    along = sum(left[i] * ahead[i] for i in range(3))  # the left hand's reach along the barrel
    return sk.mat_to_euler(q), max(0.15, along)


if __name__ == "__main__":
    for c in ("Rider_Shoot1", "Rider_Shoot2", "Rider_Shoot3", "Rider_Shoot4", "Rider_Shoot5", "Rider_Shoot6"):
        e, d = hold(c)
        print(c, [round(x, 1) for x in e], round(d, 3))
