// Binding an Animator's controller to the bones under it: done once per controller, so
// that a frame indexes bones instead of finding them by name.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/bone_mirror.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace kr {

// Returns null for an empty name. Otherwise the name is first translated to this skeleton's names;
// a result with a slash is looked up as a path from the animator's object, a bare name through the
// deep search.
Transform* Animator::ResolveBone(const std::string& clipPath) const {
    Transform* root = transform();
    if (!root || clipPath.empty()) return nullptr;
    std::string path = asset_ ? asset_->SkeletonBonePath(clipPath) : clipPath;
    if (path.find('/') != std::string::npos) return root->Find(path);
    return root->FindDeep(path);
}

// Gives each transform one slot, so curves from different clips on the same bone share an index.
// The three arrays grow together because that index is used in all of them.
int Animator::BoneIndex(Transform* t, std::unordered_map<const Transform*, int>& index) {
    auto it = index.find(t);
    if (it != index.end()) return it->second;
    int i = int(bones_.size());
    index.emplace(t, i);
    bones_.emplace_back(t);
    writesPosition_.push_back(0);
    writesRotation_.push_back(0);
    return i;
}

// Bones are collected from the curves first; the rest pose, the pose buffer and the masks are
// sized afterwards, when the bone count is final.
void Animator::Bind() {
    bones_.clear();
    writesPosition_.clear();
    writesRotation_.clear();
    bindings_ = {};
    if (!asset_) {
        rest_.Resize(0);
        pose_.Resize(0);
        return;
    }
    static const std::string kUnnamed;
    const std::string& owner = gameObject() ? gameObject()->name() : kUnnamed;
    std::unordered_map<const Transform*, int> index;
    std::vector<std::string> missing;
    bindings_.motions.resize(size_t(asset_->motionCount));

    for (const AnimLayerDef& layer : asset_->layers) {
        for (const AnimStateDef& state : layer.states) {
            for (const AnimMotion& motion : state.motions) {
                MotionBinding& mb = bindings_.motions[size_t(motion.index)];
                const AnimClip& clip = *motion.clip;
                // A curve whose bone was not found keeps -1, so entries stay aligned with
                // clip.curves.
                mb.bone.assign(clip.curves.size(), -1);
                mb.mirrorBone.assign(clip.curves.size(), -1);
                for (size_t c = 0; c < clip.curves.size(); ++c) {
                    const BoneCurve& curve = clip.curves[c];
                    Transform* t = ResolveBone(curve.bone);
                    if (!t) {
                        if (std::find(missing.begin(), missing.end(), curve.bone) == missing.end()) {
                            missing.push_back(curve.bone);
                            Log::Warn("Animator on '{}': clip '{}' animates '{}', which is not under it", owner,
                                      clip.name, curve.bone);
                        }
                        continue;
                    }
                    int b = BoneIndex(t, index);
                    Transform* mt = ResolveBone(MirrorBoneName(curve.bone));
                    // A bone with no mirrored counterpart mirrors onto itself.
                    int m = mt ? BoneIndex(mt, index) : b;
                    mb.bone[c] = b;
                    mb.mirrorBone[c] = m;
                    // A mirrored pose can land on the other side, so both bones need the flag.
                    // With a curve on slot 3 and its mirror on slot 7, both are marked, even if no
                    // clip animates slot 7 itself.
                    if (!curve.rotation.empty()) writesRotation_[size_t(b)] = writesRotation_[size_t(m)] = 1;
                    if (!curve.position.empty()) writesPosition_[size_t(b)] = writesPosition_[size_t(m)] = 1;
                }
            }
        }
    }

    rest_.Resize(bones_.size());
    pose_.Resize(bones_.size());
    // The rest pose is whatever the bones hold at this moment, not a stored bind pose.
    for (size_t i = 0; i < bones_.size(); ++i) {
        Transform* t = bones_[i].get();
        rest_.position[i] = t->localPosition();
        rest_.rotation[i] = t->localRotation();
    }

    for (const AnimLayerDef& layer : asset_->layers) {
        // An empty mask list gives 1 for every bone. Otherwise bones start at 0 and each root that
        // is found raises itself and its descendants to 1, so a list whose names all fail leaves
        // the layer without bones.
        std::vector<float> mask(bones_.size(), layer.mask.empty() ? 1.0f : 0.0f);
        for (const std::string& rootName : layer.mask) {
            Transform* root = ResolveBone(rootName);
            if (!root) {
                Log::Warn("Animator on '{}': mask of layer '{}' names '{}', which is not under it", owner, layer.name,
                          rootName);
                continue;
            }
            for (size_t i = 0; i < bones_.size(); ++i) {
                Transform* t = bones_[i].get();
                if (t == root || t->IsChildOf(root)) mask[i] = 1.0f;
            }
        }
        // One mask is pushed per layer, in layer order, even when names are missing, so a layer's
        // index also finds its mask.
        bindings_.masks.push_back(std::move(mask));
    }

    for (int g = 0; g < kIKGoalCount; ++g) {
        const AnimLimbDef& def = asset_->limbs[g];
        if (def.empty()) continue;
        Transform* u = ResolveBone(def.upper);
        Transform* m = ResolveBone(def.middle);
        Transform* e = ResolveBone(def.end);
        if (!u || !m || !e) {
            Log::Warn("Animator on '{}': limb {} ({}, {}, {}) is not under it", owner, IKGoalName(IKGoal(g)), def.upper,
                      def.middle, def.end);
            // An incomplete limb is skipped whole; the others are still bound.
            continue;
        }
        SetLimbChain(IKGoal(g), u, m, e);
    }
}

}  // namespace kr
