// Scrolling texture offsets: shared materials follow the time since start, own copies add up
// frame by frame, and a renderer without a texture switches the scroller off.
#include "game/race/road/offset_texture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace kr {
namespace {

class OffsetTextureTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Init({}); }
    void TearDown() override { Engine::Shutdown(); }

    // Two calls give renderers with the same mesh and texture, and so the same shared material,
    // which the own-copy test depends on.
    MeshRenderer* Textured(const char* name) {
        GameObject* g = GameObject::Create(name);
        auto* r = g->AddComponent<MeshRenderer>();
        r->meshName = "plane";
        r->texture = "resources/Road/Textures/water.png";
        return r;
    }
};

TEST_F(OffsetTextureTest, SharedMaterialOffsetFollowsTimeSinceStartAndWraps) {
    MeshRenderer* r = Textured("Water");
    // Checked first because a scroller without a texture switches itself off, and the offset
    // checks below would then fail for a misleading reason.
    ASSERT_TRUE(r->sharedMaterial() && r->sharedMaterial()->mainTexture) << "water texture did not load";
    auto* s = r->gameObject()->AddComponent<OffsetTexture>();
    s->SpeedX = 0.01f;
    s->SpeedY = 0.25f;
    s->sharedMaterial = true;
    // The clock of the scroller begins in this frame, so it is kept apart from the 50 frames of
    // 0.02 s that make up the measured second.
    Engine::Frame(0.02f);  // starts
    for (int i = 0; i < 50; ++i) Engine::Frame(0.02f);
    const Vec2 off = r->sharedMaterial()->GetTextureOffset("_MainTex");
    EXPECT_FALSE(r->hasOwnMaterial());
    // 1 s since start: x = 0.01 * 60 = 0.6; y = 0.25 * 60 = 15 wraps to 0.
    EXPECT_NEAR(off.x, 0.6f, 0.02f);
    // The exact result sits on the wrap point, so rounding may leave it just above 0 or just below
    // 1. Both ends are accepted, while the two checks below still demand a value in the range from
    // 0 up to but not including 1.
    EXPECT_TRUE(off.y < 0.06f || off.y > 0.94f) << off.y;
    EXPECT_GE(off.y, 0.0f);
    EXPECT_LT(off.y, 1.0f);
}

TEST_F(OffsetTextureTest, OwnCopyMovesOnlyThisRenderer) {
    MeshRenderer* mine = Textured("Mine");
    MeshRenderer* other = Textured("Other");
    ASSERT_EQ(mine->sharedMaterial(), other->sharedMaterial());
    // Shared materials are cached by description, so start from whatever offset they hold.
    const float start = other->sharedMaterial()->GetTextureOffset("_MainTex").x;
    auto* s = mine->gameObject()->AddComponent<OffsetTexture>();
    s->SpeedX = 0.002f;
    s->sharedMaterial = false;
    // The first of the 26 frames starts the scroller and the other 25 move it: 0.002 * 60 * 0.02 *
    // 25 = 0.06.
    for (int i = 0; i < 26; ++i) Engine::Frame(0.02f);
    EXPECT_TRUE(mine->hasOwnMaterial());
    const float moved = mine->sharedMaterial()->GetTextureOffset("_MainTex").x - start;
    // Taking the fractional part undoes a wrap: from a start of 0.97 the offset ends at 0.03, and
    // -0.94 minus its floor of -1 is again 0.06.
    EXPECT_NEAR(moved - std::floor(moved), 0.002f * 60 * 0.02f * 25, 0.01f);
    EXPECT_FLOAT_EQ(other->sharedMaterial()->GetTextureOffset("_MainTex").x, start);
}

// Covers two separate cases: an object with no renderer at all, and one whose renderer has no
// texture.
TEST_F(OffsetTextureTest, DisablesItselfWithoutATexturedRenderer) {
    GameObject* bare = GameObject::Create("Bare");
    auto* a = bare->AddComponent<OffsetTexture>();
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<MeshRenderer>();
    auto* b = plain->AddComponent<OffsetTexture>();
    Engine::Frame(0.02f);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
}

}  // namespace
}  // namespace kr
