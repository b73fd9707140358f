#pragma once
// A fresh engine, data directory, 1280x720 screen and the gallery's scene objects per test
// (canvas, view stack with its four containers, event bus); frames are stepped the way the
// window loop does it, at 60 frames per second.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/input/run_frame.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/temp_data_dir.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_system.h"
#include "game/ui/img_toast.h"
#include "game/ui/template_report.h"
#include "game/ui/ui_gallery.h"
#include "game/ui/view_stack.h"

namespace kr::test {

class UiScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<TempDataDir>();
        Engine::Init({});
        Input::Reset();
        Screen::SetSize(1280, 720);
        ui::Canvas::SetSafeAreaInsets({});
        ui::EventSystem::Reset();
        ui::Tween::KillAll();
        ImgToast::mMessages().clear();
        TemplateReport::Reset();
        ui::UiSystem::AttachToEngine();
        // Templates come from a copy of the game's UI folder, so tests can add their own.
        templates = data->path() / "resources";
        std::filesystem::create_directories(templates);
        std::filesystem::copy(std::string(KR_ASSETS_DIR) + "/resources/UI", templates / "UI",
                              std::filesystem::copy_options::recursive);
        Resources::SetRoot(templates.string());
    }
    void TearDown() override {
        ui::Tween::KillAll();
        Input::Reset();
        Engine::Shutdown();
        Resources::SetRoot(std::string(KR_ASSETS_DIR) + "/resources");
        data.reset();
    }
    // Writes a UI template of the test's own (resource "UI/<name>").
    void WriteTemplate(const std::string& name, const std::string& json) {
        std::ofstream(templates / "UI" / (name + ".json")) << json;
    }
    // The gallery's scene objects without any screen shown.
    void BuildScene() { KVL7::BuildUiGalleryScene(false); }

    static void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) RunFrame(dt);
    }
    static void Play(std::shared_ptr<ScriptedInput> script) {
        Input::SetScript(script);
        while (!script->finished()) Step();
        Step();
    }
    // The centre of a widget on screen (pixels, bottom-left origin), after a layout.
    static Vec2 CentreOf(GameObject* g) {
        ui::UiSystem::Get().Layout();
        return g->GetComponent<ui::RectTransform>()->screenRect().center();
    }
    static void Tap(GameObject* g) {
        auto s = std::make_shared<ScriptedInput>();
        s->Tap(CentreOf(g));
        Play(s);
    }

    std::unique_ptr<TempDataDir> data;
    std::filesystem::path templates;
};

}  // namespace kr::test
