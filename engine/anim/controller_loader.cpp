/*
 * Turns controller JSON into an AnimatorController. ParseController sends a root holding "extends"
 * to ParseDerived, which copies an already loaded controller and adds bone renames; any other root
 * goes through Parser, which fills a new controller in place. Parser replaces names with indices
 * as it reads, so parameters must be stored before the states that use them, and a layer's states
 * before its transitions. Every check reports through Fail, which throws with the JSON path;
 * LoadControllerFile turns that exception into a null result and an error text.
 */
#include "engine/anim/controller_loader.h"

#include "engine/anim/ik_goal.h"

namespace kr {

using namespace animjson;

namespace {

// The match is exact, so "Float" is refused where "float" passes. Fail throws, which is why no
// value is returned after it.
AnimParamType ParseParamType(const std::string& s, const std::string& path) {
    if (s == "float") return AnimParamType::Float;
    if (s == "int") return AnimParamType::Int;
    if (s == "bool") return AnimParamType::Bool;
    if (s == "trigger") return AnimParamType::Trigger;
    Fail(path, "unknown parameter type \"" + s + "\" (float, int, bool, trigger)");
}

// Checks the spelling alone. Whether the mode suits the parameter it tests is settled later, in
// ParseCondition.
ConditionMode ParseMode(const std::string& s, const std::string& path) {
    if (s == "Greater") return ConditionMode::Greater;
    if (s == "Less") return ConditionMode::Less;
    if (s == "Equals") return ConditionMode::Equals;
    if (s == "NotEqual") return ConditionMode::NotEqual;
    if (s == "If") return ConditionMode::If;
    if (s == "IfNot") return ConditionMode::IfNot;
    Fail(path, "unknown condition mode \"" + s + "\" (Greater, Less, Equals, NotEqual, If, IfNot)");
}

// Writes straight into the controller it is given, so a throw halfway leaves that controller
// partly filled. ParseController copes by handing over a local one, which is lost with the
// exception. Parameters and layers are appended, so a Parser is meant for one Parse on a fresh
// controller.
class Parser {
public:
    Parser(AnimatorController& c, const ClipResolver& clips) : c_(c), clips_(clips) {}

    // The order of these steps is fixed by the code, not by the key order in the file: blends,
    // speed parameters and conditions look parameters up in c_, so ParseParameters has to run
    // before any layer.
    void Parse(const Json& root) {
        RequireObject(root, "");
        RejectUnknownKeys(root, {"parameters", "layers", "limbs"}, "");
        if (const Json* params = OptionalMember(root, "parameters")) ParseParameters(*params);
        if (const Json* limbs = OptionalMember(root, "limbs")) ParseLimbs(*limbs);
        const Json& layers = RequireArray(Member(root, "layers", ""), "/layers");
        if (layers.empty()) Fail("/layers", "a controller needs at least one layer");
        // States first, so transitions can name any state of their layer.
        for (size_t i = 0; i < layers.size(); ++i) ParseLayer(layers[i], Child("/layers", i));
        // Index i fits both sides because ParseLayer appends one layer for each array element, in
        // order, or throws.
        for (size_t i = 0; i < layers.size(); ++i) ParseLayerTransitions(layers[i], Child("/layers", i), c_.layers[i]);
    }

private:
    void ParseParameters(const Json& arr) {
        RequireArray(arr, "/parameters");
        for (size_t i = 0; i < arr.size(); ++i) {
            std::string p = Child("/parameters", i);
            const Json& o = RequireObject(arr[i], p);
            RejectUnknownKeys(o, {"name", "type", "default"}, p);
            AnimParamDef def;
            def.name = ReadString(Member(o, "name", p), Child(p, "name"));
            if (def.name.empty()) Fail(Child(p, "name"), "parameter name is empty");
            // The lookup runs before def is stored, so it sees the earlier entries alone and a
            // parameter cannot clash with itself.
            if (c_.FindParameter(def.name) >= 0) Fail(Child(p, "name"), "parameter \"" + def.name + "\" is declared twice");
            def.type = ParseParamType(ReadString(Member(o, "type", p), Child(p, "type")), Child(p, "type"));
            // Without "default" the value AnimParamDef starts with stays. The type must be known
            // by now, since it decides which default field is filled and how the JSON value is
            // read.
            if (const Json* d = OptionalMember(o, "default")) {
                std::string dp = Child(p, "default");
                switch (def.type) {
                    case AnimParamType::Float: def.defaultFloat = ReadFloat(*d, dp); break;
                    case AnimParamType::Int: def.defaultInt = ReadInt(*d, dp); break;
                    case AnimParamType::Bool: def.defaultBool = ReadBool(*d, dp); break;
                    case AnimParamType::Trigger: Fail(dp, "a trigger has no default");
                }
            }
            // The position in this vector is the parameter's index, which blends, states and
            // conditions store. Reordering the list after parsing would point them at other
            // parameters.
            c_.parameters.push_back(def);
        }
    }

