#pragma once
// RaceBeats: the race view's start and finish moments, over the racing HUD. "GO!" pops up
// with its cue once the camera has swung in behind the rider (the race itself started on
// the tap); at the end a banner says how it went — the standing at the line, the boss
// down, or the knock-out — in the two seconds before the result screen opens.
//
// The racing layer's view carries it; it makes its widgets from "UI/Parts/RaceBeats".
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr {
class LevelResult;
class GameObject;
namespace ui {
class Text;
class Image;
}  // namespace ui
}  // namespace kr

namespace KVL7 {

class RaceBeats final : public kr::Component {
    KR_COMPONENT(RaceBeats)
public:
    // Real seconds of the start pop: grow, hold, fade.
    static constexpr float GO_GROW = 0.18f, GO_HOLD = 0.5f, GO_FADE = 0.3f;
    // The finish banner grows in, then holds until the result screen covers it.
    static constexpr float BEAT_GROW = 0.25f, BEAT_TIME = 1.9f;

    RaceBeats() = default;
    RaceBeats(const RaceBeats& o) : Component(o) {}

    // What shows now, for tests and pictures.
    bool goShown() const;
    bool beatShown() const;
    std::string beatText() const;
    std::string beatSubText() const;

    // The ended race's banner: the standing, the boss down, or how the user went down.
    static std::string BeatTitle(const kr::LevelResult& result, bool crashedIntoTraffic);
    static std::string BeatLine(const kr::LevelResult& result);

    void Awake() override;
    void Update() override;

private:
    void Build();
    void StartGo();
    void StartBeat(const kr::LevelResult& result);
    void Play(bool lost);

    kr::Handle<kr::GameObject> mRoot;
    kr::Handle<kr::ui::Text> mGo, mBeat, mBeatSub;
    kr::Handle<kr::ui::Image> mBand;
    bool mGoDone = false;
    float mGoTime = -1.0f;    // real seconds into the start pop; < 0 when not showing
    float mBeatTime = -1.0f;  // real seconds into the finish banner; < 0 when not showing
};

}  // namespace KVL7
