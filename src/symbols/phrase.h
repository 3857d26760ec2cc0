#pragma once
// Phrase: a slur or phrase mark that fills the control's box: with
// CurveDirection -1 an arch over the notes, with 0 a curve under them.
#include "platform/control.h"

namespace tq {

class Phrase : public Control {
public:
    explicit Phrase(QWidget* parent = nullptr);

    Prop<int> CurveDirection{this, -1};  // -1 above (an arch), 0 below

    void CopyFrom(const Control& other) override;

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace tq
