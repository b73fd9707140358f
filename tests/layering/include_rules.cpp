/*
 * Parses the module rules and checks the quoted includes of a source tree against them.
 * ParseModuleRules turns text lines into ModuleRules; CheckIncludes wraps those in a Tree, which
 * answers which module holds a path, how high it ranks and what it reaches. The declarations are
 * checked first, then the source files, then whether each ordered module uses what it declares,
 * and last the test files. Source files may use only direct declarations, while test files may use
 * all that their declarations reach. Findings are collected in the result rather than stopping the
 * run.
 */
#include "tests/layering/include_rules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace kr::layering {

namespace fs = std::filesystem;

// Fields are split at whitespace, so a name or path cannot contain a space: the rest would be read
// as the next field or as a dependency. On failure, out keeps the entries read before the bad
// line.
bool ParseModuleRules(std::istream& in, ModuleRules& out, std::string& error) {
    out = {};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string kind;
        // Blank lines are skipped after being counted, so the numbers in messages match the file.
        if (!(words >> kind)) continue;
        if (kind == "order") {
            for (std::string m; words >> m;) out.order.push_back(m);
        } else if (kind == "module" || kind == "tests") {
            Module m;
            if (!(words >> m.name >> m.folder >> m.listFile)) {
                error = "line " + std::to_string(number) + ": a module needs a name, a folder and a CMake file";
                return false;
            }
            for (std::string d; words >> d;) m.deps.push_back(d);
            (kind == "module" ? out.modules : out.tests).push_back(m);
        } else {
            error = "line " + std::to_string(number) + ": unknown entry \"" + kind + "\"";
            return false;
        }
    }
    // Without an order every rank would be -1, and CheckIncludes would pass over the
    // unused-declaration rule for all modules.
    if (out.order.empty()) {
        error = "no module order";
        return false;
    }
    return true;
}

namespace {

// The slash test keeps sibling names apart: game/low holds game/low/low.h but not game/lower/x.h.
// The folder itself is not inside itself, and the size test comes first so that the index is in
// range.
bool StartsWithFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// Keeps a reference to the rules and pointers to their modules, so the rules must outlive it and
// their module list must not change meanwhile.
class Tree {
public:
    Tree(const ModuleRules& rules) : mRules(rules) {
        for (size_t i = 0; i < rules.order.size(); ++i) mRank[rules.order[i]] = int(i);
        for (const Module& m : rules.modules) mByName[m.name] = &m;
    }

    // The module whose folder holds path (the deepest one), or null.
    const Module* ModuleOf(const std::string& path) const {
        const Module* best = nullptr;
        // Module folders may nest, and the longest match wins: with modules at game/race and
        // game/race/road, game/race/road/x.cpp belongs to the second.
        for (const Module& m : mRules.modules)
            if (StartsWithFolder(path, m.folder) && (!best || m.folder.size() > best->folder.size())) best = &m;
        return best;
    }

    // What the test programs declared in the deepest folder holding path declare.
    std::vector<std::string> TestDeclarations(const std::string& path) const {
        std::vector<std::string> out;
        size_t depth = 0;
        for (const Module& t : mRules.tests) {
            if (!StartsWithFolder(path, t.folder) || t.folder.size() < depth) continue;
            // A deeper folder replaces what shallower ones gave, while programs of the same folder
            // add up. The order of the test entries therefore does not change which modules are
            // collected.
            if (t.folder.size() > depth) out.clear();
            depth = t.folder.size();
            out.insert(out.end(), t.deps.begin(), t.deps.end());
        }
        return out;
    }

    const Module* ByName(const std::string& name) const {
        auto it = mByName.find(name);
        return it == mByName.end() ? nullptr : it->second;
    }

    // Gives -1 for a name outside the order, which is how callers recognise programs such as app.
    int Rank(const std::string& name) const {
        auto it = mRank.find(name);
        return it == mRank.end() ? -1 : it->second;
    }

    // The modules named and every module they reach through their declarations.
    std::set<std::string> Reach(std::vector<std::string> todo) const {
        std::set<std::string> seen;
        while (!todo.empty()) {
            const std::string n = todo.back();
            todo.pop_back();
            // A name already seen is not expanded again, so modules that declare each other cannot
            // loop forever. Starting from game_high, which declares game_mid, which declares
            // game_low, the result holds all three.
            if (!seen.insert(n).second) continue;
            if (const Module* d = ByName(n)) todo.insert(todo.end(), d->deps.begin(), d->deps.end());
        }
        return seen;
    }

private:
    const ModuleRules& mRules;
    std::map<std::string, int> mRank;
    std::map<std::string, const Module*> mByName;
};

struct Include {
    int line;
    std::string target;  // resolved, relative to the root
};

// The quoted includes of a file that name a file of the tree: rooted at the source root,
// or beside the including file.
std::vector<Include> ReadIncludes(const fs::path& root, const std::string& file) {
    // Anchored at the line start, so an include behind // does not match, nor does one in angle
    // brackets. Lines are read without preprocessing, so includes in every #if branch count. The
    // backslash before the last quote keeps the raw string from ending there.
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> out;
    std::ifstream in(root / file);
    std::string text;
    int number = 0;
    const fs::path dir = fs::path(file).parent_path();
    while (std::getline(in, text)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(text, m, kInclude)) continue;
        const std::string name = m[1].str();
        // The source root is tried before the file's own folder, and a name found in neither is
        // dropped uncounted. Normalising turns ../low/low.h in game/mid into game/low/low.h, which
        // the folder prefix tests need.
        if (fs::is_regular_file(root / name)) {
            out.push_back({number, fs::path(name).lexically_normal().generic_string()});
        } else if (fs::is_regular_file(root / dir / name)) {
            out.push_back({number, (dir / name).lexically_normal().generic_string()});
        }
    }
    return out;
}

