#pragma once
// InputField: an editable single-line text. A press on it starts editing (it becomes the
// selected object, text input starts and a caret blinks after the text); typed characters
// are appended, Backspace removes the last character, Return ends editing, and so does a
// press anywhere else. onEndEdit runs exactly once per editing session, with the text.
// The field shows its text through textComponent, and placeholder while the text is empty.
// The caret is drawn by the field itself (it is a Graphic with no body).
//
// Template JSON: {"type": "InputField", "text": "", "characterLimit": 12,
//   "textComponent": {"ref": "Text"}, "placeholder": {"ref": "Placeholder"},
//   "caretBlinkRate": 0.85, "caretColor": "#323232", "caretWidth": 2, "interactable": true}
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"

namespace kr::ui {

class InputField final : public Graphic, public IPointerClickHandler, public IPointerDownHandler, public ISelectHandler {
    KR_COMPONENT(InputField)

    int characterLimit = 0;  // 0: no limit (in characters, not bytes)
    float caretBlinkRate = 0.85f;  // blinks per second
    Color caretColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
    float caretWidth = 2.0f;
    bool interactable = true;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;

    InputField() { raycastTarget = false; }

    const std::string& text() const { return mText; }
    // Sets the text (clipped to the limit) without ending editing; onValueChanged runs.
    void SetText(const std::string& t);

    using Listener = std::function<void(const std::string&)>;
    void AddOnEndEdit(Listener fn) { mOnEndEdit.push_back(std::move(fn)); }
    void AddOnValueChanged(Listener fn) { mOnValueChanged.push_back(std::move(fn)); }
    void RemoveAllOnEndEdit() { mOnEndEdit.clear(); }

    bool isFocused() const { return mFocused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Whether the caret shows this frame (it blinks on unscaled time).
    bool caretVisible() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;
    void OnDisable() override;
    void Start() override { RefreshText(); }
    void Draw(UiDrawContext& ctx, const UiRect& screenRect) override;
    void VisitFields(FieldVisitor& f) override;

private:
    void RefreshText();
    void EndEdit();
    std::string mText;
    bool mFocused = false;
    float mBlinkStart = 0.0f;
    std::vector<Listener> mOnEndEdit;
    std::vector<Listener> mOnValueChanged;
};

}  // namespace kr::ui
