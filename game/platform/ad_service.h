#pragma once
// AdService: where rewarded videos come from. UDK (udk.h) is the one door the screens use;
// an implementation answers whether a video is ready for a placement, plays it, and reports
// how it ended through UDK::OnVideoRewarded / UDK::OnVideoClosed, always later than the
// ShowVideo call and on the main thread.
#include <string>

namespace kr {

class AdService {
public:
    virtual ~AdService() = default;
    virtual const char* name() const = 0;
    virtual bool HasVideo(const std::string& page) = 0;
    virtual void ShowVideo(const std::string& page) = 0;
    // Once per frame from the callback object, on unscaled time.
    virtual void Update(float /*unscaledDeltaTime*/) {}
};

// No ad service on this device: nothing is ever ready.
class NoAds final : public AdService {
public:
    const char* name() const override { return "none"; }
    bool HasVideo(const std::string&) override { return false; }
    void ShowVideo(const std::string&) override {}
};

}  // namespace kr
