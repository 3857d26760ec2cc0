#include "palettes/answer_keys.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/colors.h"
#include "common/values.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/answer_placer.h"
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/music_key.h"
#include "theory/chord_spelling.h"

namespace tq {
namespace {

constexpr int kNumeralColumn = 4;

// The keys on the plain letters C, D, E, F, G, A, B: major, then minor.
constexpr std::array<std::array<int, 7>, 2> kKeysOfLetters = {{
    {0, 2, 4, -1, 1, 3, 5},
    {-3, -1, 1, -4, -2, 0, 2},
}};

// Loads the element on the first free candidate line first..last at Left =
// X1 + offset, in front; null when there is no room.
PlaceRule KeyPlaceRule(const ControlArray<MusicKey>& keys, const ControlArray<Line>& lines, int offset, int first,
                       int last, int column) {
    const int n = lines.UBound();
    const double h0 = keys(0).Height;
    PlaceRule rule;
    rule.n = n;
    rule.firstLine = first;
    rule.lastLine = std::min(last, n);
    rule.roomLimit = n;
    rule.column = column;
    rule.stands = [offset, h0](const Control& d, const Line& c) {
        return d.Left == c.X1 + offset && d.Top == c.Y1 - h0 - 15;
    };
    return rule;
}

MusicKey* PlaceKey(ControlArray<MusicKey>& keys, const ControlArray<Line>& lines, int offset, int first, int last,
                   int column) {
    const int n = lines.UBound();
    if (n == 0) return nullptr;
    const double h0 = keys(0).Height;
    const Placed placed = PlaceOnFreeLine(keys, lines, KeyPlaceRule(keys, lines, offset, first, last, column));
    if (!placed.element) return nullptr;
    MusicKey& key = keys(placed.index);
    key.ZOrder(0);
    key.Left = placed.line->X1 + offset;
    key.Top = placed.line->Y1 - h0 - 15;
    return &key;
}

// The lines of column c of p lines; an empty range for a column that does not exist.
std::pair<int, int> ColumnLines(int p, int c) {
    if (p < 1 || c < 1) return {1, 0};
    return {p * (c - 1) + 1, p * c};
}

void PlaceKeyName(ControlArray<MusicKey>& keys, const ControlArray<Line>& lines, int letter, int offset, int first,
                  int last, int column) {
    if (letter < 1) return;
    MusicKey* key = PlaceKey(keys, lines, offset, first, last, column);
    if (!key) return;
    key->KeyScale = KeyOfLetter(letter, key->ScaleMode, key->KeyScale);
    key->Visible = true;
}

void PlaceNumeral(ControlArray<MusicKey>& keys, const ControlArray<Line>& lines, int numeral, int offset, int first,
                  int last) {
    if (numeral < 1) return;
    MusicKey* key = PlaceKey(keys, lines, offset, first, last, kNumeralColumn);
    if (!key) return;
    if (numeral <= 7) key->RomanNumber = numeral;
    key->Visible = true;
}

}  // namespace

int KeyOfLetter(int nLetterIndex, int nScaleMode, int templateKey) {
    if (nLetterIndex < 1 || nLetterIndex > 7) return templateKey;
    return kKeysOfLetters[nScaleMode == 0 ? 0 : 1][static_cast<size_t>(nLetterIndex - 1)];
}

void AddKeyName(ControlArray<MusicKey>& objKeyName, const ControlArray<Line>& objLine, int nLetterIndex,
                int nLeftOffset, int objIndex) {
    PlaceKeyName(objKeyName, objLine, nLetterIndex, nLeftOffset, 1, objLine.UBound(), objIndex);
}

void AddKeyNameEx(ControlArray<MusicKey>& objKeyName, const ControlArray<Line>& objLine, int nLetterIndex,
                  int nLeftOffset, int nItemsPerCol, int nCol, int nObjIndex) {
    const auto [first, last] = ColumnLines(nItemsPerCol, nCol);
    PlaceKeyName(objKeyName, objLine, nLetterIndex, nLeftOffset, first, last, nObjIndex);
}

bool KeyNameLineLeft(const ControlArray<MusicKey>& objKeyName, const ControlArray<Line>& objLine, int nLeftOffset,
                     int nItemsPerCol, int nCol, int nObjIndex) {
    if (objLine.UBound() == 0) return false;
    const auto [first, last] =
        nItemsPerCol == 0 ? std::pair<int, int>{1, objLine.UBound()} : ColumnLines(nItemsPerCol, nCol);
    return FreeLineLeft(objKeyName, objLine, KeyPlaceRule(objKeyName, objLine, nLeftOffset, first, last, nObjIndex));
}

void AddDegreeNumeral(ControlArray<MusicKey>& objKey, const ControlArray<Line>& objLine, int nDegree, int nColumn) {
    MusicKey* key = PlaceKey(objKey, objLine, 0, 1, objLine.UBound(), nColumn);
    if (!key) return;
    key->RomanNumber = nDegree;
    key->Visible = true;
}

void AddRomanNumberEx(ControlArray<MusicKey>& objKeyName, const ControlArray<Line>& objLine, int nLetterIndex,
                      int nLeftOffset, int nItemsPerCol, int nCol) {
    const auto [first, last] = ColumnLines(nItemsPerCol, nCol);
    PlaceNumeral(objKeyName, objLine, nLetterIndex, nLeftOffset, first, last);
}

void TurnKeyNameMode(MusicKey& key, int nScaleMode) {
    const bool minor = nScaleMode != 0;
    if (minor == (key.ScaleMode != 0)) return;
    // The tonic as the name shows it: the key's own sign on its letter, else
    // the mark the student put there.
    const int tonic = KeyTonicLetter(key.KeyScale, key.ScaleMode != 0);
    int sign = SignatureAccidental(tonic, key.KeyScale);
    if (sign == accNone) sign = key.ForcedAccidental == 1 ? accSharp : key.ForcedAccidental == 2 ? accFlat : accNone;
    const int mark = sign == accSharp ? 1 : sign == accFlat ? 2 : 0;
    key.ScaleMode = minor ? 1 : 0;
    key.ForcedAccidental = mark;
    for (int k = -7; k <= 7; ++k)
        if (KeyTonicLetter(k, minor) == tonic && SignatureAccidental(tonic, k) == sign) {
            key.KeyScale = k;
            return;
        }
    // No signature holds that key (G flat minor, D sharp major): the name
    // shows the sign as a mark on its plain letter, which names no key.
    key.KeyScale = KeyOfLetter(tonic, key.ScaleMode, key.KeyScale);
}

int ChosenAnswerColumn(const LessonFrame& frm) {
    for (int c = 1; c <= 3; ++c) {
        const int header = 3 + c;
        if (frm.lblMusic.IsLoaded(header) && frm.lblMusic(header).ForeColor == ActiveColor) return c;
    }
    return 0;
}

}  // namespace tq
