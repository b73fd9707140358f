/*
 * Keeps the enabled lights in the order they were enabled; the front one is the main light, so
 * disabling it hands the role to the next.
 */
#include "engine/render/light.h"

#include <algorithm>

namespace kr {

KR_REGISTER_COMPONENT(Light);

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

void Light::OnEnable() { Lights().push_back(this); }
Light::~Light() { OnDisable(); }
// Erases every entry equal to this, so the destructor's call after an earlier disable changes
// nothing.
void Light::OnDisable() { Lights().erase(std::remove(Lights().begin(), Lights().end(), this), Lights().end()); }

void Light::VisitFields(FieldVisitor& f) {
    f.Field("lightType", type);
    f.Field("color", color);
    f.Field("intensity", intensity);
}

Light* Light::main() { return Lights().empty() ? nullptr : Lights().front(); }
const std::vector<Light*>& Light::enabledLights() { return Lights(); }

}  // namespace kr
