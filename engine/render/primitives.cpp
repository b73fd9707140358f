/*
 * Generates primitive meshes as flat-shaded triangles around the origin. MakePrimitive cleans up
 * the size and counts, then one shape function feeds corners to a FlatBuilder, which works out
 * normals and winding itself. Shape code may therefore list corners in either direction, provided
 * the builder's inside point lies behind every face. Name parsing and naming are kept together so
 * that aliases lead to one canonical name.
 */
#include "engine/render/primitives.h"

#include <cmath>

namespace kr {
namespace {

constexpr float kPi = 3.14159265358979f;

// Collects flat triangles, turning each so its normal points away from `inside`.
struct FlatBuilder {
    // The origin suits shapes centred on it. A shape with a face through the origin must move this
    // point before adding triangles, as the wedge and plane do.
    Vec3 inside{0};
    Vec4 color{1};
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // Vertices are never shared between triangles, because each carries its own face normal; that
    // is what gives the faceted look.
    void Tri(Vec3 a, Vec3 b, Vec3 c, Vec2 ua = {0, 0}, Vec2 ub = {0, 0}, Vec2 uc = {0, 0}) {
        Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len < 1e-10f) return;  // a degenerate sliver at a pole
        n /= len;
        // Compares the normal with the direction from inside to the triangle's centre. Swapping
        // two corners reverses the winding, so the normal must be negated and the texture
        // coordinates swapped along with them.
        if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back({p, n, color, uv});
        }
    }
    // Corners in order around the quad.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        Tri(a, b, c, {0, 1}, {0, 0}, {1, 0});
        Tri(a, c, d, {0, 1}, {1, 0}, {1, 1});
    }
};

// Angle 0 points along +x and a quarter turn along +z; unequal radii give an ellipse.
Vec3 Ring(float angle, float radiusX, float radiusZ, float y) {
    return {std::cos(angle) * radiusX, y, std::sin(angle) * radiusZ};
}

void Box(FlatBuilder& b, Vec3 s) {
    const Vec3 h = s * 0.5f;
    // The arguments pick a side per axis: P(1, 0, 1) is the +x, -y, +z corner.
    auto P = [&](int x, int y, int z) { return Vec3(x ? h.x : -h.x, y ? h.y : -h.y, z ? h.z : -h.z); };
    b.Quad(P(0, 0, 0), P(0, 1, 0), P(1, 1, 0), P(1, 0, 0));  // -z
    b.Quad(P(1, 0, 1), P(1, 1, 1), P(0, 1, 1), P(0, 0, 1));  // +z
    b.Quad(P(0, 0, 1), P(0, 1, 1), P(0, 1, 0), P(0, 0, 0));  // -x
    b.Quad(P(1, 0, 0), P(1, 1, 0), P(1, 1, 1), P(1, 0, 1));  // +x
    b.Quad(P(0, 1, 0), P(0, 1, 1), P(1, 1, 1), P(1, 1, 0));  // +y
    b.Quad(P(0, 0, 1), P(0, 0, 0), P(1, 0, 0), P(1, 0, 1));  // -y
}

// A topScale of 1 gives a cylinder and 0 a cone, whose sides meet in one point and need no top
// cap. Caps are fans around the centre, so 12 segments make 48 triangles for a cylinder and 24 for
// a cone.
void Cylinder(FlatBuilder& b, Vec3 s, int seg, float topScale) {
    const float rx = s.x * 0.5f, rz = s.z * 0.5f, h = s.y * 0.5f;
    for (int i = 0; i < seg; ++i) {
        const float a0 = 2 * kPi * i / seg, a1 = 2 * kPi * (i + 1) / seg;
        const Vec3 b0 = Ring(a0, rx, rz, -h), b1 = Ring(a1, rx, rz, -h);
        const Vec3 t0 = Ring(a0, rx * topScale, rz * topScale, h), t1 = Ring(a1, rx * topScale, rz * topScale, h);
        if (topScale > 0) {
            b.Quad(b0, t0, t1, b1);
            b.Tri({0, h, 0}, t0, t1);
        } else {
            b.Tri(b0, {0, h, 0}, b1);
        }
        b.Tri({0, -h, 0}, b0, b1);
    }
}

// Latitude rings from the south pole up; the capsule stretches its equator into a band.
void RoundBody(FlatBuilder& b, float rx, float rz, float ry, float halfBand, int seg, int rings) {
    // Rounding up turns 5 rings into 6, putting ring 3 exactly at latitude 0.
    if (rings % 2) ++rings;  // an equator ring is needed to split the band
    // The upper flag moves a point up or down by halfBand, so the equator ring can be asked for
    // twice, once at each edge of the band.
    auto At = [&](int ring, int i, bool upper) {
        const float lat = -kPi / 2 + kPi * ring / rings;
        const float a = 2 * kPi * i / seg;
        const float y = std::sin(lat) * ry + (upper ? halfBand : -halfBand);
        return Vec3(std::cos(a) * std::cos(lat) * rx, y, std::sin(a) * std::cos(lat) * rz);
    };
    for (int r = 0; r < rings; ++r) {
        const bool upper = r >= rings / 2;
        for (int i = 0; i < seg; ++i) {
            const Vec3 p00 = At(r, i, upper), p01 = At(r, i + 1, upper);
            const Vec3 p10 = At(r + 1, i, upper), p11 = At(r + 1, i + 1, upper);
            // At a pole two corners of the quad coincide, so the first and last rows take one
            // triangle per segment.
            if (r == 0) {
                b.Tri(p00, p10, p11);
            } else if (r == rings - 1) {
                b.Tri(p00, p10, p01);
            } else {
                b.Quad(p00, p10, p11, p01);
            }
            // The first upper row also closes the gap down to the lower equator. A sphere has
            // halfBand 0 and needs no such strip.
            if (halfBand > 0 && r == rings / 2)
                b.Quad(At(r, i, false), p00, p01, At(r, i + 1, false));
        }
    }
}

