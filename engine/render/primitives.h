#pragma once
// Procedural low-poly meshes: flat-shaded (one normal per face), white vertex colour unless
// given, centred on the origin. `size` is the box the shape fills: a box of that size, a
// cylinder/cone/sphere whose diameters are size.x and size.z and whose height is size.y.
// A capsule keeps round ends: diameter size.x, total height size.y (at least the diameter).
// The wedge is a ramp rising along +z: flat bottom, vertical back face at +z.
#include <optional>
#include <string_view>

#include "engine/render/mesh.h"

namespace kr {

enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Cone, Wedge, Plane };

// "box" (or "cube"), "cylinder", "sphere", "capsule", "cone", "wedge", "plane" (or "quad").
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);
const char* PrimitiveName(PrimitiveType type);
// The size a shape gets when none is given: 1x1x1, or 1x2x1 for a capsule.
Vec3 DefaultPrimitiveSize(PrimitiveType type);

struct PrimitiveOptions {
    int segments = 12;  // around the y axis (cylinder, cone, sphere, capsule)
    int rings = 8;      // from pole to pole (sphere, capsule ends)
    Color color = Color::White();
};

MeshPtr MakePrimitive(PrimitiveType type, const Vec3& size, const PrimitiveOptions& options = {});

}  // namespace kr
