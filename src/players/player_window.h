#pragma once
// What the player dialogs, the player file and the student report need of
// the program's main window. The main window implements it; these services
// take it (or only the parent widget) and never reach into the window itself.
class QWidget;

namespace tq {

// The exercise state of the lesson shown that a player's progress line
// carries, and the practice mode the player's block saves.
struct ShownProgress {
    int exerciseCounter = 2;  // exercise shown + 1
    bool lesson2Treble = false;
    bool lesson3Tenor = false;
    bool tenorClef = false;
    bool practice = false;
};

class PlayerWindow {
public:
    // The window the player dialogs and the report stand over.
    virtual QWidget& DialogOwner() = 0;
    virtual ShownProgress Progress() const = 0;
    // Rebuilds the lesson list and the player's settings from the player
    // file for the current player (g.sPlayerName).
    virtual void ReloadPlayerProgress() = 0;
    // Shows the lesson list screen (after a player was deleted or imported).
    virtual void ShowLessonListScreen() = 0;

protected:
    ~PlayerWindow() = default;
};

}  // namespace tq
