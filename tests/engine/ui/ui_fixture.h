#pragma once
// A fresh engine and an empty 1280x720 canvas per test; frames are stepped the way the
// window loop does it (input, engine frame, end of input) at 60 frames per second.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/run_frame.h"
#include "engine/input/scripted_input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_input.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_system.h"

namespace kr::ui::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        Input::Reset();
        Screen::SetSize(1280, 720);
        Canvas::SetSafeAreaInsets({});
        EventSystem::Reset();
        Tween::KillAll();
        TextInput::Clear();
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
    }
    void TearDown() override {
        Tween::KillAll();
        Input::Reset();
        Engine::Shutdown();
    }

    // A widget pinned by its bottom-left corner at (x, y) canvas units, w x h in size.
    static GameObject* Box(const char* name, Transform* parent, float x, float y, float w, float h,
                           bool withImage = true) {
        GameObject* g = GameObject::Create(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchor({0, 0});
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        if (withImage) g->AddComponent<Image>();
        return g;
    }

    static void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) RunFrame(dt);
    }
    // Plays a script to its end (and one more frame so its last events are handled).
    static void Play(std::shared_ptr<ScriptedInput> script) {
        Input::SetScript(script);
        while (!script->finished()) Step();
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace kr::ui::test
