#pragma once
// CameraFollow: the race camera rig. It follows the user's racer from one of eight view
// points, blends between them, swings sideways with the racer's steering target, sets the
// field of view, and owns the game's time scale: every late update it sets the global time
// scale to the current view point's time scale times its own `timeScale` factor, so pause
// (factor 0), hit-stop and slow motion all pass through here.
//
// Rig layout (assets/resources/Camera/CameraRig.json):
//   CameraRig          CameraFollow, CameraShake, transformRoot
//     Pivot            pivotPoint
//     Rotation         transformRotation (local angles = the view point's rotation)
//       Shake          CameraShaker (wobble offsets)
//         Camera       runningCamera
// The race sets `target` (and `player` through SetPlayer) to the user's racer.
//
// Framing beyond the view points' values (camera_framing.h): a blend swings the camera round
// the racer and turns it so the rider slides across the frame from where the old view showed
// it to where the new one does, never out of it; a view point that looks at the wreck frames
// the fallen rider and the bike together from above the road. Whatever stands between the
// camera and its subject is faded (camera_occlusion.h).
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "game/camera_fx/camera_occlusion.h"
#include "game/camera_fx/view_point.h"

namespace kr {

class CameraFollow final : public Component {
    KR_COMPONENT(CameraFollow)
public:
    using ViewPoint = CameraViewPoint;

    CameraFollow() = default;
    ~CameraFollow() override;

    // The live rig (not one being destroyed): see SceneSingleton. Null when none.
    static CameraFollow* get();

    Handle<Transform> pivotPoint;
    Handle<Transform> target;
    Handle<Transform> transformRoot;
    Handle<Transform> transformRotation;
    Handle<Camera> runningCamera;

    ViewPoint startViewPoint;
    ViewPoint racingCommonViewPoint;
    ViewPoint endViewPoint;
    ViewPoint deadViewPoint;
    ViewPoint shootViewPoint;
    ViewPoint racingBossViewPoint;
    ViewPoint endBossViewPoint;
    ViewPoint deadBossViewPoint;

    // The user's racer; the camera reads its state and steering target (FxRacer).
    Handle<Component> player;
    ViewPoint tempViewPoint;
    float changeDuration = -1.0f;  // <= 0: no blend
    float currentChangeTime = 0.0f;
    float timeScale = 1.0f;        // 1 running, 0 paused

    const ViewPoint& prevViewPoint() const { return *Slot(mPrev); }
    const ViewPoint& targetViewPoint() const { return *Slot(mTarget); }
    // Name of the member a view point is ("racingCommonViewPoint"), or "external".
    std::string ViewPointName(const ViewPoint& vp) const;

    // Registers the user's racer; the followed target becomes its transform when unset.
    void SetPlayer(Component* racer);

    void SwitchViewPoint2(const ViewPoint& to, float duration);
    // Immediately (-1) or over one second.
    void SwitchViewPoint2(const ViewPoint& to, bool immediately);
    void UpdateCurrentViewpoint(const ViewPoint& vp, bool immediately);

    // The meshes faded out of the way of the subject.
    const CameraOcclusion& occlusion() const { return mOcclusion; }

    void VisitFields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static constexpr int kMembers = 8;
    static constexpr int kExternalTarget = 8;
    static constexpr int kExternalPrev = 9;
    ViewPoint* Slot(int index);
    const ViewPoint* Slot(int index) const;
    int IndexOf(const ViewPoint& vp) const;
    Transform* Rig() const;

    // What a view point frames: the point its offsets start from, the point it looks at,
    // where in the frame that point sits, and how far across the subject is (0: one racer).
    struct Subject {
        Vec3 anchor{0};
        Vec3 point{0};
        Vec3 direction{0, 0, 1};
        float spread = 0.0f;
    };
    Subject SubjectOf(const ViewPoint& vp) const;
    void Fade(const ViewPoint& vp);

    int mPrev = 0;
    int mTarget = 0;
    std::array<ViewPoint, 2> mExternal{};  // view points passed in that are not members
    Vec3 mHolderAngles{0, 0, 0};
    // A blend in progress, f of the way (set by LateUpdate for UpdateCurrentViewpoint).
    bool mBlending = false;
    float mBlendF = 0.0f;
    CameraOcclusion mOcclusion;
};

}  // namespace kr
