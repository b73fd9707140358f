/*
 * Turns JSON nodes into trees of game objects, and copies existing trees. Building takes two
 * passes: BuildTreeFromJson makes the objects, sets plain values and notes each finished component
 * in PendingRefs, then ResolveJsonRefs visits those components again to fill in references, once
 * targets anywhere in the tree can be found. The JSON document must outlive the second pass, as
 * the pending entries point into it. A node that names a prefab starts from a CloneTree copy of
 * the template from Resources::Load, which may itself call back into BuildTreeFromJson.
 */
#include "engine/core/prefab_loader.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/json_field_reader.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace kr {

using nlohmann::json;

namespace {

// A key outside this list is reported but doesn't stop the build. "comment" is listed yet never
// read, which leaves room for notes in the JSON. A new node key has to be added here as well as
// read in BuildTreeFromJson.
const char* const kNodeKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                 "components", "children", "prefab", "comment"};

// A missing key returns false silently, a malformed one returns false with an error. Both leave
// out untouched, and the caller then skips its setter, so a value inherited from a prefab stays.
bool ReadVec3(const json& node, const char* key, Vec3& out, const std::string& file, const std::string& path) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number()) {
        Log::Error("{}: {}/{}: expected an array of 3 numbers", file, path, key);
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
}

std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Levels of nodes being built, counted across the prefabs a node pulls in, so that a very
// deep file or a prefab that includes itself ends in an error instead of the stack's end.
thread_local int tBuildDepth = 0;

