#pragma once
// The lesson list screen: the catalogue with the current player's progress,
// filtered by difficulty, and the player's settings applied from the block.
#include <Qt>

class QTreeWidgetItem;

namespace tq {

class frmTonquill;

// Item data roles of a row: its category icon number 1..9, and the check mark
// it must keep.
constexpr int kRowIconRole = Qt::UserRole + 1;
constexpr int kRowCheckRole = Qt::UserRole + 2;

// Rebuilds the list from the player file for the current player.
void SetupLessonList(frmTonquill& frm);

// The difficulty filter: 1 All, 2 Beginner, 3 Intermediate, 4 Advanced.
void optLesson_Click(frmTonquill& frm, int index);

// A check box of a row changed: the student cannot change it, so it goes back.
void lvwLesson_ItemCheck(QTreeWidgetItem* item);

// Shows the practice mode on the toolbar's Practice button and runs its
// animation exactly while the mode is on.
void ShowPracticeMode(frmTonquill& frm);

// Connects the filter buttons and the list's check boxes.
void WireLessonList(frmTonquill& frm);

}  // namespace tq
