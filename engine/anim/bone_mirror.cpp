/*
 * Finds a bone's counterpart by rewriting its name. The path is cut into words at separators and
 * slashes, which are copied through, and each word is swapped on its own: first as a whole side
 * token, then by a leading or trailing side word, then by a single closing capital.
 */
#include "engine/anim/bone_mirror.h"

#include <cctype>

namespace kr {

namespace {

bool IsSeparator(char c) { return c == '_' || c == '.' || c == '-' || c == ' '; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The other side of a whole token, keeping its case style; empty when it has no side.
std::string SwapToken(std::string_view t) {
    static const char* kPairs[][2] = {{"L", "R"},         {"l", "r"},         {"Left", "Right"},
                                      {"left", "right"}, {"LEFT", "RIGHT"}};
    for (auto& p : kPairs) {
        if (t == p[0]) return p[1];
        if (t == p[1]) return p[0];
    }
    return {};
}

std::string MirrorWord(std::string_view w) {
    if (std::string s = SwapToken(w); !s.empty()) return s;
    std::string out(w);
    // The capital after the prefix marks a word boundary: "LeftArm" becomes "RightArm", while
    // "Leftover" stays as it is.
    auto starts = [&](std::string_view p) { return w.size() > p.size() && w.substr(0, p.size()) == p && IsUpper(w[p.size()]); };
    auto ends = [&](std::string_view p) {
        return w.size() > p.size() && w.substr(w.size() - p.size()) == p && IsLower(w[w.size() - p.size() - 1]);
    };
    if (starts("Left")) return "Right" + out.substr(4);
    if (starts("Right")) return "Left" + out.substr(5);
    if (ends("Left")) return out.substr(0, out.size() - 4) + "Right";
    if (ends("Right")) return out.substr(0, out.size() - 5) + "Left";
    // The lower-case letter before the last one protects all-capital words: "HandleL" becomes
    // "HandleR", but "IKL" is unchanged.
    if (w.size() >= 2 && IsLower(w[w.size() - 2])) {
        if (w.back() == 'L') out.back() = 'R';
        else if (w.back() == 'R') out.back() = 'L';
    }
    return out;
}

}  // namespace

std::string MirrorBoneName(std::string_view name) {
    std::string out;
    // Swapping one "Left" for "Right" adds one character; with more of them the string simply
    // grows.
    out.reserve(name.size() + 1);
    size_t i = 0;
    while (i < name.size()) {
        if (IsSeparator(name[i]) || name[i] == '/') {
            out += name[i++];
            continue;
        }
        size_t j = i;
        while (j < name.size() && !IsSeparator(name[j]) && name[j] != '/') ++j;
        out += MirrorWord(name.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace kr
