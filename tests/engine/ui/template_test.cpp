/*
 * Checks that UI templates and sprite references read from disk turn into correctly filled
 * components. A test writes JSON into a temporary resource root, instantiates it under the
 * fixture's canvas and compares the fields, capturing the log to see what was reported. Values
 * that widgets derive later, such as a slider's fill, are read only after Step() or Layout(). The
 * resource root and the sprite library are shared by the whole process, so the fixture swaps them
 * in before each test and puts them back or clears them afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/png_writer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/collect_items_effect.h"
#include "engine/ui/input_field.h"
#include "engine/ui/translucent_image.h"
#include "engine/ui/ui_motion.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_ref.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace kr::ui::test {
namespace {

class TemplateTest : public UiTest {
protected:
    void SetUp() override {
        // The base fixture comes first and is torn down last, because the tests parent their
        // objects to its canvasObject.
        UiTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("kr_ui_templates_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // Has to be read before SetRoot replaces it; TearDown restores it for tests outside this
        // fixture.
        oldRoot = Resources::root();
        Resources::SetRoot(dir.string());
        // Resolved sprites are cached by reference, so a leftover from an earlier test could
        // answer for one of this test's names.
        SpriteLibrary::Clear();
        SpriteAtlasBuilder b("Atlas/CommonAtlas");
        // Registered from memory, so references to icon_gold need no atlas file in the directory.
        // The kr:: is needed because a plain Image here means the UI widget.
        b.Add("icon_gold", kr::Image::Filled(8, 8, 255, 200, 0, 255));
        SpriteLibrary::RegisterAtlas("Atlas/CommonAtlas", b.Build());
    }
    void TearDown() override {
        // Loaded resources are dropped while the root still points at this directory, and the
        // files go only once the root and the sprite library have let go of it.
        Resources::UnloadAll();
        Resources::SetRoot(oldRoot);
        SpriteLibrary::Clear();
        std::filesystem::remove_all(dir);
        UiTest::TearDown();
    }
    // The name is relative to the resource root and has no extension. The temporary stream closes
    // at the end of the statement, so the file is complete before a test loads it. Folders are not
    // created here.
    void Write(const std::string& name, const std::string& json) {
        std::ofstream(dir / (name + ".json")) << json;
    }
    std::filesystem::path dir;
    std::string oldRoot;
};

TEST_F(TemplateTest, AUiTemplateSetsEveryWidgetField) {
    // A "ref" path starts below the template's root, not at the object holding the component: the
    // button on btnStart reaches its own child as btnStart/txtLabel. The button has an Image of
    // its own as well, so the label can be its target only if the reference was resolved.
    Write("PageHome", R"({
      "name": "PageHome",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [
        {"name": "imgGold", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
           "sizeDelta": [64, 64], "anchoredPosition": [20, -20]},
          {"type": "Image", "sprite": "Atlas/CommonAtlas:icon_gold", "color": "#ff000080",
           "imageType": "Filled", "fillMethod": "Vertical", "fillOrigin": "Top", "fillAmount": 0.3,
           "raycastTarget": false}]},
        {"name": "btnStart", "components": [
          {"type": "RectTransform", "sizeDelta": [240, 90]},
          {"type": "Image"},
          {"type": "Button", "pressedColor": "#808080", "targetGraphic": {"ref": "btnStart/txtLabel"}}],
         "children": [{"name": "txtLabel", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "START", "font": "bold", "fontSize": 40, "alignment": "MiddleCenter",
             "effect": "Outline", "effectColor": "#000000", "effectDistance": [3, 3]}]}]},
        {"name": "sliderMusic", "components": [
          {"type": "RectTransform", "sizeDelta": [300, 30]},
          {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 40, "wholeNumbers": true,
           "direction": "BottomToTop", "fillRect": {"ref": "sliderMusic/Fill"}}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]}
      ]})");
    // Starts before the template is loaded, so errors from reading fields and from resolving
    // references are both counted.
    LogCapture log;
    GameObject* page = InstantiateResource("PageHome", canvasObject->transform());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

    auto* gold = page->transform()->Find("imgGold")->gameObject();
    auto* rt = gold->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchorMin, Vec2(0, 1));
    EXPECT_EQ(rt->anchoredPosition, Vec2(20, -20));
    auto* img = gold->GetComponent<Image>();
    // ASSERT rather than EXPECT, since the next line dereferences the sprite.
    ASSERT_NE(img->sprite(), nullptr);
    EXPECT_EQ(img->sprite()->name(), "icon_gold");
    EXPECT_EQ(img->type, ImageType::Filled);
    EXPECT_EQ(img->fillMethod, FillMethod::Vertical);
    EXPECT_EQ(img->fillOrigin, FillOrigin::Top);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.3f);
    EXPECT_FALSE(img->raycastTarget);
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(img->color.a, 128 / 255.0f, 1e-3f);

    auto* start = page->transform()->Find("btnStart")->gameObject();
    auto* label = start->transform()->Find("txtLabel")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->text, "START");
    // The single string MiddleCenter is split into two fields, Center for alignH and Middle for
    // alignV.
    EXPECT_EQ(label->alignH, TextAlignH::Center);
    EXPECT_EQ(label->alignV, TextAlignV::Middle);
    EXPECT_EQ(label->effect, TextEffect::Outline);
    EXPECT_EQ(label->fontName(), "bold");
    EXPECT_EQ(start->GetComponent<Button>()->targetGraphic.get(), label);

    auto* slider = page->transform()->Find("sliderMusic")->gameObject()->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
    EXPECT_EQ(slider->direction, SliderDirection::BottomToTop);
    // The value is there at once, but the fill rect is moved only when the slider updates.
    Step();
    // 40 in a range of 0 to 100 is 0.4. BottomToTop grows the fill along y, so the upper anchor's
    // y carries it.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.y, 0.4f);

    // The instance lays out: the gold icon sits 20 units in from the top-left corner.
    UiSystem::Get().Layout();
    EXPECT_NEAR(rt->screenRect().x, 20, 0.01f);
    // The lower edge: 720 - 20 - 64 = 636.
    EXPECT_NEAR(rt->screenRect().y, 720 - 20 - 64, 0.01f);
}

TEST_F(TemplateTest, EveryOtherComponentReadsItsFields) {
    // This template sets many more fields than are compared below. The rest are covered by the
    // demand that loading logs nothing.
    Write("ToastCoinsReceived", R"({
      "name": "ToastCoinsReceived",
      "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Canvas", "sortOrder": 30, "referenceResolution": [1280, 720], "matchHeight": 0.5,
         "respectSafeArea": false},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false},
        {"type": "UIOpenCloseMotion", "group": 30, "motionName": "open_toast", "duration": 0.4,
         "closeDuration": 0.3, "ease": "easeOutBack", "closeEase": "QuadIn", "fromScale": [0.5, 0.5, 1],
         "fromAlpha": 0.2, "fromOffset": [0, -40], "openOnEnable": false},
        {"type": "CollectItemsEffect", "sprite": "Atlas/CommonAtlas:icon_gold", "itemSize": [40, 40],
         "origin": {"ref": "panelBlur"}, "target": {"ref": "inputName"}, "burstRadius": 90,
         "burstDuration": 0.2, "flyDuration": 0.5, "stagger": 0.05, "seed": 3}],
      "children": [
        {"name": "panelBlur", "components": [{"type": "RectTransform"},
          {"type": "TranslucentImage", "color": "#ffffff", "dimColor": "#00000080", "downsample": 8,
           "blurRadius": 2, "blurPasses": 2, "refreshInterval": 0.5, "raycastTarget": true}]},
        {"name": "inputName", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "InputField", "text": "Rider", "characterLimit": 10, "caretBlinkRate": 1.2,
           "caretColor": "#ff0000", "caretWidth": 3, "interactable": true,
           "textComponent": {"ref": "inputName/Text"}, "placeholder": {"ref": "inputName/Hint"}},
          {"type": "UIPressMotion", "motionName": "press_inputName", "pressedScale": [0.95, 0.95, 1],
           "pressDuration": 0.05, "releaseDuration": 0.1}],
         "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                      {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Name"}]}]}
      ]})");
    LogCapture log;
    GameObject* toast = InstantiateResource("ToastCoinsReceived", canvasObject->transform());
    ASSERT_NE(toast, nullptr);
    // Stricter than the error count in the previous test: each captured line becomes a failure
    // that shows its text.
    for (const auto& line : log.lines()) ADD_FAILURE() << line.text;

    auto* c = toast->GetComponent<Canvas>();
    EXPECT_EQ(c->sortOrder, 30);
    EXPECT_FALSE(c->respectSafeArea);
    EXPECT_FALSE(c->isRootCanvas());  // nested: laid out as a widget of the outer canvas
    auto* group = toast->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->blocksRaycasts);
    auto* motion = toast->GetComponent<UIOpenCloseMotion>();
    EXPECT_EQ(motion->group, 30);
    // Easing names come in two spellings: easeOutBack here, and QuadIn for closeEase. Both have to
    // load without a message.
    EXPECT_EQ(motion->ease, Ease::BackOut);
    EXPECT_EQ(motion->fromOffset, Vec2(0, -40));
    auto* fx = toast->GetComponent<CollectItemsEffect>();
    EXPECT_EQ(fx->seed, 3);
    // The JSON names only an object; the type of the field decides which component on it is taken,
    // a RectTransform here and a Text for textComponent below.
    EXPECT_EQ(fx->origin.get(), toast->transform()->Find("panelBlur")->gameObject()->GetComponent<RectTransform>());
    auto* blur = toast->transform()->Find("panelBlur")->gameObject()->GetComponent<TranslucentImage>();
    EXPECT_EQ(blur->downsample, 8);
    EXPECT_FLOAT_EQ(blur->refreshInterval, 0.5f);
    GameObject* input = toast->transform()->Find("inputName")->gameObject();
    auto* field = input->GetComponent<InputField>();
    EXPECT_EQ(field->text(), "Rider");
    EXPECT_EQ(field->characterLimit, 10);
    EXPECT_EQ(field->textComponent.get(), input->transform()->Find("Text")->gameObject()->GetComponent<Text>());
    // text() returns the loaded string straight away, while the Text child and the placeholder are
    // brought in line by the update.
    Step();
    EXPECT_EQ(field->textComponent->text, "Rider");
    EXPECT_FALSE(field->placeholder->enabled());  // hidden while there is text
    EXPECT_EQ(input->GetComponent<UIPressMotion>()->name(), "press_inputName");
}

// One bad field must not stop the rest: the object is still created, both problems are logged with
// the offending name, and the fields end up as no sprite and Simple.
TEST_F(TemplateTest, BadValuesAndMissingSpritesAreReportedByName) {
    Write("Broken", R"({"name": "Broken", "components": [{"type": "RectTransform"},
        {"type": "Image", "sprite": "Atlas/CommonAtlas:icon_nope", "imageType": "Tiled"}]})");
    LogCapture log;
    GameObject* g = InstantiateResource("Broken", canvasObject->transform());
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "icon_nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tiled"));
    EXPECT_EQ(g->GetComponent<Image>()->sprite(), nullptr);
    EXPECT_EQ(g->GetComponent<Image>()->type, ImageType::Simple);
}

TEST_F(TemplateTest, SpriteReferencesFindAtlasFilesAndWholeImages) {
    // Both folders have to exist first, because opening an output stream does not create them.
    std::filesystem::create_directories(dir / "Icons");
    std::filesystem::create_directories(dir / "Atlas");
    // Width and height differ, so swapped dimensions would show up in the checks.
    ASSERT_TRUE(WritePng((dir / "Icons" / "coin.png").string(), kr::Image::Filled(6, 4, 10, 20, 30, 255)));
    // The file path is relative to the atlas file's own folder, hence the step up out of Atlas.
    std::ofstream(dir / "Atlas" / "Race.json") << R"({"sprites": [{"name": "coin", "file": "../Icons/coin.png"}]})";

    // Without a colon the reference is an image path with no extension; with one, the atlas comes
    // before it and the sprite name after.
    SpritePtr whole = SpriteLibrary::Resolve("Icons/coin");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rect().w, 6);
    SpritePtr packed = SpriteLibrary::Resolve("Atlas/Race:coin");
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->rect().h, 4);
    // Compares pointers: the second look-up must hand back the same object, not an equal copy.
    EXPECT_EQ(SpriteLibrary::Resolve("Atlas/Race:coin"), packed);  // cached

    // Starts at 1x1 so that the 6x4 measured later can only come from SetNativeSize.
    GameObject* icon = Box("imgCoin", canvasObject->transform(), 0, 0, 1, 1);
    auto* image = icon->GetComponent<Image>();
    ASSERT_TRUE(image->SetSpriteRef("Atlas/Race:coin"));
    image->SetNativeSize();
    UiSystem::Get().Layout();
    EXPECT_EQ(icon->GetComponent<RectTransform>()->rect().size(), Vec2(6, 4));

    // Opened only now, so it holds just the messages of the failed look-ups below.
    LogCapture log;
    EXPECT_EQ(SpriteLibrary::Resolve("Icons/none"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Icons/none"));
    EXPECT_EQ(SpriteLibrary::Resolve(""), nullptr);

    // Names the file system refuses (longer than a file name may be) are misses too.
    const std::string tooLong(300, 'n');
    // 300 characters exceed the 255 that common file systems allow for one name, so the system
    // answers with an error instead of a plain "not found". Both forms, whole image and atlas,
    // must turn that into nullptr; an escaping exception would fail the test.
    EXPECT_EQ(SpriteLibrary::Resolve(tooLong), nullptr);
    EXPECT_EQ(SpriteLibrary::Resolve(tooLong + ":coin"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, tooLong));
}

}  // namespace
}  // namespace kr::ui::test
