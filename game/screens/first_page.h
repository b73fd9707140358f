#pragma once
// FirstPage: put in the race scene, it shows the scene's first page once every object is
// awake: the home page on the stored level. A quick race from the command line (a QuickRace
// in the scene) and a race some tool started itself (balance runs, benchmarks) get none.
#include "engine/core/component.h"

namespace KVL7 {

class FirstPage final : public kr::Component {
    KR_COMPONENT(FirstPage)

public:
    void Start() override;
};

}  // namespace KVL7