    // Fills the slots of c_.limbs, one per IKGoal. A limb the file leaves out keeps its initial
    // AnimLimbDef. The bone names are stored as text here, with no check that a skeleton has them.
    void ParseLimbs(const Json& obj) {
        RequireObject(obj, "/limbs");
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            std::string p = Child("/limbs", it.key());
            // The key is compared with the name of each goal, and the enum value becomes the slot:
            // "RightHand" gives 1, "LeftFoot" gives 2. Staying below kIKGoalCount keeps IKGoalName
            // from returning null, which a string comparison could not take.
            int goal = -1;
            for (int g = 0; g < kIKGoalCount; ++g)
                if (it.key() == IKGoalName(IKGoal(g))) goal = g;
            if (goal < 0) Fail(p, "unknown limb (LeftHand, RightHand, LeftFoot, RightFoot)");
            const Json& arr = RequireArray(it.value(), p);
            if (arr.size() != 3) Fail(p, "a limb is [upper, middle, end]");
            AnimLimbDef& limb = c_.limbs[goal];
            limb.upper = ReadString(arr[0], Child(p, 0));
            limb.middle = ReadString(arr[1], Child(p, 1));
            limb.end = ReadString(arr[2], Child(p, 2));
        }
    }

    int RequireParameter(const Json& v, const std::string& path) {
        std::string n = ReadString(v, path);
        int idx = c_.FindParameter(n);
        if (idx < 0) Fail(path, "unknown parameter \"" + n + "\"");
        return idx;
    }

    // The type is checked at load time so that the stored index can be used later without asking
    // again. The argument what is the word for the type in the error message.
    int RequireParameterOfType(const Json& v, const std::string& path, AnimParamType type, const char* what) {
        int idx = RequireParameter(v, path);
        if (c_.parameters[size_t(idx)].type != type)
            Fail(path, "parameter \"" + c_.parameters[size_t(idx)].name + "\" must be a " + what);
        return idx;
    }

    // Loads the clip through the resolver and gives the motion its number. On return m.clip is not
    // null, which ParseState relies on when it reads the clip's loop flag. An empty resolver
    // counts as a failed load, because calling an empty std::function would throw an exception of
    // another kind.
    AnimMotion ResolveMotion(const Json& clipName, const std::string& path) {
        AnimMotion m;
        std::string n = ReadString(clipName, path);
        std::string err;
        m.clip = clips_ ? clips_(n, err) : nullptr;
        if (!m.clip) Fail(path, "clip \"" + n + "\" did not load" + (err.empty() ? "" : " (" + err + ")"));
        // Numbers run through the whole controller, not per state or layer: if a state's clip
        // takes 4, a blend of three read next takes 5, 6 and 7. A clip used twice gets two
        // numbers.
        m.index = c_.motionCount++;
        return m;
    }

