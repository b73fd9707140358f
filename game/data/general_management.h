#pragma once
// GeneralManagement: the screens' shared sprite atlas ("Atlas/CommonAtlas"), vibration
// that honours the vibration switch, and the back-to-root mode read when the UI starts.
#include <memory>
#include <string>

namespace kr {

class Sprite;
class SpriteAtlas;

class GeneralManagement {
public:
    enum class Back2Root : int { DEFAULT = 0, CONTINUE = 1, LEVEL_GARAGE = 2, EXAM_GARAGE = 3, TUTORIAL = 4, ONLINE = 5 };

    static constexpr const char* TAG = "GeneralManagement";
    static constexpr const char* ATLAS_PATH = "Atlas/CommonAtlas";

    // Made on first use, which also loads the atlas; lives for the whole process.
    static GeneralManagement& Instance();

    // Null when the atlas is missing or holds no sprite of that name (nothing is logged).
    std::shared_ptr<Sprite> GetStoreSprite(const std::string& name) const;
    // Loads the atlas unless it is already loaded.
    void LoadStoreAtlas();
    bool hasStoreAtlas() const { return mStoreAtlas != nullptr; }

    // Logs "Vibrate ============ " and vibrates 100 ms when the vibration switch is 1.
    void Vibrate();

    static Back2Root BackRoot();
    static void SetBackRoot(Back2Root value);

private:
    GeneralManagement();

    std::shared_ptr<SpriteAtlas> mStoreAtlas;
};

}  // namespace kr
