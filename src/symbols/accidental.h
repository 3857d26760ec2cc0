#pragma once
// Accidental: one accidental sign (a key-signature sign or a free accidental),
// or with KeySignatureMode 1 the whole key signature of KeyNewMajor.
//
// A single sign shows the line or space 290 twips below its Top. A whole
// signature is laid out for a treble staff whose top line lies 270 twips
// below Top (callers move Top down 150 for the bass and 75 for the alto
// clef); SharpOrder 1 lays it out for the tenor clef instead, and KeyTop moves
// the staff it is laid out for by that many pixels.
#include <QPointF>
#include <QRectF>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "symbols/glyphs.h"

namespace tq {

// Sign to sign in a key signature, whole or written sign by sign: at 1x a
// sharp or flat keeps two white pixels before the next.
inline constexpr double kKeySignatureStep = 150.0;
// The box of a whole signature of seven signs.
inline constexpr double kWholeSignatureWidth = 1065.0;

class Accidental : public Control {
public:
    explicit Accidental(QWidget* parent = nullptr);

    Prop<int> AccidentalSign{this, 1};    // 0 none, 1 sharp, 2 flat, 3 double flat, 4 double sharp
    Prop<int> KeySignatureMode{this, 0};  // 0 one sign, 1 the whole signature of KeyNewMajor
    Prop<int> KeyNewMajor{this, 0};       // -7..7: sharps (+) or flats (-)
    Prop<int> RhythmicOffset{this, 0};    // slot 0..6 of a single key-signature sign
    Prop<int> SharpOrder{this, 0};        // 1: tenor-clef places
    Prop<int> KeyTop{this, 0};            // px, vertical offset of a whole signature
    // A whole signature's signs stand on whole pixels, each with two white
    // pixels before the next even where a sign is wider than a step allows
    // for; the signature grows wider.
    Prop<bool> SignsApart{this, false};
    // A sign within a sentence: drawn at the size of the words beside it,
    // on their line, rather than at the size of a staff's signs.
    Prop<bool> InText{this, false};
    // How far below Top the line of the words a sign within a sentence
    // stands on lies, in twips.
    static constexpr double kTextBaselineY = 270.0;

    // The ink of the staff signs it draws, in lesson-frame twips; empty for
    // a sign within a sentence or a control that draws none.
    QRectF InkRect() const;
    // How far a sign within a sentence reaches right of Left, in twips, so
    // that the sentence's next word can follow it; 0 when it draws none.
    double TextWidth() const;

    void CopyFrom(const Control& other) override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<std::pair<symbols::Glyph, QPointF>> StaffSigns() const;
};

}  // namespace tq
