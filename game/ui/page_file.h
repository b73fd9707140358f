#pragma once
// The line format of "page.bin", the saved view stack: four fields separated by '#':
//   "P" for a page or "L" for any other level, the identity, the qualified class name, the
//   data the view was shown with (decimal, -1 allowed). Lines end with "\r\n".
#include <cstdint>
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

// The line of a view, without the line end; empty when the view is not stack-enabled.
std::string FormatPageLine(const AbstractViewUGUI& view);
// Field 3 and 4 of a line; fields 1 and 2 are not read. nullopt with a reason when the
// line has fewer than four fields or a fourth that is not a decimal int32.
std::optional<PageLine> ParsePageLine(std::string_view line, std::string& error);
// The lines of a file, split at "\r\n" or "\n"; a last line without an end counts too.
std::vector<std::string_view> SplitPageLines(std::string_view text);

}  // namespace kr
