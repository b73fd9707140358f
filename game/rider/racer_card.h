#pragma once
// RacerCard: the small card floating above a racer: its name, its standing ("3rd") and
// now and then an emoji face when it hits or is hit. The card turns to face the camera,
// never shrinks under a readable size on screen, and never covers a nearer card: it is
// lifted above it, and hidden when even that does not clear it.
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
    void OnEnable() override;
    void OnDisable() override;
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

    // The card's height on screen as a share of the screen's, never less than this.
    static constexpr float kMinScreenHeight = 0.045f;
    // Cards further ahead than this are not shown at all.
    static constexpr float kFarthest = 90.0f;
    // Card heights a covered card may be lifted by to clear the nearer ones.
    static constexpr int kMaxLifts = 2;
    // Hidden: right at the lens, too far, or covering part of a nearer card.
    bool hidden() const { return mHidden; }
    // The card's rectangle on screen (pixels, y up) as last laid out; empty when hidden.
    struct ScreenRect {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    const ScreenRect& screenRect() const { return mRect; }

    const std::vector<TexturePtr>& positions() const;
    const std::vector<TexturePtr>& th() const;
    const std::vector<TexturePtr>& face() const;

private:
    void Bind();
    void Dress(const std::string& path, const Vec3& size, const TexturePtr& tex);
    // Sizes and places every live card for this frame's camera, then hides the covered ones.
    static void LayOutAll();
    // Faces the lens and keeps a readable size; false when the card cannot be shown.
    bool Place(const class Camera& cam, float& depth);
    // Raises the card by whole card heights on screen (0 puts it back in its place).
    void Lift(int heights);
    void SetHidden(bool hidden);

    // Units in front of the camera under which the card hides.
    static constexpr float kNearestToCamera = 4.0f;

    bool mBound = false;
    bool mHidden = false;
    float mBaseScale = 0;  // the local scale the card was given, before any growth
    Vec3 mBaseLocal{0};    // ... and its local position, before any lift
    float mWorldHeight = 0;  // one card height in world units this frame
    ScreenRect mBaseRect;    // where it shows unlifted
    ScreenRect mRect;
    bool mPlaying = false;
    float mEmojiTime = 0;
    int mStanding = -1;
    int mEmojiIndex = -1;
    std::string mName;
};

}  // namespace kr
