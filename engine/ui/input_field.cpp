/*
 * Edits a line of text while the field is the event system's selected object. Activation and
 * deactivation go through the selection, which calls back into OnSelect and OnDeselect to start or
 * end the session held in mFocused. While focused, Update applies the typed events to a copy of
 * the text and passes it to SetText, which clips it, refreshes the display and tells the
 * listeners. Draw adds only the caret.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/ui2d/ui2d.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_input.h"

namespace kr::ui {

KR_REGISTER_COMPONENT(InputField);

namespace {

// Removes the last UTF-8 character.
void PopCodepoint(std::string& s) {
    // Drops continuation bytes (10xxxxxx) from the end until a lead or ASCII byte has gone too, so
    // a two-byte character takes two turns.
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

void InputField::SetText(const std::string& t) {
    std::string clipped;
    size_t count = 0;
    // Steps by whole UTF-8 characters, so clipping never splits one: a limit of 3 on "añbc" keeps
    // "añb", which is 4 bytes.
    for (size_t i = 0; i < t.size();) {
        size_t j = i + 1;
        while (j < t.size() && (static_cast<unsigned char>(t[j]) & 0xC0) == 0x80) ++j;
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        clipped.append(t, i, j - i);
        ++count;
        i = j;
    }
    // Compared after clipping, so typing past the limit changes nothing and calls no listener.
    if (clipped == mText) return;
    mText = std::move(clipped);
    RefreshText();
    // A copy, so a listener may add listeners without upsetting this loop.
    const std::vector<Listener> listeners = mOnValueChanged;
    for (const Listener& fn : listeners)
        if (fn) fn(mText);
}

void InputField::RefreshText() {
    if (Text* t = textComponent.get()) t->text = mText;
    if (Graphic* p = placeholder.get()) p->setEnabled(mText.empty());
}

void InputField::ActivateInputField() {
    if (!interactable || !GroupsAllowInteraction(gameObject())) return;
    // The first call only selects. OnSelect then calls this method again, and that second run,
    // with the object now selected, starts the editing. The selection must therefore be updated
    // before OnSelect runs, or the two would call each other without end.
    if (EventSystem::selectedObject() != gameObject()) {
        EventSystem::SetSelected(gameObject());  // calls OnSelect
        return;
    }
    if (mFocused) return;
    mFocused = true;
    mBlinkStart = Time::unscaledTime();
    TextInput::Start();
}

void InputField::DeactivateInputField() {
    if (EventSystem::selectedObject() == gameObject()) {
        EventSystem::SetSelected(nullptr);  // calls OnDeselect
        return;
    }
    // Reached when the object is not the selected one; EndEdit does nothing if no session is open.
    EndEdit();
}

void InputField::EndEdit() {
    if (!mFocused) return;
    // Cleared before the listeners run, so a listener that deactivates the field again cannot
    // cause a second onEndEdit.
    mFocused = false;
    TextInput::Stop();
    const std::vector<Listener> listeners = mOnEndEdit;
    for (const Listener& fn : listeners)
        if (fn) fn(mText);
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { EndEdit(); }
// Empty, but implementing it makes this object take the press instead of a parent.
void InputField::OnPointerDown(const PointerEventData&) {}
void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

bool InputField::caretVisible() const {
    if (!mFocused) return false;
    if (caretBlinkRate <= 0) return true;
    // Counts blinks since mBlinkStart; the caret shows in the first half of each. At 0.85 per
    // second a blink lasts about 1.18 s, 0.59 s of it visible.
    const float phase = (Time::unscaledTime() - mBlinkStart) * caretBlinkRate;
    return phase - std::floor(phase) < 0.5f;
}

void InputField::Update() {
    if (!mFocused) return;
    std::string t = mText;
    bool submit = false;
    for (const TextInputEvent& e : TextInput::Drain()) {
        switch (e.kind) {
            case TextInputEvent::Kind::Text: t += e.text; break;
            case TextInputEvent::Kind::Backspace: PopCodepoint(t); break;
            case TextInputEvent::Kind::Submit:
            // Cancel ends editing just as Submit does, and the text typed so far is kept.
            case TextInputEvent::Kind::Cancel: submit = true; break;
        }
        // The break inside the switch leaves only the switch; this one leaves the loop, so later
        // events in the batch are not applied.
        if (submit) break;
    }
    if (t != mText) {
        SetText(t);
        mBlinkStart = Time::unscaledTime();  // the caret shows while typing
    }
    // Comes after SetText so that onEndEdit receives the final text.
    if (submit) DeactivateInputField();
}

void InputField::Draw(UiDrawContext& ctx, const UiRect&) {
    if (!caretVisible()) return;
    Text* t = textComponent.get();
    auto* rt = t ? t->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const UiRect& tr = rt->screenRect();
    const float size = t->fontSize * ctx.unitScale.y;
    const float lineWidth = t->font()->LineWidth(mText, size);
    float x = tr.x;
    if (t->alignH == TextAlignH::Center) x = tr.x + (tr.w + lineWidth) * 0.5f;
    else if (t->alignH == TextAlignH::Right) x = tr.x + tr.w;
    else x = tr.x + lineWidth;
    const float h = size * 1.1f;
    float y = tr.y + (tr.h - h) * 0.5f;
    // y grows upwards here, so the top line starts one caret height below the rect's upper edge.
    if (t->alignV == TextAlignV::Top) y = tr.y + tr.h - h;
    else if (t->alignV == TextAlignV::Bottom) y = tr.y;
    Color c = caretColor;
    c.a *= ctx.groupAlpha;
    const UiDrawRect d = ToDrawRect({x + 1.0f, y, caretWidth * ctx.unitScale.x, h}, ctx.screenHeight);
    ctx.ui->DrawRect({d.x, d.y, d.w, d.h}, c);
}

void InputField::VisitFields(FieldVisitor& f) {
    Graphic::VisitFields(f);
    std::string t = mText;
    f.Field("text", t);
    // Written without SetText, so no listener runs; Start shows the text through RefreshText.
    mText = t;
    f.Field("characterLimit", characterLimit);
    f.Field("caretBlinkRate", caretBlinkRate);
    f.Field("caretColor", caretColor);
    f.Field("caretWidth", caretWidth);
    f.Field("interactable", interactable);
    f.Field("textComponent", textComponent);
    f.Field("placeholder", placeholder);
}

}  // namespace kr::ui
