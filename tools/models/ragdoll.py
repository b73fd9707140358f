"""Ragdoll parts of the rider: a rigid body and collider on the bones that fly apart when a
rider dies. Every body is kinematic and every collider disabled in the prefab; the rider
controller (game/rider/rider_ragdoll.h) moves them to the ragdoll layer, whose collisions
with the race layers are ignored, and frees them only on a death."""

# canonical bone: (mass or None for a collider carried by the nearest body above, collider)
PARTS = {
    "Hips": (12.0, {"type": "BoxCollider", "size": [0.34, 0.22, 0.24]}),
    "Chest": (None, {"type": "BoxCollider", "size": [0.36, 0.34, 0.24], "center": [0, 0.08, 0]}),
    "Head": (None, {"type": "SphereCollider", "radius": 0.13, "center": [0, 0.1, 0]}),
    "UpperArm_L": (2.0, {"type": "BoxCollider", "size": [0.09, 0.28, 0.09], "center": [0, -0.14, 0]}),
    "UpperArm_R": (2.0, {"type": "BoxCollider", "size": [0.09, 0.28, 0.09], "center": [0, -0.14, 0]}),
    "LowerArm_L": (1.5, {"type": "BoxCollider", "size": [0.08, 0.25, 0.08], "center": [0, -0.12, 0]}),
    "LowerArm_R": (1.5, {"type": "BoxCollider", "size": [0.08, 0.25, 0.08], "center": [0, -0.12, 0]}),
    "UpperLeg_L": (5.0, {"type": "BoxCollider", "size": [0.14, 0.41, 0.14], "center": [0, -0.2, 0]}),
    "UpperLeg_R": (5.0, {"type": "BoxCollider", "size": [0.14, 0.41, 0.14], "center": [0, -0.2, 0]}),
    "LowerLeg_L": (3.5, {"type": "BoxCollider", "size": [0.12, 0.41, 0.12], "center": [0, -0.2, 0]}),
    "LowerLeg_R": (3.5, {"type": "BoxCollider", "size": [0.12, 0.41, 0.12], "center": [0, -0.2, 0]}),
}


def components(bone):
    """The ragdoll components of a canonical bone, or an empty list."""
    part = PARTS.get(bone)
    if not part:
        return []
    mass, collider = part
    out = []
    if mass is not None:
        out.append({"type": "Rigidbody", "mass": mass, "isKinematic": True, "drag": 0.1, "angularDrag": 0.5})
    out.append(dict(collider, enabled=False, comment="ragdoll"))
    return out
