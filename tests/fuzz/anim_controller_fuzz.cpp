// A controller file through the animation library (its clips and "extends" bases are the
// shipped ones), then its state machine run with every parameter set and triggered.
#include "engine/anim/anim_library.h"
#include "engine/anim/anim_state_machine.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kr;
    // Only the top folder is mirrored, as the controller file sits directly in it; "clips" stays a
    // link to the shipped clips.
    static const std::filesystem::path input = [] {
        const std::filesystem::path anim = fuzz::MirrorAssets("anim");
        AnimLibrary::Get().SetRoot(anim.string());
        return anim / "FuzzInput.controller.json";
    }();
    fuzz::WriteFile(input, fuzz::AsText(data, size));
    AnimLibrary::Get().Clear();
    std::string error;
    std::shared_ptr<const AnimatorController> controller = AnimLibrary::Get().LoadController("FuzzInput", error);
    // A controller the library refuses is an ordinary outcome for fuzzed bytes.
    if (!controller) return 0;
    AnimStateMachine sm;
    sm.Reset(controller);
    const int parameters = static_cast<int>(controller->parameters.size());
    for (int step = 0; step < 12; ++step) {
        for (int p = 0; p < parameters; ++p) {
            switch (sm.ParameterType(p)) {
                // Floats are -1 on steps 0, 3, 6 and 9 and otherwise climb, such as 2.0 on step 4
                // and 5.5 on step 11; integers run from -4 to 7.
                case AnimParamType::Float: sm.SetFloat(p, step % 3 == 0 ? -1.0f : 0.5f * step); break;
                case AnimParamType::Int: sm.SetInteger(p, step - 4); break;
                case AnimParamType::Bool: sm.SetBool(p, step % 2 == 0); break;
                case AnimParamType::Trigger: sm.SetTrigger(p); break;
            }
        }
        // Steps 3, 7 and 11 jump half a second and the other nine advance a thirtieth, 1.8 seconds
        // in all.
        sm.Update(step % 4 == 3 ? 0.5f : 1.0f / 30.0f, nullptr);
    }
    return 0;
}
