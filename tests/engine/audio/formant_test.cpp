/*
 * Checks synthesised voices by comparing energy in chosen frequency bands. Vowels are told apart
 * by their second formant, a glide by its first and last parts, and the hurt cries by length,
 * level and share of high frequencies. The filters work in place, so the helpers take signals by
 * value and leave the caller's sound intact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/formant.h"
#include "engine/audio/synth/presets.h"

namespace kr::synth {
namespace {

// Level of a signal inside a narrow band around hz.
float BandLevel(Signal s, float hz) {
    BandPass(s, hz, 8.0f);
    return Rms(s);
}

TEST(SynthFormant, AVowelResonatesAtItsSecondFormantWhereOthersDoNot) {
    const Vowel vowels[] = {Vowel::A, Vowel::E, Vowel::I, Vowel::O, Vowel::U};
    auto sound = [](Vowel v) {
        // Pitch and vowel are the same at both ends, so nothing glides and the band level
        // describes one vowel only.
        return Vocalise({.startHz = 120, .endHz = 120, .from = v, .to = v, .seconds = 0.5f, .breath = 0.0f});
    };
    int compared = 0;
    for (Vowel v : vowels) {
        // Formants are indexed from zero, so this is the second one.
        const float hz = VowelFormants(v).hz[1];
        const float own = BandLevel(sound(v), hz);
        for (Vowel other : vowels) {
            // Only against vowels with no resonance of their own near that frequency.
            bool near = false;
            for (float f : VowelFormants(other).hz) near |= std::fabs(f - hz) < 300.0f;
            // This also skips a vowel against itself, since its own formant is at distance zero.
            if (near) continue;
            // The enum value indexes the letters, so A, E, I, O and U must keep the values 0 to 4
            // in that order.
            SCOPED_TRACE(std::string("vowel ") + "AEIOU"[static_cast<int>(v)] + " vs " + "AEIOU"[static_cast<int>(other)]);
            EXPECT_GT(own, 1.5f * BandLevel(sound(other), hz));
            ++compared;
        }
    }
    // Five vowels give at most 20 ordered pairs. Without this floor the test could pass by
    // skipping nearly all of them.
    EXPECT_GE(compared, 8);
}

TEST(SynthFormant, AGlideEndsOnTheSecondVowel) {
    // The near-flat envelope keeps loudness steady, so level differences between the two ends come
    // from the vowels.
    const Signal s = Vocalise({.startHz = 120, .endHz = 120, .from = Vowel::I, .to = Vowel::U, .seconds = 1.0f,
                               .breath = 0.0f, .env = {.attack = 0.01f, .decay = 0.0f, .sustain = 1.0f, .release = 0.01f}});
    Signal start(s), end(s);
    start.samples.resize(s.size() / 5);
    end.samples.erase(end.samples.begin(), end.samples.begin() + static_cast<long>(s.size() * 4 / 5));
    // "I" has its second formant high (2290 Hz), "U" low (870 Hz).
    EXPECT_GT(BandLevel(start, 2290.0f), 2.0f * BandLevel(end, 2290.0f));
    // Dividing one band by the other within each part cancels any difference in overall loudness.
    EXPECT_GT(BandLevel(end, 870.0f) / BandLevel(end, 2290.0f), BandLevel(start, 870.0f) / BandLevel(start, 2290.0f));
}

TEST(SynthFormant, HurtCriesDifferByVoiceAndVariant) {
    for (bool male : {true, false}) {
        for (int variant = 0; variant < 4; ++variant) {
            SCOPED_TRACE(std::string(male ? "man " : "woman ") + std::to_string(variant));
            const Signal s = presets::HurtGrunt(male, variant);
            EXPECT_GT(s.duration(), 0.15f);
            EXPECT_LT(s.duration(), 0.5f);
            EXPECT_LE(Peak(s), 1.0f);
            EXPECT_GT(Rms(s), 0.05f);
            if (variant > 0) {
                // Each variant is compared with the one before it only: 1 with 0, 2 with 1, 3 with
                // 2.
                EXPECT_NE(s.samples, presets::HurtGrunt(male, variant - 1).samples);
            }
        }
    }
    // The woman's voice sits higher: more of its energy above 500 Hz.
    auto highShare = [](Signal s) {
        // The full level has to be read before the high-pass overwrites the samples. As a ratio,
        // the result does not depend on how loud each voice is.
        const float all = Rms(s);
        HighPass(s, 500.0f);
        return Rms(s) / all;
    };
    EXPECT_GT(highShare(presets::HurtGrunt(false, 0)), highShare(presets::HurtGrunt(true, 0)));
}

}  // namespace
}  // namespace kr::synth
