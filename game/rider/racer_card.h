#pragma once
// RacerCard: the small card floating above a racer: its name, its standing ("3rd") and
// now and then an emoji face when it hits or is hit. The card turns to face the camera.
//
//   card->Setup();                      // name from the racer object, emoji hidden
//   card->SetPlayerPostion(2);          // "3rd"
//   card->SetPlayerIcon(RacerCard::Face::Hit);
//
// Children: "modules" (the card: "imgBack", "imgRank", "imgTh", "imgName") and "imgEmoji".
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/texture.h"

namespace kr {

class GameObject;
class MeshRenderer;

class RacerCard final : public Component {
    KR_COMPONENT(RacerCard)
public:
    enum class Face { Behit = 0, Die = 1, Hit = 2 };

    RacerCard() = default;
    RacerCard(const RacerCard& o) : Component(o) {}

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void Setup();
    void SetRacerName(const std::string& name);
    void SetPlayerPostion(int standing);
    void SetPlayerIcon(int index);
    void SetPlayerIcon(Face kind);

    // Read back by tests and the HUD.
    bool playing() const { return mPlaying; }
    int standing() const { return mStanding; }
    int emojiIndex() const { return mEmojiIndex; }
    const std::string& racerName() const { return mName; }
    GameObject* modules() const;
    GameObject* imgEmoji() const;
    // The texture an image shows now ("imgRank", "imgTh", "imgEmoji", "imgName").
    TexturePtr ImageTexture(const std::string& image) const;

    const std::vector<TexturePtr>& positions() const;
    const std::vector<TexturePtr>& th() const;
    const std::vector<TexturePtr>& face() const;

private:
    void Bind();
    
    void Dress(const std::string& path, const Vec3& size, const TexturePtr& tex);

    // Units in front of the camera under which the card hides.
    static constexpr float kNearestToCamera = 4.0f;

    bool mBound = false;
    bool mNearCamera = false;
    bool mPlaying = false;
    float mEmojiTime = 0;
    int mStanding = -1;
    int mEmojiIndex = -1;
    std::string mName;
};

}  // namespace kr
