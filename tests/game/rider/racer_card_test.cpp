// The racer card: standing sprites, the emoji pop and its name.
#include "game/rider/racer_card.h"

#include <vector>

#include "engine/platform/random_source.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "rider_fixture.h"

namespace kr {
namespace {

// Runs the racer card from its real resource inside a live engine. MakeCard builds the chain of
// parents a card hangs under and calls Setup; a test then moves the racer, sets a standing or a
// face, and steps frames, since hiding, scaling and stacking are settled during a frame. Tests
// that depend on the view first create a camera tagged "MainCamera" and leave it at the origin.
// RacerCardOnScreen does this in SetUp and also fixes the screen size, so card rectangles can be
// compared in pixels.
class RacerCardTest : public RiderTest {
protected:
    // A card where the racer assembly puts it: under the racer's "Body/Rider".
    RacerCard* MakeCard(const char* racerName = "Bruno") {
        GameObject* scene = GameObject::Create("Racers");
        GameObject* racer = GameObject::Create(racerName, scene->transform());
        Transform* body = GameObject::Create("Body", racer->transform())->transform();
        Transform* holder = GameObject::Create("Rider", body)->transform();
        GameObject* card = InstantiateResource("Others/RacerCard", holder);
        // A resource that fails to load gives null, so callers assert on the result before using
        // the card.
        if (!card) return nullptr;
        auto* rc = card->GetComponent<RacerCard>();
        rc->Setup();
        return rc;
    }
};

TEST_F(RacerCardTest, SetupShowsTheCardWithTheRacersNameAndHidesTheEmoji) {
    RacerCard* card = MakeCard("Bruno");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->modules()->activeSelf());
    EXPECT_FALSE(card->imgEmoji()->activeSelf());
    EXPECT_FALSE(card->playing());
    EXPECT_EQ(card->racerName(), "Bruno");
    ASSERT_TRUE(card->ImageTexture("imgName"));
    EXPECT_EQ(card->ImageTexture("imgName")->name(), "card:name:Bruno");
}

TEST_F(RacerCardTest, ACardRightInFrontOfTheCameraHidesUntilItIsFurtherOff) {
    GameObject* lens = GameObject::Create("Main Camera");
    lens->setTag("MainCamera");
    lens->AddComponent<Camera>();
    RacerCard* card = MakeCard();
    ASSERT_NE(card, nullptr);
    // Three parents up from the card: "Rider", then "Body", then the racer itself. Moving the
    // racer carries the card along without touching its local position.
    Transform* racer = card->transform()->parent()->parent()->parent();
    card->SetPlayerIcon(7);
    struct Step {
        float z;
        bool shown;
    };
    // The lens is at the origin, so z is the distance ahead: 2 is too close, -5 is behind. The
    // four steps take one frame each, 0.08 s in all, so the face set above is still playing at the
    // end.
    for (const Step s : {Step{20, true}, Step{2, false}, Step{-5, false}, Step{12, true}}) {
        SCOPED_TRACE(s.z);
        racer->setPosition({0, 0, s.z});
        Frames(1);
        EXPECT_EQ(card->modules()->activeSelf(), s.shown);
        EXPECT_EQ(card->imgEmoji()->activeSelf(), s.shown && card->playing());
    }
    EXPECT_TRUE(card->playing()) << "the face still plays once the card is back";
}

// A 1280x720 lens at the origin looking down the road (+z), as the chase camera does.
class RacerCardOnScreen : public RacerCardTest {
protected:
    void SetUp() override {
        RacerCardTest::SetUp();
        Screen::SetSize(1280, 720);
        GameObject* lens = GameObject::Create("Main Camera");
        lens->setTag("MainCamera");
        lens->AddComponent<Camera>();
    }
    RacerCard* CardAt(const char* name, Vec3 at) {
        RacerCard* card = MakeCard(name);
        if (card) card->transform()->parent()->parent()->parent()->setPosition(at);
        return card;
    }
    static float Height(const RacerCard* c) { return c->screenRect().y1 - c->screenRect().y0; }
};

TEST_F(RacerCardOnScreen, AFarCardKeepsAReadableSizeAndANearOneItsOwn) {
    // At depths 8 and 70 the same card would differ almost ninefold in height, so only the far one
    // needs enlarging. The sideways offsets keep the two apart.
    RacerCard* near = CardAt("Near", {-3, 0, 8});
    RacerCard* far = CardAt("Far", {3, 0, 70});
    ASSERT_TRUE(near && far);
    // Read before the first frame, because that frame is what enlarges the far card.
    const float base = far->transform()->localScale().y;
    Frames(1);
    EXPECT_FALSE(near->hidden());
    EXPECT_FALSE(far->hidden());
    // kMinScreenHeight is a fraction of the screen height, turned into pixels by the 720 set in
    // SetUp. Half a pixel is allowed for rounding.
    EXPECT_GE(Height(far), RacerCard::kMinScreenHeight * 720.0f - 0.5f);
    EXPECT_GT(far->transform()->localScale().y, base) << "grown to stay readable";
    EXPECT_FLOAT_EQ(near->transform()->localScale().y, base) << "big enough as it is";
    EXPECT_GT(Height(near), Height(far));
}

TEST_F(RacerCardOnScreen, ACardBehindANearerOneIsLiftedClearAndSettlesBackWhenFree) {
    RacerCard* front = CardAt("Front", {0, 0, 20});
    RacerCard* back = CardAt("Back", {0.3f, 0, 26});
    ASSERT_TRUE(front && back);
    // Taken before any frame has lifted the card, so it is the resting place to compare with
    // later.
    const Vec3 home = back->transform()->localPosition();
    Frames(1);
    EXPECT_FALSE(front->hidden());
    EXPECT_FALSE(back->hidden());
    EXPECT_FALSE(front->screenRect().Overlaps(back->screenRect()));
    EXPECT_GT(back->screenRect().y0, front->screenRect().y0) << "stacked above the nearer card";
    EXPECT_GT(back->transform()->localPosition().y, home.y);
    // Only the racer moves sideways. The card's local position can therefore change only by the
    // lift being taken off, and it must return to exactly the starting value.
    back->transform()->parent()->parent()->parent()->setPosition({5, 0, 26});
    Frames(1);
    EXPECT_FALSE(back->hidden());
    EXPECT_EQ(back->transform()->localPosition(), home) << "back in its own place once nothing is in the way";
}

TEST_F(RacerCardOnScreen, InACrowdNoTwoShownCardsOverlapAndTheNearestAlwaysShows) {
    std::vector<RacerCard*> cards;
    const char* names[] = {"A", "B", "C", "D", "E", "F"};
    // Each racer is 0.2 further right and 1.5 further away than the last, from (0, 20) to (1.0,
    // 27.5) in x and z. Seen from the lens they nearly line up, and cards[0] is the nearest.
    for (int i = 0; i < 6; ++i) cards.push_back(CardAt(names[i], {0.2f * float(i), 0, 20.0f + 1.5f * float(i)}));
    for (RacerCard* c : cards) ASSERT_NE(c, nullptr);
    Frames(1);
    EXPECT_FALSE(cards[0]->hidden());
    int shown = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]->hidden()) continue;
        ++shown;
        // Looking only at earlier cards compares each pair once; hidden cards take no part.
        for (size_t j = 0; j < i; ++j) {
            if (!cards[j]->hidden()) {
                EXPECT_FALSE(cards[i]->screenRect().Overlaps(cards[j]->screenRect())) << i << " over " << j;
            }
        }
    }
    EXPECT_GT(shown, 1) << "lifted, not all hidden";
    EXPECT_LT(shown, 6) << "a column of six cannot all be stacked";
}

