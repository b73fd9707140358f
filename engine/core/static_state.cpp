#include "engine/core/static_state.h"

#include <vector>

namespace kr {
namespace {

// Filled during static initialisation, hence made on first use.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

bool StaticState::ResetOnShutdown(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void StaticState::Shutdown() {
    for (const auto& reset : Resets()) reset();
}

}  // namespace kr
