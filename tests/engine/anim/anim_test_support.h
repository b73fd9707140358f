#pragma once
// Shared set-up for the animation tests: in-memory clips and controllers, a scratch asset
// folder on disk, and an engine world for real transforms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/anim/anim_library.h"
#include "engine/anim/clip_loader.h"
#include "engine/anim/controller_loader.h"
#include "engine/core/engine.h"

namespace kr::animtest {

// Clips by name, parsed from JSON text, for ParseController.
class ClipSet {
public:
    void Add(const std::string& name, const std::string& json) {
        clips_[name] = std::make_shared<AnimClip>(ParseClip(animjson::Json::parse(json), name, name + ".clip.json"));
    }
    ClipResolver resolver() const {
        return [this](const std::string& n, std::string& err) -> std::shared_ptr<const AnimClip> {
            auto it = clips_.find(n);
            if (it == clips_.end()) {
                err = "no clip " + n;
                return nullptr;
            }
            return it->second;
        };
    }
    std::shared_ptr<const AnimatorController> Controller(const std::string& json) const {
        return std::make_shared<AnimatorController>(
            ParseController(animjson::Json::parse(json), "Test", "Test.controller.json", resolver()));
    }

private:
    std::map<std::string, std::shared_ptr<const AnimClip>> clips_;
};

// A clip of `length` seconds with no curves.
inline std::string EmptyClip(float length, bool loop) {
    return "{\"length\": " + std::to_string(length) + ", \"loop\": " + (loop ? "true" : "false") + "}";
}

// A scratch folder the library reads from while the object lives.
class ScratchAnimDir {
public:
    ScratchAnimDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = "kr_anim_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
        for (char& c : leaf) c = c == '/' ? '_' : c;
        dir_ = std::filesystem::temp_directory_path() / leaf;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "clips");
        oldRoot_ = AnimLibrary::Get().root();
        AnimLibrary::Get().SetRoot(dir_.string());
    }
    ~ScratchAnimDir() {
        AnimLibrary::Get().SetRoot(oldRoot_);
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(dir_ / relative) << text;
    }
    void Controller(const std::string& name, const std::string& json) const { Write(name + ".controller.json", json); }
    void Clip(const std::string& name, const std::string& json) const { Write("clips/" + name + ".clip.json", json); }
    std::string path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
    std::string oldRoot_;
};

// A fresh engine world per test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Init({}); }
    void TearDown() override { Engine::Shutdown(); }
};

}  // namespace kr::animtest
