#include "game/camera_fx/camera_follow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/camera_fx/camera_framing.h"
#include "game/core/fx_racer.h"

namespace kr {

KR_REGISTER_COMPONENT(CameraFollow);

namespace {

constexpr float kRoadWidth = 6.0f;
// A wreck view stays above the road (|x| up to this) and looks out at what flew off it.
constexpr float kWreckViewEdge = 5.0f;
// Heights above the racer's origin of the points kept clear of occluders: head and seat.
constexpr float kRiderHead = 1.5f;
constexpr float kRiderSeat = 0.6f;
// How high above a wreck's parts the camera looks, and the bike's own length added to the
// stretch between them.
constexpr float kWreckLookUp = 0.4f;
constexpr float kBikeLength = 2.0f;
// The farthest the framed bike, or the truck crashed into, is kept from the fallen rider.
constexpr float kWreckSpan = 8.0f;
// The order must match Slot indices 0 to 7. VisitFields also uses these strings as field names, so
// renaming one changes the key its data is read under.
constexpr const char* kMemberNames[] = {
    "startViewPoint",      "racingCommonViewPoint", "endViewPoint",     "deadViewPoint",
    "shootViewPoint",      "racingBossViewPoint",   "endBossViewPoint", "deadBossViewPoint",
};

SceneSingleton<CameraFollow>& Instance() {
    static SceneSingleton<CameraFollow> instance;
    return instance;
}

// Euler angles come back in [0, 360); the holder's x and y swing both ways around 0. Past
// half a turn from `to` the angle is taken the other way round, so a turn towards `to` (the
// finish view looks back, at 180) takes the short way.
float Signed(float degrees, float to) {
    float d = degrees > 180.0f ? degrees - 360.0f : degrees;
    if (d - to > 180.0f) d -= 360.0f;
    else if (d - to < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

CameraFollow::~CameraFollow() = default;

CameraFollow* CameraFollow::get() { return Instance().get(); }

CameraFollow::ViewPoint* CameraFollow::Slot(int index) {
    return const_cast<ViewPoint*>(static_cast<const CameraFollow*>(this)->Slot(index));
}

// Never returns null: an index outside the listed cases falls to the second external slot, which
// is where kExternalPrev leads.
const CameraFollow::ViewPoint* CameraFollow::Slot(int index) const {
    switch (index) {
        case 0: return &startViewPoint;
        case 1: return &racingCommonViewPoint;
        case 2: return &endViewPoint;
        case 3: return &deadViewPoint;
        case 4: return &shootViewPoint;
        case 5: return &racingBossViewPoint;
        case 6: return &endBossViewPoint;
        case 7: return &deadBossViewPoint;
        case kExternalTarget: return &mExternal[0];
        default: return &mExternal[1];
    }
}

// Compares addresses, not values, so a copy of a member view point counts as external and gives
// -1.
int CameraFollow::IndexOf(const ViewPoint& vp) const {
    for (int i = 0; i < kMembers; ++i)
        if (Slot(i) == &vp) return i;
    if (&vp == &mExternal[0]) return kExternalTarget;
    if (&vp == &mExternal[1]) return kExternalPrev;
    return -1;
}

std::string CameraFollow::ViewPointName(const ViewPoint& vp) const {
    int i = IndexOf(vp);
    return i >= 0 && i < kMembers ? kMemberNames[i] : "external";
}

Transform* CameraFollow::Rig() const {
    if (Transform* root = transformRoot.get()) return root;
    return transform();
}

// An existing target is kept, even when it is not this racer. Passing null clears player but
// leaves target alone.
void CameraFollow::SetPlayer(Component* racer) {
    player = racer;
    if (racer && !target) target = racer->transform();
}

void CameraFollow::SwitchViewPoint2(const ViewPoint& to, bool immediately) {
    SwitchViewPoint2(to, immediately ? -1.0f : 1.0f);
}

// Repeating the current target with a duration of 0 or more changes nothing, so a running blend
// goes on undisturbed; a negative duration ends the blend and snaps to the target.
void CameraFollow::SwitchViewPoint2(const ViewPoint& to, float duration) {
    int index = IndexOf(to);
    Log::Info("CameraFollow.SwitchViewPoint2 {} -> {}, duration {}", ViewPointName(targetViewPoint()),
              ViewPointName(to), duration);
    if (index != mTarget) {
        if (index < 0 || index >= kMembers) {
            // A view point from outside: keep a copy, and keep the old target's values too
            // when that was an outside one (its slot is about to be overwritten).
            if (mTarget == kExternalTarget) {
                // With outside view point A as target and B arriving, A moves to slot 1 and B
                // fills slot 0, so the blend runs from A to B. Copying in the other order would
                // lose A.
                mExternal[1] = mExternal[0];
                mPrev = kExternalPrev;
            } else {
                mPrev = mTarget;
            }
            mExternal[0] = to;
            mTarget = kExternalTarget;
        } else {
            mPrev = mTarget;
            mTarget = index;
        }
        changeDuration = duration;
        currentChangeTime = 0.0f;
        // A blend that overshoots its end on its first frame keeps this value (a dip starts
        // and ends at 1); the defaults' 0 would stop the game.
        tempViewPoint.timeScale = 1.0f;
        Log::Info("CameraFollow: blend from {} to {}", ViewPointName(prevViewPoint()), ViewPointName(targetViewPoint()));
        if (duration <= 0.0f) UpdateCurrentViewpoint(targetViewPoint(), true);
    } else if (duration < 0.0f) {
        changeDuration = duration;
        UpdateCurrentViewpoint(targetViewPoint(), true);
    }
}

CameraFollow::Subject CameraFollow::SubjectOf(const ViewPoint& vp) const {
    Subject s;
    const Transform* followed = target.get();
    if (!followed) return s;
    const Vec3 at = followed->position();
    if (!vp.lookAtWreck) {
        s.anchor = at;
        s.point = at + Vec3(0.0f, kRiderFrameHeight, 0.0f);
        s.direction = FrameDirection(vp);
        return s;
    }
    // The bike and the rider thrown off it, and the end of the truck they hit nearest the
    // rider, seen together from above the road under them. A bike that runs on without its
    // rider is let go: the fall comes first.
    Vec3 rider = at, truckLo, truckHi;
    const FxRacer* racer = AsFxRacer(player.get());
    if (racer) racer->FxFallenRider(rider);
    auto nearRider = [&rider](const Vec3& p) {
        Vec3 d = p - rider;
        const float apart = glm::length(d);
        if (apart > kWreckSpan) d *= kWreckSpan / apart;
        return rider + d;
    };
    Vec3 lo = glm::min(rider, nearRider(at)), hi = glm::max(rider, nearRider(at));
    if (racer && racer->FxCrashedInto(truckLo, truckHi)) {
        const Vec3 end = nearRider(glm::clamp(rider, truckLo, truckHi));
        lo = glm::min(lo, end);
        hi = glm::max(hi, end);
    }
    const Vec3 centre = 0.5f * (lo + hi);
    // The camera rises half as high as they fly, so it looks down on them even mid-air.
    s.anchor = {std::clamp(centre.x, -kWreckViewEdge, kWreckViewEdge), 0.5f * centre.y, centre.z};
    s.point = centre + Vec3(0.0f, kWreckLookUp, 0.0f);
    s.direction = kVec3Forward;
    s.spread = glm::length(hi - lo) + kBikeLength;
    return s;
}

void CameraFollow::UpdateCurrentViewpoint(const ViewPoint& vp, bool immediately) {
    Transform* followed = target.get();
    Transform* rig = Rig();
    Subject subject = SubjectOf(vp);
    if (mBlending) {
        const Subject from = SubjectOf(prevViewPoint()), to = SubjectOf(targetViewPoint());
        subject.anchor = Lerp(from.anchor, to.anchor, mBlendF);
        subject.point = Lerp(from.point, to.point, mBlendF);
        subject.direction = SlerpDirection(from.direction, to.direction, mBlendF);
        subject.spread = Lerp(from.spread, to.spread, mBlendF);
    }
    if (followed && rig) {
        const Vec3 targetPos = followed->position();
        Vec3 offset = vp.position;
        if (subject.spread > 0.0f) offset = FitOffset(offset, subject.spread, vp.fieldView);
        Vec3 p = subject.anchor + offset;
        const FxRacer* racer = AsFxRacer(player.get());
        if (racer && racer->FxIsRacing()) {
            float r = racer->FxTargetRoadPosX() / kRoadWidth;
            if (r > 0.0f) p += r * (vp.positionR - vp.position);
            else if (r < 0.0f) p += (-r) * (vp.positionL - vp.position);
        }
        float x = p.x;
        if (!immediately) x = Lerp(rig->position().x, p.x, Time::deltaTime() * vp.smooth);
        rig->setPosition({x, p.y, p.z});
        if (Transform* pivot = pivotPoint.get()) pivot->setPosition({0.0f, vp.pivotPointUp, targetPos.z});
    }
    if (Transform* holder = transformRotation.get()) {
        // Through a blend the camera turns to keep the subject where the frame wants it; a
        // wreck view always looks at the wreck; other views turn to their fixed angles.
        const bool aimed = (mBlending || vp.lookAtWreck) && followed && rig;
        const Vec3 wanted = aimed ? AimAngles(rig->position(), subject.point, subject.direction) : vp.rotation;
        if (immediately || mBlending) {
            mHolderAngles = wanted;
        } else {
            const Vec3 current{Signed(mHolderAngles.x, wanted.x), Signed(mHolderAngles.y, wanted.y), mHolderAngles.z};
            mHolderAngles = Lerp(current, wanted, Time::smoothDeltaTime() * vp.smooth);
        }
        holder->setLocalEulerAngles(mHolderAngles);
    }
    if (Camera* cam = runningCamera.get()) cam->fieldOfView = vp.fieldView;
    Time::setTimeScale(vp.timeScale * timeScale);
}

// What stands between the camera and the rider (or the wreck) fades out of the way.
void CameraFollow::Fade(const ViewPoint& vp) {
    const Transform* followed = target.get();
    const Camera* cam = runningCamera.get();
    if (!followed || !cam) return;
    const Vec3 at = followed->position();
    Vec3 points[2] = {at + Vec3(0.0f, kRiderHead, 0.0f), at + Vec3(0.0f, kRiderSeat, 0.0f)};
    const FxRacer* racer = AsFxRacer(player.get());
    if (vp.lookAtWreck) {
        points[1] = at;
        if (racer) racer->FxFallenRider(points[1]);
        points[0] = at + Vec3(0.0f, kRiderSeat, 0.0f);
    }
    const Transform* keep[3] = {Rig(), followed, racer ? racer->FxRiderModel() : nullptr};
    mOcclusion.Update(cam->transform()->position(), points, keep, Time::unscaledDeltaTime());
}

void CameraFollow::Awake() {
    Instance().Register(this);
    timeScale = 1.0f;
    Time::setTimeScale(1.0f);
    if (Transform* holder = transformRotation.get()) {
        if (Camera* cam = holder->gameObject()->GetComponentInChildren<Camera>(true)) runningCamera = cam;
    }
}

void CameraFollow::Start() {
    mPrev = mTarget = 0;
    changeDuration = -1.0f;
    currentChangeTime = 0.0f;
    if (Transform* root = transformRoot.get()) root->setPosition(startViewPoint.position);
    mHolderAngles = startViewPoint.rotation;
    if (Transform* holder = transformRotation.get()) holder->setLocalEulerAngles(mHolderAngles);
    // Not immediate, so x eases from the root position set above towards the followed target,
    // while y and z jump there at once.
    UpdateCurrentViewpoint(targetViewPoint(), false);
}

void CameraFollow::LateUpdate() {
    if (changeDuration <= 0.0f) {
        mBlending = false;
        UpdateCurrentViewpoint(targetViewPoint(), true);
        Fade(targetViewPoint());
        return;
    }
    currentChangeTime += Time::smoothDeltaTime();
    const float f = std::min(currentChangeTime / changeDuration, 1.0f);
    const ViewPoint& prev = prevViewPoint();
    const ViewPoint& to = targetViewPoint();
    const float keep = tempViewPoint.timeScale;
    tempViewPoint = LerpViewPoint(prev, to, f);
    tempViewPoint.timeScale = BlendTimeScale(prev, to, f, currentChangeTime, changeDuration, keep);
    mBlending = f < 1.0f;
    mBlendF = f;
    UpdateCurrentViewpoint(tempViewPoint, false);
    mBlending = false;
    Fade(tempViewPoint);
}

void CameraFollow::OnDestroy() {
    Instance().Forget(this);
    mOcclusion.Clear();
    // Nobody owns the time scale any more: a scene without a rig (the garage) must not
    // inherit a paused or slowed game.
    Time::setTimeScale(1.0f);
}

void CameraFollow::VisitFields(FieldVisitor& f) {
    f.Field("pivotPoint", pivotPoint);
    f.Field("target", target);
    f.Field("transformRoot", transformRoot);
    f.Field("transformRotation", transformRotation);
    f.Field("runningCamera", runningCamera);
    for (int i = 0; i < kMembers; ++i) Slot(i)->VisitFields(f, kMemberNames[i]);
    f.Field("timeScale", timeScale);
}

}  // namespace kr