std::vector<std::string> SourceFiles(const fs::path& root, const std::string& folder) {
    std::vector<std::string> out;
    if (!fs::is_directory(root / folder)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext == ".h" || ext == ".cpp") out.push_back(fs::relative(e.path(), root).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// tests/game/race/road/x.cpp -> game/race/road/x.cpp
std::string MirroredPath(const std::string& file) { return file.substr(file.find('/') + 1); }

}  // namespace

CheckResult CheckIncludes(const ModuleRules& rules, const fs::path& root, const std::vector<std::string>& sourceFolders,
                          const std::vector<std::string>& testFolders) {
    CheckResult result;
    const Tree tree(rules);
    auto problem = [&](const std::string& file, int line, const std::string& message) {
        result.problems.push_back({file, line, message});
    };

    for (const Module& m : rules.modules) {
        const int own = tree.Rank(m.name);
        for (const std::string& d : m.deps) {
            // With ranks 0, 1, 2 for low, mid and high, mid declaring high gives 2 >= 1 and is
            // reported, as is a module declaring itself. A program has no rank, so it may declare
            // anything in the order.
            const int at = tree.Rank(d);
            if (at < 0) {
                problem(m.listFile, 0, m.name + " declares " + d + ", which is no module of the order");
            } else if (own >= 0 && at >= own) {
                problem(m.listFile, 0, m.name + " declares " + d + ", which is not below it in the module order");
            }
        }
    }

    std::map<std::string, std::set<std::string>> used;  // module -> modules its files include
    for (const std::string& folder : sourceFolders) {
        for (const std::string& file : SourceFiles(root, folder)) {
            const Module* m = tree.ModuleOf(file);
            if (!m) {
                problem(file, 0, "belongs to no module: its folder is in no module order");
                continue;
            }
            for (const Include& inc : ReadIncludes(root, file)) {
                ++result.includesChecked;
                const Module* target = tree.ModuleOf(inc.target);
                if (target == m) continue;
                if (!target) {
                    problem(file, inc.line, "includes " + inc.target + ", which belongs to no module");
                    continue;
                }
                // Collects uses across modules for the unused-declaration pass below, which must
                // therefore run after all source files are read.
                used[m->name].insert(target->name);
                // Looks at direct declarations and not at Reach: game_high may not include
                // game_low just because game_mid declares it.
                if (std::find(m->deps.begin(), m->deps.end(), target->name) != m->deps.end()) continue;
                // Picks the wording only. From game_low (0) to game_high (2) the target is above;
                // from game_high to game_low, or from a program, the declaration is what is
                // missing.
                const bool above = tree.Rank(m->name) >= 0 && tree.Rank(target->name) > tree.Rank(m->name);
                problem(file, inc.line,
                        "includes " + inc.target + " of " + target->name + ", which " + m->name +
                            (above ? " may not use: it is above it in the module order"
                                   : " does not declare (" + m->listFile + ")"));
            }
        }
    }

    for (const Module& m : rules.modules) {
        if (tree.Rank(m.name) < 0) continue;  // a program declares what it is linked from, used or not
        for (const std::string& d : m.deps)
            if (!used[m.name].count(d))
                problem(m.listFile, 0, m.name + " declares " + d + ", but none of its files includes it");
    }

    for (const std::string& folder : testFolders) {
        for (const std::string& file : SourceFiles(root, folder)) {
            const Module* m = tree.ModuleOf(MirroredPath(file));
            std::vector<std::string> declared = tree.TestDeclarations(file);
            if (m) declared.push_back(m->name);
            const std::set<std::string> reach = tree.Reach(declared);
            const std::string dir = fs::path(file).parent_path().generic_string();
            for (const Include& inc : ReadIncludes(root, file)) {
                ++result.includesChecked;
                // A file under the same top test folder is judged by the module it mirrors, so a
                // test may use the helpers of the modules it reaches.
                const bool helper = StartsWithFolder(inc.target, folder);
                const Module* target = tree.ModuleOf(helper ? MirroredPath(inc.target) : inc.target);
                if (target && reach.count(target->name)) continue;
                // A helper right beside the including file is allowed even if it mirrors no
                // module.
                if (helper && fs::path(inc.target).parent_path().generic_string() == dir) continue;
                const std::string what = target ? inc.target + " of " + target->name : inc.target;
                problem(file, inc.line,
                        "includes " + what + ", which " +
                            (m ? "neither " + m->name + " nor the test programs of its folder reach"
                               : "no test program of its folder reaches (it mirrors no module)"));
            }
        }
    }
    return result;
}

std::string Describe(const Problem& p) {
    return p.line > 0 ? p.file + ":" + std::to_string(p.line) + ": " + p.message : p.file + ": " + p.message;
}

}  // namespace kr::layering
