/*
 * Builds the desktop device services on the first request and lends callers a pointer that they
 * must not delete.
 */
#include "game/platform/platform_util.h"

#include <memory>

#include "game/platform/platform_desktop.h"

namespace kr {

PlatformInterface* PlatformUtil::Instance() {
    static const std::unique_ptr<PlatformInterface> instance = std::make_unique<PlatformDesktop>();
    return instance.get();
}

}  // namespace kr
