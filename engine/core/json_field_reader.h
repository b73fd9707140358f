#pragma once
// Reads a component's fields from its JSON object, naming file and path in every error.
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>

#include "engine/core/field_visitor.h"

namespace kr {

class JsonFieldReader final : public FieldVisitor {
public:
    enum class Mode { Values, Refs };
    // resolveRef turns a reference path into a game object (null when absent).
    JsonFieldReader(const nlohmann::json& obj, std::string file, std::string jsonPath, Mode mode,
                    std::function<GameObject*(const std::string&)> resolveRef = {});

    void Field(const char* name, bool& v) override;
    void Field(const char* name, int& v) override;
    void Field(const char* name, float& v) override;
    void Field(const char* name, std::string& v) override;
    void Field(const char* name, Vec2& v) override;
    void Field(const char* name, Vec3& v) override;
    void Field(const char* name, Vec4& v) override;
    void Field(const char* name, Color& v) override;
    void Field(const char* name, Quat& v) override;
    void Field(const char* name, std::vector<int>& v) override;
    void Field(const char* name, std::vector<float>& v) override;
    void Field(const char* name, std::vector<std::string>& v) override;
    void Field(const char* name, std::vector<Vec3>& v) override;
    void RefField(const char* name, ObjectId& id, RefResolver resolve) override;
    void RefListField(const char* name, std::vector<ObjectId>& ids, RefResolver resolve) override;
    using FieldVisitor::Field;

    // Keys of the object that no field asked for (likely typos), except the given ones.
    std::vector<std::string> UnknownKeys(std::initializer_list<const char*> ignored) const;

private:
    const nlohmann::json* Get(const char* name);
    void Fail(const char* name, const char* expected);
    bool Numbers(const char* name, float* out, int count);

    const nlohmann::json& obj_;
    std::string file_;
    std::string path_;
    Mode mode_;
    std::function<GameObject*(const std::string&)> resolveRef_;
    std::set<std::string> seen_;
};

}  // namespace kr
