#pragma once
// Clef: a treble, bass or C clef. Its reference line lies 720 twips below its
// Top: the G line of a treble clef, the C line of a C clef (alto or tenor by
// where the clef stands); the bass clef's F line lies 15 twips higher.
#include <QRectF>

#include "platform/control.h"

namespace tq {

// From a clef's Top down to its reference line (the G or C line).
inline constexpr double kClefReferenceY = 720.0;

// The member shares the class's name, so the class inherits its constructor
// instead of declaring one (C++ allows a data member named like its class only
// then); inside the class, tq::Clef names the type.
class Clef : public Control {
public:
    using Control::Control;

    Prop<int> Clef{this, 0};  // 0 treble, 1 bass, 2 C clef (ClefKind)

    void CopyFrom(const Control& other) override;
    // The clef's drawn ink in the frame.
    QRectF InkRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The ink of a clef of `kind` (ClefKind) from its Left and Top.
QRectF ClefInkFrom(int kind);

}  // namespace tq
