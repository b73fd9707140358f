/*
 * Turns clip JSON into an AnimClip and rejects input that breaks the format instead of repairing
 * it. ParseClip reads curves first, because the last key sets the default length, then the length,
 * then the events, whose times are checked against it. The path string grows with each step down
 * the tree, so a failure can name the exact element. LoadClipFile is the boundary where parse
 * exceptions become a null result and an error text.
 */
#include "engine/anim/clip_loader.h"

#include <algorithm>

#include "engine/anim/anim_event_names.h"

namespace kr {

using namespace animjson;

namespace {

float ReadKeyTime(const Json& key, const std::string& path, float previous) {
    float t = ReadFloat(Member(key, "t", path), Child(path, "t"));
    if (t < 0.0f) Fail(Child(path, "t"), "key time is negative");
    if (t < previous) Fail(Child(path, "t"), "keys must be in time order");
    return t;
}

std::vector<RotationKey> ReadRotationKeys(const Json& arr, const std::string& path) {
    RequireArray(arr, path);
    std::vector<RotationKey> keys;
    float prev = 0.0f;
    for (size_t i = 0; i < arr.size(); ++i) {
        std::string kp = Child(path, i);
        const Json& k = RequireObject(arr[i], kp);
        RejectUnknownKeys(k, {"t", "euler", "quat"}, kp);
        RotationKey key;
        key.time = prev = ReadKeyTime(k, kp, prev);
        const Json* e = OptionalMember(k, "euler");
        const Json* q = OptionalMember(k, "quat");
        if (e && q) Fail(kp, "a key has either \"euler\" or \"quat\", not both");
        if (e) key.value = EulerToQuat(ReadVec3(*e, Child(kp, "euler")));
        else if (q) key.value = ReadQuat(*q, Child(kp, "quat"));
        else Fail(kp, "a rotation key needs \"euler\" or \"quat\"");
        // Keep neighbours in the same hemisphere so slerp takes the short way.
        if (!keys.empty() && glm::dot(keys.back().value, key.value) < 0.0f) key.value = -key.value;
        // The stored value may already be negated, so the next key is compared with the adjusted
        // one and the sign choice carries along the whole curve.
        keys.push_back(key);
    }
    // Since an empty array fails here, an empty rotation list in a curve can only mean that the
    // member was absent.
    if (keys.empty()) Fail(path, "needs at least one key");
    return keys;
}

std::vector<PositionKey> ReadPositionKeys(const Json& arr, const std::string& path) {
    RequireArray(arr, path);
    std::vector<PositionKey> keys;
    float prev = 0.0f;
    for (size_t i = 0; i < arr.size(); ++i) {
        std::string kp = Child(path, i);
        const Json& k = RequireObject(arr[i], kp);
        RejectUnknownKeys(k, {"t", "pos"}, kp);
        PositionKey key;
        key.time = prev = ReadKeyTime(k, kp, prev);
        key.value = ReadVec3(Member(k, "pos", kp), Child(kp, "pos"));
        keys.push_back(key);
    }
    if (keys.empty()) Fail(path, "needs at least one key");
    return keys;
}

}  // namespace

// The root has the empty path, so its members are reported as "/length" or "/curves". No file is
// opened here; the file argument is just stored in the clip.
AnimClip ParseClip(const Json& root, const std::string& name, const std::string& file) {
    RequireObject(root, "");
    RejectUnknownKeys(root, {"length", "loop", "curves", "events"}, "");
    AnimClip clip;
    clip.name = name;
    clip.file = file;
    clip.loop = OptionalBool(root, "loop", "", false);

    float lastKey = 0.0f;
    if (const Json* curves = OptionalMember(root, "curves")) {
        RequireArray(*curves, "/curves");
        for (size_t i = 0; i < curves->size(); ++i) {
            std::string cp = Child("/curves", i);
            const Json& c = RequireObject((*curves)[i], cp);
            RejectUnknownKeys(c, {"bone", "rotation", "position"}, cp);
            BoneCurve curve;
            curve.bone = ReadString(Member(c, "bone", cp), Child(cp, "bone"));
            if (curve.bone.empty()) Fail(Child(cp, "bone"), "bone name is empty");
            // Names are compared as exact text, against the curves accepted so far.
            for (const BoneCurve& other : clip.curves)
                if (other.bone == curve.bone) Fail(Child(cp, "bone"), "bone \"" + curve.bone + "\" has two curves");
            if (const Json* r = OptionalMember(c, "rotation")) curve.rotation = ReadRotationKeys(*r, Child(cp, "rotation"));
            if (const Json* p = OptionalMember(c, "position")) curve.position = ReadPositionKeys(*p, Child(cp, "position"));
            if (curve.rotation.empty() && curve.position.empty()) Fail(cp, "a curve needs \"rotation\" or \"position\" keys");
            // Keys are in time order, so back() is the latest. With rotation ending at 0.5 and
            // position at 0.8, lastKey becomes 0.8.
            if (!curve.rotation.empty()) lastKey = std::max(lastKey, curve.rotation.back().time);
            if (!curve.position.empty()) lastKey = std::max(lastKey, curve.position.back().time);
            clip.curves.push_back(std::move(curve));
        }
    }

    // A clip without curves gets length 0 unless the file gives one.
    clip.length = lastKey;
    if (const Json* len = OptionalMember(root, "length")) {
        clip.length = ReadFloat(*len, "/length");
        if (clip.length < 0.0f) Fail("/length", "length is negative");
        // The tolerance absorbs decimal rounding: length 0.999995 with a last key at 1.0 passes
        // and is kept as written.
        if (clip.length + 1e-5f < lastKey) Fail("/length", "length is shorter than the last key");
    }

    if (const Json* events = OptionalMember(root, "events")) {
        RequireArray(*events, "/events");
        for (size_t i = 0; i < events->size(); ++i) {
            std::string ep = Child("/events", i);
            const Json& e = RequireObject((*events)[i], ep);
            RejectUnknownKeys(e, {"time", "name", "string", "float", "int"}, ep);
            AnimEvent ev;
            ev.time = ReadFloat(Member(e, "time", ep), Child(ep, "time"));
            // Needs clip.length to be final, so events cannot be parsed before it.
            if (ev.time < 0.0f || ev.time > clip.timingLength() + 1e-5f)
                Fail(Child(ep, "time"), "event time is outside the clip");
            ev.name = ReadString(Member(e, "name", ep), Child(ep, "name"));
            if (ev.name.empty()) Fail(Child(ep, "name"), "event name is empty");
            ev.id = AnimEventNames::Intern(ev.name);
            ev.stringParam = OptionalString(e, "string", ep, "");
            ev.floatParam = OptionalFloat(e, "float", ep, 0.0f);
            if (const Json* n = OptionalMember(e, "int")) ev.intParam = ReadInt(*n, Child(ep, "int"));
            clip.events.push_back(std::move(ev));
        }
        // Unlike keys, events may be listed in any order. Those with equal times keep their file
        // order, and ForEachEventPassed visits them in this sequence.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    return clip;
}

// On success error is left untouched, so test the returned pointer, not the string. Other
// exception types, such as a failed allocation, pass through to the caller.
std::shared_ptr<const AnimClip> LoadClipFile(const std::string& file, const std::string& name, std::string& error) {
    try {
        return std::make_shared<AnimClip>(ParseClip(ReadFile(file), name, file));
    } catch (const AnimDataError& e) {
        error = DescribeError(file, e);
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        error = DescribeError(file, e);
        return nullptr;
    }
}

}  // namespace kr
