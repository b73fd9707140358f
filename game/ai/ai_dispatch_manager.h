#pragma once
// AIDispatchManager: sorts the AI riders of a normal race into three tactical groups (ahead
// of the user, around the user, behind the user) and every 8 to 10 seconds moves a few of
// them between groups, switching their state machines to the state of the new group, so
// the field keeps reshuffling around the user.
//
//   dispatcher.Setup(&manager->AIPlayers, user);  // once, after every racer is set up
//   dispatcher.Update();                          // once per frame
#include <vector>

#include "engine/core/handle.h"
#include "game/ai/ai_group.h"

namespace kr {

class AIRace;
class Runner_AI;
class Runner_Player;

class AIDispatchManager {
public:
    using AIGroup = kr::AIGroup;

    // race null: the live race of the scene.
    explicit AIDispatchManager(AIRace* race = nullptr);

    // Keeps the array itself, not a copy: sorting it reorders the race controller's array.
    void Setup(std::vector<Handle<Runner_Player>>* ais, Runner_Player* user);
    void Update();

    int LeadCount() const { return Count(AIGroup::Lead); }
    int TangleCount() const { return Count(AIGroup::Tangle); }
    int BackCount() const { return Count(AIGroup::Backward); }
    // A fresh random pick of a racing rider of the group; null when there is none. The
    // tangle pick leaves out riders that are attacking.
    Runner_AI* RandomLead() const { return Pick(AIGroup::Lead); }
    Runner_AI* RandomTangle() const { return Pick(AIGroup::Tangle); }
    Runner_AI* RandomBack() const { return Pick(AIGroup::Backward); }

    std::vector<Handle<Runner_Player>>* AIPlayers = nullptr;
    Handle<Runner_Player> UserPlayer;
    float mTimeWheel = 0.0f;
    int mSaveLiveCount = 0;

private:
    void SortAI();
    void Regroup();
    int Count(AIGroup g) const;
    Runner_AI* Pick(AIGroup g) const;

    AIRace* mRace;
};

}  // namespace kr
