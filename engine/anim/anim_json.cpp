/*
 * Turns parsed animation JSON into checked C++ values, reporting the first problem by throwing
 * AnimDataError. Callers go down the document with RequireObject, RequireArray and Member,
 * extending the path with Child at each step so that a reader's error names the exact value. The
 * Optional readers use their fallback only when the key is absent; a present value of the wrong
 * type, null included, still throws. No state is kept between calls.
 */
#include "engine/anim/anim_json.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/json_parse.h"

namespace kr::animjson {

void Fail(const std::string& path, const std::string& what) {
    // An empty path here means the document root, shown as "/"; ReadFile throws directly instead,
    // so its whole-file errors carry no path.
    throw AnimDataError(path.empty() ? "/" : path, what);
}

std::string DescribeError(const std::string& file, const std::exception& e) {
    return file + ": " + e.what();
}

std::string Child(const std::string& path, const std::string& key) { return path + "/" + key; }
std::string Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

const Json& RequireObject(const Json& v, const std::string& path) {
    if (!v.is_object()) Fail(path, "expected an object");
    return v;
}

const Json& RequireArray(const Json& v, const std::string& path) {
    if (!v.is_array()) Fail(path, "expected an array");
    return v;
}

const Json& Member(const Json& obj, const char* key, const std::string& path) {
    auto it = obj.find(key);
    // find also returns end() when obj is not an object, so call RequireObject first or a wrong
    // type is reported as a missing key.
    if (it == obj.end()) Fail(Child(path, key), "missing");
    return *it;
}

const Json* OptionalMember(const Json& obj, const char* key) {
    auto it = obj.find(key);
    // The pointer refers into obj, so it must not outlive that document.
    return it == obj.end() ? nullptr : &*it;
}

float ReadFloat(const Json& v, const std::string& path) {
    if (!v.is_number()) Fail(path, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail(path, "expected a finite number");
    // Checked while still a double, because narrowing an out-of-range value is undefined: 1e39
    // fits a double but not a float.
    if (std::fabs(d) > double(FLT_MAX)) Fail(path, "number out of range");
    return float(d);
}

int ReadInt(const Json& v, const std::string& path) {
    if (!v.is_number_integer()) Fail(path, "expected an integer");
    // Unsigned values are compared as uint64_t, since 18446744073709551615 read as int64_t would
    // become -1 and pass.
    const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT_MAX)
                                             : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
    if (!fits) Fail(path, "integer out of range");
    return v.get<int>();
}

bool ReadBool(const Json& v, const std::string& path) {
    if (!v.is_boolean()) Fail(path, "expected true or false");
    return v.get<bool>();
}

std::string ReadString(const Json& v, const std::string& path) {
    if (!v.is_string()) Fail(path, "expected a string");
    return v.get<std::string>();
}

Vec3 ReadVec3(const Json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 3) Fail(path, "expected [x, y, z]");
    return {ReadFloat(v[0], Child(path, 0)), ReadFloat(v[1], Child(path, 1)), ReadFloat(v[2], Child(path, 2))};
}

Quat ReadQuat(const Json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 4) Fail(path, "expected [x, y, z, w]");
    // The constructor takes w first while the file stores it last, hence v[3] before v[0].
    Quat q(ReadFloat(v[3], Child(path, 3)), ReadFloat(v[0], Child(path, 0)), ReadFloat(v[1], Child(path, 1)),
           ReadFloat(v[2], Child(path, 2)));
    float len = glm::length(q);
    // Must come before the division, which has no usable result near zero length; [0, 0, 0, 2]
    // passes and becomes [0, 0, 0, 1].
    if (len < 1e-6f) Fail(path, "quaternion has zero length");
    return q / len;
}

float OptionalFloat(const Json& obj, const char* key, const std::string& path, float fallback) {
    const Json* m = OptionalMember(obj, key);
    return m ? ReadFloat(*m, Child(path, key)) : fallback;
}

bool OptionalBool(const Json& obj, const char* key, const std::string& path, bool fallback) {
    const Json* m = OptionalMember(obj, key);
    return m ? ReadBool(*m, Child(path, key)) : fallback;
}

std::string OptionalString(const Json& obj, const char* key, const std::string& path,
                           const std::string& fallback) {
    const Json* m = OptionalMember(obj, key);
    return m ? ReadString(*m, Child(path, key)) : fallback;
}

void RejectUnknownKeys(const Json& obj, std::initializer_list<const char*> known, const std::string& path) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        // Compares text, not pointers. A newly supported key must be added to the caller's list,
        // or files using it are rejected.
        for (const char* k : known)
            if (it.key() == k) ok = true;
        if (!ok) Fail(Child(path, it.key()), "unknown key");
    }
}

Json ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AnimDataError("", "cannot open file");
    // The extra parentheses stop this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<Json> doc = ParseJson(text, error);
    if (!doc) throw AnimDataError("", "malformed JSON: " + error);
    return std::move(*doc);
}

}  // namespace kr::animjson
