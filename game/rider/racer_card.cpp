/*
 * Draws a racer's card as textured quads and runs its pop-up face. Bind dresses every image once
 * through Dress, which builds a quad the first time and later only swaps its size and texture; the
 * setters go through Dress too. mPlaying ties the face together: SetPlayerIcon sets it, Update
 * scales the face and clears it at the end, and LateUpdate reads it so that a finished face does
 * not come back when the card reappears.
 */
#include "game/rider/racer_card.h"

#include <algorithm>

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

constexpr float kPopIn = 0.15f, kHold = 0.5f, kPopOut = 0.15f;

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
    // The tilt turns the plane's z into height, so size.y goes into the third slot and size.z is
    // unused: {1.9, 0.62, 0} becomes (1.9, 1, 0.62).
    r->size = Vec3(size.x, 1, size.y);
    r->material().mainTexture = tex;
}

// The copy constructor takes over none of the card's own fields, so a copied card binds again. The
// front() calls need each art list to hold at least one texture.
void RacerCard::Bind() {
    if (mBound) return;
    mBound = true;
    const CardArt& art = CardArt::Shared();
    Dress("modules/imgBack", {1.9f, 0.62f, 0}, art.back);
    Dress("modules/imgRank", {0.5f, 0.5f, 0}, art.positions.front());
    Dress("modules/imgTh", {0.3f, 0.22f, 0}, art.th.front());
    Dress("modules/imgName", {1.1f, 0.3f, 0}, CardArt::NameLabel(mName));
    Dress("imgEmoji", {0.7f, 0.7f, 0}, art.face.front());
}

void RacerCard::Awake() { Bind(); }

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
    mPlaying = false;
}

void RacerCard::SetRacerName(const std::string& name) {
    if (name == mName) return;
    mName = name;
    Bind();
    Dress("modules/imgName", {1.1f, 0.3f, 0}, CardArt::NameLabel(name));
}

// Standings count from 0 and are clamped to the rank textures. From 3 up they share one suffix:
// standing 5 shows positions[5], if there are that many, beside th[3], so th needs four entries.
void RacerCard::SetPlayerPostion(int standing) {
    const CardArt& art = CardArt::Shared();
    const int s = std::clamp(standing, 0, int(art.positions.size()) - 1);
    mStanding = s;
    Dress("modules/imgRank", {0.5f, 0.5f, 0}, art.positions[size_t(s)]);
    Dress("modules/imgTh", {0.3f, 0.22f, 0}, art.th[size_t(std::min(s, 3))]);
}

// A face already showing is not interrupted; the new request is dropped. An index outside the list
// is refused before mPlaying is set, so it cannot block later faces.
void RacerCard::SetPlayerIcon(int index) {
    if (mPlaying) return;
    const CardArt& art = CardArt::Shared();
    if (index < 0 || index >= int(art.face.size())) return;
    mPlaying = true;
    mEmojiIndex = index;
    mEmojiTime = 0;
    Dress("imgEmoji", {0.7f, 0.7f, 0}, art.face[size_t(index)]);
    if (GameObject* e = imgEmoji()) {
        // Zero scale before activation keeps the face from showing at full size ahead of the first
        // Update.
        e->transform()->setLocalScale(Vec3(0, 0, 1));
        e->SetActive(true);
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
    // The scale rises over 0.15 seconds, holds at 1 until 0.65 and falls to 0 at 0.8: at 0.075 it
    // is 0.5, and at 0.725 it is 0.5 again.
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
    Camera* cam = Camera::main();
    if (!cam) return;
    const Transform* lens = cam->transform();
    transform()->setRotation(LookRotation(lens->forward()));
    // A card just in front of the lens (a racer passing the camera) would fill the screen.
    const bool near = glm::dot(transform()->position() - lens->position(), lens->forward()) < kNearestToCamera;
    // Visibility changes only when the card crosses the limit, not every frame. The distance is
    // signed along the view direction, so a card behind the lens gives a negative value and counts
    // as near.
    if (near == mNearCamera) return;
    mNearCamera = near;
    if (GameObject* m = modules()) m->SetActive(!near);
    if (GameObject* e = imgEmoji()) e->SetActive(!near && mPlaying);
}

// Matches the end of a path, so "imgRank" finds "modules/imgRank". The result is null for an
// unknown image, a missing quad or a renderer without its own material.
TexturePtr RacerCard::ImageTexture(const std::string& image) const {
    for (const char* p : kImages) {
        const std::string path(p);
        if (path.size() < image.size() || path.compare(path.size() - image.size(), image.size(), image) != 0) continue;
        Transform* t = transform()->Find(path + "/quad");
        if (!t) return nullptr;
        auto* r = t->gameObject()->GetComponent<MeshRenderer>();
        return r && r->hasOwnMaterial() ? r->material().mainTexture : nullptr;
    }
    return nullptr;
}

}  // namespace kr
