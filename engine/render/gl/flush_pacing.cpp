/*
 * Turns the renderer string into a flush interval: 4000 for software, otherwise 0.
 */
#include "engine/render/gl/flush_pacing.h"

#include "engine/render/gl/driver_kind.h"

namespace kr::gl {

int TrianglesPerFlush(std::string_view glRenderer) { return IsSoftwareRasteriser(glRenderer) ? 4000 : 0; }

}  // namespace kr::gl
