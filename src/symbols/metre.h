#pragma once
// Metre: a time signature. Pulses 1..6 gives the upper figure 2, 3, 4, 6, 9
// or 12; noteValue is the note-value code of the lower figure, drawn as
// 2^code. The figures fill Top + 100 .. Top + 700, the staff of a standard
// layout (LineTop 30) placed 350 twips above the control.
#include <QPainterPath>
#include <QRectF>
#include <vector>

#include "platform/control.h"

namespace tq {

class Metre : public Control {
public:
    explicit Metre(QWidget* parent = nullptr);

    Prop<int> Pulses{this, 3};
    Prop<int> noteValue{this, 2};

    // The figures as drawn: 0 when the member is out of range.
    int UpperFigure() const;
    int LowerFigure() const;

    // The ink of the figures, in lesson-frame twips.
    QRectF InkRect() const;

    void CopyFrom(const Control& other) override;
    void PropertyChanged(const void* member) override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The outlines of the figures in the control's own twips.
    std::vector<QPainterPath> Figures() const;
    // The widget reaches past the box as far as the figures do: a wide
    // figure ("12", "16") centred in a narrow box is drawn whole.
    void HoldFigures();
};

class Accidental;

// The clear space between the ink of a signature and the first note or rest
// after it.
inline constexpr double kClearBeforeNotes = 120;

// Moves a time signature right, where it must, so that its figures keep a
// clear space after the signs of the key signature before it.
void KeepClearOf(Metre& metre, const Accidental& signature);

// Moves a time signature right, by whole pixels, where its figures come
// within two white pixels of `ink` before them (a bar line: a wide "12" or
// "16" reaches past its box).
void KeepClearAfter(Metre& metre, const QRectF& ink);

// Moves a time signature left, by whole pixels and no further than Left
// `leftmost`, where its figures come nearer than kClearBeforeNotes to
// `noteInk`, the ink of the first note after it.
void KeepClearBefore(Metre& metre, const QRectF& noteInk, double leftmost);

}  // namespace tq
