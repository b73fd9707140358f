/*
 * Turns a particle emitter's live particles into camera-facing quads. BillboardCamera::FromView
 * takes the screen axes out of the view matrix, and BuildParticleQuads uses them to span each quad
 * in world space. World positions and depths are worked out for all particles first, because alpha
 * blending needs a draw order before any quad is appended. Each particle then gets its size and
 * colour from its age, and either a spin or a stretch along its motion.
 */
#include "engine/render/fx/billboard.h"

#include <algorithm>
#include <cmath>

namespace kr {

BillboardCamera BillboardCamera::FromView(const RenderView& view) {
    BillboardCamera c;
    const Mat4& v = view.view;
    // Rows of the view matrix's rotation are the camera axes in world space; glm indexes columns
    // first, so row 0 is v[0][0], v[1][0], v[2][0].
    c.right = glm::normalize(Vec3(v[0][0], v[1][0], v[2][0]));
    c.up = glm::normalize(Vec3(v[0][1], v[1][1], v[2][1]));
    c.position = view.cameraPos;
    c.forward = view.cameraForward;
    return c;
}

void BuildParticleQuads(const ParticleEmitter& emitter, const Mat4& emitterToWorld, const BillboardCamera& cam,
                        FxMesh& out) {
    const ParticleSettings& s = emitter.settings();
    const auto& particles = emitter.particles();
    std::vector<size_t> order(particles.size());
    std::vector<float> depth(particles.size());
    std::vector<Vec3> world(particles.size());
    for (size_t i = 0; i < particles.size(); ++i) {
        order[i] = i;
        world[i] = emitter.WorldPosition(particles[i], emitterToWorld);
        depth[i] = glm::dot(world[i] - cam.position, cam.forward);
    }
    if (s.blend == ParticleBlend::Alpha) {
        // Only the indices are sorted, so world and depth stay addressed by particle: depths 5, 2,
        // 9 give the order 2, 0, 1.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] > depth[b]; });
    }

    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t i : order) {
        const Particle& p = particles[i];
        const float t = p.normalizedAge();
        const float size = p.startSize * s.sizeOverLife.Evaluate(t);
        if (size <= 0.0f) continue;
        const Color c = p.startColor * s.colorOverLife.Evaluate(t);
        if (c.a <= 0.0f) continue;
        const float h = size * 0.5f;

        Vec3 side, along;
        float halfLength = h;
        bool stretched = false;
        if (s.velocityStretch > 0.0f) {
            const Vec3 vel = emitter.WorldVelocity(p, emitterToWorld);
            const float vr = glm::dot(vel, cam.right), vu = glm::dot(vel, cam.up);
            const float screenSpeed = std::sqrt(vr * vr + vu * vu);
            // A particle moving straight along the view has no direction on screen to divide by,
            // so it falls back to the rotated quad.
            if (screenSpeed > 1e-4f) {
                along = (cam.right * vr + cam.up * vu) / screenSpeed;
                // This is along turned a quarter turn on screen: moving straight up gives side =
                // cam.right, matching an unrotated quad.
                side = (cam.right * vu - cam.up * vr) / screenSpeed;
                // Uses the full speed, depth included: size 0.2, speed 10 and stretch 0.05 give
                // 0.1 + 0.25 = 0.35, a quad 0.7 long.
                halfLength = h + glm::length(vel) * s.velocityStretch * 0.5f;
                stretched = true;
            }
        }
        if (!stretched) {
            const float a = p.rotation * kDeg2Rad;
            const float ca = std::cos(a), sa = std::sin(a);
            side = cam.right * ca + cam.up * sa;
            along = cam.up * ca - cam.right * sa;
        }
        const Vec3 o = world[i];
        const Vec3 corners[4] = {o - side * h + along * halfLength, o + side * h + along * halfLength,
                                 o + side * h - along * halfLength, o - side * h - along * halfLength};
        const Color cs[4] = {c, c, c, c};
        out.AddQuad(corners, uv, cs);
    }
}

}  // namespace kr
