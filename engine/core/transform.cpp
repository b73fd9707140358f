/*
 * Keeps each node's local pose and derives its world matrix and rotation on demand. Setters change
 * the local values and mark the subtree dirty; the first read afterwards refreshes the node and
 * any dirty ancestors through Update_. World-space setters convert into the parent's space and
 * store the result locally. Parent and child links are changed together, and the world is told
 * when a node gets a new parent.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace kr {

KR_REGISTER_COMPONENT(Transform);

Transform::~Transform() = default;

void Transform::VisitFields(FieldVisitor&) {
    // Position, rotation and scale are the node's own keys in prefab files.
}

void Transform::MarkDirty() {
    // Set before the early return, so a change is recorded even on a node that is already dirty.
    hasChanged_ = true;
    if (dirty_) return;  // a dirty node's subtree is dirty already
    dirty_ = true;
    // Counts changes from clean to dirty, so several writes between two reads add one.
    ++changes_;
    for (Transform* c : children_) c->MarkDirty();
}

namespace {

// a * b for matrices whose last row is 0 0 0 1 (every transform's), adding the terms in the
// order the full product adds them, so the result is the same; the zero terms are left out.
Mat4 AffineProduct(const Mat4& a, const Mat4& b) {
    const Vec3 a0(a[0]), a1(a[1]), a2(a[2]);
    Mat4 r;
    for (int c = 0; c < 3; ++c) r[c] = Vec4(a0 * b[c][0] + a1 * b[c][1] + a2 * b[c][2], 0.0f);
    r[3] = Vec4(a0 * b[3][0] + a1 * b[3][1] + a2 * b[3][2] + Vec3(a[3]), 1.0f);
    return r;
}

}  // namespace

void Transform::Update_() const {
    if (!dirty_) return;
    Mat4 local = TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Asking the parent for its matrix also refreshes its rotation, which is why the next line
        // may read worldRotation_ directly. Since ancestors are cleaned first, a clean node never
        // sits below a dirty one, and MarkDirty relies on that when it stops early.
        world_ = AffineProduct(parent_->localToWorldMatrix(), local);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const Mat4& Transform::localToWorldMatrix() const {
    Update_();
    return world_;
}

// Computed anew on each call, so keep the result when converting many points. It needs a non-zero
// scale on every axis up the chain, as the matrix has no inverse otherwise.
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

void Transform::setPosition(const Vec3& p) {
    // Under an unrotated parent at (10,0,0) with scale 2, world position (14,0,0) is stored as
    // local (2,0,0).
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    Update_();
    return worldRotation_;
}

void Transform::setRotation(const Quat& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

Vec3 Transform::lossyScale() const {
    // Multiplies the scales axis by axis and ignores rotation, so below a rotated node with uneven
    // ancestor scale it only approximates the real stretch.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f)); }

// The zero fourth component leaves out the translation; rotation and scale still apply.
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0.0f)); }

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // A target at the node's own position gives no direction, so the rotation is left as it is.
    if (glm::length(d) < 1e-6f) return;
    setRotation(LookRotation(d, worldUp));
}

void Transform::Translate(const Vec3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat r = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the node's own axes, on the left about the world's
    // axes.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat r = glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
    // The offset from the point is turned and added back, and the node turns with it: 90 degrees
    // about +Y around the origin takes (1,0,0) to (0,0,-1). The axis must not be zero, since it is
    // normalized.
    SetPositionAndRotation(point + r * (position() - point), r * rotation());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("GetChild({}) on \"{}\": it has {} children", index, gameObject() ? gameObject()->name() : "",
                   childCount());
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // A root's index is its place in the scene's root list, or 0 when it has no scene.
        if (!gameObject() || !gameObject()->scene()) return 0;
        const auto& roots = gameObject()->scene()->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The index counts positions after this node has been taken out: in A, B, C, moving A to 1
    // gives B, A, C. Indices out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

// A node counts as a child of itself, so SetParent also refuses to make a node its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::AttachChild(Transform* child, int index) {
    child->parent_ = this;
    index = std::clamp(index, 0, childCount());
    children_.insert(children_.begin() + index, child);
    // Marked after the link is set, so the next read works out the world pose from the new parent.
    child->MarkDirty();
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    child->parent_ = nullptr;
    child->MarkDirty();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: \"{}\" can't become a child of its own descendant", gameObject()->name());
        return;
    }
    // The world pose is read before the links change, because afterwards it would be worked out
    // from the new parent.
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    Transform* old = parent_;
    if (old) old->DetachChild(this);
    if (parent) parent->AttachChild(this, parent->childCount());
    // Without the flag the local values are kept, so the node moves to the same offset under its
    // new parent.
    if (worldPositionStays) {
        if (parent_) {
            Vec3 ps = parent_->lossyScale();
            // Dividing by the parent's scale keeps the overall size: world scale 2 under a parent
            // of scale 4 becomes 0.5. On an axis where the parent's scale is 0, the world value is
            // stored undivided.
            localScale_ = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z};
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * r);
            localPosition_ = Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(p, 1.0f));
        } else {
            localScale_ = s;
            localRotation_ = r;
            localPosition_ = p;
        }
        MarkDirty();
    }
    if (gameObject()) World::Get().RootChanged(gameObject(), old);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/Body//Aim/" finds the same node as "Body/Aim", and an
        // empty path gives this node.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            if (c->gameObject() && c->gameObject()->name() == part) {
                next = c;
                // Only the first child with a matching name is followed; a later sibling of the
                // same name is not tried if the rest of the path fails.
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

// Searches depth first: a child's whole subtree comes before its next sibling, so a deep match
// under the first child beats a direct second child. The starting node itself is not tested.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject() && c->gameObject()->name() == name) return c;
        if (Transform* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

}  // namespace kr
