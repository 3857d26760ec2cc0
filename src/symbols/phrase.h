#pragma once
// Phrase: a slur or phrase mark that fills the control's box: with
// CurveDirection -1 an arch over the notes, with 0 a curve under them.
#include <QPainterPath>

#include "platform/control.h"

namespace tq {

class Phrase : public Control {
public:
    explicit Phrase(QWidget* parent = nullptr);

    Prop<int> CurveDirection{this, -1};  // -1 above (an arch), 0 below
    // Where the mark was put (its Top) before it moved clear of the notes
    // and marks under it; it moves out from here again when they change.
    Prop<double> HomeTop{this, 0.0};

    void CopyFrom(const Control& other) override;

    // Where the mark is drawn, in lesson-frame twips.
    QPainterPath Ink() const;
    // The middle of the curve's right end, in lesson-frame twips: where the
    // mark is taken to stretch it.
    QPointF RightEnd() const;

    // With `on`, only the curve and a few pixels round it take the mouse: a
    // press elsewhere in the box goes to what lies under it, so a mark
    // stretched over notes leaves their heads to be pressed. Off (the
    // default), the whole box takes it.
    void SetPressedOnInkOnly(bool on);

    void PropertyChanged(const void* member) override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The tapered curve in the mark's own twips; empty in a box too small.
    QPainterPath Outline() const;
    // Fits the mouse's part of the box to the curve as it is now drawn.
    void FitPressArea();

    bool pressedOnInkOnly_ = false;
};

}  // namespace tq
