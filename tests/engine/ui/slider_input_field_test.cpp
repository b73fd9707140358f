/*
 * Tests a slider and a text field through the same input that players use. Scripted touches drag
 * the slider or focus the field, while typed characters and keys go through TextInput and take
 * effect on the next Step. Both fixtures collect callback arguments in a vector, so the tests can
 * check not only the final state but also how often a change or an end of editing was reported.
 */
#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace kr::ui::test {
namespace {

// The range is 0 to 10 over 400 units, so 40 units of travel are one step of value.
class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // 400 units wide from x = 100, with a fill and a handle.
        GameObject* g = Box("sliderVolume", canvasObject->transform(), 100, 100, 400, 40);
        // Created without a size; Stretch then ties it to its parent, and the slider moves its
        // anchors to show the value.
        GameObject* fill = Box("Fill", g->transform(), 0, 0, 0, 0);
        fill->GetComponent<RectTransform>()->Stretch();
        GameObject* handle = Box("Handle", g->transform(), 0, 0, 30, 50);
        slider = g->AddComponent<Slider>();
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->fillRect = fill->GetComponent<RectTransform>();
        slider->handleRect = handle->GetComponent<RectTransform>();
        slider->AddOnValueChanged([this](float v) { changes.push_back(v); });
        Step();
    }
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragMapThePointerToTheValue) {
    struct Case {
        float pressX, dragToX;
        float expected;
    };
    // The value is (x - 100) / 400 * 10, so x = 400 gives 7.5 and x = 300 gives 5. The drags to 50
    // and 900 end beyond the slider and stop at 0 and 10.
    const Case cases[] = {{200, 400, 7.5f}, {150, 50, 0.0f}, {300, 900, 10.0f}, {480, 300, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragToX);
        auto s = std::make_shared<ScriptedInput>();
        s->Press({c.pressX, 120}).Drag({c.dragToX, 125}, 5).Release().Hold(1);
        Play(s);
        EXPECT_NEAR(slider->value(), c.expected, 1e-4f);
        ASSERT_FALSE(changes.empty());
        // The list keeps growing across the cases, so only its last entry belongs to this drag.
        EXPECT_FLOAT_EQ(changes.back(), slider->value());
    }
}

TEST_F(SliderTest, ValueMovesTheFillAndHandleAndWholeNumbersRound) {
    slider->SetValue(2.5f);
    // 2.5 out of 10 is 0.25, used directly as an anchor for both the fill and the handle.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.25f);
    slider->wholeNumbers = true;
    slider->SetValue(6.4f);
    EXPECT_FLOAT_EQ(slider->value(), 6.0f);
    const size_t before = changes.size();
    slider->SetValue(6.2f);  // still 6: no change reported
    EXPECT_EQ(changes.size(), before);
    // Below the minimum, so it is clamped to 0 instead of stored.
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

// The field covers x 100 to 500 and y 300 to 360 and accepts at most 8 characters; its label is a
// separate text object that mirrors the content.
class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* g = Box("inputName", canvasObject->transform(), 100, 300, 400, 60);
        GameObject* label = Box("Text", g->transform(), 0, 0, 400, 60, false);
        text = label->AddComponent<Text>();
        field = g->AddComponent<InputField>();
        field->textComponent = text;
        field->characterLimit = 8;
        field->AddOnEndEdit([this](const std::string& s) { ended.push_back(s); });
        Step();
    }
    // Focuses the field with a real touch inside its rect, as typing is ignored by a field that is
    // not being edited.
    void TapField() {
        auto s = std::make_shared<ScriptedInput>();
        s->Tap({200, 320}).Hold(1);
        Play(s);
    }
    InputField* field = nullptr;
    Text* text = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingThenReturnEndsEditingOnce) {
    TapField();
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(TextInput::active());
    TextInput::Type("Rid");
    // Two bytes in UTF-8, yet one Backspace has to remove the whole character, leaving "Rid" for
    // the "er" that follows.
    TextInput::Type("é");
    Step();
    TextInput::PressKey(TextInputEvent::Kind::Backspace);
    TextInput::Type("er");
    Step();
    EXPECT_EQ(field->text(), "Rider");
    EXPECT_EQ(text->text, "Rider");
    TextInput::PressKey(TextInputEvent::Kind::Submit);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TextInput::active());
    // A press elsewhere after the end does not end it again.
    auto s = std::make_shared<ScriptedInput>();
    s->Tap({900, 100}).Hold(1);
    Play(s);
    EXPECT_EQ(ended, (std::vector<std::string>{"Rider"}));
}

TEST_F(InputFieldTest, PressingElsewhereEndsEditingOnceAndTheLimitHolds) {
    TapField();
    TextInput::Type("ABCDEFGHIJ");
    Step();
    EXPECT_EQ(field->text(), "ABCDEFGH");
    auto s = std::make_shared<ScriptedInput>();
    // Two taps outside the field: the first ends the editing, the second must not report it again.
    s->Tap({900, 100}).Hold(1).Tap({1000, 100}).Hold(1);
    Play(s);
    EXPECT_EQ(ended, (std::vector<std::string>{"ABCDEFGH"}));
    EXPECT_EQ(EventSystem::selectedObject(), nullptr);
}

TEST_F(InputFieldTest, CaretBlinksOnlyWhileEditing) {
    EXPECT_FALSE(field->caretVisible());
    TapField();
    int on = 0, off = 0;
    // Two seconds of frames; the caret must spend more than half a second in each state, so it
    // neither stays on nor merely flickers.
    for (int i = 0; i < 120; ++i) {
        Step();
        (field->caretVisible() ? on : off)++;
    }
    EXPECT_GT(on, 30);
    EXPECT_GT(off, 30);
}

}  // namespace
}  // namespace kr::ui::test