TEST_F(RacerCardOnScreen, CardsBeyondTheFarLimitAreNotShown) {
    RacerCard* card = CardAt("Gone", {0, 0, RacerCard::kFarthest + 10});
    ASSERT_NE(card, nullptr);
    Frames(1);
    EXPECT_TRUE(card->hidden());
    // No frame follows this call, so the face has to be held back by the call itself on a hidden
    // card.
    card->SetPlayerIcon(7);
    EXPECT_FALSE(card->imgEmoji()->activeSelf()) << "no face over a card that is not shown";
}

TEST_F(RacerCardTest, StandingPicksTheNumberAndTheOrdinalSuffix) {
    RacerCard* card = MakeCard();
    ASSERT_NE(card, nullptr);
    struct Case {
        int standing;
        int th;
    };
    // Standings count from zero and index the number textures directly. The suffix index stops at
    // 3: standing 2 uses suffix 2, while 3, 5 and 8 share suffix 3.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{5, 3}, Case{8, 3}}) {
        SCOPED_TRACE(c.standing);
        card->SetPlayerPostion(c.standing);
        EXPECT_EQ(card->ImageTexture("imgRank"), card->positions()[size_t(c.standing)]);
        EXPECT_EQ(card->ImageTexture("imgTh"), card->th()[size_t(c.th)]);
    }
    // Guards the loop above, which would also pass if the number textures were all the same.
    EXPECT_NE(card->positions()[0], card->positions()[1]);
}

TEST_F(RacerCardTest, AnEmojiPopsOnceAndIgnoresNewFacesWhileItPlays) {
    RacerCard* card = MakeCard();
    ASSERT_NE(card, nullptr);
    card->SetPlayerIcon(7);
    EXPECT_TRUE(card->playing());
    EXPECT_TRUE(card->imgEmoji()->activeSelf());
    EXPECT_EQ(card->ImageTexture("imgEmoji"), card->face()[7]);
    // The pop starts from zero size, before any frame has run.
    EXPECT_EQ(card->imgEmoji()->transform()->localScale().x, 0.0f);
    Frames(10);  // 0.2 s: grown to full size
    EXPECT_FLOAT_EQ(card->imgEmoji()->transform()->localScale().x, 1.0f);
    card->SetPlayerIcon(2);
    EXPECT_EQ(card->emojiIndex(), 7) << "ignored while playing";
    // 10 + 35 frames of 0.02 s make 0.9 s.
    Frames(35);  // past 0.8 s in all
    EXPECT_FALSE(card->playing());
    EXPECT_FALSE(card->imgEmoji()->activeSelf());
    card->SetPlayerIcon(2);
    EXPECT_EQ(card->emojiIndex(), 2);
}

TEST_F(RacerCardTest, FaceKindsDrawFromTheirRanges) {
    RacerCard* card = MakeCard();
    ASSERT_NE(card, nullptr);
    // The Hit range reaches index 13, so at least 14 faces are needed.
    ASSERT_GE(card->face().size(), 14u);
    struct Case {
        RacerCard::Face kind;
        int lo, hi;
    };
    for (const Case c : {Case{RacerCard::Face::Hit, 6, 13}, Case{RacerCard::Face::Behit, 0, 5}, Case{RacerCard::Face::Die, 0, 5}}) {
        for (int i = 0; i < 30; ++i) {
            card->SetPlayerIcon(c.kind);
            EXPECT_GE(card->emojiIndex(), c.lo);
            EXPECT_LE(card->emojiIndex(), c.hi);
            // 45 frames, or 0.9 s, let the pop finish. Otherwise the next SetPlayerIcon would be
            // ignored, and the loop would keep checking the first draw, even against the next
            // kind's range.
            Frames(45);
        }
    }
}

}  // namespace
}  // namespace kr
