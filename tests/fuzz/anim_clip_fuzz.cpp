// A clip file through the animation library, then sampled across its length the way a
// playing state samples it.
#include "engine/anim/anim_clip.h"
#include "engine/anim/anim_library.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kr;
    // Runs once per process; later inputs only overwrite the same file.
    static const std::filesystem::path input = [] {
        const std::filesystem::path anim = fuzz::MirrorAssets("anim");
        // MirrorAssets has made "clips" a link to the shipped folder. Removing that link, which
        // leaves its target alone, lets the next call build a real folder there, so the fuzzed
        // clip is not written among the shipped ones.
        std::filesystem::remove(anim / "clips");
        fuzz::MirrorAssets("anim/clips");
        AnimLibrary::Get().SetRoot(anim.string());
        return anim / "clips" / "FuzzInput.clip.json";
    }();
    fuzz::WriteFile(input, fuzz::AsText(data, size));
    AnimLibrary::Get().Clear();
    std::string error;
    if (std::shared_ptr<const AnimClip> clip = AnimLibrary::Get().LoadClip("FuzzInput", error)) {
        // Times before the start, inside, at the end and several lengths past it, each tried with
        // and without looping.
        for (float n : {-0.5f, 0.0f, 0.25f, 0.5f, 0.999f, 1.0f, 1.5f, 7.25f}) {
            for (bool loop : {false, true}) {
                const float t = ClipTimeAt(*clip, n, loop);
                for (const BoneCurve& c : clip->curves) {
                    if (!c.rotation.empty()) SampleRotation(c.rotation, t);
                    if (!c.position.empty()) SamplePosition(c.position, t);
                }
            }
        }
    }
    return 0;
}
