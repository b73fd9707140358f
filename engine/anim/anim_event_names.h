#pragma once
// Interned event names, so clips and handlers meet by number instead of by string each
// time an event fires. Ids are stable for the life of the process.
#include <string>
#include <string_view>

namespace kr {

class AnimEventNames {
public:
    // The id of a name, adding it on first use.
    static int Intern(std::string_view name);
    // The id of a name, or -1 if no clip or handler has used it.
    static int Find(std::string_view name);
    static const std::string& Name(int id);
};

}  // namespace kr
