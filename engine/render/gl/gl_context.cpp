/*
 * Holds one process-wide flag, false until SetContextAlive changes it.
 */
#include "engine/render/gl/gl_context.h"

namespace kr::gl {
namespace {
bool gAlive = false;
}

bool ContextAlive() { return gAlive; }
void SetContextAlive(bool alive) { gAlive = alive; }

}  // namespace kr::gl
