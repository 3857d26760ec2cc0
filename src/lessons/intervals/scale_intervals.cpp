#include "lessons/intervals/scale_intervals.h"

#include <array>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_catalogue.h"
#include "lessons/clear_start.h"
#include "lessons/exercise_frame.h"
#include "lessons/intervals/interval_exercise.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/interval_on_staff.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "theory/accidentals.h"
#include "theory/chord_spelling.h"
#include "theory/pitch.h"

namespace tq {

namespace {

constexpr int kNotes = 8;
constexpr double kTaskTop = 2500, kTaskLeft = 500;
constexpr double kNoteStep = 500;
constexpr double kFirstNoteInset = 1000;
constexpr double kTenorSignatureHeight = 1000;
// The step of the third leger line below the staff, counted as StepTop
// counts from the note template (the bottom line is step 3).
constexpr int kLowestScaleStep = -3;

// The kinds a task asks for, as the task words them, with the words the
// checker looks for in that description and the interval they mean.
struct IntervalKindRow {
    const char* description;
    const char* qualityWord;
    const char* numberWord;
    int quality;
    int number;
};
constexpr std::array<IntervalKindRow, 4> kKinds = {{
    {"minor thirds", "minor", "thirds", kMinorInterval, 3},
    {"major thirds", "major", "thirds", kMajorInterval, 3},
    {"perfect fourths", "perfect", "fourths", kPerfectInterval, 4},
    {"perfect fifths", "perfect", "fifths", kPerfectInterval, 5},
}};

const QString kToolbarSentence = QStringLiteral(" Alternate between phrase marks by clicking the symbol on the toolbar.");
const QString kIncorrectMarkedInterval = QStringLiteral("Incorrect Interval.");
const QString kTooMany = QStringLiteral("Too many phrase marks.");

// The kind a description asks for, its words read without regard to case;
// null when it names none of them.
const IntervalKindRow* KindDescribed(const QString& description) {
    for (const IntervalKindRow& k : kKinds)
        if (description.contains(QLatin1String(k.qualityWord), Qt::CaseInsensitive) &&
            description.contains(QLatin1String(k.numberWord), Qt::CaseInsensitive))
            return &k;
    return nullptr;
}

// The letter of note k (1..8) of a task starting at `start`.
int LetterOfNote(int start, int k) { return Mod(start + k + 6, 7) + 1; }

// Where a note's head stands across the frame; phrase marks start and end
// there.
double HeadAt(const Note& note) { return note.Left + PixelsToTwips(note.NoteLeft) + 150; }

}  // namespace

ScaleIntervalTask DrawScaleIntervalTask() {
    ScaleIntervalTask t;
    t.key = Int(Rnd() * 15) - 7;
    t.major = Int(2 * Rnd()) == 1;
    t.kind = Int(Rnd() * 4) + 1;
    t.start = Int(Rnd() * 9) - 4;
    t.signature = Int(2 * Rnd()) == 1;
    return t;
}

QString ScaleIntervalKind(int kind) {
    if (kind < 1 || kind > static_cast<int>(kKinds.size())) return {};
    return QString::fromLatin1(kKinds[static_cast<size_t>(kind - 1)].description);
}

std::vector<int> ScaleIntervalPairs(const ScaleIntervalTask& task) {
    std::vector<int> pairs;
    if (task.kind < 1 || task.kind > static_cast<int>(kKinds.size())) return pairs;
    const IntervalKindRow& kind = kKinds[static_cast<size_t>(task.kind - 1)];
    auto pitch = [&](int k) {
        const int letter = LetterOfNote(task.start, k);
        return PitchOfLetter(letter, KeyAccidental(letter, task.key, task.major));
    };
    for (int s = 1; s + kind.number - 1 <= kNotes; ++s)
        if (QualityOfCount(kind.number, ((pitch(s + kind.number - 1) - pitch(s)) % 12 + 12) % 12) == kind.quality)
            pairs.push_back(s);
    return pairs;
}

ScalePairs ScalePairsOnStaff(frmTonquill& frm, ControlArray<Note>& NoteSymbol, const ControlArray<tq::Clef>& ClefSymbol,
                             const ControlArray<Staff>& StaffLines, const ControlArray<Label>& lblMusic,
                             const ControlArray<Accidental>& KeySign) {
    ScalePairs pairs;
    const IntervalKindRow* kind = KindDescribed(lblMusic(0).Caption);
    if (!kind || !ClefSymbol.IsLoaded(1) || !StaffLines.IsLoaded(1) || !KeySign.IsLoaded(1)) return pairs;
    pairs.span = kind->number;
    const QString name = QualitySymbol(g.nIntervalTerm, kind->quality) + NumberSymbol(kind->number);
    const int key = KeySign(1).KeyNewMajor;
    for (int s = 1; s + kind->number - 1 <= kNotes; ++s) {
        const int e = s + kind->number - 1;
        if (!NoteSymbol.IsLoaded(s) || !NoteSymbol.IsLoaded(e)) continue;
        if (CheckIntervalName(frm, s, NoteSymbol, e, NoteSymbol, ClefSymbol(1), StaffLines(1), name, key))
            pairs.firsts.push_back(s);
    }
    return pairs;
}

void SetupMarkScaleIntervals(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                             ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                             ControlArray<Phrase>& PhraseMark, ControlArray<Accidental>& KeySign) {
    BeginExercise(frm);
    lblMusic(0).Top = kTaskTop;
    lblMusic(0).Left = kTaskLeft;
    NoteSymbol(0).ForeColor = vbBlack;
    const ExerciseClef clef = KeyIntervalClef(frm.nExerciseCounter - 1);
    const int c = clef.stepOffset;
    ClefSymbol(0).Top = clef.top;
    ClefSymbol(0).Clef = clef.clef;
    ClearExercise({{kKeySignColumn}, {kNoteColumn}, {kClefColumn}, {kRomanColumn}, {kPhraseColumn, &PhraseMark}},
                  {&NoteSymbol, &ClefSymbol, &StaffLines, &lblMusic, &KeySign});

    // The catalogue title stays the instruction, the toolbar hint after it
    // once, whichever exercise is shown.
    (*frm.lblLessonName)->setPlainText(QString::fromLatin1(LessonInfoOf(g.nLesson).title) + kToolbarSentence);

    const ScaleIntervalTask task = DrawScaleIntervalTask();

    Staff& staff = StaffLines.Load(1);
    ShowInFront(staff);
    ShowInFront(ClefSymbol.Load(1));

    Accidental& signature = KeySign.Load(1);
    signature.Top = KeySign(0).Top - 75.0 * c;
    signature.KeyNewMajor = task.signature ? task.key : 0;
    if (c == 1) {
        // The tenor clef's sharps stand in their own places.
        signature.SharpOrder = 1;
        signature.KeyTop = 0;
        signature.Height = kTenorSignatureHeight;
        signature.Top = KeySign(0).Top;
    }
    ShowInFront(signature);

    Label& text = lblMusic.Load(1);
    const QString kind = ScaleIntervalKind(task.kind);
    lblMusic(0).Caption = kind;
    text.Caption = "Mark all the " + kind + " that are found between the notes of this scale.";
    ShowInFront(text);

    const int leadingNote = ScaleDegreeLetter(task.key, !task.major, 7);
    const Note& model = NoteSymbol(0);
    // A scale whose first notes would hang below the third leger line (F
    // and G low in the bass clef), where the staff reads no letter, stands
    // an octave higher.
    const int lift = task.start + 1 + c < kLowestScaleStep ? 7 : 0;
    for (int k = 1; k <= kNotes; ++k) {
        Note& note = NoteSymbol.Load(k);
        note.Left = model.Left + kNoteStep * (k - 1) + kFirstNoteInset;
        note.Top = StepTop(model, task.start + k + c + lift);
        SnapOntoStaff(frm, k, NoteSymbol, staff);
        const int letter = LetterOfNote(task.start, k);
        const bool raisedLeadingNote = !task.major && letter == leadingNote;
        if (!task.signature || raisedLeadingNote) note.AccidentalName = KeyAccidental(letter, task.key, task.major);
        // The leading note of a minor key shows that it is not the
        // signature's: a natural where it carries no sign.
        if (raisedLeadingNote && note.AccidentalName == accNone) note.AccidentalName = accNatural;
        ShowInFront(note);
    }
    // A note's sign keeps clear of the leger lines of the note before it.
    std::vector<Note*> scale;
    for (int k = 1; k <= kNotes; ++k) scale.push_back(&NoteSymbol(k));
    KeepSignsClearOfTheNoteBefore(scale);
    FinishExerciseLayout(frm);
}

void CalculateMarkScaleIntervals(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                                 ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                                 ControlArray<Phrase>& PhraseMark, ControlArray<Accidental>& KeySign) {
    BeginGrading(frm);
    std::vector<int> marks;
    for (int m : InUseIndexes(PhraseMark, kPhraseColumn))
        if (PhraseMark.IsLoaded(m)) marks.push_back(m);
    for (int m : marks) MarkItem(PhraseMark(m), true, {});

    const ScalePairs pairs = ScalePairsOnStaff(frm, NoteSymbol, ClefSymbol, StaffLines, lblMusic, KeySign);
    for (int s = 1; pairs.span > 0 && s + pairs.span - 1 <= kNotes; ++s)
        if (NoteSymbol.IsLoaded(s)) MarkItem(NoteSymbol(s), true, {});
    const int expected = static_cast<int>(pairs.firsts.size());
    // Each mark is judged on its own: the first over a pair of the asked
    // kind finds it; a further one over that pair is one too many, and one
    // over any other two notes marks no such interval. Right marks stay
    // black whatever else is wrong.
    std::vector<bool> finds(marks.size(), false);
    int found = 0;
    for (int s : pairs.firsts) {
        const double from = HeadAt(NoteSymbol(s)), to = HeadAt(NoteSymbol(s + pairs.span - 1));
        bool spanned = false;
        for (size_t k = 0; k < marks.size(); ++k) {
            const Phrase& mark = PhraseMark(marks[k]);
            if (mark.Left != from || mark.Left + mark.Width != to) continue;
            if (spanned) {
                MarkItem(PhraseMark(marks[k]), false, kTooMany);
            } else {
                finds[k] = true;
                spanned = true;
            }
        }
        if (spanned)
            ++found;
        else
            MarkItem(NoteSymbol(s), false, kIncorrectMarkedInterval);
    }
    for (size_t k = 0; k < marks.size(); ++k) {
        Phrase& mark = PhraseMark(marks[k]);
        if (!finds[k] && mark.ToolTipText.v().isEmpty()) MarkItem(mark, false, kIncorrectMarkedInterval);
    }
    const int count = static_cast<int>(marks.size());
    const int extra = count > expected ? count - expected : 0;
    // Nothing to find cannot be scored: no share of nothing is earned.
    frm.ExerciseScore = expected > 0 && found > extra ? 100.0 * (found - extra) / expected : 0;
    g.fMouseIsDown = false;
    FinishGrading(frm);
}

}  // namespace tq
