/*
 * Routes video requests to whichever AdService is installed and brings the results back to the
 * handlers stored by showVideo. The shared state sits in one static struct, while the component on
 * the stub object supplies the frame tick that drives the service. The scripted service counts
 * frames in Update, then Deliver reports the outcome through the stub.
 */
#include "game/platform/udk.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/platform/scripted_ads.h"

namespace kr {

KR_REGISTER_COMPONENT(UDK);

namespace {

struct UdkState {
    bool announced = false;
    std::unique_ptr<AdService> service = std::make_unique<NoAds>();
    std::function<std::unique_ptr<AdService>()> houseFactory;
    UDK::VideoCallback videoRewardedCallback;
    UDK::VideoCallback videoClosedCallback;
    Handle<UDK> instance;
};

UdkState& S() {
    static UdkState s;
    return s;
}

void Announce() {
    if (S().announced) return;
    S().announced = true;
    Log::Info(" =========UDK init=========== ");
    Log::Info("UDK: rewarded videos from the \"{}\" service", S().service->name());
}

}  // namespace

AdService* UDK::SetService(std::unique_ptr<AdService> service) {
    UdkState& s = S();
    // The previous service is destroyed here, so a pointer from an earlier SetService or service()
    // call stops being valid. Both handlers are cleared as well, so the new service cannot trigger
    // callbacks registered for the old one.
    s.service = service ? std::move(service) : std::make_unique<NoAds>();
    s.videoRewardedCallback = nullptr;
    s.videoClosedCallback = nullptr;
    if (s.announced) Log::Info("UDK: rewarded videos from the \"{}\" service", s.service->name());
    return s.service.get();
}

AdService* UDK::service() { return S().service.get(); }

void UDK::SetHouseFactory(std::function<std::unique_ptr<AdService>()> factory) { S().houseFactory = std::move(factory); }

std::unique_ptr<AdService> UDK::MakeService(const std::string& name) {
    if (name == "none") return std::make_unique<NoAds>();
    if (name == "house") {
        if (S().houseFactory) return S().houseFactory();
        Log::Error("UDK: the house ads are not part of this build");
        return nullptr;
    }
    if (name == "scripted-reward") return std::make_unique<ScriptedAds>(ScriptedAds::Outcome::Rewarded);
    if (name == "scripted-close") return std::make_unique<ScriptedAds>(ScriptedAds::Outcome::Closed);
    if (name == "scripted-none") return std::make_unique<ScriptedAds>(ScriptedAds::Outcome::Rewarded, false);
    Log::Error("UDK: no ad service \"{}\" (house, none, scripted-reward, scripted-close, scripted-none)", name);
    return nullptr;
}

UDK* UDK::instance() {
    UdkState& s = S();
    // A stub already marked for destruction counts as missing. Its replacement takes over the
    // handle by the assignment below, since Awake fills only an empty one.
    if (UDK* u = s.instance.get(); u && !u->destroyRequested()) return u;
    Announce();
    GameObject* stub = GameObject::Create(OBJ_NAME);
    s.instance = stub->AddComponent<UDK>();
    return s.instance.get();
}

bool UDK::hasVideo(const std::string& page) {
    instance();
    return S().service->HasVideo(page);
}

void UDK::showVideo(const std::string& page, VideoCallback rewardCallback, VideoCallback closeCallback) {
    instance();
    UdkState& s = S();
    s.videoRewardedCallback = std::move(rewardCallback);
    s.videoClosedCallback = std::move(closeCallback);
    s.service->ShowVideo(page);
}

void UDK::OnVideoRewarded(const std::string& page) {
    Log::Info("OnVideoRewarded:{}", page);
    // A copy: the handler may ask for the next video.
    if (VideoCallback fn = S().videoRewardedCallback) fn(page);
}

void UDK::OnVideoClosed(const std::string& page) {
    Log::Info("OnVideoClosed:{}", page);
    if (VideoCallback fn = S().videoClosedCallback) fn(page);
}

void UDK::Awake() {
    SceneManager::DontDestroyOnLoad(gameObject());
    if (!S().instance) S().instance = this;
}

void UDK::Update() {
    // Only the registered stub ticks the service, so a second UDK component cannot make a
    // countdown run twice per frame.
    if (S().instance.get() == this) S().service->Update(Time::unscaledDeltaTime());
}

void UDK::OnDestroy() {
    // A stub that has been replaced must not clear the handle of its successor.
    if (S().instance.get() == this) S().instance.reset();
}

// --- scripted ------------------------------------------------------------------------

bool ScriptedAds::HasVideo(const std::string& page) {
    auto it = mReadyByPage.find(page);
    return it != mReadyByPage.end() ? it->second : mReady;
}

void ScriptedAds::ShowVideo(const std::string& page) {
    ++mShown;
    mLastPage = page;
    mPlaying = page;
    mFramesLeft = mFrames;
}

void ScriptedAds::Update(float) {
    if (!mPlaying || mFrames < 0) return;
    // With mFrames 1, the first Update after ShowVideo takes the counter to 0 and delivers; with 3
    // it is the third. A value of 0 also ends on the first Update.
    if (--mFramesLeft > 0) return;
    Deliver();
}

bool ScriptedAds::Deliver() {
    if (!mPlaying) return false;
    const std::string page = *mPlaying;
    // Cleared before the callbacks, so a video started from a handler is not wiped when this one
    // finishes; the page was copied out first because the reset destroys it.
    mPlaying.reset();
    if (mOutcome == Outcome::Silent) return true;
    UDK* stub = UDK::instance();
    if (mOutcome == Outcome::Rewarded) stub->OnVideoRewarded(page);
    stub->OnVideoClosed(page);
    return true;
}

}  // namespace kr
