#pragma once
// UDK: the screens' only door to rewarded videos.
//
//   if (!UDK::hasVideo("")) { ImgToast::CreateToast("Intenet lost! try later again!", 1.5f, 0.5f); return; }
//   UDK::showVideo("", [](const std::string&) { /* grant */ }, [](const std::string&) { /* buttons back */ });
//
// The reward is granted only in the reward handler, which comes later than showVideo.
// Handlers are kept on the callback object "UDKStub", made on first use and kept across
// scene loads, so a video that ends after its screen is gone still reaches the handlers
// (which must then check that what they touch is still there). Which service plays the
// videos is chosen once at start-up (SetService); without one nothing is ever ready.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/platform/ad_service.h"

namespace kr {

class UDK final : public Component {
    KR_COMPONENT(UDK)
public:
    static constexpr const char* OBJ_NAME = "UDKStub";
    using VideoCallback = std::function<void(const std::string& page)>;

    UDK() = default;
    UDK(const UDK& o) : Component(o) {}

    static bool hasVideo(const std::string& page);
    // Replaces the stored handlers (an empty one stays empty), then asks the service.
    static void showVideo(const std::string& page, VideoCallback rewardCallback, VideoCallback closeCallback);

    // The service behind the door; null puts the no-ad service in. Returns the one put in.
    static AdService* SetService(std::unique_ptr<AdService> service);
    static AdService* service();
    // "house", "none", "scripted-reward", "scripted-close", "scripted-none": the names
    // --ads takes; the house service is not known here and comes through this hook.
    static void SetHouseFactory(std::function<std::unique_ptr<AdService>()> factory);
    // Null with an error line for an unknown name.
    static std::unique_ptr<AdService> MakeService(const std::string& name);

    // The callback object, made when missing.
    static UDK* instance();

    // How a video ended; the service calls these.
    void OnVideoRewarded(const std::string& page);
    void OnVideoClosed(const std::string& page);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace kr
