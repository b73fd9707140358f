#pragma once
// The line format of "page.bin", the saved view stack: four fields separated by '#':
//   "P" for a page or "L" for any other level, the identity, the qualified class name, the
//   data the view was shown with (decimal, -1 allowed). Lines end with "\r\n".
//
// The file is read as outside input: it is refused above a size no saved stack comes near,
// a line is judged without keeping more than its fourth field, and only the first few bad
// lines are described (with a count of all of them).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/abstract_view_ugui.h"

namespace kr {

struct PageLine {
    std::string className;  // field 3
    int32_t userData = -1;  // field 4
};

// A saved stack is a line per view of one entry, some forty bytes each.
inline constexpr size_t kMaxPageFileBytes = 64 * 1024;
inline constexpr size_t kMaxDescribedPageErrors = 5;

struct PageFileContent {
    std::vector<PageLine> lines;      // the good lines, in file order
    std::vector<std::string> errors;  // "line N: why", for the first kMaxDescribedPageErrors bad lines
    size_t badLines = 0;              // every line skipped, described or not
};

// The line of a view, without the line end; empty when the view is not stack-enabled.
std::string FormatPageLine(const AbstractViewUGUI& view);
// Field 3 and 4 of a line; fields 1 and 2 are not read. nullopt with a reason when the
// line has fewer than four fields or a fourth that is not a decimal int32.
std::optional<PageLine> ParsePageLine(std::string_view line, std::string& error);
// Every non-empty line of a file; a line ends with "\r\n", "\n" or "\r", and a last line
// without an end counts too. A line whose class name knownClass refuses is a bad line.
PageFileContent ParsePageFile(std::string_view text,
                              const std::function<bool(const std::string& className)>& knownClass = {});

}  // namespace kr