void Wedge(FlatBuilder& b, Vec3 s) {
    const Vec3 h = s * 0.5f;
    const Vec3 fl{-h.x, -h.y, -h.z}, fr{h.x, -h.y, -h.z};  // low front edge
    const Vec3 bl{-h.x, -h.y, h.z}, br{h.x, -h.y, h.z};    // back bottom
    const Vec3 tl{-h.x, h.y, h.z}, tr{h.x, h.y, h.z};      // back top
    // The slope passes through the origin, where the facing test would have no clear sign. The
    // corner average lies within the solid: for a unit wedge it is about (0, -0.17, 0.17).
    b.inside = (fl + fr + bl + br + tl + tr) / 6.0f;
    b.Quad(fl, bl, br, fr);  // bottom
    b.Quad(bl, tl, tr, br);  // back
    b.Quad(fl, tl, tr, fr);  // slope
    b.Tri(fl, bl, tl);
    b.Tri(fr, br, tr);
}

}  // namespace

// Matching is exact and case-sensitive. No value tells the caller to treat the text as something
// else, such as a model path.
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view n) {
    if (n == "box" || n == "cube") return PrimitiveType::Box;
    if (n == "cylinder") return PrimitiveType::Cylinder;
    if (n == "sphere") return PrimitiveType::Sphere;
    if (n == "capsule") return PrimitiveType::Capsule;
    if (n == "cone") return PrimitiveType::Cone;
    if (n == "wedge" || n == "ramp") return PrimitiveType::Wedge;
    if (n == "plane" || n == "quad") return PrimitiveType::Plane;
    return std::nullopt;
}

// Aliases collapse here: "cube" parses to Box and comes back as "box", so both spellings reach the
// same cache key.
const char* PrimitiveName(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Box: return "box";
        case PrimitiveType::Cylinder: return "cylinder";
        case PrimitiveType::Sphere: return "sphere";
        case PrimitiveType::Capsule: return "capsule";
        case PrimitiveType::Cone: return "cone";
        case PrimitiveType::Wedge: return "wedge";
        case PrimitiveType::Plane: return "plane";
    }
    return "box";
}

Vec3 DefaultPrimitiveSize(PrimitiveType t) { return t == PrimitiveType::Capsule ? Vec3(1, 2, 1) : Vec3(1); }

MeshPtr MakePrimitive(PrimitiveType type, const Vec3& sizeIn, const PrimitiveOptions& o) {
    // Negative sizes are made positive and zero becomes 0.0001, which keeps a flattened shape from
    // losing its faces to the degenerate check.
    const Vec3 s = glm::max(glm::abs(sizeIn), Vec3(1e-4f));
    const int seg = std::max(3, o.segments);
    const int rings = std::max(2, o.rings);
    FlatBuilder b;
    b.color = o.color.toVec4();
    switch (type) {
        case PrimitiveType::Box: Box(b, s); break;
        case PrimitiveType::Cylinder: Cylinder(b, s, seg, 1.0f); break;
        case PrimitiveType::Cone: Cylinder(b, s, seg, 0.0f); break;
        case PrimitiveType::Sphere: RoundBody(b, s.x * 0.5f, s.z * 0.5f, s.y * 0.5f, 0, seg, rings); break;
        case PrimitiveType::Capsule: {
            // The radius comes from the width, and the band fills what height remains. Size (1, 2,
            // 1) gives radius 0.5 and half band 0.5, so the half height is 1. At height 0.6 the
            // band is 0 and the caps flatten to 0.3.
            const float r = s.x * 0.5f;
            const float band = std::max(0.0f, s.y * 0.5f - r);
            RoundBody(b, r, s.z * 0.5f, std::min(r, s.y * 0.5f), band, seg, rings);
            break;
        }
        case PrimitiveType::Wedge: Wedge(b, s); break;
        case PrimitiveType::Plane: {
            const Vec3 h = s * 0.5f;
            // The plane lies at y = 0, through the default inside point, so a point below it makes
            // both triangles face up.
            b.inside = {0, -1, 0};
            b.Tri({-h.x, 0, -h.z}, {-h.x, 0, h.z}, {h.x, 0, h.z}, {0, 1}, {0, 0}, {1, 0});
            b.Tri({-h.x, 0, -h.z}, {h.x, 0, h.z}, {h.x, 0, -h.z}, {0, 1}, {1, 0}, {1, 1});
            break;
        }
    }
    auto mesh = std::make_shared<Mesh>(PrimitiveName(type));
    mesh->SetGeometry(std::move(b.vertices), std::move(b.indices));
    return mesh;
}

}  // namespace kr
