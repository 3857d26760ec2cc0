#pragma once
// Metre: a time signature. Pulses 1..6 gives the upper figure 2, 3, 4, 6, 9
// or 12; noteValue is the note-value code of the lower figure, drawn as
// 2^code. The figures stand on the staff of a standard layout (LineTop 30)
// placed 350 twips above the control, whose lines are drawn on the pixel
// rows of Top + 100, + 400 and + 700: the upper figure from the top line to
// a white row above the middle line, the lower one from a white row below
// it to the bottom line, so that the two never touch.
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
    // The outlines of the figures in the control's own twips: the wider
    // one starts on a whole pixel of the frame, the other is centred over
    // or under it on the nearest whole pixel.
    std::vector<QPainterPath> Figures() const;
    // The widget reaches past the box as far as the figures do: a wide
    // figure ("12", "16") centred in a narrow box is drawn whole.
    void HoldFigures();
};

// The white pixels between a time signature's figures and the ink before
// them: the staff's left end, the clef, the last sign of the key signature
// or a bar line. One clearance, whatever the figures' width, given or
// written.
inline constexpr int kWhiteBeforeFigures = 8;

// The white pixels between the figures and the first note or rest after
// them: a black note head's width (178 twips).
inline constexpr int kWhiteBeforeNotes = 12;
inline constexpr double kClearBeforeNotes = kWhiteBeforeNotes * 15.0;

// Moves a time signature, by whole pixels, so that its figures start
// kWhiteBeforeFigures white pixels after the ink that ends at `inkRight`
// (lesson-frame twips), however wide they are.
void PlaceFiguresAfter(Metre& metre, double inkRight);

// The pixel edge the figures' ink ends on: the first note or rest after
// them keeps kClearBeforeNotes from it. -infinity when nothing is drawn.
double FiguresPixelRight(const Metre& metre);

}  // namespace tq
