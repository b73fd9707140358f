/*
 * Checks when mesh renderers share a material and when they get their own. Renderers with equal
 * descriptions return the same object from sharedMaterial(), while the first call to material()
 * gives a renderer a private copy that it uses from then on. The order of calls therefore matters:
 * tests that compare against the shared material fetch it before anything calls material(). The
 * rest covers unknown properties, transparency, missing textures and the scroller, which moves the
 * offset on such a private copy.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_scroller.h"
#include "render_fixture.h"

namespace kr {
namespace {

using MaterialTest = test::RenderTest;

// Only the colour is set, so two renderers made with the same colour have equal descriptions
// whatever their object names.
MeshRenderer* MakeRenderer(const char* name, Color c) {
    auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->color = c;
    return r;
}

TEST_F(MaterialTest, SameDescriptionSharesOneMaterial) {
    auto* a = MakeRenderer("A", {1, 0, 0, 1});
    auto* b = MakeRenderer("B", {1, 0, 0, 1});
    auto* c = MakeRenderer("C", {0, 1, 0, 1});
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_NE(a->sharedMaterial(), c->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial()->color, Color(1, 0, 0, 1));
}

TEST_F(MaterialTest, MaterialCopiesOnFirstAccessOnly) {
    auto* a = MakeRenderer("A", {1, 0, 0, 1});
    auto* b = MakeRenderer("B", {1, 0, 0, 1});
    // Holding the pointer keeps the shared material at hand; after material() is called,
    // a->sharedMaterial() returns the copy instead.
    const MaterialPtr shared = a->sharedMaterial();
    Material& own = a->material();
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(&a->material(), &own) << "the second call returns the same copy";
    EXPECT_EQ(a->sharedMaterial().get(), &own) << "the copy is now what the renderer draws with";
    EXPECT_EQ(own.name, shared->name + " (Instance)");
    own.color = Color(0, 0, 1, 1);
    own.SetTextureOffset("_MainTex", {0, 0.25f});
    // B never called material(), so it must still use the untouched original.
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(shared->color, Color(1, 0, 0, 1));
    EXPECT_EQ(shared->mainTextureOffset, Vec2(0, 0));
    EXPECT_EQ(a->material().GetTextureOffset("_MainTex"), Vec2(0, 0.25f));
}

TEST_F(MaterialTest, EditingTheSharedMaterialReachesEveryUser) {
    auto* a = MakeRenderer("A", {1, 1, 1, 1});
    auto* b = MakeRenderer("B", {1, 1, 1, 1});
    auto m = Material::Create("Road");
    a->setSharedMaterial(m);
    b->setSharedMaterial(m);
    // Edits the object both renderers point at, with no material() call that would split one of
    // them off.
    m->SetTextureOffset("_MainTex", {0, 0.5f});
    EXPECT_EQ(b->sharedMaterial()->mainTextureOffset, Vec2(0, 0.5f));
}

TEST_F(MaterialTest, InstantiatedCopyMakesItsOwnInstance) {
    auto* a = MakeRenderer("A", {1, 0, 0, 1});
    a->material().color = Color(0, 0, 1, 1);
    GameObject* copy = Instantiate(a->gameObject());
    auto* b = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->sharedMaterial()->color, Color(0, 0, 1, 1)) << "the copy starts from the original's look";
    // This call must give B its own copy even though it was cloned from a renderer that already
    // had one; otherwise A would turn green too.
    b->material().color = Color(0, 1, 0, 1);
    EXPECT_EQ(a->material().color, Color(0, 0, 1, 1)) << "and changing it leaves the original alone";
}

TEST_F(MaterialTest, UnknownPropertyLogsAndChangesNothing) {
    auto m = Material::Create("Body");
    LogCapture log;
    m->SetTextureOffset("_BumpMap", {1, 1});
    m->SetColor("_Tint", Color::Black());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_BumpMap"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_Tint"));
    // Still the defaults of a newly created material: no offset and white.
    EXPECT_EQ(m->mainTextureOffset, Vec2(0, 0));
    EXPECT_EQ(m->color, Color::White());
}

TEST_F(MaterialTest, TranslucentColourMakesATransparentMaterial) {
    // An alpha of 0.5 is the only thing that asks for transparency here.
    auto* a = MakeRenderer("Glass", {1, 1, 1, 0.5f});
    EXPECT_TRUE(a->sharedMaterial()->transparent);
}

TEST_F(MaterialTest, MissingTextureLogsItsFileAndShowsThePlaceholder) {
    auto* r = MakeRenderer("Sign", {1, 1, 1, 1});
    // Set before the first sharedMaterial() call, which is where the texture is looked up and the
    // error logged.
    r->texture = "textures/no_such_sign.png";
    LogCapture log;
    const MaterialPtr& m = r->sharedMaterial();
    ASSERT_TRUE(m->mainTexture);
    EXPECT_TRUE(m->mainTexture->isPlaceholder());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no_such_sign.png"));
}

TEST_F(MaterialTest, TextureScrollerSlidesOnlyItsOwnCopy) {
    auto* road = MakeRenderer("Road", {1, 1, 1, 1});
    auto* other = MakeRenderer("Verge", {1, 1, 1, 1});
    // Taken before any frame runs, because the scroller switches Road to its own copy.
    const MaterialPtr shared = road->sharedMaterial();
    road->gameObject()->AddComponent<TextureScroller>()->speed = {0, 0.25f};
    // The step is fixed, so the result does not depend on real time; the tolerance below absorbs
    // the rounding of 60 float additions.
    for (int i = 0; i < 60; ++i) Engine::Frame(1.0f / 60);
    // One second of frames at 0.25 repeats per second.
    EXPECT_NEAR(road->material().GetTextureOffset("_MainTex").y, 0.25f, 1e-3f);
    EXPECT_EQ(shared->mainTextureOffset, Vec2(0, 0));
    EXPECT_EQ(other->sharedMaterial(), shared);
    // The offset wraps to stay small over a long run.
    for (int i = 0; i < 240; ++i) Engine::Frame(1.0f / 60);
    // Five seconds have now passed, so the unwrapped offset would be 5 * 0.25 = 1.25, outside the
    // range checked below.
    const float y = road->material().GetTextureOffset("_MainTex").y;
    EXPECT_GE(y, 0.0f);
    EXPECT_LT(y, 1.0f);
}

}  // namespace
}  // namespace kr
