// The gallery scene builds every racer from the real prefabs, with one weapon shown each.
#include "game/rider/model_gallery.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/render/mesh_renderer.h"
#include "game/data/motor_data.h"
#include "rider_fixture.h"

namespace kr {
namespace {

class ModelGalleryTest : public RiderTest {};

// True only when every MeshRenderer under the object, inactive children included, is in the
// enabled list, so one hidden part is enough to make a weapon count as not drawn. A null object
// gives false.
bool Drawn(GameObject* go) {
    if (!go) return false;
    const auto& drawn = MeshRenderer::enabledRenderers();
    for (MeshRenderer* r : go->GetComponentsInChildren<MeshRenderer>(true))
        if (std::find(drawn.begin(), drawn.end(), r) == drawn.end()) return false;
    return true;
}

TEST_F(ModelGalleryTest, EveryMotorGetsARiderHoldingOneVisibleWeapon) {
    ASSERT_TRUE(SceneManager::HasScene("ModelGallery"));
    LogCapture log;
    SceneManager::LoadScene("ModelGallery");
    Frames(3);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    const std::vector<GalleryRacer*> racers = GameObject::FindObjectsOfType<GalleryRacer>();
    // One GalleryRacer per entry of the motor catalogue, so a motorbike added there without a
    // place in the scene fails here.
    ASSERT_EQ(racers.size(), MotorData::datas().size());
    for (GalleryRacer* g : racers) {
        SCOPED_TRACE(g->gameObject()->name());
        // Either weapon satisfies this check. The next one picks by IsRock(), and a null pick
        // fails there too, because Drawn(nullptr) is false.
        ASSERT_NE(g->held.rightWeapon() ? g->held.rightWeapon() : g->held.rockWeapon(), nullptr);
        EXPECT_TRUE(Drawn(g->held.IsRock() ? g->held.rockWeapon() : g->held.rightWeapon()));
        if (g->held.leftWeapon()) {
            EXPECT_FALSE(Drawn(g->held.leftWeapon())) << "one hand's weapon at a time";
        }
        auto* logic = g->gameObject()->GetComponentInChildren<BikerLogic>();
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->CurrentAction, "Ride");
    }
}

}  // namespace
}  // namespace kr
