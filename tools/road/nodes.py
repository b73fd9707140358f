"""Small builders for prefab JSON nodes."""


def _r(v):
    return [round(float(x), 3) for x in v]


def node(name, layer=None, pos=None, rot=None, scale=None, components=None, children=None, prefab=None):
    n = {}
    if prefab:
        n["prefab"] = prefab
    n["name"] = name
    if layer is not None:
        n["layer"] = layer
    if pos is not None and any(abs(x) > 1e-6 for x in pos):
        n["position"] = _r(pos)
    if rot is not None and any(abs(x) > 1e-6 for x in rot):
        n["rotation"] = _r(rot)
    if scale is not None:
        n["scale"] = _r(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def renderer(kind, size, colour, lit=True, fog=True, segments=None, texture=None, texture_scale=None):
    c = {"type": "MeshRenderer", "mesh": kind, "size": _r(size), "color": _r(colour)}
    if segments is not None:
        c["segments"] = segments
    if not lit:
        c["lit"] = False
    if not fog:
        c["fog"] = False
    if texture:
        c["texture"] = texture
    if texture_scale:
        c["textureScale"] = _r(texture_scale)
    return c


def mesh(name, kind, size, colour, pos=None, rot=None, lit=True, fog=True, segments=None, extra=None, **kw):
    comps = [renderer(kind, size, colour, lit, fog, segments, kw.get("texture"), kw.get("texture_scale"))]
    if extra:
        comps += extra
    return node(name, pos=pos, rot=rot, components=comps)


def box(name, size, colour, pos=None, rot=None, lit=True, fog=True):
    return mesh(name, "box", size, colour, pos=pos, rot=rot, lit=lit, fog=fog)


def trigger(size, center):
    return {"type": "BoxCollider", "isTrigger": True, "size": _r(size), "center": _r(center)}


# The road bed's layer (the one casts skip): the bed under the road and the solid shapes of
# knocked objects collide with each other and with nothing else.
LAYER_ROAD_BED = 2


def solid(size, center):
    return {"type": "BoxCollider", "size": _r(size), "center": _r(center)}


def knocked_solid(size, center):
    """The solid shape a knocked object lands with: off until its body turns dynamic."""
    box = solid(size, center)
    box["enabled"] = False
    return node("Solid", layer=LAYER_ROAD_BED, components=[box])


def road_bed(name, width, top, length, z_mid, depth=1.0):
    """A solid slab whose top face is at y = top."""
    return node(name, layer=LAYER_ROAD_BED, pos=[0, top - depth / 2, z_mid],
                components=[solid([width, depth, length], [0, 0, 0])])


def kinematic_body(mass):
    return {"type": "Rigidbody", "mass": mass, "isKinematic": True, "useGravity": True}


def place(prefab, name, pos, rot=None):
    """A prefab instance inside a section or scenery piece."""
    return node(name, prefab=prefab, pos=pos, rot=rot)
