#include "lessons/scales/scales_to_write.h"

#include <cstdlib>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/lesson_set.h"
#include "common/state.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/follow_on.h"
#include "lessons/scales/complete_scales.h"
#include "lessons/scales/worded_scale_rows.h"
#include "lessons/scales/write_scale_generators.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr int kScalesToWrite = 3;
// Lesson 26's long wordings: the caption moves left.
constexpr double kLongCaptionShift = -1125;
// Lessons 27 and 33: the tonic minor lies three steps flatter on the circle.
constexpr int kTonicMinorShift = -3;
constexpr int kFromTonic = 1;

// What an instruction asks after the signature: nothing, the slurs (S), or
// the lesson's own sentence (T: labels in 24, slurs in 25).
enum class Ending { None, Slurs, Own };

// One lesson's instructions: its clef and signature by exercise counter
// 2..9 ("t" treble, "b" bass, "a" alto, "n" tenor; "K" key signature, "A"
// accidentals), the ending, and whether the scale spans one octave from a
// degree.
struct InstructionRow {
    LessonSet lessons;
    std::vector<const char*> cells;
    Ending ending;
    bool octave;
};

const std::vector<InstructionRow>& InstructionRows() {
    static const std::vector<InstructionRow> kRows = {
        {LessonSet::Of({18, 19, 26}), {"tK", "bK", "tA", "bA"}, Ending::Slurs, false},
        {LessonSet::Of({21}), {"aK", "nK", "aA", "nA"}, Ending::Slurs, false},
        {LessonSet::Of({24, 25}), {"tK", "tK", "bK", "bK", "tA", "tA", "bA", "bA"}, Ending::Own, false},
        {LessonSet::Of({27}), {"tK", "bK", "tA", "bA"}, Ending::None, false},
        {LessonSet::Of({31}), {"aK", "aK", "nK", "nK", "aA", "aA", "nA", "nA"}, Ending::None, false},
        {LessonSet::Of({33}), {"aK", "nK", "tK", "bK", "aA", "nA", "tA", "bA"}, Ending::None, false},
        {LessonSet::Of({22}), {"tK", "bK", "tA", "bA", "aK", "nK", "aA", "nA"}, Ending::Slurs, true},
        {LessonSet::Of({28}), {"tK", "tK", "bK", "bK", "tA", "tA", "bA", "bA"}, Ending::Slurs, true},
        {LessonSet::Of({32}), {"aK", "aK", "nK", "nK", "aA", "aA", "nA", "nA"}, Ending::None, true},
    };
    return kRows;
}

QString ClefWord(char c) {
    switch (c) {
        case 't': return QStringLiteral("treble");
        case 'b': return QStringLiteral("bass");
        case 'a': return QStringLiteral("alto");
        default: return QStringLiteral("tenor");
    }
}

// How each lesson draws its keys: uniformly from -4..4 or -7..7, or in
// lessons 19 and 26 only keys of four or more signs, never 4 sharps.
enum class KeyDraw { UpToFour, FourToSeven, Any };

KeyDraw KeyDrawOf(int lesson) {
    if (LessonSet::Of({19, 26}).Has(lesson)) return KeyDraw::FourToSeven;
    if (LessonSet::Of({21, 22, 28, 31, 32}).Has(lesson)) return KeyDraw::Any;
    return KeyDraw::UpToFour;
}

DistinctKeys KeysFor(KeyDraw draw) {
    switch (draw) {
        case KeyDraw::UpToFour: return DistinctKeys(9, 4);
        case KeyDraw::FourToSeven: return DistinctKeys(7, 3);  // m of -3..3, spread by FourToSevenKey
        case KeyDraw::Any: break;
    }
    return DistinctKeys(15, 7);
}

// m of -3..3 to -7..-4 or 5..7; one m gives one key, so distinct draws stay
// distinct keys.
int FourToSevenKey(int m) { return m <= 0 ? m - 4 : m + 4; }

