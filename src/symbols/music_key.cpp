#include "symbols/music_key.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/values.h"
#include "symbols/engraving.h"
#include "symbols/glyphs.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"

namespace tq {

namespace {

using symbols::Glyph;

constexpr std::array<const char*, 7> kLetters = {"C", "D", "E", "F", "G", "A", "B"};
constexpr std::array<const char*, 7> kNumerals = {"I", "II", "III", "IV", "V", "VI", "VII"};
constexpr double kNumeralPixels = 13.0;
constexpr double kFigurePixels = 8.0;
// The room before a key name's mode word; the templates' KeyOffset of -3
// narrows it to a space of the 12-point text.
constexpr double kWordGap = 105.0;

const char* AccidentalAscii(int code) {
    switch (code) {
    case accSharp: return "#";
    case accFlat: return "b";
    case accDoubleSharp: return "x";
    case accDoubleFlat: return "bb";
    default: return "";
    }
}

bool AccidentalGlyph(int code, Glyph* g) {
    switch (code) {
    case accSharp: *g = Glyph::Sharp; return true;
    case accFlat: *g = Glyph::Flat; return true;
    case accDoubleSharp: *g = Glyph::DoubleSharp; return true;
    case accDoubleFlat: *g = Glyph::DoubleFlat; return true;
    default: return false;
    }
}

QString LetterText(int letter, bool minor) {
    const QString l = QString::fromLatin1(kLetters[static_cast<size_t>(letter - 1)]);
    return minor ? l.toLower() : l;
}

int Degree(int romanNumber) { return romanNumber >= 1 && romanNumber <= 7 ? romanNumber : 1; }

// DisplayStyle 3 writes the degree before the key name: "IV of G major".
constexpr int kDegreeOfKeyStyle = 3;
QString NumeralOf(int romanNumber) {
    return QString::fromLatin1(kNumerals[static_cast<size_t>(Degree(romanNumber) - 1)]) + QStringLiteral(" of ");
}

// What a key name draws: its tonic letter (small for a minor key), the
// accidental shown on it, its mode word, and the degree text before it.
struct KeyNameText {
    int tonic;
    bool minor;
    int accidental;
    bool modeWord;
    QString degree;  // "" or "IV of "
    double modeGap;  // twips before the mode word
};

// One piece of what a tile draws: a text in the text font, or a sign of the
// music font (its outline), its origin on the baseline at `at` (twips from
// the tile's corner), and the box of its ink there. A tile lays out its
// pieces by their ink boxes; its texts are drawn by the font, as the words
// beside it are, and `shown` is the ink as the pixels show it, which the
// words of a sentence follow.
struct TilePiece {
    QString text;  // empty for a sign
    double pixels = 0;
    bool bold = false;
    QPointF at;
    QPainterPath sign;
    QRectF ink;
    QRectF shown;
};
using TilePieces = std::vector<TilePiece>;

// The box of all the tile's ink; null when it draws nothing.
QRectF TilePiecesInk(const TilePieces& pieces) {
    QRectF box;
    for (const TilePiece& piece : pieces) box |= piece.ink;
    return box;
}

QRectF TilePiecesShown(const TilePieces& pieces) {
    QRectF box;
    for (const TilePiece& piece : pieces) box |= piece.shown;
    return box;
}

// A text piece at x on the baseline y, moved to the nearest whole pixel of
// the frame (the tile's corner stands at `corner` in it), where the font
// draws it; returns how far the next piece starts after x: past the text's
// ink and a pixel of side bearing.
double AddText(TilePieces& out, const QString& s, double pixels, QPointF xy, bool bold, QPointF corner) {
    const auto onPixel = [](double v, double from) { return std::round((from + v) / 15.0) * 15.0 - from; };
    const double x = xy.x();
    const QPointF at(onPixel(x, corner.x()), onPixel(xy.y(), corner.y()));
    const QRectF ink = symbols::TextInk(s, pixels, bold).translated(at);
    out.push_back({s, pixels, bold, at, QPainterPath(), ink, symbols::TextOutlineInk(s, pixels, bold).translated(at)});
    return ink.right() - x + 15.0;
}

// The key name's pieces from x on the baseline, added to `out`.
void KeyNamePieces(TilePieces& out, double x, double baseline, const KeyNameText& k, QPointF corner) {
    // "IV of G": the letter follows "of" a space on, as typed.
    if (!k.degree.isEmpty()) {
        AddText(out, k.degree.trimmed(), symbols::kTextPixels, {x, baseline}, true, corner);
        x = out.back().at.x() + symbols::TextAdvance(k.degree, symbols::kTextPixels, true);
    }
    x += AddText(out, LetterText(k.tonic, k.minor), symbols::kTextPixels, {x, baseline}, true, corner);
    Glyph g;
    if (AccidentalGlyph(k.accidental, &g)) {
        const QPainterPath path = symbols::TextAccidentalPath(g, symbols::kTextPixels);
        const QPainterPath sign = path.translated(x, baseline);
        out.push_back({QString(), 0, false, QPointF(x, baseline), sign, sign.boundingRect(), sign.boundingRect()});
        x += path.boundingRect().width() + 15.0;
    }
    if (k.modeWord) {
        x += k.modeGap;
        AddText(out, k.minor ? QStringLiteral("minor") : QStringLiteral("major"), symbols::kTextPixels, {x, baseline},
                true, corner);
    }
}

// The key name as the tile shows it. After its degree (style 3) the mode
// word is left out where the whole text would not fit the tile; the
// letter's case still tells a minor key from a major one.
KeyNameText KeyNameOf(const MusicKey& key, int tonicAccidental) {
    const bool minor = key.ScaleMode != 0;
    KeyNameText k{KeyTonicLetter(key.KeyScale, minor), minor, tonicAccidental, key.KeyOption.v(), QString(),
                  kWordGap + 15.0 * key.KeyOffset};
    // An offset as wide as the tile puts the mode word out of it (a root
    // tile shows its letter alone): it is not drawn, nor held far past the
    // tile, where it would take presses meant for the tiles beside it.
    if (k.modeGap >= key.Width) k.modeWord = false;
    if (key.DisplayStyle == kDegreeOfKeyStyle) {
        k.degree = NumeralOf(key.RomanNumber);
        k.modeWord = true;
        TilePieces whole;
        KeyNamePieces(whole, key.TextStart(), 0, k, QPointF(key.Left, key.Top));
        k.modeWord = TilePiecesInk(whole).right() <= key.Width;
    }
    return k;
}

// The whole tile's pieces, in twips from its corner. Key names and degree
// names read in the same 12-point bold serif as the item captions beside
// them; numerals keep their smaller size, so that "VII6/4" fits the narrow
// numeral tiles, except where they are set among words.
TilePieces PiecesOf(const MusicKey& key, int tonicAccidental) {
    TilePieces out;
    const double baseline = key.Height + 15.0 * key.TextTop;
    const double x = key.TextStart();
    const QPointF corner(key.Left, key.Top);

    if (key.DisplayStyle == 1) {
        const QString numeral = QString::fromLatin1(kNumerals[static_cast<size_t>(Degree(key.RomanNumber) - 1)]);
        const double pixels = key.NumeralInText ? symbols::kTextPixels : kNumeralPixels;
        const double figures = x + AddText(out, numeral, pixels, {x, baseline}, key.NumeralInText, corner);
        const double capTop = baseline - 0.66 * pixels * 15.0;
        if (key.GetInversion() == 1)
            AddText(out, QStringLiteral("6"), kFigurePixels, {figures, capTop + 0.7 * kFigurePixels * 15.0}, false,
                    corner);
        if (key.GetInversion() == 2) {
            AddText(out, QStringLiteral("6"), kFigurePixels, {figures, capTop + 0.55 * kFigurePixels * 15.0}, false,
                    corner);
            AddText(out, QStringLiteral("4"), kFigurePixels, {figures, capTop + 1.3 * kFigurePixels * 15.0}, false,
                    corner);
        }
        return out;
    }

    if (key.DisplayStyle == 2) {
        AddText(out, key.DisplayText(), symbols::kTextPixels, {x, baseline}, true, corner);
        return out;
    }
    KeyNamePieces(out, x, baseline, KeyNameOf(key, tonicAccidental), corner);
    return out;
}

}  // namespace

MusicKey::MusicKey(QWidget* parent) : Control(parent) {}

int MusicKey::GetRootNote() const { return ScaleDegreeLetter(KeyScale, Minor(), Degree(RomanNumber)); }

int MusicKey::GetInversion() const { return InversionOf(ChordNotes); }

int MusicKey::GetBassNote() const { return TriadBassLetter(GetRootNote(), GetInversion()); }

int MusicKey::GetNoteAccidental(int letter) const {
    if (letter < 1 || letter > 7) return accNone;
    const int bit = AlterationBit(letter, GetBassNote());
    return AlteredAccidental(SignatureAccidental(letter, KeyScale), (ChordRaisedNotes & bit) != 0,
                             (ChordLoweredNotes & bit) != 0);
}

// A tonic that the key alters shows the key's accidental; a natural tonic
// shows the mark the student put on the name, so that a sharp written on
// A major reads "A#" as it will be graded.
int MusicKey::TonicAccidentalShown() const {
    const int tonicAccidental = SignatureAccidental(KeyTonicLetter(KeyScale, Minor()), KeyScale);
    if (tonicAccidental != accNone) return tonicAccidental;
    if (ForcedAccidental == 1) return accSharp;
    if (ForcedAccidental == 2) return accFlat;
    return accNone;
}

QString MusicKey::DisplayText() const {
    if (DisplayStyle == 1) {
        QString s = QString::fromLatin1(kNumerals[static_cast<size_t>(Degree(RomanNumber) - 1)]);
        if (GetInversion() == 1) s += QStringLiteral("6");
        if (GetInversion() == 2) s += QStringLiteral("6/4");
        return s;
    }
    if (DisplayStyle == 2) return QString::fromLatin1(TechnicalName(RomanNumber));
    const KeyNameText k = KeyNameOf(*this, TonicAccidentalShown());
    QString s = k.degree + LetterText(k.tonic, k.minor) + QString::fromLatin1(AccidentalAscii(k.accidental));
    if (k.modeWord) s += k.minor ? QStringLiteral(" minor") : QStringLiteral(" major");
    return s;
}

void MusicKey::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    const auto* o = dynamic_cast<const MusicKey*>(&other);
    if (!o) return;
    KeyScale = o->KeyScale.v();
    ScaleMode = o->ScaleMode.v();
    RomanNumber = o->RomanNumber.v();
    ChordNotes = o->ChordNotes.v();
    ChordRaisedNotes = o->ChordRaisedNotes.v();
    ChordLoweredNotes = o->ChordLoweredNotes.v();
    ForcedKey = o->ForcedKey.v();
    ForcedAccidental = o->ForcedAccidental.v();
    DisplayStyle = o->DisplayStyle.v();
    KeyNameStyle = o->KeyNameStyle.v();
    KeyOption = o->KeyOption.v();
    TextLeft = o->TextLeft.v();
    TextTop = o->TextTop.v();
    KeyOffset = o->KeyOffset.v();
    NumeralInText = o->NumeralInText.v();
}

