#pragma once
// RacerTreasureShot: the user's side of the treasure-box shot. A rocket boost opens it, a
// tap fires, and it closes after a hit, a second without a tap, or a death. The box's own
// motion and aim mark belong to the treasure box.
namespace kr {

class Runner_Player;

class RacerTreasureShot {
public:
    bool IsShootTresaureBox = false;         // the shot is open
    bool IsShootTresaureBoxClicked = false;  // the tap has fired it
    int opened = 0;                          // shots opened this race

    // Opens the shot: the box shows after 0.3 s, the shot closes after 1 s (game time); a
    // shot already open starts its schedule over.
    void Open(Runner_Player& user);
    void ShowTreasureBox();
    void Clicked(Runner_Player& user);
    void Finished(Runner_Player& user);
    void Clear() { IsShootTresaureBox = IsShootTresaureBoxClicked = false; }
};

}  // namespace kr