const LessonSet kMinorLessons = LessonSet::Ranges({{24, 26}, {28, 28}, {31, 33}});
const LessonSet kFromDegree = LessonSet::Of({22, 28, 32});
const LessonSet kHarmonicOrMelodic = LessonSet::Of({24, 25, 28, 31, 32});
const LessonSet kNoteValues = LessonSet::Of({18, 19, 27, 33});
const LessonSet kMajorAndMinors = LessonSet::Of({27, 33});

// Lesson 26: the minor key named by its key name, by its signature, or by
// its relative major.
enum Presentation { kMinorName = 0, kSignatureCount = 1, kRelativeMajor = 2 };

QString SignatureCount(int key) {
    const int n = std::abs(key);
    return QStringLiteral("%1 %2.").arg(n).arg(key < 0 ? QStringLiteral("flats") : QStringLiteral("sharps"));
}

// The rows stand far enough apart for the heads on the third leger lines
// to keep clear of the sentence between them.
template <class T>
T& LoadRow(ControlArray<T>& arr, int i) {
    T& c = arr.Load(i);
    c.Left = arr(0).Left;
    c.Top = arr(0).Top + LabelledScaleRowsOf(g.nLesson).rowStep * (i - 1);
    return c;
}

}  // namespace

int RaisedSeventh(int degree) { return 1 << (7 - degree); }
int RaisedSixthAndSeventh(int degree) { return (1 << (6 - degree)) | (1 << (7 - degree)); }

QString WriteScalesInstruction(int lesson, int counter) {
    for (const InstructionRow& row : InstructionRows()) {
        if (!row.lessons.Has(lesson)) continue;
        const int e = counter - 2;
        if (e < 0 || e >= static_cast<int>(row.cells.size())) return QString();
        const char* cell = row.cells[static_cast<size_t>(e)];
        const QString signature = cell[1] == 'K' ? QStringLiteral("the correct key signature")
                                                 : QStringLiteral("accidentals instead of a key signature");
        QString text = row.octave ? QStringLiteral("Write the following Scales for one octave in the %1 clef, "
                                                   "ascending and descending, using %2")
                                  : QStringLiteral("Write the following Scales ascending and descending in the %1 "
                                                   "clef, using %2");
        text = text.arg(ClefWord(cell[0]), signature);
        if (row.ending == Ending::Slurs || (row.ending == Ending::Own && lesson == 25))
            text += QStringLiteral(". Mark the semitones with a slur");
        else if (row.ending == Ending::Own)
            text += QStringLiteral(". Label the Tonic and Dominant");
        return text + (lesson == 18 ? QStringLiteral(" and label the Tonic and Dominant.") : QStringLiteral("."));
    }
    return QString();
}

