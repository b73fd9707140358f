/*
 * Fills a component's fields from one JSON object, one visitor call per field; a field whose key
 * is absent keeps its value. The same visit runs in two modes: Values reads plain data and skips
 * references, Refs does the reverse, so references can wait until their targets exist. Bad input
 * is logged and the remaining fields are still read. The calls also record their names, which
 * UnknownKeys later compares with the object's keys.
 */
#include "engine/core/json_field_reader.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace kr {

using nlohmann::json;

// obj is held by reference, so the JSON must outlive the reader. With an empty resolveRef, paths
// resolve to nothing and are logged.
JsonFieldReader::JsonFieldReader(const json& obj, std::string file, std::string jsonPath, Mode mode,
                                 std::function<GameObject*(const std::string&)> resolveRef)
    : obj_(obj), file_(std::move(file)), path_(std::move(jsonPath)), mode_(mode), resolveRef_(std::move(resolveRef)) {}

// Null when the key is absent, obj_ is not an object or the reader is in Refs mode. The name goes
// into seen_ before those checks, so a key counts as known even when it is not read.
const json* JsonFieldReader::Get(const char* name) {
    seen_.insert(name);
    if (mode_ != Mode::Values || !obj_.is_object()) return nullptr;
    auto it = obj_.find(name);
    return it == obj_.end() ? nullptr : &*it;
}

void JsonFieldReader::Fail(const char* name, const char* expected) {
    Log::Error("{}: {}/{}: expected {}", file_, path_, name, expected);
}

void JsonFieldReader::Field(const char* name, bool& v) {
    if (const json* j = Get(name)) {
        if (j->is_boolean()) v = j->get<bool>();
        else if (j->is_number_integer()) v = j->get<int>() != 0;
        else Fail(name, "true or false");
    }
}

void JsonFieldReader::Field(const char* name, int& v) {
    if (const json* j = Get(name)) {
        // A value written as 3.0 is a float to the JSON library, so it fails here; true and false
        // become 1 and 0.
        if (j->is_number_integer()) v = j->get<int>();
        else if (j->is_boolean()) v = j->get<bool>() ? 1 : 0;
        else Fail(name, "an integer");
    }
}

void JsonFieldReader::Field(const char* name, float& v) {
    if (const json* j = Get(name)) {
        if (j->is_number()) v = j->get<float>();
        else Fail(name, "a number");
    }
}

void JsonFieldReader::Field(const char* name, std::string& v) {
    if (const json* j = Get(name)) {
        if (j->is_string()) v = j->get<std::string>();
        else if (j->is_null()) v.clear();
        else Fail(name, "a string");
    }
}

// Checks the length and each element before it writes, so out is filled completely or not at all.
// Callers pass an uninitialised array and read it only on true.
bool JsonFieldReader::Numbers(const char* name, float* out, int count) {
    const json* j = Get(name);
    if (!j) return false;
    if (!j->is_array() || static_cast<int>(j->size()) != count) {
        std::string what = "an array of " + std::to_string(count) + " numbers";
        Fail(name, what.c_str());
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!(*j)[static_cast<size_t>(i)].is_number()) {
            std::string what = "an array of " + std::to_string(count) + " numbers";
            Fail(name, what.c_str());
            return false;
        }
    }
    for (int i = 0; i < count; ++i) out[i] = (*j)[static_cast<size_t>(i)].get<float>();
    return true;
}

void JsonFieldReader::Field(const char* name, Vec2& v) {
    float f[2];
    if (Numbers(name, f, 2)) v = {f[0], f[1]};
}

void JsonFieldReader::Field(const char* name, Vec3& v) {
    float f[3];
    if (Numbers(name, f, 3)) v = {f[0], f[1], f[2]};
}

void JsonFieldReader::Field(const char* name, Vec4& v) {
    float f[4];
    if (Numbers(name, f, 4)) v = {f[0], f[1], f[2], f[3]};
}

void JsonFieldReader::Field(const char* name, Color& v) {
    const json* j = Get(name);
    if (!j) return;
    if (j->is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j->get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // For "#ff8000", hex(1) is 255/255 = 1, hex(3) is 128/255, about 0.5, and hex(5) is 0;
            // with 7 characters alpha is 1.
            auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
            try {
                // std::stoi throws on a pair such as "zz", and the empty catch then lets control
                // reach the Fail below. v is assigned once the four values are ready, so it keeps
                // its old colour.
                v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
                return;
            } catch (...) {
            }
        }
        Fail(name, "a colour \"#rrggbb\" or [r, g, b, a]");
        return;
    }
    if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
        // The last entry stays 1 when the array has three numbers: [1, 0, 0] becomes {1, 0, 0, 1}.
        float f[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j->size(); ++i) {
            if (!(*j)[i].is_number()) {
                Fail(name, "a colour \"#rrggbb\" or [r, g, b, a]");
                return;
            }
            f[i] = (*j)[i].get<float>();
        }
        v = {f[0], f[1], f[2], f[3]};
        return;
    }
    Fail(name, "a colour \"#rrggbb\" or [r, g, b, a]");
}

