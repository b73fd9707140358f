#pragma once
// Ready-made sounds built from the synthesiser, as starting points for the game's own set
// and as a check that the building blocks make something worth hearing. Each is rendered
// at the default rate and normalised; the same call always gives the same samples.
#include "engine/audio/synth/signal.h"

namespace kr::synth::presets {

// A motorbike idling: 1 s, loops without a seam.
Signal EngineHumLoop();
// A body blow: short low thump with a dirty edge.
Signal HitThump();
// A weapon swing: filtered noise rising and fading.
Signal SwingWhoosh();
// A pick-up: two bright bell notes.
Signal CoinChime();
// A hurt cry, four variants (0-3) for each voice, so repeated hits do not sound alike.
Signal HurtGrunt(bool male, int variant);
// Four bars of drums, bass and lead at 128 beats per minute, for looping.
Signal MusicLoop();

}  // namespace kr::synth::presets