void SetupWriteScales(frmTonquill& frm, ControlArray<Accidental>& objKeySign, ControlArray<tq::Note>& objNote,
                      ControlArray<tq::Clef>& objClef, ControlArray<Staff>& objStaff, ControlArray<MusicKey>& objKey,
                      ControlArray<Label>* objMusic, ControlArray<MusicKey>* objRoman,
                      ControlArray<Phrase>* objSlur) {
    const int lesson = g.nLesson;
    const int counter = frm.nExerciseCounter;
    const bool harmonic = counter % 2 == 0;
    BeginExercise(frm);
    const int minorOrder = kMajorAndMinors.Has(lesson) ? Int(Rnd() * 2) : 0;
    objNote(0).AccidentalOffset = 0;
    objKey(0).ScaleMode = kMinorLessons.Has(lesson) ? 1 : 0;
    WriteInstruction(frm, WriteScalesInstruction(lesson, counter));
    frm.SetFramePointer(frmTonquill::kPointerCross);
    ClearExercise({{kKeySignColumn, &objKeySign}, {kNoteColumn, &objNote}, {kClefColumn, &objClef},
                   {kRomanColumn, objRoman}, {kPhraseColumn, objSlur}},
                  {&objStaff, &objKey, objMusic});

    const KeyDraw draw = KeyDrawOf(lesson);
    DistinctKeys keys = KeysFor(draw);
    int firstKey = 0;
    for (int i = 1; i <= kScalesToWrite; ++i) {
        const int drawn = keys.Draw();
        const int key = draw == KeyDraw::FourToSeven ? FourToSevenKey(drawn) : drawn;

        Staff& staff = LoadRow(objStaff, i);
        staff.Visible = true;
        staff.ZOrder(0);
        MusicKey& name = LoadRow(objKey, i);
        // Every scale runs from the tonic unless the lesson draws its degree.
        name.RomanNumber = kFromTonic;
        name.ChordRaisedNotes = 0;
        if (kFromDegree.Has(lesson)) {
            int degree = Int(Rnd() * 7) + 1;
            if (lesson != 22 && !harmonic && degree > 5) degree = 5;  // melodic: never from 6 or 7
            name.RomanNumber = degree;
        }
        const int presentation = lesson == 26 ? Int(Rnd() * 3) : kMinorName;
        if (lesson == 26) name.ScaleMode = presentation == kRelativeMajor ? 0 : 1;
        name.Visible = presentation != kSignatureCount;
        name.KeyScale = key;
        if (i == 1) firstKey = key;

        if (objMusic) {
            Label& caption = LoadRow(*objMusic, i);
            QString text;
            if (kHarmonicOrMelodic.Has(lesson)) {
                text = harmonic ? QStringLiteral("harmonic") : QStringLiteral("melodic");
                name.ChordRaisedNotes =
                    harmonic ? RaisedSeventh(name.RomanNumber) : RaisedSixthAndSeventh(name.RomanNumber);
            }
            if (kFromDegree.Has(lesson)) text += DegreePhrase(name.RomanNumber);
            if (lesson == 26) {
                // Counted from the shown major tonic, 24 raises the sixth and
                // seventh of its relative minor.
                name.ChordRaisedNotes = name.ScaleMode == 0 ? 24 : RaisedSixthAndSeventh(kFromTonic);
                if (presentation == kMinorName)
                    text = QStringLiteral("melodic.");
                else if (presentation == kSignatureCount)
                    text = QStringLiteral("The melodic minor scale whose key signature is ") + SignatureCount(key);
                else
                    text = QStringLiteral("The melodic minor scale whose relative key is");
            }
            if (kNoteValues.Has(lesson)) text = NoteValueCaption(Int(Rnd() * 5));
            caption.Visible = true;
            if (kMajorAndMinors.Has(lesson)) {
                if (i == 1) {
                    caption.Visible = false;
                    name.ScaleMode = 0;
                } else {
                    // Scale 2 is the relative minor of scale 1, scale 3 its
                    // tonic minor; which is harmonic follows the order drawn.
                    const bool relativeHarmonic = minorOrder == 1;
                    const bool itemHarmonic = (i == 2) == relativeHarmonic;
                    text = QString(i == 2 ? "Its relative minor, " : "Its Tonic minor, ") +
                           (itemHarmonic ? "harmonic" : "melodic");
                    name.KeyScale = i == 2 ? firstKey : firstKey + kTonicMinorShift;
                    name.ChordRaisedNotes =
                        itemHarmonic ? RaisedSeventh(kFromTonic) : RaisedSixthAndSeventh(kFromTonic);
                    name.ScaleMode = 1;
                    name.Visible = false;
                }
            }
            caption.Caption = text;
            if (lesson == 26 && presentation != kMinorName) {
                // The key name stands after the long wording.
                caption.Left = caption.Left + kLongCaptionShift;
                KeyNameSentence(caption, name);
            } else if (name.Visible && caption.Visible) {
                KeyNameSentence(name).Then(caption);
            }
            caption.ZOrder(0);
        }
        name.ZOrder(0);
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
