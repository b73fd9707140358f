#pragma once
// Reading animation JSON with errors that say where: every reader takes the JSON pointer
// of the value ("/layers/0/states/2/clip") and throws AnimDataError naming it. Loaders
// catch it once and prefix the file name.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "engine/math/types.h"

namespace kr::animjson {

using Json = nlohmann::json;

struct AnimDataError : std::runtime_error {
    AnimDataError(std::string path_, const std::string& message_)
        : std::runtime_error(path_.empty() ? message_ : path_ + ": " + message_), path(std::move(path_)) {}
    std::string path;  // JSON pointer; empty for whole-file problems
};

// "assets/anim/X.controller.json: /layers/0/name: expected a string"
std::string DescribeError(const std::string& file, const std::exception& e);

[[noreturn]] void Fail(const std::string& path, const std::string& what);

std::string Child(const std::string& path, const std::string& key);
std::string Child(const std::string& path, size_t index);

const Json& RequireObject(const Json& v, const std::string& path);
const Json& RequireArray(const Json& v, const std::string& path);
// A member that must be there.
const Json& Member(const Json& obj, const char* key, const std::string& path);
// A member that may be missing (null when it is).
const Json* OptionalMember(const Json& obj, const char* key);

float ReadFloat(const Json& v, const std::string& path);
int ReadInt(const Json& v, const std::string& path);
bool ReadBool(const Json& v, const std::string& path);
std::string ReadString(const Json& v, const std::string& path);
Vec3 ReadVec3(const Json& v, const std::string& path);
Quat ReadQuat(const Json& v, const std::string& path);  // [x, y, z, w], normalized

float OptionalFloat(const Json& obj, const char* key, const std::string& path, float fallback);
bool OptionalBool(const Json& obj, const char* key, const std::string& path, bool fallback);
std::string OptionalString(const Json& obj, const char* key, const std::string& path,
                           const std::string& fallback);

// Keys not in `known` are errors: a misspelt key must not silently become a default.
void RejectUnknownKeys(const Json& obj, std::initializer_list<const char*> known, const std::string& path);

// Reads and parses a file; throws AnimDataError("", ...) when missing or malformed.
Json ReadFile(const std::string& file);

}  // namespace kr::animjson
