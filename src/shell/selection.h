#pragma once
// Lesson selection: the one way the main window moves between the lesson
// list (lesson 0) and a lesson 1..98.
#include <functional>

namespace tq {

class frmTonquill;

// Opens lesson `index` (0: the lesson list). In test mode a lesson is entered
// only after the student confirms it; on No nothing changes at all.
// `onProceed` runs once selection goes ahead, before anything of the lesson
// being left is cleared: a caller that resets state for the new lesson (as
// Restart does) puts the reset there, so that a No keeps it too.
void SelectFrame(frmTonquill& frm, int index, const std::function<void()>& onProceed = nullptr);

// With nobody signed in the window says what to do, as at start-up: the
// score bar shows the program's name and version and "Choose a Player from
// the File Menu.", with nothing of a lesson or a player left in it.
void ShowChoosePlayer(frmTonquill& frm);

}  // namespace tq