// Holds one level for as long as a build call is on the stack, so early returns give it back too.
// A copy would decrement twice for one increment, hence the deleted copy operations.
struct DepthGuard {
    DepthGuard() { ++tBuildDepth; }
    ~DepthGuard() { --tBuildDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

}  // namespace

// Works in a fixed order: base object, node settings, components, children, so that the node's own
// keys override what a prefab brought. Null comes back for a node that isn't an object or lies too
// deep; other mistakes are logged and only the bad part is skipped.
GameObject* BuildTreeFromJson(const json& node, const std::string& file, const std::string& path, bool asTemplate,
                              PendingRefs& refs) {
    World& world = World::Get();
    if (!node.is_object()) {
        Log::Error("{}: {}: expected an object node", file, path.empty() ? "/" : path);
        return nullptr;
    }
    DepthGuard depth;
    // With a limit of 256, level 256 is still built and level 257 is refused. A prefab that
    // includes itself ends here because Resources::Load caches a template only once it is built,
    // so each inclusion reads the file again one level deeper.
    if (tBuildDepth > kMaxPrefabDepth) {
        Log::Error("{}: {}: objects nested more than {} levels deep (or a prefab that includes itself); "
                   "this node and everything under it are left out",
                   file, path.empty() ? "/" : path, kMaxPrefabDepth);
        return nullptr;
    }
    GameObject* g = nullptr;
    bool fromPrefab = false;
    if (auto it = node.find("prefab"); it != node.end()) {
        if (!it->is_string()) {
            Log::Error("{}: {}/prefab: expected a resource name", file, path);
        } else if (GameObject* tmpl = Resources::Load(it->get<std::string>())) {
            // References written in the prefab's own file were resolved when it was loaded, and
            // the copy remaps them, so they add nothing to refs here.
            g = CloneTree(tmpl, asTemplate);
            fromPrefab = true;
        }
    }
    // Also reached when the prefab can't be loaded: the node still gets a plain object, so its
    // settings, components and children aren't lost. A failed "Other/Name" gives an object called
    // "Name" unless the node has its own name.
    if (!g) {
        std::string name = "GameObject";
        if (auto it = node.find("prefab"); it != node.end() && it->is_string()) name = BaseName(it->get<std::string>());
        g = world.NewObject(name, asTemplate);
    }

    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known = false;
        for (const char* k : kNodeKeys) known = known || it.key() == k;
        if (!known) Log::Error("{}: {}/{}: unknown key", file, path, it.key());
    }

    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string()) g->setName(it->get<std::string>());
        else Log::Error("{}: {}/name: expected a string", file, path);
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string()) g->setTag(it->get<std::string>());
        else Log::Error("{}: {}/tag: expected a string", file, path);
    }
    if (auto it = node.find("layer"); it != node.end()) {
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() <= 31) g->setLayer(it->get<int>());
        else Log::Error("{}: {}/layer: expected an integer 0..31", file, path);
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean()) g->SetActive(it->get<bool>());
        else Log::Error("{}: {}/active: expected true or false", file, path);
    }
    Vec3 v;
    if (ReadVec3(node, "position", v, file, path)) g->transform()->setLocalPosition(v);
    if (ReadVec3(node, "rotation", v, file, path)) g->transform()->setLocalEulerAngles(v);
    if (ReadVec3(node, "scale", v, file, path)) g->transform()->setLocalScale(v);

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            Log::Error("{}: {}/components: expected an array", file, path);
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const json& cj = (*it)[i];
                std::string cpath = path + "/components/" + std::to_string(i);
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    Log::Error("{}: {}: expected an object with a \"type\"", file, cpath);
                    continue;
                }
                std::string type = cj["type"].get<std::string>();
                Component* c = nullptr;
                // On a prefab copy an entry changes the existing component of that type instead of
                // adding another; the loop has no break, so among several the last is taken.
                // Without a prefab, two entries of one type give two components.
                if (fromPrefab) {
                    for (const auto& existing : g->components())
                        if (type == existing->typeName()) c = existing.get();
                }
                if (!c) {
                    auto created = ComponentRegistry::Create(type);
                    if (!created) {
                        Log::Error("{}: {}/type: no component type named \"{}\"", file, cpath, type);
                        continue;
                    }
                    c = g->AddComponent(std::move(created));
                    if (!c) continue;
                }
                if (auto e = cj.find("enabled"); e != cj.end()) {
                    if (e->is_boolean()) c->setEnabled(e->get<bool>());
                    else Log::Error("{}: {}/enabled: expected true or false", file, cpath);
                }
                // The reader compares the entry's keys with the fields the component visits, so
                // the three keys handled outside VisitFields must be passed as known.
                JsonFieldReader reader(cj, file, cpath, JsonFieldReader::Mode::Values);
                c->VisitFields(reader);
                for (const auto& key : reader.UnknownKeys({"type", "enabled", "comment"}))
                    Log::Error("{}: {}/{}: {} has no field of that name", file, cpath, key, type);
                // The id, unlike a pointer, lets the second pass notice that the component has
                // gone. &cj points into the caller's document, which must not be changed or freed
                // before ResolveJsonRefs.
                refs.entries.push_back({c->id(), &cj, cpath});
            }
        }
    }

    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Log::Error("{}: {}/children: expected an array", file, path);
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                GameObject* child =
                    BuildTreeFromJson((*it)[i], file, path + "/children/" + std::to_string(i), asTemplate, refs);
                // The null scene keeps the tree detached; whoever asked for the root attaches it
                // when everything is ready. A child that failed is dropped without affecting its
                // siblings.
                if (child) world.Attach(child, g->transform(), nullptr);
            }
        }
    }
    return g;
}

