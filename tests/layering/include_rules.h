#pragma once
// The include rules of the tree. CMake writes the module order and every module's
// declarations (kr_write_module_rules); CheckIncludes reads every quoted #include of the
// source folders and reports each one that goes against them:
//   - a file of module M may include headers of M and of the modules M declares (directly:
//     a module uses only what it names in its DEPS);
//   - a test or benchmark under tests/<folder> or bench/<folder> may include what the module
//     of that folder reaches, directly or through its declarations, and what the test
//     programs of its folder (or the nearest folder above with programs) declare and reach,
//     and the test helpers of all those modules;
//   - every module includes each module it declares, so DEPS say exactly what it uses;
//   - every module declares only modules below it in the order.
// Includes that resolve to no file of the tree (third-party headers in quotes) are not ours.
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace kr::layering {

struct Module {
    std::string name;      // engine_core
    std::string folder;    // engine/core, relative to the source root
    std::string listFile;  // the CMake file that declares it
    std::vector<std::string> deps;
};

struct ModuleRules {
    std::vector<std::string> order;  // bottom first
    std::vector<Module> modules;     // programs (app) too; they are in no order
    std::vector<Module> tests;       // test and benchmark programs, by the folder they are declared in
};

// Reads what kr_write_module_rules wrote; false with a message naming the line otherwise.
bool ParseModuleRules(std::istream& in, ModuleRules& out, std::string& error);

struct Problem {
    std::string file;  // relative to the source root
    int line = 0;      // 0 when the problem is the file's or module's as a whole
    std::string message;
};

struct CheckResult {
    std::vector<Problem> problems;
    int includesChecked = 0;  // quoted includes that resolved to a file of the tree
};

// Checks the .h and .cpp files under each of sourceFolders (engine, game, app) and
// testFolders (tests, bench) of root.
CheckResult CheckIncludes(const ModuleRules& rules, const std::filesystem::path& root,
                          const std::vector<std::string>& sourceFolders, const std::vector<std::string>& testFolders);

std::string Describe(const Problem& p);

}  // namespace kr::layering
