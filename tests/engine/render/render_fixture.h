#pragma once
// A fresh engine and the null render backend per test.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace kr::test {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        Renderer::SetBackend(nullptr);  // the null backend
        Screen::SetSize(1280, 720);
    }
    void TearDown() override { Engine::Shutdown(); }
};

}  // namespace kr::test
