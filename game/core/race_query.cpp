#include "game/core/race_query.h"

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kr {

namespace {
RaceQuery* gLive = nullptr;
// The owner's handle reads as null once it is destroyed, so a stale race is never returned.
Handle<Component> gOwner;
}  // namespace

RaceQuery* RaceQuery::Live() { return gOwner ? gLive : nullptr; }

void RaceQuery::SetLive(RaceQuery* race, Component* owner) {
    gLive = race;
    gOwner = owner;
}

void RaceQuery::Clear(const Component* owner) {
    if (gOwner.get() != owner) return;
    gLive = nullptr;
    gOwner = nullptr;
}

}  // namespace kr
