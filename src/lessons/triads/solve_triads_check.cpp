// The checkers of lessons 57 and 59: each triad against the triad its root,
// kind and position tiles name.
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
#include "lessons/triads/triad_quality.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace tq {

namespace {

constexpr double kTriadWeight = 14.286;
constexpr double kKindTileInset = 300;  // a kind tile stands this far into its line
constexpr int kRootColumn = 1;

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
const PositionCaption* CaptionedPosition(const QString& caption) {
    for (const PositionCaption& p : kPositionCaptions)
        if (caption == QLatin1String(p.caption)) return &p;
    return nullptr;
}

// The tiles in use of a column standing at `left` (their own Left less
// `inset`), among elements 1..`last`; the one in front first. The first answers;
// each further one is red and earns nothing.
template <class T>
std::vector<T*> TilesAt(ControlArray<T>& tiles, int column, int last, double left, double inset = 0) {
    std::vector<T*> found;
    for (int i : InUseFrontFirst(tiles, column)) {
        if (i > last) continue;
        if (tiles.IsLoaded(i) && tiles(i).Left - inset == left) found.push_back(&tiles(i));
    }
    for (size_t k = 0; k < found.size(); ++k) MarkItem(*found[k], k == 0, kIncorrectTriad);
    return found;
}

int SoundingAccidental(int accidental) { return accidental == accNatural ? accNone : accidental; }

enum class Lesson { CloseTriads, OpenTriads };

// The fifth's bit of each position in the alteration bit sets: the fifth
// counted from the lowest note, a fifth, a third or a unison above it.
constexpr std::array<int, 3> kFifthBits = {16, 4, 1};

// Describes on `expected` the triad that chord m's first root, kind and
// position tiles name, and gives its position; false when a tile is missing
// (`answered` false) or the answers name no triad the lesson asks.
bool DescribeAnsweredTriad(Lesson lesson, int m, ControlArray<MusicKey>& ChordSymbol, ControlArray<Label>& lblAs,
                           ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger,
                           ControlArray<Line>& lnThird, const Accidental* signature, MusicKey& expected,
                           int& inversion, bool& answered) {
    const std::vector<MusicKey*> roots = TilesAt(ChordSymbol, kRootColumn, LineBase.UBound(), LineBase(m).X1);
    const std::vector<Label*> kinds =
        TilesAt(lblAs, kTriadKindTileColumn, lnLeger.UBound(), lnLeger(m).X1, kKindTileInset);
    const std::vector<Label*> positions = TilesAt(lblMusic, kTriadPositionTileColumn, lnThird.UBound(), lnThird(m).X1);
    answered = !roots.empty() && !kinds.empty() && !positions.empty();
    if (!answered) return false;

    const MusicKey& root = *roots.front();
    const std::optional<TriadKind> kind = TriadKindOfCaption(kinds.front()->Caption);
    const PositionCaption* position = CaptionedPosition(positions.front()->Caption);
    // A position tile must name a position; the close triads are never
    // augmented or diminished.
    if (!kind || !position) return false;
    if (lesson == Lesson::CloseTriads && kind != TriadKind::Major && kind != TriadKind::Minor) return false;

    const bool majorMode = kind == TriadKind::Major || kind == TriadKind::Augmented;
    const int rootLetter = root.GetRootNote();
    const int rootPitch = PitchOfLetter(rootLetter, root.ForcedAccidental);
    expected.ForcedAccidental = root.ForcedAccidental.v();
    expected.ScaleMode = majorMode ? 0 : 1;
    expected.RomanNumber = 1;
    expected.ChordRaisedNotes = 0;
    expected.ChordLoweredNotes = 0;
    if (signature)
        expected.KeyScale = signature->KeyNewMajor.v();
    else
        expected.KeyScale = majorMode ? KeySignatureOfMajor(rootPitch, LetterName(rootLetter))
                                      : KeySignatureOfMinor(rootPitch, LetterName(rootLetter));
    expected.ChordNotes = position->chordNotes;
    inversion = position->inversion;
    const int fifthBit = kFifthBits[static_cast<size_t>(inversion)];
    if (kind == TriadKind::Augmented) expected.ChordRaisedNotes = fifthBit;
    if (kind == TriadKind::Diminished) expected.ChordLoweredNotes = fifthBit;

    // The root tile must name the root, letter and sign: under a signature
    // the key comes from the bar, and a tile naming no key of its mode
    // (E sharp major) would otherwise stand for C major or A minor.
    const int expectedRoot = expected.GetRootNote();
    return rootLetter == expectedRoot &&
           rootPitch == PitchOfLetter(expectedRoot, SoundingAccidental(expected.GetNoteAccidental(expectedRoot)));
}

// The checker of both lessons: every note red "Missing triad
// identification." until its triad is answered, then each answered triad
// against the triad its answers name, 14.286 a triad.
void GradeSolvedTriads(Lesson lesson, frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                       ControlArray<MusicKey>& ChordSymbol, ControlArray<Staff>& StaffLines,
                       ControlArray<tq::Clef>& ClefSymbol, ControlArray<Label>& lblAs, ControlArray<Label>& lblMusic,
                       ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird,
                       ControlArray<Accidental>& KeySign) {
    BeginGrading(frm);
    for (int i = 1; i <= NoteSymbol.UBound(); ++i)
        if (NoteSymbol.IsLoaded(i)) MarkItem(NoteSymbol(i), false, kMissingTriadIdentification);
    bool signatures = false;
    for (int k = 1; k <= KeySign.UBound(); ++k) signatures = signatures || KeySign.IsLoaded(k);
    // The expected triad is described on a key element of the checker's own,
    // so nothing of it reaches the tiles the palettes copy later.
    MusicKey expected;

    // Lesson 59's staves are two rows: upper staff t carries triad t - 1
    // with the staff under it, t + 8 with the rows of eight.
    const bool open = lesson == Lesson::OpenTriads;
    const int lastStaff = open ? RoundHalfEven(StaffLines.UBound() / 2.0) : StaffLines.UBound();
    const int clefs = open ? 2 : 1;
    for (int t = 2; t <= lastStaff; ++t) {
        const int m = t - 1;
        bool ready = StaffLines.IsLoaded(t) && LineBase.IsLoaded(m) && lnLeger.IsLoaded(m) && lnThird.IsLoaded(m);
        for (int c = 1; c <= clefs; ++c) ready = ready && ClefSymbol.IsLoaded(c);
        if (!ready) continue;
        const Accidental* signature = signatures && KeySign.IsLoaded(m) ? &KeySign(m) : nullptr;
        int inversion = 0;
        bool answered = false;
        const bool named = DescribeAnsweredTriad(lesson, m, ChordSymbol, lblAs, lblMusic, LineBase, lnLeger, lnThird,
                                                 signature, expected, inversion, answered);
        if (!answered) continue;
        const std::optional<int> key = signature ? std::optional<int>(expected.KeyScale) : std::nullopt;
        bool right = false;
        if (named && open) {
            right = CheckFourPartTriad(frm, t, NoteSymbol, ClefSymbol, StaffLines, expected, inversion, key);
        } else if (named) {
            right = CheckTriad(frm, t, NoteSymbol, ClefSymbol(1), StaffLines(t), expected, inversion, key);
        } else {
            const std::vector<int> staves = open ? std::vector<int>{t, t + lastStaff} : std::vector<int>{t};
            MarkChordNotes(NoteSymbol, CollectChordNotes(NoteSymbol, staves, std::numeric_limits<int>::max()),
                           kIncorrectTriad);
        }
        if (right) frm.ExerciseScore += kTriadWeight;
    }
    FinishGrading(frm);
}

}  // namespace

void CalculateSolveTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                          ControlArray<Label>& lblAs, ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase,
                          ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird, ControlArray<Accidental>& KeySign) {
    GradeSolvedTriads(Lesson::CloseTriads, frm, NoteSymbol, ChordSymbol, StaffLines, ClefSymbol, lblAs, lblMusic,
                      LineBase, lnLeger, lnThird, KeySign);
}

void CalculateSolveOpenTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                              ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                              ControlArray<Label>& lblAs, ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase,
                              ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird,
                              ControlArray<Accidental>& KeySign) {
    GradeSolvedTriads(Lesson::OpenTriads, frm, NoteSymbol, ChordSymbol, StaffLines, ClefSymbol, lblAs, lblMusic,
                      LineBase, lnLeger, lnThird, KeySign);
}

}  // namespace tq
