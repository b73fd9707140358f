/*
 * Writes and reads the text lines of the saved view stack. FormatPageLine turns a view into one
 * line, SplitPageLines cuts a file into lines, and ParsePageLine recovers the class name and data
 * from one of them. Fields are divided by '#' with no escaping, so a class name must not contain
 * that character.
 */
#include "game/ui/page_file.h"

#include <charconv>

#include <fmt/format.h>

namespace kr {

std::string FormatPageLine(const AbstractViewUGUI& view) {
    if (!view.StackEnabled) return {};
    return fmt::format("{}#{}#{}#{}", view.panelLevel == PanelLevel::PAGE ? "P" : "L", view.UGUIIndex,
                       view.qualifiedName(), view.userData);
}

std::optional<PageLine> ParsePageLine(std::string_view line, std::string& error) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        size_t hash = line.find('#', start);
        // A '#' at the very end gives an empty last field, since substr accepts a start equal to
        // the length. "P#0#Name#" thus has four fields and fails on the number, not on the count.
        fields.push_back(line.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start));
        if (hash == std::string_view::npos) break;
        start = hash + 1;
    }
    // Fields after the fourth are ignored.
    if (fields.size() < 4) {
        error = fmt::format("{} field(s), 4 expected", fields.size());
        return std::nullopt;
    }
    if (fields[2].empty()) {
        error = "no class name in field 3";
        return std::nullopt;
    }
    PageLine out;
    out.className = std::string(fields[2]);
    std::string_view data = fields[3];
    auto [end, ec] = std::from_chars(data.data(), data.data() + data.size(), out.userData);
    // Checking the end pointer rejects trailing characters such as "12x"; from_chars itself
    // reports values outside int32 and a leading '+' or space.
    if (data.empty() || ec != std::errc() || end != data.data() + data.size()) {
        error = fmt::format("field 4 \"{}\" is not a decimal int32", data);
        return std::nullopt;
    }
    return out;
}

// The views point into text, which must outlive them. Blank lines are kept as empty entries:
// "a\r\n\r\nb" gives "a", "" and "b", while a final line end adds nothing.
std::vector<std::string_view> SplitPageLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace kr
