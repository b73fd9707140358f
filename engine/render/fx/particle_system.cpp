/*
 * Puts a particle simulation on a scene object, loads its settings and decides what happens once
 * its effect has died out. VisitFields fills the emitter's settings, Awake may start playback from
 * them, and LateUpdate steps the emitter at the object's current placement. Settings must
 * therefore be loaded before Awake for playOnAwake to count. Enabling and disabling keep a shared
 * list of systems up to date for drawing. Preset loading and field visiting call each other, with
 * mApplyingPreset stopping the recursion.
 */
#include "engine/render/fx/particle_system.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/content_directory.h"
#include "engine/core/game_object.h"
#include "engine/core/json_field_reader.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/fx/fx_pass.h"

namespace kr {

KR_REGISTER_COMPONENT(ParticleSystem);

namespace {
// Holds plain pointers that own nothing, so a system has to take itself out before its memory
// goes. Being a local static, the list is built on the first call, whatever the order of static
// initialisation.
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> all;
    return all;
}
}  // namespace

// Only the settings are taken from the other emitter, so a copy starts stopped, with no live
// particles and its clock at zero. It joins the registry when it is enabled, not here.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), stopAction(other.stopAction), useUnscaledTime(other.useUnscaledTime), mEmitter(other.mEmitter.settings()), mPreset(other.mPreset) {}

namespace {
// Without a game object there is no hierarchy to search, so fn runs on self alone even when
// children were asked for.
template <typename Fn>
void ForSystems(ParticleSystem* self, bool withChildren, Fn&& fn) {
    if (!withChildren || !self->gameObject()) {
        fn(*self);
        return;
    }
    for (ParticleSystem* ps : self->GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem& ps) { ps.mEmitter.Play(); });
}

void ParticleSystem::Stop(bool clear, bool withChildren) {
    ForSystems(this, withChildren, [clear](ParticleSystem& ps) { ps.mEmitter.Stop(clear); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem& ps) { ps.mEmitter.Clear(); });
}

// The const_cast lets the const query share ForSystems; the lambda only reads. A system that is
// emitting counts as alive with zero particles, so a gap between bursts does not look like the
// end.
bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    ForSystems(const_cast<ParticleSystem*>(this), withChildren, [&alive](ParticleSystem& ps) {
        alive = alive || ps.mEmitter.isEmitting() || ps.mEmitter.aliveCount() > 0;
    });
    return alive;
}

ParticleSystem::~ParticleSystem() {
    // Repeats the removal in OnDisable so that no dangling pointer stays behind; when the pointer
    // is already gone this changes nothing.
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }

void ParticleSystem::OnEnable() {
    FxPass::EnsureRegistered();
    auto& all = Registry();
    // The search keeps a repeated enable from listing the system twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void ParticleSystem::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void ParticleSystem::Awake() {
    if (settings().playOnAwake) mEmitter.Play();
}

Mat4 ParticleSystem::emitterToWorld() const {
    return transform() ? transform()->localToWorldMatrix() : Mat4(1.0f);
}

void ParticleSystem::Emit(int count) {
    // Emitting from a system that has not stepped yet must still start at the object.
    mEmitter.Step(0.0f, emitterToWorld());
    mEmitter.Emit(count);
}

// The stop action fires on the change from alive to not alive, so a system that has never played
// is left alone. When a one-shot's last particle dies, mWasAlive is still true from the frame
// before and the action runs; the next frame finds both false and does nothing.
void ParticleSystem::LateUpdate() {
    mEmitter.Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime(), emitterToWorld());
    if (stopAction == StopAction::None) return;
    const bool alive = IsAlive(true);
    if (mWasAlive && !alive) {
        if (stopAction == StopAction::Destroy) Object::Destroy(gameObject());
        else gameObject()->SetActive(false);
    }
    mWasAlive = alive;
}

// Both failure returns come before VisitFields, so a missing or malformed file leaves the settings
// as they were.
bool ParticleSystem::ApplyPreset(const std::string& name) {
    const std::string file = ContentDirectory::Path("fx/" + name + ".json");
    std::string error;
    std::optional<nlohmann::json> parsed = ReadJsonFile(file, error);
    if (!parsed) {
        Log::Error("particle preset '{}': {}", name, error);
        return false;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        Log::Error("particle preset '{}': {} is not a JSON object", name, file);
        return false;
    }
    mPreset = name;
    // While this is set, VisitFields skips the "preset" field, so a preset cannot load another
    // one, and where() names the preset in errors.
    mApplyingPreset = true;
    JsonFieldReader reader(doc, file, "", JsonFieldReader::Mode::Values);
    VisitFields(reader);
    mApplyingPreset = false;
    // "preset" is listed because VisitFields does not ask for it during this pass.
    for (const std::string& key : reader.UnknownKeys({"preset", "comment"})) {
        Log::Error("particle preset '{}': {}: unknown field \"{}\"", name, file, key);
    }
    mPreset = name;
    return true;
}