// A rotation is written as three Euler angles; an array of four quaternion numbers fails the
// length check.
void JsonFieldReader::Field(const char* name, Quat& v) {
    float f[3];
    if (Numbers(name, f, 3)) v = EulerToQuat({f[0], f[1], f[2]});
}

// Tests the elements first and replaces out only if they pass: a bad entry keeps the old list,
// while [] empties it.
template <typename T, typename Check>
static bool ReadList(const json* j, std::vector<T>& out, Check check) {
    if (!j->is_array()) return false;
    for (const auto& e : *j)
        if (!check(e)) return false;
    out.clear();
    for (const auto& e : *j) out.push_back(e.get<T>());
    return true;
}

void JsonFieldReader::Field(const char* name, std::vector<int>& v) {
    if (const json* j = Get(name))
        if (!ReadList<int>(j, v, [](const json& e) { return e.is_number_integer(); })) Fail(name, "an array of integers");
}

void JsonFieldReader::Field(const char* name, std::vector<float>& v) {
    if (const json* j = Get(name))
        if (!ReadList<float>(j, v, [](const json& e) { return e.is_number(); })) Fail(name, "an array of numbers");
}

void JsonFieldReader::Field(const char* name, std::vector<std::string>& v) {
    if (const json* j = Get(name))
        if (!ReadList<std::string>(j, v, [](const json& e) { return e.is_string(); })) Fail(name, "an array of strings");
}

void JsonFieldReader::Field(const char* name, std::vector<Vec3>& v) {
    const json* j = Get(name);
    if (!j) return;
    bool ok = j->is_array();
    if (ok)
        for (const auto& e : *j) ok = ok && e.is_array() && e.size() == 3 && e[0].is_number() && e[1].is_number() && e[2].is_number();
    if (!ok) {
        Fail(name, "an array of [x, y, z]");
        return;
    }
    v.clear();
    for (const auto& e : *j) v.push_back({e[0].get<float>(), e[1].get<float>(), e[2].get<float>()});
}

// An extra key beside "ref" makes this fail. contains comes first because operator[] on a const
// object needs the key to exist.
static bool RefPath(const json& j, std::string& path) {
    if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
        path = j["ref"].get<std::string>();
        return true;
    }
    return false;
}

// Does not use Get, which answers in Values mode only. An absent key, a malformed reference or a
// failed lookup leaves id alone; null clears it.
void JsonFieldReader::RefField(const char* name, ObjectId& id, RefResolver resolve) {
    seen_.insert(name);
    if (mode_ != Mode::Refs || !obj_.is_object()) return;
    auto it = obj_.find(name);
    if (it == obj_.end()) return;
    if (it->is_null()) {
        id = {};
        return;
    }
    std::string path;
    if (!RefPath(*it, path)) {
        Fail(name, "a reference {\"ref\": \"Path/To/Object\"}");
        return;
    }
    // The path gives a game object, then resolve picks the object this field wants from it; either
    // step can yield null.
    GameObject* target = resolveRef_ ? resolveRef_(path) : nullptr;
    Object* o = target ? resolve(target) : nullptr;
    if (!o) {
        Log::Error("{}: {}/{}: nothing of the right kind at \"{}\"", file_, path_, name, path);
        return;
    }
    id = o->id();
}

void JsonFieldReader::RefListField(const char* name, std::vector<ObjectId>& ids, RefResolver resolve) {
    seen_.insert(name);
    if (mode_ != Mode::Refs || !obj_.is_object()) return;
    auto it = obj_.find(name);
    if (it == obj_.end()) return;
    if (!it->is_array()) {
        Fail(name, "an array of references");
        return;
    }
    ids.clear();
    // A failed entry still adds an empty id, so positions match the JSON: if the second of three
    // paths is not found, the list is [first, none, third].
    for (size_t i = 0; i < it->size(); ++i) {
        std::string path;
        if (!RefPath((*it)[i], path)) {
            Fail(name, "an array of references {\"ref\": \"Path\"}");
            ids.push_back({});
            continue;
        }
        GameObject* target = resolveRef_ ? resolveRef_(path) : nullptr;
        Object* o = target ? resolve(target) : nullptr;
        if (!o) Log::Error("{}: {}/{}/{}: nothing of the right kind at \"{}\"", file_, path_, name, i, path);
        ids.push_back(o ? o->id() : ObjectId{});
    }
}

// Call this after VisitFields: before that, seen_ is empty and every key outside ignored would be
// returned.
std::vector<std::string> JsonFieldReader::UnknownKeys(std::initializer_list<const char*> ignored) const {
    std::vector<std::string> out;
    if (!obj_.is_object()) return out;
    for (auto it = obj_.begin(); it != obj_.end(); ++it) {
        if (seen_.count(it.key())) continue;
        bool skip = false;
        for (const char* i : ignored) skip = skip || it.key() == i;
        if (!skip) out.push_back(it.key());
    }
    return out;
}

}  // namespace kr
