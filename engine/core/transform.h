#pragma once
// Transform: position, rotation and scale of a game object, relative to its parent, with
// ordered children. World values are computed lazily: setting a local value marks the
// subtree dirty and the world matrix is rebuilt when read.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace kr {

class Transform final : public Component {
    KR_COMPONENT(Transform)

    Transform() = default;
    // A copy takes the local pose only: parent and children belong to the original.
    Transform(const Transform& o)
        : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}
    ~Transform() override;

    Transform* parent() const { return parent_; }
    // Re-parents (null = scene root). With worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    // A child by name, or a path of child names: Find("Body/Rider"). Null when absent.
    Transform* Find(std::string_view path) const;
    // Depth-first search of the whole subtree (this transform excluded) by name.
    Transform* FindDeep(std::string_view name) const;

    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(EulerToQuat(degrees)); }
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    // World scale, ignoring any skew from rotated, non-uniformly scaled parents.
    Vec3 lossyScale() const;

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    Vec3 forward() const { return rotation() * kVec3Forward; }
    Vec3 right() const { return rotation() * kVec3Right; }
    Vec3 up() const { return rotation() * kVec3Up; }
    void setForward(const Vec3& f) { setRotation(LookRotation(f, kVec3Up)); }

    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    Vec3 TransformVector(const Vec3& v) const;

    // Turns so +z points at the target, keeping +y as close to worldUp as possible.
    void LookAt(const Vec3& target, const Vec3& worldUp = kVec3Up);
    void LookAt(const Transform* target, const Vec3& worldUp = kVec3Up) { LookAt(target->position(), worldUp); }
    enum class Space { Self, World };
    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);

    // Set while anything in the subtree moved since the flag was last cleared.
    bool hasChanged() const { return hasChanged_; }
    void setHasChanged(bool v) { hasChanged_ = v; }
    // Goes up each time the world matrix may change after it was read (this transform, an
    // ancestor or the hierarchy above moved): code that keeps a copy of the matrix compares
    // counts before matrices. Take the count after reading the matrix.
    uint32_t changeCount() const { return changes_; }

    void VisitFields(FieldVisitor& f) override;

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void Update_() const;
    void AttachChild(Transform* child, int index);
    void DetachChild(Transform* child);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};

    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    bool hasChanged_ = true;
    uint32_t changes_ = 0;
};

}  // namespace kr
