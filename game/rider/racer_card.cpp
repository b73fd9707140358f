/*
 * Shows a racer's name, standing and emoji on textured quads, and lays out the enabled cards
 * together. The setters swap textures through one shared dressing routine, while Update scales the
 * emoji through a timed pop. The first LateUpdate of a frame places the cards for the main camera
 * in two passes: each card first gets its depth, scale and screen rectangle, then they are taken
 * nearest first and lifted or hidden against those already settled. Cards join a static list on
 * enabling and leave it on disabling, and that list is what the layout walks.
 */
#include "game/rider/racer_card.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/rider/card_art.h"
#include "game/rider/rider_random.h"

namespace kr {

KR_REGISTER_COMPONENT(RacerCard);

namespace {

// Seconds of each emoji phase, 0.8 in all: grow, stay at full size, shrink.
constexpr float kPopIn = 0.15f, kHold = 0.5f, kPopOut = 0.15f;
// The back plate's size in the card's own units; the rest sits on it.
constexpr float kBackWidth = 1.9f, kBackHeight = 0.62f;

// The list holds raw pointers and owns nothing, so a card has to leave it in OnDisable or the
// layout would walk a dead one.
std::vector<RacerCard*>& LiveCards() {
    static std::vector<RacerCard*> cards;
    return cards;
}
// The frame whose cards are laid out; a new card starts afresh (a new engine counts from 0).
int gLaidOutFrame = -1;

const char* kImages[] = {"modules/imgBack", "modules/imgRank", "modules/imgTh", "modules/imgName", "imgEmoji"};

}  // namespace

const std::vector<TexturePtr>& RacerCard::positions() const { return CardArt::Shared().positions; }
const std::vector<TexturePtr>& RacerCard::th() const { return CardArt::Shared().th; }
const std::vector<TexturePtr>& RacerCard::face() const { return CardArt::Shared().face; }

GameObject* RacerCard::modules() const {
    Transform* t = transform()->Find("modules");
    return t ? t->gameObject() : nullptr;
}

GameObject* RacerCard::imgEmoji() const {
    Transform* t = transform()->Find("imgEmoji");
    return t ? t->gameObject() : nullptr;
}

// Each image is a camera-facing quad: a plane stood up to face -z, where the camera looks from.
void RacerCard::Dress(const std::string& path, const Vec3& size, const TexturePtr& tex) {
    Transform* t = transform()->Find(path);
    if (!t) return;
    GameObject* go = t->gameObject();
    Transform* quad = t->Find("quad");
    // The quad is built on the first call for a path and reused afterwards, so later calls change
    // only its size and texture.
    if (!quad) {
        quad = GameObject::Create("quad", t)->transform();
        quad->setLocalEulerAngles(Vec3(-90, 0, 0));
        auto* r = quad->gameObject()->AddComponent<MeshRenderer>();
        r->meshName = "plane";
        r->lit = false;
        r->transparent = true;
        r->doubleSided = true;
        r->fog = false;
    }
    (void)go;
    auto* r = quad->gameObject()->GetComponent<MeshRenderer>();
    // The plane lies in x and z before it is stood up, so the image's height goes into z.
    r->size = Vec3(size.x, 1, size.y);
    r->material().mainTexture = tex;
}

void RacerCard::Bind() {
    // Runs once per card, from whichever of Awake, Setup or SetRacerName comes first. The copy
    // constructor copies only the Component base, so a copied card starts unbound and dresses
    // itself again.
    if (mBound) return;
    mBound = true;
    const CardArt& art = CardArt::Shared();
    Dress("modules/imgBack", {1.9f, 0.62f, 0}, art.back);
    Dress("modules/imgRank", {0.5f, 0.5f, 0}, art.positions.front());
    Dress("modules/imgTh", {0.36f, 0.27f, 0}, art.th.front());
    Dress("modules/imgName", {1.1f, 0.3f, 0}, CardArt::NameLabel(mName));
    Dress("imgEmoji", {0.7f, 0.7f, 0}, art.face.front());
}

void RacerCard::Awake() { Bind(); }

void RacerCard::OnEnable() {
    LiveCards().push_back(this);
    // Forgetting the laid out frame makes the next LateUpdate lay out again, even within the same
    // frame, so the new card is included.
    gLaidOutFrame = -1;
}

void RacerCard::OnDisable() {
    auto& cards = LiveCards();
    cards.erase(std::remove(cards.begin(), cards.end(), this), cards.end());
}

void RacerCard::Setup() {
    Bind();
    // The card hangs under the racer's "Body/Rider"; the racer object carries the racer's
    // name. Elsewhere (a lone card) the nearest parent names it.
    Transform* holder = transform()->parent();
    Transform* body = holder ? holder->parent() : nullptr;
    Transform* racer = body && body->gameObject()->name() == "Body" ? body->parent() : holder;
    if (racer) SetRacerName(racer->gameObject()->name());
    if (GameObject* m = modules()) m->SetActive(true);
    if (GameObject* e = imgEmoji()) e->SetActive(false);
    // Ends an emoji in progress; otherwise SetPlayerIcon would refuse a new one until the old time
    // had run out.
    mPlaying = false;
}

void RacerCard::SetRacerName(const std::string& name) {
    if (name == mName) return;
    mName = name;
    Bind();
    Dress("modules/imgName", {1.1f, 0.3f, 0}, CardArt::NameLabel(name));
}

void RacerCard::SetPlayerPostion(int standing) {
    const CardArt& art = CardArt::Shared();
    // Standings count from 0 and are held inside the list: with eight textures, 9 becomes 7 and -1
    // becomes 0.
    const int s = std::clamp(standing, 0, int(art.positions.size()) - 1);
    mStanding = s;
    Dress("modules/imgRank", {0.5f, 0.5f, 0}, art.positions[size_t(s)]);
    // Standings from 3 on share one suffix image: standing 2 takes th[2], standing 5 takes th[3].
    Dress("modules/imgTh", {0.36f, 0.27f, 0}, art.th[size_t(std::min(s, 3))]);
}

void RacerCard::SetPlayerIcon(int index) {
    // A running emoji is not interrupted; requests are dropped until Update has finished it.
    if (mPlaying) return;
    const CardArt& art = CardArt::Shared();
    if (index < 0 || index >= int(art.face.size())) return;
    mPlaying = true;
    mEmojiIndex = index;
    mEmojiTime = 0;
    Dress("imgEmoji", {0.7f, 0.7f, 0}, art.face[size_t(index)]);
    if (GameObject* e = imgEmoji()) {
        e->transform()->setLocalScale(Vec3(0, 0, 1));
        // On a hidden card the emoji's clock still runs, and SetHidden shows what is left of it if
        // the card comes back in time.
        e->SetActive(!mHidden);
    }
}

void RacerCard::SetPlayerIcon(Face kind) {
    SetPlayerIcon(kind == Face::Hit ? RiderRandomInt(6, 13) : RiderRandomInt(0, 5));
}

void RacerCard::Update() {
    if (!mPlaying) return;
    mEmojiTime += Time::deltaTime();
    GameObject* e = imgEmoji();
    float s = 1;
    // At 0.075 s the scale is 0.075 / 0.15 = 0.5; at 0.725 s it is 1 - 0.075 / 0.15, again 0.5.
    // Between 0.15 and 0.65 s it stays 1.
    if (mEmojiTime < kPopIn) s = mEmojiTime / kPopIn;
    else if (mEmojiTime > kPopIn + kHold) s = 1 - (mEmojiTime - kPopIn - kHold) / kPopOut;
    if (mEmojiTime >= kPopIn + kHold + kPopOut) {
        if (e) e->SetActive(false);
        mPlaying = false;
        return;
    }
    if (e) e->transform()->setLocalScale(Vec3(Clamp01(s), Clamp01(s), 1));
}

void RacerCard::LateUpdate() {
    // The first card to come here in a frame lays out all of them: covering is decided
    // between cards, after each knows its place.
    if (gLaidOutFrame == Time::frameCount()) return;
    gLaidOutFrame = Time::frameCount();
    LayOutAll();
}

bool RacerCard::Place(const Camera& cam, float& depth) {
    const Transform* lens = cam.transform();
    // Takes the lens's own direction rather than the line to the eye, so the cards lie parallel to
    // the screen.
    transform()->setRotation(LookRotation(lens->forward()));
    // Captured on the first placement, before any growth or lift; a zero scale means not captured
    // yet. Reading these later would take a grown scale for the original.
    if (mBaseScale <= 0) {
        mBaseScale = transform()->localScale().y;
        mBaseLocal = transform()->localPosition();
    }
    // Undoes the last frame's lift, so depth and rectangle are measured from the resting place.
    transform()->setLocalPosition(mBaseLocal);
    // Distance along the view direction; a card behind the lens comes out negative and fails the
    // near test.
    depth = glm::dot(transform()->position() - lens->position(), lens->forward());
    // A card just in front of the lens (a racer passing the camera) would fill the screen.
    if (depth < kNearestToCamera || depth > kFarthest) return false;
    // Grow a far card back to the smallest readable height.
    const Transform* parent = transform()->parent();
    const float parentScale = parent ? parent->lossyScale().y : 1.0f;
    const float screenH = float(cam.pixelHeight());
    // World height the screen spans at this depth. With a 60 degree view and scales of 1, depth 20
    // spans 23.1 units, so a 0.62 card fills 0.027 of the screen and grows by 0.045 / 0.027, about
    // 1.68. At depth 10 it fills 0.054 and keeps its scale.
    const float unitsPerScreen = 2.0f * depth * std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    const float shown = kBackHeight * mBaseScale * parentScale / unitsPerScreen;
    const float grow = shown > 0 ? std::clamp(kMinScreenHeight / shown, 1.0f, 6.0f) : 1.0f;
    transform()->setLocalScale(Vec3(mBaseScale * grow));
    const Vec3 at = cam.WorldToScreenPoint(transform()->position());
    const float h = std::max(shown, kMinScreenHeight) * screenH;
    const float w = h * kBackWidth / kBackHeight;
    mRect = {at.x - w * 0.5f, at.y - h * 0.5f, at.x + w * 0.5f, at.y + h * 0.5f};
    mBaseRect = mRect;
    mWorldHeight = std::max(shown, kMinScreenHeight) * unitsPerScreen;
    return true;
}

void RacerCard::Lift(int heights) {
    const float h = mBaseRect.y1 - mBaseRect.y0;
    // Measured from the unlifted rectangle and position, so calls do not add up: Lift(2) after
    // Lift(1) is two heights, not three.
    mRect = {mBaseRect.x0, mBaseRect.y0 + h * float(heights), mBaseRect.x1, mBaseRect.y1 + h * float(heights)};
    const Transform* parent = transform()->parent();
    const Vec3 base = parent ? parent->TransformPoint(mBaseLocal) : mBaseLocal;
    transform()->setPosition(base + kVec3Up * (mWorldHeight * float(heights)));
}

void RacerCard::SetHidden(bool hidden) {
    // Emptied ahead of the early return, because Place and Lift can refill the rectangle of a card
    // that stays hidden from frame to frame.
    if (hidden) mRect = {};
    if (mHidden == hidden) return;
    mHidden = hidden;
    if (GameObject* m = modules()) m->SetActive(!hidden);
    if (GameObject* e = imgEmoji()) e->SetActive(!hidden && mPlaying);
}

void RacerCard::LayOutAll() {
    Camera* cam = Camera::main();
    if (!cam) return;
    struct Placed {
        RacerCard* card;
        float depth;
    };
    std::vector<Placed> shown;
    for (RacerCard* card : LiveCards()) {
        float depth = 0;
        if (card->Place(*cam, depth))
            shown.push_back({card, depth});
        else
            card->SetHidden(true);
    }
    // Nearest first: a card covering a nearer one that stays is lifted clear of it, or hidden.
    std::sort(shown.begin(), shown.end(), [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
    for (size_t i = 0; i < shown.size(); ++i) {
        RacerCard* card = shown[i].card;
        bool covered = true;
        // Tries the resting place, then one and two heights up, and stops at the first that
        // clears. Only nearer cards, already settled, are compared, and hidden ones block nothing;
        // the nearest card therefore always stays. Starting covered as true merely lets the loop
        // begin.
        for (int lift = 0; lift <= kMaxLifts && covered; ++lift) {
            card->Lift(lift);
            covered = false;
            for (size_t j = 0; j < i && !covered; ++j)
                covered = !shown[j].card->mHidden && card->mRect.Overlaps(shown[j].card->mRect);
        }
        if (covered) card->Lift(0);
        card->SetHidden(covered);
    }
}

TexturePtr RacerCard::ImageTexture(const std::string& image) const {
    for (const char* p : kImages) {
        const std::string path(p);
        // Matches by ending, so "imgRank" finds "modules/imgRank".
        if (path.size() < image.size() || path.compare(path.size() - image.size(), image.size(), image) != 0) continue;
        Transform* t = transform()->Find(path + "/quad");
        if (!t) return nullptr;
        auto* r = t->gameObject()->GetComponent<MeshRenderer>();
        return r && r->hasOwnMaterial() ? r->material().mainTexture : nullptr;
    }
    return nullptr;
}

}  // namespace kr
