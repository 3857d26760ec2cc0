// The checker of lessons 74 and 78: each chord's root, key and position
// against the dominant seventh of the chord's own key.
#include <array>
#include <optional>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/sevenths/dom7_check.h"
#include "lessons/sevenths/solve_dom7th.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr double kTileWeight = 7.1429;
constexpr int kKeyColumn = 1;       // ChordSymbol
constexpr int kSeventhRootColumn = 4;      // ChordRoman

const QString kIncorrectRoot = QStringLiteral("Incorrect Root.");
const QString kIncorrectSeventhKey = QStringLiteral("Incorrect Key.");

constexpr std::array<const char*, 4> kSeventhPositionCaptions = {"Root", "First", "Second", "Third"};

// The position the label in front on the chord's position line names; any
// other caption, or no label, keeps the previous chord's.
int PositionNamed(ControlArray<Label>& lblMusic, const Line& line, int previous) {
    for (int i : InUseFrontFirst(lblMusic, kSeventhPositionColumn)) {
        if (!lblMusic.IsLoaded(i) || lblMusic(i).Left != line.X1) continue;
        for (size_t p = 0; p < kSeventhPositionCaptions.size(); ++p)
            if (lblMusic(i).Caption.v() == QLatin1String(kSeventhPositionCaptions[p])) return static_cast<int>(p);
        return previous;
    }
    return previous;
}

// A root tile names the root by its letter and the mark on it.
bool NamesRoot(const MusicKey& tile, const MusicKey& expected) {
    const int root = expected.GetRootNote();
    int accidental = expected.GetNoteAccidental(root);
    if (accidental == accNatural) accidental = accNone;
    return TonicLetterOfKey(tile) == root && tile.ForcedAccidental == accidental;
}

}  // namespace

void CalculateSolveDom7th(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                          ControlArray<Accidental>& KeySign, ControlArray<Line>& LineBase,
                          ControlArray<Line>& lnThird, ControlArray<Label>& lblMusic,
                          ControlArray<MusicKey>& ChordRoman) {
    BeginGrading(frm);
    for (int i = 1; i <= NoteSymbol.UBound(); ++i)
        if (NoteSymbol.IsLoaded(i)) MarkItem(NoteSymbol(i), false, kMissingDom7thDefinition);
    // The chord each root tile asks for is described on a key element of
    // the checker's own, so nothing is written onto the student's tiles.
    MusicKey expected;
    int position = 0;
    if (!StaffLines.IsLoaded(1)) {
        FinishGrading(frm);
        return;
    }
    // The chords stand on the first row of segments; a grand staff's lower
    // row holds only the lower halves of the chords above it.
    const double chordRow = StaffLines(1).Top;
    for (int b = 2; b <= StaffLines.UBound(); ++b) {
        const int c = b - 1;
        if (!StaffLines.IsLoaded(b) || StaffLines(b).Top != chordRow) continue;
        if (!KeySign.IsLoaded(c) || !LineBase.IsLoaded(c) || !lnThird.IsLoaded(c)) continue;
        const Accidental& signature = KeySign(c);
        position = PositionNamed(lblMusic, lnThird(c), position);
        // The notes are read with the chord's signature where it is shown,
        // as written while it is hidden.
        const std::optional<int> shownKey =
            signature.Visible ? std::optional<int>(signature.KeyNewMajor) : std::nullopt;

        expected.KeyScale = signature.KeyNewMajor.v();
        expected.ScaleMode = signature.Tag.v() == QLatin1String("minor") ? 1 : 0;
        expected.ForcedKey = false;
        expected.ForcedAccidental = 0;
        DescribeDominantOf(expected);

        const std::vector<int> roots = TilesOn(ChordRoman, kSeventhRootColumn, LineBase, c);
        for (size_t k = 0; k < roots.size(); ++k) {
            MusicKey& tile = ChordRoman(roots[k]);
            MarkItem(tile, true, {});
            if (k > 0) {
                MarkItem(tile, false, kIncorrectRoot);
                continue;
            }
            // The chord is judged whatever the tile names, so that its notes
            // show whether they are the key's chord in that position.
            const bool chordRight =
                CheckDom7th(frm, b, NoteSymbol, ClefSymbol, StaffLines, expected, position, shownKey);
            if (chordRight && NamesRoot(tile, expected))
                frm.ExerciseScore += kTileWeight;
            else
                MarkItem(tile, false, kIncorrectRoot);
        }

        const std::vector<int> keys = TilesOn(ChordSymbol, kKeyColumn, LineBase, c);
        for (size_t k = 0; k < keys.size(); ++k) {
            MusicKey& tile = ChordSymbol(keys[k]);
            MarkItem(tile, true, {});
            if (k > 0) {
                MarkItem(tile, false, kIncorrectSeventhKey);
                continue;
            }
            // The key asks for its own dominant seventh, with the mark on its
            // name tested.
            DescribeDominantOf(tile);
            tile.ForcedKey = true;
            if (CheckDom7th(frm, b, NoteSymbol, ClefSymbol, StaffLines, tile, position, shownKey))
                frm.ExerciseScore += kTileWeight;
            else
                MarkItem(tile, false, kIncorrectSeventhKey);
        }
        // A key tile's check marks the notes by the key it names; the notes
        // keep the verdict of their own key, so that a wrong name leaves
        // right notes black.
        if (!keys.empty())
            CheckDom7th(frm, b, NoteSymbol, ClefSymbol, StaffLines, expected, position, shownKey);
    }
    FinishGrading(frm);
}

}  // namespace tq
