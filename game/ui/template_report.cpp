/*
 * Builds one error line per problem and uses one process-wide set of past lines to drop repeats.
 */
#include "game/ui/template_report.h"

#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace kr {
namespace {

std::set<std::string>& Logged() {
    static std::set<std::string> logged;
    return logged;
}

}  // namespace

bool TemplateReport::Problem(const std::string& templateName, const std::string& widgetPath, const std::string& problem) {
    std::string line = "UI template " + templateName + ": " + widgetPath + ": " + problem;
    // insert reports in second whether the line was new, so the set is both the test and the
    // record.
    if (!Logged().insert(line).second) return false;
    Log::Error("{}", line);
    return true;
}

std::string TemplateReport::PathOf(const GameObject* g, const GameObject* root) {
    std::string path;
    // Walks up from g, putting each parent in front: "btnCoin", then "PartTop/btnCoin". A null g
    // gives an empty path.
    for (const GameObject* o = g; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
        path = path.empty() ? o->name() : o->name() + "/" + path;
        if (o == root) break;
    }
    return path;
}

void TemplateReport::Reset() { Logged().clear(); }

}  // namespace kr
