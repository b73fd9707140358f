#pragma once
// What a projectile asks of the things it can strike besides racers. The boss and the
// treasure box implement these on a component of their root object, so projectiles find
// them without knowing their classes.
namespace kr {

// The boss: a user's bullet or rocket that reaches it is one missile hit.
class MissileReceiver {
public:
    virtual ~MissileReceiver() = default;
    virtual void OnMissle() = 0;
};

// The treasure box at the end of a normal level.
class TreasureBoxReceiver {
public:
    virtual ~TreasureBoxReceiver() = default;
    // The user took aim at the box before firing, so the shot counts.
    virtual bool TBoxAimed() const = 0;
    // The box bursts open.
    virtual void StartFire() = 0;
};

}  // namespace kr
