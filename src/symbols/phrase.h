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

    void CopyFrom(const Control& other) override;

    // Where the mark is drawn, in lesson-frame twips.
    QPainterPath Ink() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The tapered curve in the mark's own twips; empty in a box too small.
    QPainterPath Outline() const;
};

}  // namespace tq