void ResolveJsonRefs(const PendingRefs& refs, const std::string& file, const std::vector<GameObject*>& roots,
                     bool pathsFromSceneRoots) {
    // With pathsFromSceneRoots, the part before the first slash picks a root and the rest is
    // searched below it: "Car/Body/Aim" looks for "Body/Aim" under the root "Car". If several
    // roots share the name, one that lacks the rest is passed over for the next. Otherwise the
    // path starts at the first root, which "" and "." both name.
    auto find = [&](const std::string& path) -> GameObject* {
        if (roots.empty()) return nullptr;
        if (!pathsFromSceneRoots) {
            GameObject* root = roots.front();
            if (path.empty() || path == ".") return root;
            if (Transform* t = root->transform()->Find(path)) return t->gameObject();
            return nullptr;
        }
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (GameObject* r : roots) {
            if (r->name() != first) continue;
            if (slash == std::string::npos) return r;
            if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    };
    for (const auto& e : refs.entries) {
        auto* c = static_cast<Component*>(Object::Resolve(e.component));
        if (!c) continue;
        JsonFieldReader reader(*e.fields, file, e.jsonPath, JsonFieldReader::Mode::Refs, find);
        c->VisitFields(reader);
    }
}

namespace {

using IdMap = std::unordered_map<ObjectId, Object*, ObjectIdHash>;

// Rewrites only reference fields; the plain overloads are empty because Clone has dealt with the
// values. The map is held by reference and must outlive the visitor.
class RemapVisitor final : public FieldVisitor {
public:
    explicit RemapVisitor(const IdMap& map) : map_(map) {}
    void Field(const char*, bool&) override {}
    void Field(const char*, int&) override {}
    void Field(const char*, float&) override {}
    void Field(const char*, std::string&) override {}
    void Field(const char*, Vec2&) override {}
    void Field(const char*, Vec3&) override {}
    void Field(const char*, Vec4&) override {}
    void Field(const char*, Color&) override {}
    void Field(const char*, Quat&) override {}
    void Field(const char*, std::vector<int>&) override {}
    void Field(const char*, std::vector<float>&) override {}
    void Field(const char*, std::vector<std::string>&) override {}
    void Field(const char*, std::vector<Vec3>&) override {}
    void RefField(const char*, ObjectId& id, RefResolver) override { Remap(id); }
    void RefListField(const char*, std::vector<ObjectId>& ids, RefResolver) override {
        for (auto& id : ids) Remap(id);
    }
    using FieldVisitor::Field;

private:
    // An id that isn't in the map belongs to something outside the copied tree and stays as it is,
    // so the copy refers to the same outside object as its source.
    void Remap(ObjectId& id) {
        auto it = map_.find(id);
        if (it != map_.end()) id = it->second->id();
    }
    const IdMap& map_;
};

// Copies a node, then its children, and records old id to new object for the game object, its
// transform and its components, since a reference may name any of these. The components put in
// made still hold old ids until CloneTree remaps them.
GameObject* CloneNode(const GameObject* src, bool asTemplate, IdMap& map, std::vector<Component*>& made) {
    World& world = World::Get();
    GameObject* g = world.NewObject(src->name(), asTemplate);
    g->setTag(src->tag());
    g->setLayer(src->layer());
    g->SetActive(src->activeSelf());
    const Transform* st = src->transform();
    g->transform()->SetLocalPositionAndRotation(st->localPosition(), st->localRotation());
    g->transform()->setLocalScale(st->localScale());
    map[src->id()] = g;
    map[st->id()] = g->transform();
    for (const auto& c : src->components()) {
        // NewObject gave the copy its own transform, already posed above, so the source's is
        // skipped. Components waiting to be destroyed are left out and never enter the map.
        if (c.get() == st || c->destroyRequested()) continue;
        Component* copy = g->AddComponent(c->Clone());
        if (!copy) continue;
        map[c->id()] = copy;
        made.push_back(copy);
    }
    for (Transform* child : st->children()) {
        if (child->gameObject()->destroyRequested()) continue;
        GameObject* cc = CloneNode(child->gameObject(), asTemplate, map, made);
        world.Attach(cc, g->transform(), nullptr);
    }
    return g;
}

}  // namespace

GameObject* CloneTree(const GameObject* source, bool asTemplate) {
    if (!source) return nullptr;
    IdMap map;
    std::vector<Component*> made;
    GameObject* root = CloneNode(source, asTemplate, map, made);
    RemapVisitor remap(map);
    // Remapping waits for the whole tree: a component on the root may refer to a child that is
    // cloned after it, whose new id isn't known earlier.
    for (Component* c : made) c->VisitFields(remap);
    return root;
}

}  // namespace kr
