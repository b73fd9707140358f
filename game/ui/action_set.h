#pragma once
// Action enumerations whose member names are the names of a screen's buttons. One
// declaration gives the enum and its names:
//
//   KR_ACTIONS(PageHomeAction, btnStart, btnGarage, btnSetting)
//
//   ActionSet<PageHomeAction>::Parse("btnGarage")   -> PageHomeAction::btnGarage
//   ActionSet<PageHomeAction>::Name(PageHomeAction::btnStart) -> "btnStart"
//
// Members take the values 0, 1, 2, ... in order. An empty set is allowed (KR_ACTIONS(Name)).
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kr::actions {

// How many comma-separated names a stringised member list holds.
constexpr size_t CountNames(std::string_view list) {
    size_t n = 0;
    bool inName = false;
    for (char c : list) {
        if (c == ',') {
            inName = false;
        } else if (c != ' ' && c != '\t' && c != '\n' && !inName) {
            inName = true;
            ++n;
        }
    }
    return n;
}

template <size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view list) {
    std::array<std::string_view, N> out{};
    size_t k = 0, i = 0;
    while (i < list.size() && k < N) {
        while (i < list.size() && (list[i] == ' ' || list[i] == ',' || list[i] == '\t' || list[i] == '\n')) ++i;
        size_t start = i;
        while (i < list.size() && list[i] != ',' && list[i] != ' ' && list[i] != '\t' && list[i] != '\n') ++i;
        if (i > start) out[k++] = list.substr(start, i - start);
    }
    return out;
}

}  // namespace kr::actions

namespace kr {

// Found through KrActionNames, which KR_ACTIONS declares next to the enum.
template <typename E>
struct ActionSet {
    static constexpr auto names = KrActionNames(E{});
    static constexpr size_t size() { return names.size(); }
    static std::optional<E> Parse(std::string_view name) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<E>(i);
        return std::nullopt;
    }
    static std::string_view Name(E e) {
        auto i = static_cast<size_t>(e);
        return i < names.size() ? names[i] : std::string_view{};
    }
    static bool Contains(std::string_view name) { return Parse(name).has_value(); }
};

}  // namespace kr

#define KR_ACTIONS(Name, ...)                                                                      \
    enum class Name : int { __VA_ARGS__ };                                                         \
    constexpr auto KrActionNames(Name) {                                                           \
        constexpr std::string_view list = #__VA_ARGS__;                                            \
        return ::kr::actions::SplitNames<::kr::actions::CountNames(list)>(list);                   \
    }
