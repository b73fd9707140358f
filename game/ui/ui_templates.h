#pragma once
// Where the UI templates live. A screen's template is a prefab file (engine/core/resources.h
// format) named after its view, at assets/resources/UI/<ViewName>.json, so the engine's
// Resources loads, caches and copies it like any prefab: UiTemplates::Path("PageHome")
// is the resource "UI/PageHome". The toast's template is "UI/ImgToast_KVL7".
#include <string>

namespace kr {

class GameObject;

class UiTemplates {
public:
    static constexpr const char* FOLDER = "UI/";
    static std::string Path(const std::string& templateName) { return FOLDER + templateName; }
    // The template, or null with an error line naming it.
    static GameObject* Load(const std::string& templateName);
};

}  // namespace kr
