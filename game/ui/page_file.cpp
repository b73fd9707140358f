/*
 * Writes one view as a '#'-separated line and reads a whole saved stack back. ParsePageFile cuts
 * the text into lines, passes each non-empty one to ParsePageLine and then asks knownClass about
 * the class name. A bad line is counted and skipped, so the good lines around it still load in
 * their order.
 */
#include "game/ui/page_file.h"

#include <charconv>

#include <fmt/format.h>

namespace kr {
namespace {

// A bad field is quoted in an error line only this far.
std::string Quote(std::string_view field) {
    constexpr size_t kShown = 32;
    if (field.size() <= kShown) return fmt::format("\"{}\"", field);
    return fmt::format("\"{}...\" ({} bytes)", field.substr(0, kShown), field.size());
}

}  // namespace

// Levels other than PAGE are written as L. A page named A.B with index 0 and data -1 gives
// "P#0#A.B#-1".
std::string FormatPageLine(const AbstractViewUGUI& view) {
    if (!view.StackEnabled) return {};
    return fmt::format("{}#{}#{}#{}", view.panelLevel == PanelLevel::PAGE ? "P" : "L", view.UGUIIndex,
                       view.qualifiedName(), view.userData);
}

std::optional<PageLine> ParsePageLine(std::string_view line, std::string& error) {
    // Only the bounds of fields 3 and 4 are kept; whatever follows the fourth is not read.
    size_t start = 0;
    std::string_view fields[4];
    size_t count = 0;
    // For "P#0#A#5#x" the loop yields P, 0, A and 5 and stops, so x is ignored. "P#0#A" has no
    // third '#' and ends with count 3.
    while (count < 4) {
        const size_t hash = line.find('#', start);
        const size_t end = hash == std::string_view::npos ? line.size() : hash;
        fields[count++] = line.substr(start, end - start);
        if (hash == std::string_view::npos) break;
        start = hash + 1;
    }
    if (count < 4) {
        error = fmt::format("{} field(s), 4 expected", count);
        return std::nullopt;
    }
    if (fields[2].empty()) {
        error = "no class name in field 3";
        return std::nullopt;
    }
    PageLine out;
    const std::string_view data = fields[3];
    auto [end, ec] = std::from_chars(data.data(), data.data() + data.size(), out.userData);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12x". A number beyond int32 sets ec instead.
    if (data.empty() || ec != std::errc() || end != data.data() + data.size()) {
        error = fmt::format("field 4 {} is not a decimal int32", Quote(data));
        return std::nullopt;
    }
    out.className = std::string(fields[2]);
    return out;
}

PageFileContent ParsePageFile(std::string_view text,
                              const std::function<bool(const std::string& className)>& knownClass) {
    PageFileContent content;
    auto bad = [&](size_t lineNumber, const std::string& why) {
        ++content.badLines;
        if (content.errors.size() < kMaxDescribedPageErrors)
            content.errors.push_back(fmt::format("line {}: {}", lineNumber, why));
    };
    size_t start = 0;
    for (size_t lineNumber = 1; start < text.size(); ++lineNumber) {
        const size_t end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // A "\r\n" pair is stepped over as one line end. Taken singly it would count an extra
        // empty line and shift the line numbers in the errors.
        if (end == std::string_view::npos) start = text.size();
        else start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        if (line.empty()) continue;
        std::string error;
        std::optional<PageLine> parsed = ParsePageLine(line, error);
        if (!parsed) {
            bad(lineNumber, error);
            continue;
        }
        // With no knownClass given, any non-empty name passes.
        if (knownClass && !knownClass(parsed->className)) {
            bad(lineNumber, fmt::format("no presenter class for {}", Quote(parsed->className)));
            continue;
        }
        content.lines.push_back(std::move(*parsed));
    }
    return content;
}

}  // namespace kr
