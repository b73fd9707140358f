#pragma once
// ModelInstance: puts a glTF model's node tree under its object when it wakes, node names
// kept, so anchors in the file ("wheel_f", "Body/Aim") can be found with Transform::Find.
//   {"type": "ModelInstance", "path": "models/moto01.gltf"}
// A copy of an object that already holds the tree (Instantiate of a live object) copies the
// tree with it and does not build a second one.
#include <string>

#include "engine/core/component.h"

namespace kr {

class ModelInstance final : public Component {
    KR_COMPONENT(ModelInstance)
public:
    std::string path;

    void Awake() override;
    void VisitFields(FieldVisitor& f) override { f.Field("path", path); }
    bool built() const { return mBuilt; }

private:
    bool mBuilt = false;
};

}  // namespace kr
