#pragma once
// What the pause and the settings layers share: the sound, music and vibration switches
// shown as an "On" and an "Off" module each, and the steering sensitivity slider. The shown
// state is the truth while a layer is open; every change is written to the preference store
// at once and applied at once (the music player mutes, steering re-reads the factor).
#include "engine/core/handle.h"
#include "engine/ui/slider.h"
#include "game/ui/view_mono.h"
#include "game/ui/view_mono_base.h"

namespace KVL7 {

class SettingsSwitches {
public:
    // The slider runs 0..1; sensitivity is its value plus this.
    static constexpr float SENSITIVITY_OFFSET = 0.5f;

    explicit SettingsSwitches(kr::ViewMonoBase& view) : mView(view) {}

    bool IsVolumeOn() const;
    void SetVolumeOn(bool on);
    bool IsMusicOn() const;
    void SetMusicOn(bool on);
    bool IsVibrationOn() const;
    void SetVibrationOn(bool on);

    // Shows the stored switches and sensitivity.
    void ShowStored(kr::ui::Slider* slider);
    // The toggle buttons: flip the shown switch and store it.
    void ToggleVolume();
    void ToggleMusic();
    void ToggleVibration();
    // The slider moved: store the sensitivity and let the race steer with it now.
    static void OnSensitivityChanged(float sliderValue);
    // Calls OnSensitivityChanged whenever the slider moves.
    static void Listen(kr::ui::Slider* slider);

private:
    bool IsOn(const char* onModule) const;
    void SetOn(const char* onModule, const char* offModule, bool on);
    kr::ViewMonoBase& mView;
};

// The view of a layer with the switches: both layers are pause-level views whose slider
// stores the sensitivity as it moves, and that show the stored switches when shown.
template <typename Mediator, typename ActionType>
class SwitchesView : public kr::ViewMono<Mediator, ActionType> {
public:
    kr::Handle<kr::ui::Slider> sensitivitySlider;

    void InitPanel() override {
        kr::ViewMono<Mediator, ActionType>::InitPanel();
        this->UGUIIndex = kr::ToIndex(kr::UIViewComponent::PAUSE);
        SettingsSwitches::Listen(sensitivitySlider.get());
    }
    using kr::ViewMonoBase::ShowPanel;
    void ShowPanel() override {
        kr::ViewMono<Mediator, ActionType>::ShowPanel();
        switches().ShowStored(sensitivitySlider.get());
    }
    SettingsSwitches switches() { return SettingsSwitches(*this); }
    void VisitFields(kr::FieldVisitor& f) override {
        kr::ViewMono<Mediator, ActionType>::VisitFields(f);
        f.Field("sensitivitySlider", sensitivitySlider);
    }
};

}  // namespace KVL7
