#pragma once
// The garage's preview motions, each on its own per frame with the frame time:
//   StoreObjectDown      a motor preview drops in from 0.5 above and bounces to rest (1 s)
//   StoreObjectFloat     a slow bob: down MOVE_DISTANCE over MOVE_TIME, back by MOVE_TIME2
//   StoreObjectRotation  grows from half its scale with a slight overshoot (0.5 s), then
//                        turns by rotateSpeed x 60 degrees a second
#include "engine/core/component.h"

namespace KVL7 {

class StoreObjectDown final : public kr::Component {
    KR_COMPONENT(StoreObjectDown)

public:
    static constexpr float HEIGHT = 0.5f;
    static constexpr float TIME = 1.0f;

    void Start() override;
    void Update() override;

private:
    kr::Vec3 mRaised{0};
    float mTime = 0;
};

class StoreObjectFloat final : public kr::Component {
    KR_COMPONENT(StoreObjectFloat)

public:
    float MOVE_DISTANCE = 0.1f;
    float MOVE_TIME = 2.0f;
    float MOVE_TIME2 = 4.0f;

    void VisitFields(kr::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

private:
    float mStartY = 0;
    float mTime = 0;
};

class StoreObjectRotation final : public kr::Component {
    KR_COMPONENT(StoreObjectRotation)

public:
    static constexpr float GROW_TIME = 0.5f;
    // Degrees per frame at 60 frames a second, per axis.
    kr::Vec3 rotateSpeed{0, 0.5f, 0};

    void VisitFields(kr::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

private:
    kr::Vec3 mStartScale{1};
    float mTime = 0;
};

}  // namespace KVL7