    // Reads a layer with its states but leaves "transitions" and "anyState" for
    // ParseLayerTransitions; they are listed as known keys so that they pass here. The layer is
    // built locally and appended last, so FindLayer compares its name with earlier layers.
    void ParseLayer(const Json& v, const std::string& path) {
        const Json& o = RequireObject(v, path);
        RejectUnknownKeys(o, {"name", "weight", "mask", "defaultState", "states", "anyState"}, path);
        AnimLayerDef layer;
        layer.name = ReadString(Member(o, "name", path), Child(path, "name"));
        if (c_.FindLayer(layer.name) >= 0) Fail(Child(path, "name"), "layer \"" + layer.name + "\" is declared twice");
        layer.weight = OptionalFloat(o, "weight", path, 1.0f);
        if (layer.weight < 0.0f || layer.weight > 1.0f) Fail(Child(path, "weight"), "weight must be in [0, 1]");
        if (const Json* mask = OptionalMember(o, "mask")) {
            std::string mp = Child(path, "mask");
            RequireArray(*mask, mp);
            for (size_t i = 0; i < mask->size(); ++i) layer.mask.push_back(ReadString((*mask)[i], Child(mp, i)));
        }
        const Json& states = RequireArray(Member(o, "states", path), Child(path, "states"));
        if (states.empty()) Fail(Child(path, "states"), "a layer needs at least one state");
        for (size_t i = 0; i < states.size(); ++i) {
            AnimStateDef s = ParseState(states[i], Child(Child(path, "states"), i));
            // State names must be unique within a layer because "defaultState" and a transition's
            // "to" find states by name. The same name in another layer is fine.
            for (const AnimStateDef& other : layer.states)
                if (other.name == s.name)
                    Fail(Child(Child(Child(path, "states"), i), "name"), "state \"" + s.name + "\" is declared twice");
            layer.states.push_back(std::move(s));
        }
        // The first state is the default unless the file names another. With states Idle and Walk,
        // "defaultState": "Walk" gives 1; a name that matches nothing leaves -1 and fails.
        layer.defaultState = 0;
        if (const Json* d = OptionalMember(o, "defaultState")) {
            std::string n = ReadString(*d, Child(path, "defaultState"));
            layer.defaultState = -1;
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == n) layer.defaultState = int(i);
            if (layer.defaultState < 0) Fail(Child(path, "defaultState"), "no state named \"" + n + "\"");
        }
        c_.layers.push_back(std::move(layer));
    }

    // Builds one state. A clip gives one motion, a blend gives one or more, and a state with
    // neither is accepted with no motions. Transitions are not read here, since the states they
    // name may come later in the array.
    AnimStateDef ParseState(const Json& v, const std::string& path) {
        const Json& o = RequireObject(v, path);
        RejectUnknownKeys(o, {"name", "clip", "blend", "speed", "speedParameter", "mirrorParameter", "mirror",
                              "timeParameter", "loop", "transitions"},
                          path);
        AnimStateDef s;
        s.name = ReadString(Member(o, "name", path), Child(path, "name"));
        if (s.name.empty()) Fail(Child(path, "name"), "state name is empty");
        const Json* clip = OptionalMember(o, "clip");
        const Json* blend = OptionalMember(o, "blend");
        if (clip && blend) Fail(path, "a state has either \"clip\" or \"blend\", not both");
        if (clip) s.motions.push_back(ResolveMotion(*clip, Child(path, "clip")));
        if (blend) {
            std::string bp = Child(path, "blend");
            const Json& b = RequireObject(*blend, bp);
            RejectUnknownKeys(b, {"parameter", "motions"}, bp);
            s.blendParameter =
                RequireParameterOfType(Member(b, "parameter", bp), Child(bp, "parameter"), AnimParamType::Float, "float");
            std::string mp = Child(bp, "motions");
            const Json& motions = RequireArray(Member(b, "motions", bp), mp);
            if (motions.empty()) Fail(mp, "a blend needs at least one motion");
            for (size_t i = 0; i < motions.size(); ++i) {
                std::string ip = Child(mp, i);
                const Json& m = RequireObject(motions[i], ip);
                RejectUnknownKeys(m, {"clip", "threshold"}, ip);
                AnimMotion motion = ResolveMotion(Member(m, "clip", ip), Child(ip, "clip"));
                motion.threshold = ReadFloat(Member(m, "threshold", ip), Child(ip, "threshold"));
                // Each threshold must be strictly above the one before: -1, 0, 1 passes, while 0,
                // 0 fails. Neighbouring motions therefore have a gap above zero between them, and
                // the list is sorted as stored.
                if (!s.motions.empty() && motion.threshold <= s.motions.back().threshold)
                    Fail(Child(ip, "threshold"), "thresholds must increase");
                s.motions.push_back(std::move(motion));
            }
        }
        s.speed = OptionalFloat(o, "speed", path, 1.0f);
        if (const Json* p = OptionalMember(o, "speedParameter"))
            s.speedParameter = RequireParameterOfType(*p, Child(path, "speedParameter"), AnimParamType::Float, "float");
        if (const Json* p = OptionalMember(o, "mirrorParameter"))
            s.mirrorParameter = RequireParameterOfType(*p, Child(path, "mirrorParameter"), AnimParamType::Bool, "bool");
        if (const Json* p = OptionalMember(o, "timeParameter"))
            s.timeParameter = RequireParameterOfType(*p, Child(path, "timeParameter"), AnimParamType::Float, "float");
        s.mirror = OptionalBool(o, "mirror", path, false);
        // The emptiness test must come first, because front() on an empty vector is undefined. A
        // state without motions defaults to not looping.
        s.loop = OptionalBool(o, "loop", path, !s.motions.empty() && s.motions.front().clip->loop);
        return s;
    }

