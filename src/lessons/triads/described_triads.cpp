#include "lessons/triads/described_triads.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/expected_chord.h"
#include "lessons/follow_on.h"
#include "lessons/triads/triad_items.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/pitch.h"

namespace tq {

namespace {

constexpr int kWidestKey = 7;
constexpr int kAugmentedFifth = 16;  // the fifth raised (or lowered) in root position

// Which form an exercise takes: up to `lastOfFirstHalf` the first, after it
// the second.
struct FormRow {
    int lesson;
    int lastOfFirstHalf;
    DescribedForm first, second;
};
constexpr std::array<FormRow, 2> kForms = {{
    {56, 5, DescribedForm::Position, DescribedForm::Note},
    {60, 5, DescribedForm::Note, DescribedForm::Key},
}};

// The position form: the words before the key name, how far they move it
// along, and the position's figured-bass bits.
struct PositionWords {
    const char* words;
    double shift;
    int chordNotes;
};
constexpr std::array<PositionWords, 3> kPositionWords = {{
    {"Root position of the", 120, 21},
    {"First inversion of the", 200, 33},
    {"Second inversion of the", 450, 41},
}};
constexpr double kTriadWordInset = 1930;  // "triad" stands this far right of the key name's place

// The note form: article and quality by lesson and type, and how far they
// move the sign and the role words along.
struct QualityWords {
    const char* article;
    const char* quality;
    double shift;
};
struct NoteFormRow {
    int lesson;
    QualityWords majorType, minorType;
};
constexpr std::array<NoteFormRow, 2> kNoteForms = {{
    {56, {"The ", "major ", 0}, {"The ", "minor ", 0}},
    {60, {"An ", "augmented ", 425}, {"A ", "diminished ", 300}},
}};
constexpr std::array<const char*, 3> kRoleWords = {"as the root", "as the third", "as the fifth"};
constexpr double kRoleWordInset = 1330;  // the role words stand this far right of the sign's place

// The signs' places on the line of fifths: a note of role root, third,
// fifth of the tonic triad of key 0 counted so that key + 8 + a of 15 or
// more is a sharp, 8..14 none, 7 or less a flat.
constexpr std::array<int, 3> kMajorFifthsPlace = {1, 5, 2};
constexpr std::array<int, 3> kMinorFifthsPlace = {4, 1, 5};
// Lesson 60 alters the fifth: index the sign (0 none, 1 sharp, 2 flat).
constexpr std::array<int, 3> kRaisedSign = {1, 4, 0};
constexpr std::array<int, 3> kLoweredSign = {2, 0, 3};
constexpr int kDoubleFlat = 3;
// The double flat is wider than the other signs and pushes the role words on.
constexpr double kWideSignWidth = 400;
constexpr double kWideSignLeft = 2975;
constexpr double kWordsAfterWideSign = 3200;

// The key form: the words before the key name and the triad asked: VII of
// a major key, III of a harmonic minor key.
struct KeyFormWords {
    const char* words;
    int degree;
    int raised;
};
constexpr KeyFormWords kDiminishedInKey{"A diminished triad in the key of ", 7, 0};
constexpr KeyFormWords kAugmentedInKey{"An augmented triad in the key of ", 3, kAugmentedFifth};

}  // namespace

DescribedForm DescribedFormOf(int lesson, int counter) {
    for (const FormRow& r : kForms)
        if (r.lesson == lesson) return counter <= r.lastOfFirstHalf ? r.first : r.second;
    return DescribedForm::Note;
}

int DescribedNoteLetter(bool minorType, int key, int role) {
    const int letter = Mod(4 * key + 28 + role, 7) + 1;
    return minorType ? Mod(letter + 4, 7) + 1 : letter;
}

int DescribedNoteSign(int lesson, bool minorType, int key, int role) {
    const size_t r = static_cast<size_t>(role / 2);
    const int d = key + 8 + (minorType ? kMinorFifthsPlace : kMajorFifthsPlace)[r];
    const int sign = d >= 15 ? 1 : d >= 8 ? 0 : 2;
    if (lesson != 60 || role != 4) return sign;
    return (minorType ? kLoweredSign : kRaisedSign)[static_cast<size_t>(sign)];
}

void SetupWriteTriadsWithAccidentals(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                                     ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                                     ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                                     ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                                     ControlArray<Accidental>& AccidentalSymbol) {
    BeginExercise(frm);
    const int lesson = g.nLesson;
    const int counter = frm.nExerciseCounter;
    WriteInstruction(frm, lesson == 56 && counter < 6
                              ? "Write the following triads using accidentals instead of a key signature."
                              : "Write the following triads, in root position, using accidentals instead of a key "
                                "signature.");
    const bool minor = MinorTriadsAsked(counter);
    const DescribedForm form = DescribedFormOf(lesson, counter);
    ClearExercise({{kKeySignColumn, &frm.KeySign}, {kNoteColumn, &NoteSymbol}},
                  {&Bar, &ClefSymbol, &ChordSymbol, &lblAs, &ChordRoman, &StaffLines, &lblMusic, &AccidentalSymbol});
    LayOutTriadBars(frm, StaffLines, ClefSymbol, Bar, lblAs);

    DistinctKeys keys(2 * kWidestKey + 1, kWidestKey);
    for (int i = 1; i <= kTriadItems; ++i) {
        const double top = kItemLineStep * (i - 1);
        const int drawn = Int(Rnd() * (2 * kWidestKey + 1) - kWidestKey);
        const int role = 2 * Int(Rnd() * 3);  // 0, 2, 4: root, first, second inversion, or root, third, fifth
        const int key = keys.Draw(drawn);

        Label& caption = lblAs.Load(i);
        caption.Top = lblAs(0).Top + top;
        caption.Caption = ItemLetter(i) + " ";
        MusicKey& chord = ChordSymbol.Load(i + 1);

        if (form == DescribedForm::Key) {
            const KeyFormWords& k = minor ? kAugmentedInKey : kDiminishedInKey;
            caption.Caption = caption.Caption.v() + QString::fromLatin1(k.words);
            DescribeChord(chord, key, minor, k.degree, 21, k.raised);
            chord.Top = ChordSymbol(0).Top + top;
            KeyNameSentence(caption, chord);
            for (Control* c : std::initializer_list<Control*>{&caption, &chord}) ShowInFront(*c);
        } else if (form == DescribedForm::Position) {
            const PositionWords& p = kPositionWords[static_cast<size_t>(role / 2)];
            caption.Caption = caption.Caption.v() + QString::fromLatin1(p.words);
            DescribeChord(chord, key, minor, 1, p.chordNotes, 0);
            chord.Top = ChordSymbol(0).Top + top;
            Label& words = lblMusic.Load(i);
            words.Top = lblMusic(0).Top + top;
            words.Left = lblMusic(0).Left + p.shift + kTriadWordInset;
            words.Caption = "triad";
            KeyNameSentence(caption, chord).Then(words);
            for (Control* c : std::initializer_list<Control*>{&caption, &chord, &words}) ShowInFront(*c);
        } else {
            const NoteFormRow* row = &kNoteForms[0];
            for (const NoteFormRow& r : kNoteForms)
                if (r.lesson == lesson) row = &r;
            const QualityWords& q = minor ? row->minorType : row->majorType;
            caption.Caption = caption.Caption.v() + QString::fromLatin1(q.article) + QString::fromLatin1(q.quality) +
                              "triad with " + LetterName(DescribedNoteLetter(minor, key, role));
            const int sign = DescribedNoteSign(lesson, minor, key, role);
            const bool wide = sign == kDoubleFlat;

            Accidental& mark = AccidentalSymbol.Load(i);
            mark.Top = AccidentalSymbol(0).Top + top;
            mark.Left = wide ? kWideSignLeft : AccidentalSymbol(0).Left + q.shift;
            mark.AccidentalSign = sign;
            if (wide) mark.Width = kWideSignWidth;

            Label& words = lblMusic.Load(i);
            words.Top = lblMusic(0).Top + top;
            words.Left = wide ? kWordsAfterWideSign : lblMusic(0).Left + q.shift + kRoleWordInset;
            words.Caption = QString::fromLatin1(kRoleWords[static_cast<size_t>(role / 2)]);

            // The sign stands on the caption's letter, the role words after it.
            KeyNameSentence sentence(caption);
            sentence.Then(mark);
            sentence.Then(words);

            // Never shown: the tonic triad, its fifth altered in lesson 60.
            const bool altered = lesson == 60;
            DescribeChord(chord, key, minor, 1, 21, altered && !minor ? kAugmentedFifth : 0,
                          altered && minor ? kAugmentedFifth : 0);
            for (Control* c : std::initializer_list<Control*>{&caption, &mark, &words}) ShowInFront(*c);
        }
    }
    ChordSymbol.Load(1);
    FinishExerciseLayout(frm);
}

}  // namespace tq
