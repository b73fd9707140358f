/*
 * Builds the validators that CLI11 runs on single values, and one check across options that a
 * single value cannot decide. A validator answers with an empty string to accept and with the
 * error message to refuse, whereas the check across options throws.
 */
#include "app/cli_checks.h"

#include "engine/platform/clock.h"

#include <string>

namespace kr::app {

// WholeNumber(0, 10) refuses "12" with "12 is out of range: give a whole number from 0 to 10".
// Both bounds are themselves allowed.
CLI::Validator WholeNumber(int min, int max) {
    const bool open = max == std::numeric_limits<int>::max();
    const std::string allowed =
        open ? std::to_string(min) + " or more" : "from " + std::to_string(min) + " to " + std::to_string(max);
    // Captures by copy because the validator is used after this function has returned.
    auto check = [=](std::string& input) -> std::string {
        int value = 0;
        // Also catches numbers too large for an int, before the range is looked at.
        if (!CLI::detail::lexical_cast(input, value)) return "\"" + input + "\" is not a whole number";
        if (value < min || value > max) return input + " is out of range: give a whole number " + allowed;
        return {};
    };
    return CLI::Validator(check, open ? "INT >= " + std::to_string(min)
                                      : "INT " + std::to_string(min) + ".." + std::to_string(max));
}

CLI::Validator NotEmpty() {
    return CLI::Validator([](std::string& input) { return input.empty() ? std::string("must not be empty") : std::string(); },
                          "NONEMPTY");
}

CLI::Validator LocalDateTimeText() {
    return CLI::Validator(
        [](std::string& input) {
            return LocalDateTime::Parse(input) ? std::string()
                                               : "\"" + input + "\" is not a date and time YYYY-MM-DDTHH:MM:SS";
        },
        "YYYY-MM-DDTHH:MM:SS");
}

void CheckOptionsTogether(const AppOptions& options) {
    // Only window mode draws a picture to take: elsewhere the file would quietly never appear.
    if (!options.screenshotPath.empty()) {
        // Names only the first clash, in this order, even if several of these options are given.
        const char* windowless = options.headless  ? "--headless"
                                 : options.balance ? "--balance"
                                 : !options.bench.empty() ? "--bench"
                                                          : nullptr;
        if (windowless)
            throw CLI::ValidationError("--screenshot", std::string("a screenshot needs window mode, so it cannot go with ") +
                                                           windowless);
    }
}

}  // namespace kr::app
