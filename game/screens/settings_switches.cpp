/*
 * Turns button taps and slider moves into preference writes and changes in the running game. The
 * visible "On" module holds each switch's state: a toggle swaps the pair, then reads the shown
 * state back to decide what to store. Opening a layer runs the other way, from the store to the
 * modules and the slider.
 */
#include "game/screens/settings_switches.h"

#include "engine/core/game_object.h"
#include "game/camera_fx/bgm_sound.h"
#include "game/camera_fx/sound_manager.h"
#include "game/data/game_settings.h"
#include "game/race/run_manager.h"
#include "game/ui/ui_module.h"

namespace KVL7 {

using namespace kr;

bool SettingsSwitches::IsOn(const char* onModule) const {
    // A module the view does not have reads as off.
    const UIModule* m = mView.GetModule(onModule);
    return m && m->IsVisible();
}

void SettingsSwitches::SetOn(const char* onModule, const char* offModule, bool on) {
    mView.SetModuleActive(onModule, on);
    mView.SetModuleActive(offModule, !on);
}

bool SettingsSwitches::IsVolumeOn() const { return IsOn("moduleVolOn"); }
void SettingsSwitches::SetVolumeOn(bool on) { SetOn("moduleVolOn", "moduleVolOff", on); }
bool SettingsSwitches::IsMusicOn() const { return IsOn("moduleMusicOn"); }
void SettingsSwitches::SetMusicOn(bool on) { SetOn("moduleMusicOn", "moduleMusicOff", on); }
bool SettingsSwitches::IsVibrationOn() const { return IsOn("moduleVibOn"); }
void SettingsSwitches::SetVibrationOn(bool on) { SetOn("moduleVibOn", "moduleVibOff", on); }

void SettingsSwitches::ShowStored(ui::Slider* slider) {
    // Only a stored 1 shows a switch as on; any other value shows it as off.
    SetVolumeOn(GameSettings::SoundSwitch() == 1);
    SetMusicOn(GameSettings::MusicSwitch() == 1);
    SetVibrationOn(GameSettings::VibrateSwitch() == 1);
    // Set without notifying, so that showing a stored value does not run OnSensitivityChanged and
    // write it again. A stored 1.2 puts the slider at 0.7.
    if (slider) slider->SetValueWithoutNotify(GameSettings::SensitivityValue() - SENSITIVITY_OFFSET);
}

void SettingsSwitches::ToggleVolume() {
    SetVolumeOn(!IsVolumeOn());
    GameSettings::SetSoundSwitch(IsVolumeOn() ? 1 : 0);
    // One-shots ask the switch as they start; a boost's engine loop would play on.
    if (!IsVolumeOn())
        for (SoundManager* sounds : GameObject::FindObjectsOfType<SoundManager>()) sounds->StopBoost();
}

void SettingsSwitches::ToggleMusic() {
    SetMusicOn(!IsMusicOn());
    GameSettings::SetMusicSwitch(IsMusicOn() ? 1 : 0);
    // The call carries no value, so the new switch has to be stored before it.
    if (BgmSound* bgm = BgmSound::GetInstance()) bgm->OnMusicSettingChanged();
}

void SettingsSwitches::ToggleVibration() {
    SetVibrationOn(!IsVibrationOn());
    GameSettings::SetVibrateSwitch(IsVibrationOn() ? 1 : 0);
}

void SettingsSwitches::OnSensitivityChanged(float sliderValue) {
    // A slider at 0.7 stores 1.2. Stored first, because the update below is passed no value.
    GameSettings::SetSensitivityValue(sliderValue + SENSITIVITY_OFFSET);
    RunManager::UpdateSensitivityValue();
}

void SettingsSwitches::Listen(ui::Slider* slider) {
    // The lambda captures nothing, so it does not depend on the short-lived SettingsSwitches that
    // a view hands out.
    if (slider) slider->AddOnValueChanged([](float value) { OnSensitivityChanged(value); });
}

}  // namespace KVL7
