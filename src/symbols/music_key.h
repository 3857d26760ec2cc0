#pragma once
// MusicKey: a key name ("F♯ major", "b minor") or a Roman numeral of a
// degree of the key, drawn as a tile. It also answers what the chord on
// degree RomanNumber of the key holds: its root and bass letters, its
// position, and the accidental that the key with the chord's alterations
// gives a letter.
//
// Alteration bits: bit 2^k of ChordRaisedNotes / ChordLoweredNotes stands for
// the letter k letters above the chord's bass (the lowest note of the chord
// on degree RomanNumber in the position ChordNotes).
#include <QRectF>
#include <QString>

#include "platform/control.h"

namespace tq {

class MusicKey : public Control {
public:
    explicit MusicKey(QWidget* parent = nullptr);

    Prop<int> KeyScale{this, 0};            // key: sharps (+) or flats (-)
    Prop<int> ScaleMode{this, 0};           // 0 major, anything else minor
    Prop<int> RomanNumber{this, 0};         // degree 1..7; 0 reads as 1
    Prop<int> ChordNotes{this, 21};         // 21 root position, 33 first, 41 second inversion
    Prop<int> ChordRaisedNotes{this, 0};
    Prop<int> ChordLoweredNotes{this, 0};
    Prop<bool> ForcedKey{this, false};
    Prop<int> ForcedAccidental{this, 0};    // mark on a key name: 0 none or natural, 1 sharp, 2 flat
    Prop<int> DisplayStyle{this, 0};        // 0 key name, 1 Roman numeral, 2 technical name of RomanNumber
    Prop<int> KeyNameStyle{this, 0};        // style of a key-name tile, read by the drop code
    Prop<bool> KeyOption{this, true};       // key names: True shows the mode word after the letter
    Prop<int> TextLeft{this, 0};            // px from the left edge to the text
    Prop<int> TextTop{this, -5};            // px from the bottom edge to the text's baseline
    Prop<int> KeyOffset{this, 0};           // px added before the key name's mode word
    // A numeral set in a line of words ("IV of G major") is drawn in their
    // 12-point bold; otherwise in the smaller plain figure that fits under
    // a chord with its inversion's figures.
    Prop<bool> NumeralInText{this, false};

    int GetRootNote() const;
    int GetBassNote() const;
    int GetNoteAccidental(int letter) const;
    int GetInversion() const;

    // What the tile shows, as plain text ("F#", "F# major", "V6/4").
    QString DisplayText() const;

    // How far the drawn text reaches right of the tile's Left, in twips, as
    // the pixels show its ink, so that a line of text can go on after it.
    double TextWidth() const;
    // The box of the drawn text's ink, in twips from the tile's corner;
    // null when it draws none.
    QRectF InkBox() const;
    // Where the drawn text is set, right of the tile's Left, in twips: its
    // first letter's ink starts there, after the letter's side bearing, so
    // that the tile can follow the words before it in a line of text.
    double TextStart() const;

    void CopyFrom(const Control& other) override;
    void PropertyChanged(const void* member) override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The widget reaches past the tile's box as far as its text's ink: a
    // name set on the line of the words before it stands lower in its tile,
    // and its descenders ("g" of "Leading Tone") hang below the box.
    void HoldText();
    bool Minor() const { return ScaleMode != 0; }
    int TonicAccidentalShown() const;
};

}  // namespace tq
