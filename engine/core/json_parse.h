#pragma once
// JSON parsing that never throws. Content files are outside input: a malformed one, or a
// number no double can hold (1e999), is an error message that says where the parser
// stopped, as a JSON pointer, so a loader can name file and path and carry on.
//
//   std::string error;
//   std::optional<nlohmann::json> doc = ReadJsonFile(file, error);
//   if (!doc) Log::Error("{}", error);   // "a.clip.json: /length: number overflow parsing '1e999'"
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace kr {

// On failure: nullopt, and error is "<pointer>: <problem>" ("/" for the document itself).
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

// On failure: nullopt, and error is "<file>: <pointer>: <problem>" or "<file>: cannot open file".
std::optional<nlohmann::json> ReadJsonFile(const std::string& file, std::string& error);

}  // namespace kr
