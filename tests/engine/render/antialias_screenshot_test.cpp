// Anti-aliasing of the screen's views: a white square turned on black has its stair-steps
// blended into greys with multisampling or the edge filter, and none without; flat areas keep
// their colour either way. Runs under xvfb-run; skipped when no window can be opened.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl_window_fixture.h"

namespace kr {
namespace {

class AntialiasScreenshotTest : public test::GlWindowTest {
protected:
    // Grey pixels: neither the black background nor the white square.
    static int Greys(const Image& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (const int v = img.at(x, y)[0]; v > 24 && v < 231) ++n;
        return n;
    }
    static void MakeTurnedSquare() {
        auto* camGo = GameObject::Create("Cam");
        camGo->transform()->setPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<Camera>();
        cam->clearFlags = Camera::ClearFlags::SolidColor;
        cam->backgroundColor = Color::Black();
        auto* square = GameObject::Create("Square");
        square->transform()->setEulerAngles({0, 0, 20});
        square->transform()->setLocalScale({4, 4, 0.1f});
        auto* r = square->AddComponent<MeshRenderer>();
        r->meshName = "box";
        r->color = Color::White();
        r->lit = false;
        r->fog = false;
    }
    static Image Draw(Antialias mode) {
        Renderer::backend().SetAntialias(mode);
        Renderer::RenderFrame();
        Image img;
        EXPECT_TRUE(Renderer::ReadScreen(img));
        return img;
    }
};

TEST_F(AntialiasScreenshotTest, EdgesAreBlendedOnlyWhenOn) {
    if (!ready()) return;
    struct Case {
        Antialias mode;
        bool smooth;
    };
    const Case cases[] = {{Antialias::Off, false}, {Antialias::Multisample, true}, {Antialias::EdgeFilter, true}};
    MakeTurnedSquare();
    for (const Case& c : cases) {
        SCOPED_TRACE(AntialiasName(c.mode));
        const Image img = Draw(c.mode);
        // Multisampling may fall back to the filter on a display without it; either smooths.
        EXPECT_EQ(Renderer::backend().antialias() != Antialias::Off, c.smooth);
        const int greys = Greys(img);
        // The square's outline is about 4 x 62 pixels long at this size: smoothing greys a
        // good share of it, hard edges none.
        if (c.smooth) EXPECT_GT(greys, 80);
        else EXPECT_LT(greys, 10);
        EXPECT_GT(img.at(W / 2, H / 2)[0], 250) << "the square's middle stays white";
        EXPECT_LT(img.at(2, 2)[0], 5) << "the background stays black";
    }
}

TEST_F(AntialiasScreenshotTest, TurningItOffDrawsStraightToTheWindowAgain) {
    if (!ready()) return;
    MakeTurnedSquare();
    EXPECT_GT(Greys(Draw(Antialias::EdgeFilter)), 80);
    EXPECT_LT(Greys(Draw(Antialias::Off)), 10);
    EXPECT_EQ(Renderer::backend().antialias(), Antialias::Off);
}

}  // namespace
}  // namespace kr