    // Second pass over a layer that ParseLayer has accepted. That is why "states" is read without
    // a check: operator[] on a const Json needs the key to exist. The JSON states and layer.states
    // share their indices. The states vector does not grow here, so its elements stay in place
    // while their transitions are added.
    void ParseLayerTransitions(const Json& o, const std::string& path, AnimLayerDef& layer) {
        const Json& states = o["states"];
        for (size_t i = 0; i < states.size(); ++i) {
            std::string sp = Child(Child(path, "states"), i);
            if (const Json* t = OptionalMember(states[i], "transitions")) {
                std::string tp = Child(sp, "transitions");
                RequireArray(*t, tp);
                for (size_t k = 0; k < t->size(); ++k)
                    layer.states[i].transitions.push_back(ParseTransition((*t)[k], Child(tp, k), layer, false));
            }
        }
        if (const Json* any = OptionalMember(o, "anyState")) {
            std::string ap = Child(path, "anyState");
            RequireArray(*any, ap);
            for (size_t k = 0; k < any->size(); ++k)
                layer.anyStateTransitions.push_back(ParseTransition((*any)[k], Child(ap, k), layer, true));
        }
    }

    // Shared by both kinds of transition. The anyState flag permits "canTransitionToSelf" and
    // makes conditions compulsory. The target is searched in the given layer alone, so a
    // transition cannot lead into another layer.
    AnimTransition ParseTransition(const Json& v, const std::string& path, const AnimLayerDef& layer, bool anyState) {
        const Json& o = RequireObject(v, path);
        if (anyState)
            RejectUnknownKeys(o, {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"}, path);
        else
            RejectUnknownKeys(o, {"to", "conditions", "exitTime", "duration", "offset"}, path);
        AnimTransition t;
        std::string to = ReadString(Member(o, "to", path), Child(path, "to"));
        t.to = -1;
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == to) t.to = int(i);
        if (t.to < 0) Fail(Child(path, "to"), "no state named \"" + to + "\" in layer \"" + layer.name + "\"");
        if (const Json* e = OptionalMember(o, "exitTime")) {
            // Presence is recorded apart from the value, so an exitTime of 0 still counts as
            // having one.
            t.hasExitTime = true;
            t.exitTime = ReadFloat(*e, Child(path, "exitTime"));
            if (t.exitTime < 0.0f) Fail(Child(path, "exitTime"), "exit time is negative");
        }
        t.duration = OptionalFloat(o, "duration", path, 0.1f);
        if (t.duration < 0.0f) Fail(Child(path, "duration"), "duration is negative");
        t.offset = OptionalFloat(o, "offset", path, 0.0f);
        // For an ordinary transition this is false, since the key was refused above.
        t.canTransitionToSelf = OptionalBool(o, "canTransitionToSelf", path, false);
        if (const Json* conds = OptionalMember(o, "conditions")) {
            std::string cp = Child(path, "conditions");
            RequireArray(*conds, cp);
            for (size_t i = 0; i < conds->size(); ++i) t.conditions.push_back(ParseCondition((*conds)[i], Child(cp, i)));
        }
        // An exitTime of 0.9 without conditions is enough for an ordinary transition but not for
        // an any-state one. An empty "conditions" array counts as none.
        if (t.conditions.empty() && (anyState || !t.hasExitTime))
            Fail(path, anyState ? "an any-state transition needs conditions"
                                : "a transition needs conditions or an exitTime");
        return t;
    }

    // Resolves the parameter first, because its type decides which modes are allowed and how the
    // threshold is read.
    AnimCondition ParseCondition(const Json& v, const std::string& path) {
        const Json& o = RequireObject(v, path);
        RejectUnknownKeys(o, {"parameter", "mode", "threshold"}, path);
        AnimCondition c;
        c.parameter = RequireParameter(Member(o, "parameter", path), Child(path, "parameter"));
        c.mode = ParseMode(ReadString(Member(o, "mode", path), Child(path, "mode")), Child(path, "mode"));
        AnimParamType type = c_.parameters[size_t(c.parameter)].type;
        bool boolish = type == AnimParamType::Bool || type == AnimParamType::Trigger;
        bool wantsBool = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
        // The two flags must agree. A float parameter with If gives boolish false and wantsBool
        // true and fails; a bool with Greater fails the other way round, with the other message.
        if (boolish != wantsBool)
            Fail(Child(path, "mode"), wantsBool ? "If and IfNot test bool or trigger parameters"
                                                : "this mode tests float or int parameters");
        if (type == AnimParamType::Trigger && c.mode == ConditionMode::IfNot)
            Fail(Child(path, "mode"), "a trigger is tested with If");
        // Numeric modes require a threshold. An int parameter's is read as an integer and then
        // stored in the same float field.
        if (!wantsBool) {
            const Json& th = Member(o, "threshold", path);
            c.threshold = type == AnimParamType::Int ? float(ReadInt(th, Child(path, "threshold")))
                                                     : ReadFloat(th, Child(path, "threshold"));
        }
        return c;
    }

    // Both are borrowed and must outlive the Parser.
    AnimatorController& c_;
    const ClipResolver& clips_;
};

}  // namespace

