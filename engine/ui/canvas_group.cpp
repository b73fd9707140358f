/*
 * Registers CanvasGroup as a component; its fields are in the header.
 */
#include "engine/ui/canvas_group.h"

namespace kr::ui {

KR_REGISTER_COMPONENT(CanvasGroup);

}  // namespace kr::ui
