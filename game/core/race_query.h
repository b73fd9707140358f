#pragma once
// RaceQuery: the race being run, as modules below the race see it. The race controller
// implements it and makes itself the live one while it exists; tests may stand in their own.
//
//   if (RaceQuery* race = RaceQuery::Live(); race && race->RaceIsBossLevel()) ...
namespace kr {

class Component;
class GameObject;
class ProjectileRacer;

class RaceQuery {
public:
    virtual ~RaceQuery() = default;

    virtual bool RaceIsBossLevel() const = 0;
    // The user's racer; null when there is none.
    virtual ProjectileRacer* RaceUser() const = 0;
    // The treasure box of a normal level; null when there is none.
    virtual GameObject* RaceTreasureBox() const = 0;

    // The live race, or null when none is running (its component gone).
    static RaceQuery* Live();
    // Makes race the live one while owner exists; Clear(owner) ends it early.
    static void SetLive(RaceQuery* race, Component* owner);
    static void Clear(const Component* owner);
};

}  // namespace kr
