#pragma once
// The recipes of the game's sound effects, each a short piece of synthesis. Same call, same
// samples; every result is normalised.
#include "engine/audio/synth/signal.h"

namespace kr::sfx {

enum class Gun { Revolver, Shotgun, Rifle, Sniper, Gatling };

// Hurt voices by SoundResource::HitClip: short grunts, and for HIT2 the cry of a rider
// thrown off.
synth::Signal HurtVoice(bool male, int variant);
// What a blow sounds like on the victim, by the striking weapon: boot, short club, long pole.
synth::Signal KickImpact();
synth::Signal ShortImpact();
synth::Signal LongImpact();
// Nitro: the ignition burst, and the roar that loops under it while the boost lasts.
synth::Signal BoostStart();
synth::Signal BoostLoop();
// Knocking a barrier away: a plastic-and-wood box, a concrete block.
synth::Signal BoxCollide();
synth::Signal RockCollide();
// Swing whooshes by a weapon's sound index: 0 quick, 1 short club, 2 long heavy pole.
synth::Signal Swing(int index);
synth::Signal Reload(Gun gun);
synth::Signal FinishFanfare();
// The race view's own beats: "go" once the camera has swung in, and the knock-out.
synth::Signal StartCue();
synth::Signal LoseSting();
synth::Signal UpgradeSparkle();
synth::Signal DiamondChime();
synth::Signal CrashBang();
// A struck treasure box: the chest splits and its diamonds pour out chiming.
synth::Signal BoxBurst();
synth::Signal UiClick();
synth::Signal Pickup();
// The boss helicopter: the rotor's beat that loops while it flies, the rattle of one burst
// of its cannon (eleven rounds in 0.4 s), and a rocket bursting on its hull.
synth::Signal RotorLoop();
synth::Signal CannonBurst();
synth::Signal RocketBlast();

}  // namespace kr::sfx
