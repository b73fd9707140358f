#pragma once
// Checks for the command line's values, with messages that say what was given and what is
// allowed (CLI11's own ranges print every bound as a double).
#include <CLI/CLI.hpp>

#include <limits>

#include "app/app_options.h"

namespace kr::app {

// A whole number from min to max; without a max, min or more.
CLI::Validator WholeNumber(int min, int max = std::numeric_limits<int>::max());
// Anything but an empty string: an empty path would quietly mean the default.
CLI::Validator NotEmpty();
// A real local date and time written YYYY-MM-DDTHH:MM:SS.
CLI::Validator LocalDateTimeText();
// Options that make no sense together; throws CLI::ValidationError naming the option.
void CheckOptionsTogether(const AppOptions& options);

}  // namespace kr::app
