/*
 * Moves a diamond through burst, hang and flight, one phase per Update. currentScale serves twice:
 * as the growth factor during the burst, then as the clock of the hang.
 */
#include "game/race/diamond_fire_item.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/camera_fx/effect_manager.h"
#include "game/camera_fx/sound_manager.h"
#include "game/race/runner_player.h"

namespace kr {

KR_REGISTER_COMPONENT(DiamondFireItem);

namespace {

// An even height and an even angle give points spread evenly over the sphere. The max keeps
// rounding from putting a negative number under the root.
Vec3 OnUnitSphere() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float a = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// The root spreads points evenly by area: a draw of 0.25 gives radius 0.5, so a quarter of them
// fall in the inner half, which is a quarter of the disc.
Vec2 InsideUnitCircle() {
    const float r = std::sqrt(Random::value());
    const float a = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace

DiamondFireItem::DiamondFireItem(const DiamondFireItem& o)
    : Component(o), aim(o.aim), racer(o.racer), targetPos(o.targetPos), currentScale(o.currentScale),
      offset(o.offset), mFollowing(o.mFollowing) {}

void DiamondFireItem::Start() {
    currentScale = 0.1f;
    transform()->setLocalScale(Vec3(currentScale));
    targetPos = OnUnitSphere() * BURST_RADIUS;
    const Vec2 c = InsideUnitCircle() * SPREAD_RADIUS;
    offset = {c.x, c.y, 0.0f};
}

void DiamondFireItem::Update() {
    const float dt = Time::unscaledDeltaTime();
    // At 1/60 s a frame the factor goes 0.1, 0.6, 1.1, so the burst takes two updates and may end
    // slightly above SIZE. Without the aim mark the diamond grows in place.
    if (currentScale < 1.0f) {
        // The burst out of the box.
        currentScale += BURST_RATE * dt;
        transform()->setLocalScale(Vec3(SIZE * currentScale));
        if (Transform* from = aim.get()) transform()->setPosition(from->position() + targetPos * currentScale);
        return;
    }
    Runner_Player* r = racer.get();
    // The clock runs on from where the burst left it: from 1.1 the hang lasts about 0.9 s. The
    // transform's scale is no longer touched.
    if (!mFollowing) {
        // Hanging where it burst, then taken over by the racer.
        currentScale += dt;
        if (currentScale <= FOLLOW_TIME) return;
        if (!r) {
            Object::Destroy(gameObject());
            return;
        }
        transform()->SetParent(r->transform(), true);
        mFollowing = true;
        return;
    }
    if (!r) {
        Object::Destroy(gameObject());
        return;
    }
    // The position is local to the racer, so the diamond closes in however fast the racer moves.
    const Vec3 p = MoveTowards(transform()->localPosition(), offset, FOLLOW_SPEED * dt);
    transform()->setLocalPosition(p);
    // Measured to the racer's origin, not to the offset. The offset is at most 0.2 long, so the
    // flight passes the threshold before reaching it.
    if (glm::length(p) < ARRIVED) Arrive(*r);
}

void DiamondFireItem::Arrive(Runner_Player& r) {
    if (EffectManager* fx = r.assembly.effectMgr.get()) fx->ShowDiamondGet(transform(), 1.0f, false);
    if (SoundManager* snd = r.assembly.soundMgr.get()) snd->PlayEatDiamond();
    Object::Destroy(gameObject());
}

}  // namespace kr
