#include "game/ui/empty4raycast.h"

namespace kr {

KR_REGISTER_COMPONENT(Empty4Raycast);

}  // namespace kr