void MusicKey::PropertyChanged(const void* member) {
    Control::PropertyChanged(member);
    HoldText();
}

void MusicKey::HoldText() {
    const TilePieces pieces = PiecesOf(*this, TonicAccidentalShown());
    const QRectF ink = TilePiecesInk(pieces) | TilePiecesShown(pieces);
    ReachOver(ink.isNull() ? ink : ink.translated(Left, Top));
}

double MusicKey::TextWidth() const {
    const QRectF ink = TilePiecesShown(PiecesOf(*this, TonicAccidentalShown()));
    return ink.isNull() ? 0.0 : ink.right();
}

QRectF MusicKey::InkBox() const { return TilePiecesShown(PiecesOf(*this, TonicAccidentalShown())); }

// A text offset left of the tile's edge would cut off its first letter.
double MusicKey::TextStart() const { return std::max(0.0, 15.0 * TextLeft); }

void MusicKey::paintEvent(QPaintEvent*) {
    symbols::TwipPainter tp(*this);
    for (const TilePiece& piece : PiecesOf(*this, TonicAccidentalShown())) {
        if (piece.text.isEmpty())
            tp.Fill(piece.sign);
        else
            tp.Text(piece.text, piece.pixels, piece.bold, piece.at);
    }
}

}  // namespace tq
