#pragma once
// Opens a screen by its presenter's qualified name ("KVL7.LayerStorePresenter"), so the home
// page and the pause layer can lead to screens that live in other modules or that the game
// does not have yet. A screen the game does not have logs one line and nothing opens.
#include <string>

namespace kr {
class PresenterBase;
}

namespace KVL7 {

// Shows the screen with ShowPanel(data) (-1 runs its own ShowPanel) and returns its
// presenter; null, with the line "<from>: <what> is not in the game yet", when no presenter
// of that name is registered or its screen could not be made.
kr::PresenterBase* OpenScreen(const std::string& presenterName, int data, const char* from, const char* what);
// Whether a presenter of that name is registered.
bool HasScreen(const std::string& presenterName);

}  // namespace KVL7
