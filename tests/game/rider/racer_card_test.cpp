// The racer card: standing sprites, the emoji pop and its name.
#include "game/rider/racer_card.h"

#include "engine/platform/random_source.h"
#include "engine/render/camera.h"
#include "rider_fixture.h"

namespace kr {
namespace {

class RacerCardTest : public RiderTest {
protected:
    // A card where the racer assembly puts it: under the racer's "Body/Rider".
    RacerCard* MakeCard(const char* racerName = "Bruno") {
        // The parents run from the card up through Rider and Body to the object that carries the
        // racer's name. Setup is called only once the card hangs there, because the name it shows
        // is taken from that racer. A prefab that can't be loaded gives null.
        GameObject* scene = GameObject::Create("Racers");
        GameObject* racer = GameObject::Create(racerName, scene->transform());
        Transform* body = GameObject::Create("Body", racer->transform())->transform();
        Transform* holder = GameObject::Create("Rider", body)->transform();
        GameObject* card = InstantiateResource("Others/RacerCard", holder);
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
    // The name picture is made for one racer, and the texture's own name carries the text drawn on
    // it.
    EXPECT_EQ(card->ImageTexture("imgName")->name(), "card:name:Bruno");
}

TEST_F(RacerCardTest, ACardRightInFrontOfTheCameraHidesUntilItIsFurtherOff) {
    // The camera keeps its default position, so the racer's z is its distance in front of the lens
    // and -5 puts it behind.
    GameObject* lens = GameObject::Create("Main Camera");
    lens->setTag("MainCamera");
    lens->AddComponent<Camera>();
    RacerCard* card = MakeCard();
    ASSERT_NE(card, nullptr);
    // Three steps up from the card, past Rider and Body, is the racer itself; moving it carries
    // the card along.
    Transform* racer = card->transform()->parent()->parent()->parent();
    // Starting a face first lets the loop show that the emoji is hidden with the card without
    // being stopped. The four frames take 0.08 s, far less than the 0.8 s a face plays.
    card->SetPlayerIcon(7);
    struct Step {
        float z;
        bool shown;
    };
    for (const Step s : {Step{20, true}, Step{2, false}, Step{-5, false}, Step{12, true}}) {
        SCOPED_TRACE(s.z);
        racer->setPosition({0, 0, s.z});
        Frames(1);
        EXPECT_EQ(card->modules()->activeSelf(), s.shown);
        EXPECT_EQ(card->imgEmoji()->activeSelf(), s.shown && card->playing());
    }
    EXPECT_TRUE(card->playing()) << "the face still plays once the card is back";
}

TEST_F(RacerCardTest, StandingPicksTheNumberAndTheOrdinalSuffix) {
    RacerCard* card = MakeCard();
    ASSERT_NE(card, nullptr);
    struct Case {
        int standing;
        int th;
    };
    // The rank picture is indexed by the standing itself, but the suffix index stops at 3, so
    // standings 5 and 8 share the suffix picture of 3.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{5, 3}, Case{8, 3}}) {
        SCOPED_TRACE(c.standing);
        card->SetPlayerPostion(c.standing);
        EXPECT_EQ(card->ImageTexture("imgRank"), card->positions()[size_t(c.standing)]);
        EXPECT_EQ(card->ImageTexture("imgTh"), card->th()[size_t(c.th)]);
    }
    EXPECT_NE(card->positions()[0], card->positions()[1]);
}

TEST_F(RacerCardTest, AnEmojiPopsOnceAndIgnoresNewFacesWhileItPlays) {
    RacerCard* card = MakeCard();
    ASSERT_NE(card, nullptr);
    card->SetPlayerIcon(7);
    EXPECT_TRUE(card->playing());
    EXPECT_TRUE(card->imgEmoji()->activeSelf());
    EXPECT_EQ(card->ImageTexture("imgEmoji"), card->face()[7]);
    // No frame has run yet: the call itself sets the scale to 0, so the emoji never flashes up at
    // full size.
    EXPECT_EQ(card->imgEmoji()->transform()->localScale().x, 0.0f);
    Frames(10);  // 0.2 s: grown to full size
    EXPECT_FLOAT_EQ(card->imgEmoji()->transform()->localScale().x, 1.0f);
    card->SetPlayerIcon(2);
    EXPECT_EQ(card->emojiIndex(), 7) << "ignored while playing";
    // Together with the 10 frames before, this makes 45 frames of 0.02 s, or 0.9 s.
    Frames(35);  // past 0.8 s in all
    EXPECT_FALSE(card->playing());
    EXPECT_FALSE(card->imgEmoji()->activeSelf());
    card->SetPlayerIcon(2);
    EXPECT_EQ(card->emojiIndex(), 2);
}

TEST_F(RacerCardTest, FaceKindsDrawFromTheirRanges) {
    RacerCard* card = MakeCard();
    ASSERT_NE(card, nullptr);
    // The highest index the cases below allow is 13, so 14 faces are needed.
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
            // 0.9 s lets the emoji finish. Without this wait the next request would be ignored and
            // emojiIndex() would still show the previous draw.
            Frames(45);
        }
    }
}

}  // namespace
}  // namespace kr