std::string ParticleSystem::where() const {
    if (mApplyingPreset) return "particle preset '" + mPreset + "'";
    return "ParticleSystem on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'";
}

void ParticleSystem::VisitFields(FieldVisitor& f) {
    ParticleSettings& s = settings();
    // The preset goes first so the fields after it override the preset's values.
    if (!mApplyingPreset) {
        // Comparing the name before and after means a visitor that leaves it alone, such as one
        // that only reads values out, does not reload the preset over the object's own overrides.
        const std::string before = mPreset;
        f.Field("preset", mPreset);
        if (mPreset != before && !mPreset.empty()) {
            const std::string name = mPreset;
            ApplyPreset(name);
        }
    }
    f.Field("duration", s.duration);
    f.Field("looping", s.looping);
    f.Field("playOnAwake", s.playOnAwake);
    f.Field("maxParticles", s.maxParticles);
    f.Field("simulationSpace", s.space);
    // The seed travels as an int: 4294967295 is shown as -1 and converts back to the same value.
    int seed = static_cast<int>(s.seed);
    f.Field("seed", seed);
    s.seed = static_cast<uint32_t>(seed);
    f.Field("lifetimeMin", s.lifetimeMin);
    f.Field("lifetimeMax", s.lifetimeMax);
    f.Field("speedMin", s.speedMin);
    f.Field("speedMax", s.speedMax);
    f.Field("sizeMin", s.sizeMin);
    f.Field("sizeMax", s.sizeMax);
    f.Field("rotationMin", s.rotationMin);
    f.Field("rotationMax", s.rotationMax);
    f.Field("spinMin", s.spinMin);
    f.Field("spinMax", s.spinMax);
    f.Field("startColorA", s.startColorA);
    f.Field("startColorB", s.startColorB);
    std::vector<float> palette;
    for (const Color& c : s.palette) {
        for (float v : {c.r, c.g, c.b, c.a}) palette.push_back(v);
    }
    f.Field("palette", palette);  // [r, g, b, a, r, g, b, a, ...]
    // Eight floats give two colours; six are refused and the old palette stays. An empty list
    // passes and clears the palette, which brings back the mix of startColorA and startColorB.
    if (palette.size() % 4 == 0) {
        s.palette.clear();
        for (size_t i = 0; i < palette.size(); i += 4) s.palette.emplace_back(palette[i], palette[i + 1], palette[i + 2], palette[i + 3]);
    } else {
        Log::Error("{}: \"palette\" needs groups of [r, g, b, a]", where());
    }
    f.Field("rateOverTime", s.rateOverTime);
    f.Field("rateOverDistance", s.rateOverDistance);

    std::vector<float> bursts;
    for (const ParticleBurst& b : s.bursts) {
        bursts.push_back(b.time);
        bursts.push_back(static_cast<float>(b.count));
    }
    f.Field("bursts", bursts);  // [time, count, time, count, ...]
    // [0, 10, 0.5, 5] gives 10 particles at 0 s and 5 at 0.5 s. Counts arrive as floats and the
    // cast drops any fraction, so 2.9 becomes 2.
    if (bursts.size() % 2 == 0) {
        s.bursts.clear();
        for (size_t i = 0; i < bursts.size(); i += 2) s.bursts.push_back({bursts[i], static_cast<int>(bursts[i + 1])});
    } else {
        Log::Error("{}: \"bursts\" needs pairs of [time, count]", where());
    }

    f.Field("shape", s.shape);
    f.Field("shapeAngle", s.shapeAngle);
    f.Field("shapeRadius", s.shapeRadius);
    f.Field("shapeBox", s.shapeBox);
    f.Field("shapeRotation", s.shapeRotation);
    f.Field("gravityModifier", s.gravityModifier);
    f.Field("force", s.force);
    f.Field("drag", s.drag);
    f.Field("collideWithGround", s.collideWithGround);
    f.Field("groundHeight", s.groundHeight);
    f.Field("bounce", s.bounce);
    f.Field("groundFriction", s.groundFriction);

    std::vector<float> colors = s.colorOverLife.ToFloats();
    f.Field("colorOverLife", colors);  // [t, r, g, b, a, ...]
    // A list of the wrong length leaves the gradient unchanged, so the error is reported and
    // loading carries on with the earlier keys.
    if (!s.colorOverLife.FromFloats(colors)) {
        Log::Error("{}: \"colorOverLife\" needs groups of [t, r, g, b, a]", where());
    }
    std::vector<float> sizes = s.sizeOverLife.ToFloats();
    f.Field("sizeOverLife", sizes);  // [t, size, ...]
    if (!s.sizeOverLife.FromFloats(sizes)) {
        Log::Error("{}: \"sizeOverLife\" needs pairs of [t, size]", where());
    }

    f.Field("blend", s.blend);
    f.Field("velocityStretch", s.velocityStretch);
    f.Field("texture", s.texture);
    f.Field("stopAction", stopAction);
    f.Field("useUnscaledTime", useUnscaledTime);
}

}  // namespace kr
