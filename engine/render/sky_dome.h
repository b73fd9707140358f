#pragma once
// The sky: a shell of vertex colours around the camera, from the ground colour just below the
// horizon through the horizon colour to the zenith colour, closed underneath in the plain
// ground colour. Cheap to fill: drawn after the opaque meshes at the far plane, it colours
// only the pixels nothing else covered, and as it covers every direction the camera clears
// no colour behind it.
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"

namespace kr {

// A unit-radius dome centred on the origin, seen from inside (its faces wind clockwise seen
// from the centre). Rings run from 12 degrees below the horizon to the zenith; below them a cap
// of the ground colour reaches the nadir.
MeshPtr BuildSkyDome(const SkyParams& sky, int segments = 24);
// The gradient itself: the colour seen looking at `elevationDegrees` above the horizon.
Color SkyColorAt(const SkyParams& sky, float elevationDegrees);

}  // namespace kr
