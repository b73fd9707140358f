#pragma once
// ScriptedAds: an ad service whose answers are set by a test or a scripted run. A placement
// is ready or not; a shown video ends as its outcome says, after a number of frames (or
// only when Deliver() is called, with frames < 0).
//
//   auto ads = std::make_unique<ScriptedAds>(ScriptedAds::Outcome::Rewarded);
//   ads->SetReady("main", false);
//   UDK::SetService(std::move(ads));
#include <map>
#include <optional>
#include <string>

#include "game/platform/ad_service.h"

namespace kr {

class ScriptedAds final : public AdService {
public:
    enum class Outcome {
        Rewarded,  // the reward callback, then the close callback
        Closed,    // the close callback alone (the video was cancelled)
        Silent,    // nothing at all (the service never answers)
    };

    explicit ScriptedAds(Outcome outcome = Outcome::Rewarded, bool ready = true, int frames = 1)
        : mOutcome(outcome), mReady(ready), mFrames(frames) {}

    const char* name() const override { return "scripted"; }
    bool HasVideo(const std::string& page) override;
    void ShowVideo(const std::string& page) override;
    void Update(float unscaledDeltaTime) override;

    void SetReady(const std::string& page, bool ready) { mReadyByPage[page] = ready; }
    void SetReady(bool ready) { mReady = ready; }
    void SetOutcome(Outcome outcome) { mOutcome = outcome; }
    // Frames between ShowVideo and the callbacks; negative waits for Deliver().
    void SetFrames(int frames) { mFrames = frames; }

    // Ends the video now with its outcome; false when none is playing.
    bool Deliver();
    bool playing() const { return mPlaying.has_value(); }
    int shown() const { return mShown; }
    const std::string& lastPage() const { return mLastPage; }

private:
    Outcome mOutcome;
    bool mReady;
    int mFrames;
    std::map<std::string, bool> mReadyByPage;
    std::optional<std::string> mPlaying;
    int mFramesLeft = 0;
    int mShown = 0;
    std::string mLastPage;
};

}  // namespace kr
