/*
 * Runs tutorial steps through real engine frames and checks when they show, what status they leave
 * in Prefs and when they hold the back key. A step registers with TutorialManager when it wakes,
 * and TutorialGate passes on the manager's answer about forced steps. The status is kept under
 * "Tutorial_" plus the step's identifier: 0 before it has started, 1 once started and 2 once
 * finished, and the next step that wakes with that identifier acts on it. Each test therefore gets
 * a fresh data directory and engine, and steps are built inactive so that their fields are set
 * before they wake.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/run_frame.h"
#include "engine/platform/prefs.h"
#include "engine/platform/temp_data_dir.h"
#include "game/tutorial/tutorial.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/tutorial_gate.h"

namespace kr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TutorialTest : public ::testing::Test {
protected:
    // The data directory is made before the engine starts and removed after it has shut down, so
    // it is there for the engine's whole life.
    void SetUp() override {
        data = std::make_unique<TempDataDir>();
        Engine::Init({});
    }
    void TearDown() override {
        Engine::Shutdown();
        data.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) RunFrame(kFrame);
    }
    // A step as a template would hold it; it wakes once its fields are set.
    Tutorial* MakeStep(const std::string& uid, void (*setUp)(Tutorial&) = nullptr) {
        GameObject* g = GameObject::Create("Step_" + uid);
        g->SetActive(false);
        Tutorial* t = g->AddComponent<Tutorial>();
        t->mUID = uid;
        if (setUp) setUp(*t);
        // The listener is added while the object is still inactive, so no show can come before it.
        // It holds the fixture's this pointer and records shows in order, across all steps of a
        // test.
        t->onEnter.AddListener([this](const std::string& id) { entered.push_back(id); });
        g->SetActive(true);
        return t;
    }
    // The default of -1 tells a status that was never stored from a stored 0.
    static int Stored(const std::string& uid) { return Prefs::Current().GetInt("Tutorial_" + uid, -1); }

    std::unique_ptr<TempDataDir> data;
    std::vector<std::string> entered;
};

TEST_F(TutorialTest, AStepFiresOnItsFirstFrameStoresOneAndFiresOncePerWakeUp) {
    Tutorial* step = MakeStep("Start");
    EXPECT_TRUE(entered.empty()) << "nothing fires before the step's first frame";
    Frames(1);
    EXPECT_EQ(entered, std::vector<std::string>{"Start"});
    EXPECT_EQ(Stored("Start"), 1);
    Frames(30);
    EXPECT_EQ(entered.size(), 1u) << "one wake-up, one show";

    // A later wake-up (a reloaded scene, a new run) replays the started step once.
    Object::DestroyImmediate(step->gameObject());
    // The new step finds status 1 from the first one, so it is marked for replay. Showing once
    // more clears the mark and leaves the status at 1.
    Tutorial* again = MakeStep("Start");
    EXPECT_TRUE(again->NeedReplay);
    Frames(30);
    EXPECT_EQ(entered.size(), 2u);
    EXPECT_EQ(Stored("Start"), 1);
    EXPECT_FALSE(again->NeedReplay);
}

TEST_F(TutorialTest, AStepResetOnWakeUpStartsAfreshEveryTime) {
    // A stored 1 would normally lead to a replay. The reset puts it back to 0 during the wake-up
    // itself, which is why the 0 can be read before any frame has run.
    Prefs::Current().SetInt("Tutorial_Intro", 1);
    MakeStep("Intro", [](Tutorial& t) { t.mResetInAwake = true; });
    EXPECT_EQ(Stored("Intro"), 0);
    Frames(5);
    EXPECT_EQ(entered.size(), 1u);
    EXPECT_EQ(Stored("Intro"), 1);
}

struct DelayCase {
    const char* name;
    Tutorial::TutorialType type;
    // Whether the step counts as forced while its delay runs; HasTutorial is true in both cases.
    bool blocksBack;
};

TEST_F(TutorialTest, ADelayedStepFiresAfterItsDelayAndHoldsTheBackKeyMeanwhileWhenForced) {
    const DelayCase cases[] = {
        {"forced", Tutorial::TutorialType::Force, true},
        {"reminder", Tutorial::TutorialType::Remind, false},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        entered.clear();
        // The step is built by hand because MakeStep takes a plain function pointer, and a lambda
        // that captures the case can't be passed as one.
        GameObject* g = GameObject::Create("Delayed");
        g->SetActive(false);
        Tutorial* step = g->AddComponent<Tutorial>();
        step->mUID = std::string("Delayed_") + c.name;
        step->mType = c.type;
        step->mIsDelay = true;
        step->mDelayTime = 1.0f;
        step->onEnter.AddListener([this](const std::string& id) { entered.push_back(id); });
        g->SetActive(true);
        TutorialManager* manager = TutorialManager::instance();

        Frames(2);  // fired on the first frame; the delay counts from the next
        EXPECT_TRUE(entered.empty());
        EXPECT_TRUE(step->InDelay);
        EXPECT_TRUE(manager->HasTutorial());
        EXPECT_EQ(manager->HasTutorialForce(), c.blocksBack);
        EXPECT_EQ(TutorialGate::HasTutorialForce(), c.blocksBack) << "what the view stack asks";

        Frames(50);  // 0.87 s of real time since it fired
        EXPECT_TRUE(entered.empty());
        EXPECT_EQ(TutorialGate::HasTutorialForce(), c.blocksBack);

        // That makes 62 frames in all. Even without the first, 61 / 60 = 1.02 s have passed, just
        // over the delay.
        Frames(10);  // past 1 s
        EXPECT_EQ(entered.size(), 1u);
        EXPECT_FALSE(step->InDelay);
        EXPECT_FALSE(manager->HasTutorial());
        EXPECT_FALSE(TutorialGate::HasTutorialForce()) << "the back key works again";
        // The step must be gone before the next case, as the manager's answers cover all the steps
        // it knows.
        Object::DestroyImmediate(g);
    }
}

TEST_F(TutorialTest, AStepHiddenDuringItsDelayHoldsTheBackKeyNoLongerAndShowsWhenBack) {
    Tutorial* step = MakeStep("Hidden", [](Tutorial& t) {
        t.mIsDelay = true;
        t.mDelayTime = 1.0f;
    });
    // Ten frames are about 0.17 s, well inside the delay. The type is left at its default, which
    // the next check shows to count as forced.
    Frames(10);
    ASSERT_TRUE(TutorialGate::HasTutorialForce());
    // The screen is left before the step shows (START tapped at once, say).
    step->gameObject()->SetActive(false);
    // Two seconds pass while the step is inactive, twice its delay, yet it must not show until it
    // is active again.
    Frames(120);
    EXPECT_FALSE(TutorialGate::HasTutorialForce()) << "the race's back key must work";
    EXPECT_TRUE(entered.empty());
    step->gameObject()->SetActive(true);
    // One frame is enough, because coming back doesn't start the delay again.
    Frames(1);
    EXPECT_EQ(entered.size(), 1u) << "its delay ran out while it was away";
}

TEST_F(TutorialTest, AConditionedStepNeverFiresNorChangesItsStoredStatus) {
    // Here -1 stands for nothing stored, and waking turns that into 0. A stored 0 or 1 stays as it
    // is, and even the 1, which would replay a step without conditions, shows nothing.
    for (int stored : {-1, 0, 1}) {
        SCOPED_TRACE(stored);
        entered.clear();
        const std::string uid = "Cond" + std::to_string(stored);
        if (stored >= 0) Prefs::Current().SetInt("Tutorial_" + uid, stored);
        Tutorial* step = MakeStep(uid, [](Tutorial& t) {
            Tutorial::Condition c;
            c.mCondition = Tutorial::ConditionType::LV_EQUAL;
            c.mLvlGid = 0;
            t.mConditions.push_back(c);
        });
        Frames(120);
        EXPECT_TRUE(entered.empty());
        EXPECT_EQ(Stored(uid), stored < 0 ? 0 : stored);
        EXPECT_FALSE(TutorialManager::instance()->HasTutorial());
        Object::DestroyImmediate(step->gameObject());
    }
}

TEST_F(TutorialTest, OfTwoStepsWithOneIdentifierOnlyTheFirstRegistersAndTheSecondsEndRemovesIt) {
    // Both steps wake inside MakeStep, so they have tried to register before any frame runs. The
    // later one leaves the existing entry alone.
    Tutorial* first = MakeStep("Twin");
    Tutorial* second = MakeStep("Twin");
    TutorialManager* manager = TutorialManager::instance();
    EXPECT_EQ(manager->Get("Twin"), first);
    Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(manager->Get("Twin"), nullptr) << "the entry goes whichever step held it";
    EXPECT_NE(first, nullptr);
}

TEST_F(TutorialTest, AFinishedStepNeverFiresAgain) {
    Tutorial* step = MakeStep("Learned");
    // The listener below holds this vector by reference, so it has to outlive the step, which is
    // destroyed further down.
    std::vector<std::string> left;
    step->onLeave.AddListener([&](const std::string& id) { left.push_back(id); });
    Frames(1);
    step->Finish();
    EXPECT_EQ(Stored("Learned"), 2);
    EXPECT_EQ(left, std::vector<std::string>{"Learned"});
    Object::DestroyImmediate(step->gameObject());
    // This step wakes to a stored 2, so the single entry counted below is still the one from the
    // first step.
    MakeStep("Learned");
    Frames(10);
    EXPECT_EQ(entered.size(), 1u);
}

TEST_F(TutorialTest, AWaitingStepStartsButShowsNothing) {
    // Waiting holds back only the show: the status still moves to 1, but onEnter isn't called.
    MakeStep("Wait", [](Tutorial& t) { t.mIsWaitTime = true; });
    Frames(5);
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(Stored("Wait"), 1);
}

TEST_F(TutorialTest, TheManagerMakesItselfOnceReadsTheTeachFlagAndOutlivesSceneLoads) {
    // The flag has to be stored before the first call of instance(), since the manager reads it
    // when it is made.
    Prefs::Current().SetInt(TutorialManager::KEY_HAS_TEACHED, 1);
    TutorialManager* manager = TutorialManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "TutorialManager");
    EXPECT_TRUE(manager->HasTeached());
    EXPECT_EQ(manager->FromLvlGid, -1);
    EXPECT_EQ(TutorialManager::instance(), manager);

    // A second one does not take over, but lives across loads as well.
    Handle<TutorialManager> second = GameObject::Create("Another")->AddComponent<TutorialManager>();
    EXPECT_EQ(TutorialManager::instance(), manager);
    SceneManager::RegisterScene("TutorialTestEmpty", [](Scene&) {});
    SceneManager::LoadScene("TutorialTestEmpty");
    Frames(2);
    EXPECT_EQ(TutorialManager::instance(), manager);
    // A Handle gives null once its object is destroyed, so a non-null result shows that the second
    // manager survived the load.
    EXPECT_NE(second.get(), nullptr);

    manager->SetHasTeached(false);
    // Reading with a default of -1 proves that a 0 was really written, not that the key is absent.
    EXPECT_EQ(Prefs::Current().GetInt(TutorialManager::KEY_HAS_TEACHED, -1), 0);
}

}  // namespace
}  // namespace kr
