/*
 * Gives event names small integer ids through one process-wide table. An id is the name's position
 * in the deque, so names are appended and not removed or reordered; the map leads back from text
 * to id.
 */
#include "engine/anim/anim_event_names.h"

#include <deque>
#include <unordered_map>

namespace kr {

namespace {

// The transparent hash and std::equal_to<> let find take a string_view without building a
// std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Table {
    std::deque<std::string> names;  // deque: references stay valid as it grows
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

int AnimEventNames::Intern(std::string_view name) {
    Table& t = table();
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    int id = int(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return id;
}

int AnimEventNames::Find(std::string_view name) {
    Table& t = table();
    auto it = t.ids.find(name);
    return it == t.ids.end() ? -1 : it->second;
}

const std::string& AnimEventNames::Name(int id) {
    static const std::string kNone;
    Table& t = table();
    // Covers the -1 that Find returns; the static empty string keeps the returned reference valid.
    if (id < 0 || id >= int(t.names.size())) return kNone;
    return t.names[size_t(id)];
}

}  // namespace kr
