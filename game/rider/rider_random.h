#pragma once
// A uniformly random integer in [min, max] from 4 bytes of the platform's random source,
// the draw the weapon actions and the racer card's faces use.
namespace kr {

int RiderRandomInt(int min, int max);

}  // namespace kr
