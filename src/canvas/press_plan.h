#pragma once
// What a press at a point of the lesson frame will do, decided once.
//
// The press is planned by making it: the control the window system would
// give the press (the topmost shown control under the pointer that takes
// mouse events, else the frame) gets its press and its release, under a
// DryRun (platform/dry_run.h), with the tool in force; what that changed is
// read off and then taken back. The plan is that outcome: the symbols the
// press writes, moves, changes or erases, as they will stand, and the words
// it says. Grey is what the press does: what it writes or changes, and what
// it takes away, as it stood. What only moves with it (a chord's other
// notes laid out again when one goes) is shown where it will stand in its
// own colours, and a symbol whose ink the press leaves as it is is no part
// of the plan. The preview that follows the pointer draws the plan; the press
// made there afterwards runs the same code on the same state, so it does
// exactly what the preview showed. A press over a staff whose plan changes
// nothing says why on the status line, in the words the press gave, else in
// words that name what is missing.
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

namespace tq {

class Control;
class LessonFrame;

struct PressPlan {
    // What the press does to one symbol of the frame.
    enum class Change { Written, Changed, Erased };
    struct Symbol {
        Change change;
        QPointer<Control> original;  // the symbol in the frame; null for one written
        QPointer<Control> preview;   // its copy as the press leaves it (as it stood, for one erased)
        // For a symbol the press changes: its ink as the press leaves it,
        // as the press itself drew it (the copy, drawn beside the symbol it
        // stands for, would stagger its signs against it): grey where the
        // press changes what the symbol is, in its own colours where it
        // only moves, with the ink the press takes from it grey. The copy
        // then only marks where it stands, and draws nothing.
        QPointer<QWidget> drawn;
        // Grey ink of a symbol the press takes or changes stands under the
        // symbols the press leaves as they are, so that these show whole.
        bool underWhatStays = false;
    };
    std::vector<Symbol> symbols;
    // The words the press shows on the status line, if any.
    QString words;
    // Some control of the frame takes a press at the point.
    bool pressed = false;
    // The point lies within reach of a staff that takes presses.
    bool overStaff = false;
};

// Plans a press at `at`, pixels of the lesson frame (a mouse event's position
// there, which may fall between pixels), and makes its preview:
// the copies in the plan, hidden until ShowPressPlan shows them. Nothing of
// the frame changes.
PressPlan PlanPressAt(LessonFrame& frm, const QPointF& at);

// Shows the plan's preview (the copies, grey, in front, letting presses
// through; the symbols they stand for veiled), or takes the preview shown
// away. Only one plan shows at a time.
void ShowPressPlan(LessonFrame& frm, const PressPlan& plan);
void HidePressPlan(LessonFrame& frm);

// Connects the planning to the frame's pointer: a move (no button down)
// plans and shows the press there; a press takes the preview away until the
// pointer moves again, and says why where it changes nothing over a staff;
// leaving the frame takes the preview away.
void WirePressPlans(LessonFrame& frm);

}  // namespace tq
