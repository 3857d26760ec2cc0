// The checker of lesson 57: each triad against the triad its root, kind and
// position tiles name.
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/solve_triads.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace tq {

namespace {

constexpr double kTriadWeight = 14.286;
constexpr double kKindTileInset = 300;  // a kind tile stands this far into its line
constexpr int kRootColumn = 1;
constexpr int kKindColumn = 3;
constexpr int kPositionColumn = 4;

enum class Kind { Major, Augmented, Minor, Diminished };

// The kind tiles' captions in the three terminologies.
struct KindCaption {
    const char* caption;
    Kind kind;
};
const std::array<KindCaption, 12>& KindCaptions() {
    static const std::array<KindCaption, 12> kCaptions = {{
        {"+", Kind::Major},       {"M", Kind::Major},      {"maj", Kind::Major},
        {"x", Kind::Augmented},   {"A", Kind::Augmented},  {"aug", Kind::Augmented},
        {"-", Kind::Minor},       {"m", Kind::Minor},      {"min", Kind::Minor},
        {"\u00b0", Kind::Diminished}, {"d", Kind::Diminished}, {"dim", Kind::Diminished},
    }};
    return kCaptions;
}
std::optional<Kind> KindOf(const QString& caption) {
    for (const KindCaption& k : KindCaptions())
        if (caption == QString::fromUtf8(k.caption)) return k.kind;
    return std::nullopt;
}

// The position tiles' captions, the position they ask and its ChordNotes.
struct PositionCaption {
    const char* caption;
    int inversion;
    int chordNotes;
};
constexpr std::array<PositionCaption, 3> kPositionCaptions = {{
    {"Root", 0, 21},
    {"First", 1, 33},
    {"Second", 2, 41},
}};
const PositionCaption* PositionOf(const QString& caption) {
    for (const PositionCaption& p : kPositionCaptions)
        if (caption == QLatin1String(p.caption)) return &p;
    return nullptr;
}

// The tiles in use of a column standing at `left` (their own Left less
// `inset`), among elements 1..`last`; lowest index first. The first answers;
// each further one is red and earns nothing.
template <class T>
std::vector<T*> TilesAt(ControlArray<T>& tiles, int column, int last, double left, double inset = 0) {
    std::vector<T*> found;
    for (int i : InUseIndexes(tiles, column)) {
        if (i > last) break;
        if (tiles.IsLoaded(i) && tiles(i).Left - inset == left) found.push_back(&tiles(i));
    }
    for (size_t k = 0; k < found.size(); ++k) MarkItem(*found[k], k == 0, kIncorrectTriad);
    return found;
}

int SoundingAccidental(int accidental) { return accidental == accNatural ? accNone : accidental; }

}  // namespace

void CalculateSolveTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                          ControlArray<Label>& lblAs, ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase,
                          ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird, ControlArray<Accidental>& KeySign) {
    BeginGrading(frm);
    for (int i = 1; i <= NoteSymbol.UBound(); ++i)
        if (NoteSymbol.IsLoaded(i)) MarkItem(NoteSymbol(i), false, kMissingTriadIdentification);
    bool signatures = false;
    for (int k = 1; k <= KeySign.UBound(); ++k) signatures = signatures || KeySign.IsLoaded(k);
    // The expected triad is described on a key element of the checker's own,
    // so nothing of it reaches the tiles the palettes copy later.
    MusicKey expected;

    for (int t = 2; t <= StaffLines.UBound(); ++t) {
        const int m = t - 1;
        if (!ClefSymbol.IsLoaded(1) || !StaffLines.IsLoaded(t) || !LineBase.IsLoaded(m) || !lnLeger.IsLoaded(m) ||
            !lnThird.IsLoaded(m))
            continue;
        const std::vector<MusicKey*> roots = TilesAt(ChordSymbol, kRootColumn, LineBase.UBound(), LineBase(m).X1);
        const std::vector<Label*> kinds = TilesAt(lblAs, kKindColumn, lnLeger.UBound(), lnLeger(m).X1, kKindTileInset);
        const std::vector<Label*> positions = TilesAt(lblMusic, kPositionColumn, lnThird.UBound(), lnThird(m).X1);
        if (roots.empty() || kinds.empty() || positions.empty()) continue;

        const MusicKey& root = *roots.front();
        const std::optional<Kind> kind = KindOf(kinds.front()->Caption);
        const PositionCaption* position = PositionOf(positions.front()->Caption);
        const bool major = kind == Kind::Major;
        const int rootLetter = root.GetRootNote();
        const int rootPitch = PitchOfLetter(rootLetter, root.ForcedAccidental);
        expected.ForcedAccidental = root.ForcedAccidental.v();
        expected.ScaleMode = major ? 0 : 1;
        expected.RomanNumber = 1;
        expected.ChordRaisedNotes = 0;
        expected.ChordLoweredNotes = 0;
        if (signatures && KeySign.IsLoaded(m))
            expected.KeyScale = KeySign(m).KeyNewMajor.v();
        else
            expected.KeyScale = major ? KeySignatureOfMajor(rootPitch, LetterName(rootLetter))
                                      : KeySignatureOfMinor(rootPitch, LetterName(rootLetter));
        if (position) expected.ChordNotes = position->chordNotes;

        // The triads here are major or minor, so an augmented or diminished
        // answer is wrong; a position tile must name a position; and where
        // the key comes from the signature, the root tile must still name
        // the root, letter and sign.
        const int expectedRoot = expected.GetRootNote();
        const bool namesRoot =
            !signatures || (rootLetter == expectedRoot &&
                            rootPitch == PitchOfLetter(expectedRoot,
                                                       SoundingAccidental(expected.GetNoteAccidental(expectedRoot))));
        const bool answerable = (kind == Kind::Major || kind == Kind::Minor) && position && namesRoot;
        bool right = false;
        if (answerable) {
            right = CheckTriad(frm, t, NoteSymbol, ClefSymbol(1), StaffLines(t), expected, position->inversion,
                               signatures ? std::optional<int>(expected.KeyScale) : std::nullopt);
        } else {
            MarkChordNotes(NoteSymbol, CollectChordNotes(NoteSymbol, t, std::numeric_limits<int>::max()),
                           kIncorrectTriad);
        }
        if (right) frm.ExerciseScore += kTriadWeight;
    }
    FinishGrading(frm);
}

}  // namespace tq
