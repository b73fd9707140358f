#pragma once
// A small real window with the GLES3 renderer, shared by a test suite's picture tests.
// Without a display every test of the suite is skipped with the reason.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/render/gl/gles3_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"

namespace kr::test {

class GlWindowTest : public ::testing::Test {
protected:
    static constexpr int W = 320, H = 180;  // a quarter of the 1280 x 720 layout

    static void SetUpTestSuite() {
        std::string error;
        WindowConfig config;
        config.width = W;
        config.height = H;
        config.resizable = false;
        config.vsync = false;
        window = Window::Open(config, error).release();
        if (!window) reason = error;
    }
    static void TearDownTestSuite() {
        Renderer::SetBackend(nullptr);
        delete window;
        window = nullptr;
    }
    // Derived suites call this first and return when ready() is false.
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no window: " << reason;
        Engine::Init({});
        auto backend = MakeGles3Backend();
        ASSERT_TRUE(backend) << "the shaders did not build";
        Renderer::SetBackend(std::move(backend));
        Renderer::AttachToEngine();
        Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    }
    void TearDown() override {
        if (!window) return;
        Engine::Shutdown();
        Renderer::SetBackend(nullptr);
    }
    bool ready() const { return window && !IsSkipped() && !HasFatalFailure(); }

    static inline Window* window = nullptr;
    static inline std::string reason;
};

}  // namespace kr::test