namespace {

// Starts from a copy of the base, so the shared base stays as it was, and changes the name, the
// file and the bone renames. States, parameters and resolved clips come from the base; a "layers"
// key here is refused as unknown.
AnimatorController ParseDerived(const Json& root, const std::string& name, const std::string& file,
                                const ControllerResolver& bases) {
    RejectUnknownKeys(root, {"extends", "bones"}, "");
    std::string baseName = ReadString(Member(root, "extends", ""), "/extends");
    std::string err;
    auto base = bases ? bases(baseName, err) : nullptr;
    if (!base) Fail("/extends", "controller \"" + baseName + "\" did not load" + (err.empty() ? "" : " (" + err + ")"));
    AnimatorController c = *base;
    c.name = name;
    c.file = file;
    if (const Json* bones = OptionalMember(root, "bones")) {
        RequireObject(*bones, "/bones");
        // The base's own renames come first: a clip name goes through both.
        std::vector<std::pair<std::string, std::string>> mine;
        for (auto it = bones->begin(); it != bones->end(); ++it) {
            std::string to = ReadString(it.value(), Child("/bones", it.key()));
            if (to.empty() || to.find('/') != std::string::npos)
                Fail(Child("/bones", it.key()), "a bone name is one non-empty path segment");
            mine.emplace_back(it.key(), to);
        }
        // Follows the base's renames one step further. If the base maps Spine to spine_01 and this
        // file maps spine_01 to Bone1, the entry becomes Spine to Bone1.
        for (auto& [from, to] : c.boneNames)
            for (const auto& [f2, t2] : mine)
                if (to == f2) to = t2;
        // Adds the renames for names the base leaves alone. If the base already renames Spine, an
        // entry for Spine here is dropped, because the base's rename comes first and Spine no
        // longer reaches this one.
        for (const auto& m : mine) {
            bool covered = false;
            for (const auto& [from, to] : c.boneNames) covered = covered || from == m.first;
            if (!covered) c.boneNames.push_back(m);
        }
    }
    return c;
}

}  // namespace

AnimatorController ParseController(const Json& root, const std::string& name, const std::string& file,
                                   const ClipResolver& clips, const ControllerResolver& bases) {
    // A root that is not an object goes on to Parser, whose first check reports it. The clips
    // resolver is not needed for a derived controller, as its base brings its clips along.
    if (root.is_object() && root.contains("extends")) return ParseDerived(root, name, file, bases);
    AnimatorController c;
    c.name = name;
    c.file = file;
    Parser(c, clips).Parse(root);
    return c;
}

// Returns null and sets error when the data is bad; on success error is left untouched. Exceptions
// other than the two caught here, such as running out of memory, pass through to the caller.
std::shared_ptr<const AnimatorController> LoadControllerFile(const std::string& file, const std::string& name,
                                                             const ClipResolver& clips, std::string& error,
                                                             const ControllerResolver& bases) {
    try {
        return std::make_shared<AnimatorController>(ParseController(ReadFile(file), name, file, clips, bases));
    } catch (const AnimDataError& e) {
        error = DescribeError(file, e);
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        error = DescribeError(file, e);
        return nullptr;
    }
}

}  // namespace kr
