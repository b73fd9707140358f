#pragma once
// A fresh engine per test, stepped at a fixed 60 frames per second.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace kr::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Init({}); }
    void TearDown() override { Engine::Shutdown(); }
    static void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) Engine::Frame(dt);
    }
};

}  // namespace kr::test
