/*
 * Checks reading JSON from text and from a file. Both functions return an empty optional on
 * failure and fill the error string with the place: a path into the document, or the name of the
 * file.
 */
#include "engine/core/json_parse.h"

#include <gtest/gtest.h>

namespace kr {
namespace {

TEST(JsonParse, AFailureNamesWhereTheParserStopped) {
    struct Case {
        const char* text;
        const char* error;  // the start of it
    };
    // Paths are JSON Pointers: indices count from 0, and inside a key / becomes ~1 and ~ becomes
    // ~0, so "c/d~" reads c~1d~0. Column 20 there is the brace that cuts "tru" short.
    const Case cases[] = {
        {R"({"length": 1e999})", "/length: number overflow parsing '1e999'"},
        {R"({"a": [1, 2, -1e999]})", "/a/2: number overflow parsing '-1e999'"},
        {R"([{"b": {"c/d~": tru}}])", "/0/b/c~1d~0: parse error at line 1, column 20"},
        {R"({"a": {"x": 1}, "b": [[0], [1, }]})", "/b/1/1: parse error"},
        {R"({"a": 1,})", "/: parse error"},
        {"", "/: parse error"},
        {R"({"a": 1} x)", "/: parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, error).has_value());
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(JsonParse, GoodTextParsesAsTheLibraryWould) {
    const char* text = R"({"a": [1, 2.5, "x", null, true, {"b": []}], "c": {}})";
    std::string error;
    std::optional<nlohmann::json> doc = ParseJson(text, error);
    ASSERT_TRUE(doc.has_value()) << error;
    EXPECT_EQ(*doc, nlohmann::json::parse(text));
    EXPECT_TRUE(error.empty());
}

TEST(JsonParse, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(ReadJsonFile("/nonexistent/dir/x.json", error).has_value());
    EXPECT_EQ(error, "/nonexistent/dir/x.json: cannot open file");
}

}  // namespace
}  // namespace kr
