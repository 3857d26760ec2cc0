#pragma once
// Staff: the lines of a staff. Its offsets are in pixels of 15 twips.
//
// A press on a staff is its click: it reaches onMouseDown with the press point
// (whole twips from the corner) and then onClick, both on the button press, so
// that a control array's MouseDown and Click both serve as the staff's click.
// Moves with or without a button reach onMouseMove.
#include "platform/control.h"

namespace tq {

class Staff final : public Control {
public:
    explicit Staff(QWidget* parent = nullptr);

    Prop<int> LineTop{this, 25};     // px from the top edge to the top line
    Prop<int> LineSpace{this, 10};   // px from line to line
    Prop<int> LineWidth{this, 575};  // px, length of the lines (clipped at Width)
    Prop<int> LineLeft{this, 0};     // px from the left edge to the start of the lines
    Prop<int> LineCount{this, 5};
    // The notes written on it start just clear of the widest clef, where no
    // key signature is asked before them.
    Prop<bool> NotesFromClef{this, false};
    // Leger lines beyond the outer lines, each way, over which the staff
    // takes presses and moves as it does over its lines: its box on screen
    // reaches that far and a step more (the head of the note past the last
    // leger line), even where Top and Height end sooner. The positions
    // handed to the handlers stay measured from Top, so they run below 0
    // above the box. 0: the box as Top and Height give it.
    Prop<int> PressReach{this, 0};

    // Twips from Top to the highest point the presses reach (0 or less) and
    // to the lowest (Height or more).
    double ReachAbove() const;
    double ReachBelow() const;
    // Twips from Top to the top line and to the bottom line.
    double TopLineY() const;
    double BottomLineY() const;
    // Twips from Left to where the lines end as drawn: LineLeft + LineWidth
    // clipped at Width, or the right pixel edge of a shown bar line that
    // closes them, one standing across the lines just before that end with
    // no staff of the same lines going on past it.
    double LinesRight() const;

    void CopyFrom(const Control& other) override;
    void PropertyChanged(const void* member) override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
};

}  // namespace tq
