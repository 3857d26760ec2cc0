#include "lessons/scales/scale_answers.h"

#include <algorithm>
#include <map>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/scales/complete_scales.h"
#include "platform/numeric.h"
#include "theory/keys.h"
#include "theory/pitch.h"
#include "theory/accidentals.h"
#include "theory/key_signature.h"

namespace tqtest {
namespace {

using tq::PaletteId;

// The letter 1..7 (C..B) on the bottom line of a clef: E (treble), G (bass).
int BottomLetter(int kind) { return kind == tq::clefBass ? 5 : 3; }

int MajorTonic(int key) { return tq::Mod(4 * key + 28, 7) + 1; }

// The sign that raises a note by a semitone.
int Raised(int sign) { return sign == tq::accFlat ? tq::accNatural : sign == tq::accNone ? tq::accSharp : tq::accDoubleSharp; }
// The sign that cancels a raised note back to `sign`, written out.
int Cancelling(int sign) {
    return sign == tq::accFlat ? tq::accFlat : sign == tq::accNone ? tq::accNatural : tq::accNaturalSharp;
}

// a mod b in 0..b-1, also for a negative a.
int Wrap(int a, int b) { return (a % b + b) % b; }

// A note's pitch class from its letter (1 C .. 7 B) and what it sounds.
int PitchClass(int letter, int sounding) {
    static const int kNatural[] = {0, 0, 2, 4, 5, 7, 9, 11};
    return Wrap(kNatural[letter] + tq::PitchChangeOf(sounding), 12);
}

}  // namespace

int ScaleLessonTest::WriteClefOfCode(int staff, int c) {
    switch (c) {
        case tq::kHiddenTreble: return WriteClef(staff, tq::clefTreble, 105);
        case tq::kHiddenBass: return WriteClef(staff, tq::clefBass, -195);
        case tq::kHiddenAlto: return WriteClef(staff, tq::clefC, -45);
        default: return WriteClef(staff, tq::clefC, -195);
    }
}

void ScaleLessonTest::WriteSignatureInClef(int staff, int c, int key) {
    for (int n = 0; n < std::abs(key); ++n) {
        const auto r = static_cast<size_t>(n);
        int step = key > 0 ? tq::kTrebleSharpSteps[r] : tq::kTrebleFlatSteps[r];
        if (c == tq::kHiddenBass) step += tq::kBassStepsBelowTreble;
        if (c == tq::kHiddenAlto) step += tq::kAltoStepsBelowTreble;
        if (c == tq::kHiddenTenor) step = key > 0 ? tq::kTenorSharpSteps[r] : tq::kTenorFlatSteps[r];
        WriteSign(staff, key > 0 ? 1 : 2, step);
    }
}

std::vector<ScaleNote> ScaleUpAndDown(tq::frmTonquill& frm, int item, bool signature, bool fromDegree) {
    const tq::MusicKey& key = frm.ChordSymbol(item);
    const QString caption = frm.lblMusic.IsLoaded(item) ? frm.lblMusic(item).Caption.v() : QString();
    const bool melodic = caption.contains("melodic", Qt::CaseInsensitive);
    const bool harmonic = caption.contains("harmonic", Qt::CaseInsensitive);
    const int k = key.KeyScale;
    const int tonic = tq::TonicLetterOfKey(k, melodic || harmonic ? 1 : 0);
    const int first = fromDegree ? key.RomanNumber.v() : 1;
    const int startLetter = tq::Mod(tonic + first - 2, 7) + 1;
    std::vector<ScaleNote> notes;
    for (int p = 1; p <= 15; ++p) {
        const bool up = p <= 8;
        const int j = up ? p - 1 : 15 - p;
        const int letter = tq::Mod(startLetter - 1 + j, 7) + 1;
        const int d = tq::Mod(first - 1 + j, 7) + 1;
        const int sig = tq::KeySignatureAccidental(letter, k);
        const bool raised = (harmonic && d == 7) || (melodic && up && (d == 6 || d == 7));
        const int sound = raised ? Raised(sig) : sig;
        int write = 0;
        if (melodic && !up && (d == 6 || d == 7))
            write = Cancelling(sig);
        else if (signature)
            write = sound == sig ? tq::accNone : sound == tq::accNone ? tq::accNatural : sound;
        else
            write = sound == tq::accNatural ? tq::accNone : sound;
        notes.push_back({letter, j, write, sound == tq::accNatural ? tq::accNone : sound});
    }
    return notes;
}

std::vector<int> ScaleLessonTest::WriteScaleUpAndDown(int item, int c, bool signature, bool fromDegree,
                                                      const QString& value) {
    const std::vector<ScaleNote> scale = ScaleUpAndDown(frm, item, signature, fromDegree);
    const int bottom = tq::Mod(2 + c, 7) + 1;  // the bottom line's letter
    const int firstStep = tq::Mod(scale.front().letter - bottom, 7);
    std::vector<int> notes;
    for (const ScaleNote& s : scale) {
        const int n = WriteNote(item, firstStep + s.offset, value, AccidentalKey(s.write));
        sounds_[n] = {s.letter, s.sound};
        notes.push_back(n);
    }
    return notes;
}

void ScaleLessonTest::MarkSemitones(const std::vector<int>& notes) {
    for (size_t p = 0; p + 1 < notes.size(); ++p) {
        const auto [l1, s1] = sounds_[notes[p]];
        const auto [l2, s2] = sounds_[notes[p + 1]];
        const int step = Wrap(PitchClass(l2, s2) - PitchClass(l1, s1), 12);
        if (step == 1 || step == 11) WriteSlur(notes[p]);
    }
}

void ScaleLessonTest::LabelTonicAndDominant(const std::vector<int>& notes, int firstDegree) {
    for (size_t p = 0; p < notes.size(); ++p) {
        const int j = p < 8 ? static_cast<int>(p) : 14 - static_cast<int>(p);
        const int d = tq::Mod(firstDegree - 1 + j, 7) + 1;
        if (d == 1) WriteNumeral(notes[p], "I");
        if (d == 5) WriteNumeral(notes[p], "V");
    }
}

std::vector<int> ScaleLessonTest::AnswerUpAndDownItem(int item, int c, bool signature) {
    WriteClefOfCode(item, c);
    const int lesson = tq::g.nLesson;
    if (signature) WriteSignatureInClef(item, c, frm.ChordSymbol(item).KeyScale);
    const bool fromDegree = lesson == 22 || lesson == 28 || lesson == 32;
    const bool values = lesson == 18 || lesson == 19;
    auto notes = WriteScaleUpAndDown(item, c, signature, fromDegree, values ? CaptionValue(item) : "Whole");
    if (lesson == 18 || lesson == 24) LabelTonicAndDominant(notes);
    if (lesson != 24 && lesson != 27 && lesson < 31) MarkSemitones(notes);
    return notes;
}

std::vector<int> ScaleLessonTest::WriteHarmonicChromatic(int item, int key, bool signature, std::optional<int> from) {
    struct Degree {
        int letters;  // above the tonic
        int shift;    // semitones from the major scale's note
    };
    const Degree up[] = {{0, 0}, {1, -1}, {1, 0}, {2, -1}, {2, 0}, {3, 0}, {3, 1},
                         {4, 0}, {5, -1}, {5, 0}, {6, -1}, {6, 0}, {7, 0}};
    std::vector<Degree> scale(std::begin(up), std::end(up));
    for (int n = 11; n >= 0; --n) scale.push_back(up[n]);
    const int tonic = MajorTonic(key);
    const int firstStep = from.value_or(tq::Mod(tonic - 3, 7));
    std::vector<int> notes;
    int before = -1, beforeCode = 0;
    for (const Degree& d : scale) {
        const int letter = tq::Mod(tonic - 1 + d.letters, 7) + 1;
        const int sig = tq::KeySignatureAccidental(letter, key);
        const int alteration = tq::PitchChangeOf(sig) + d.shift;
        int code = alteration == 0    ? tq::accNone
                   : alteration == 1  ? tq::accSharp
                   : alteration == -1 ? tq::accFlat
                   : alteration == 2  ? tq::accDoubleSharp
                                      : tq::accDoubleFlat;
        const bool sameLetter = d.letters == before;
        if (signature && code == sig && !sameLetter) code = tq::accNone;
        if (signature && alteration == 0 && sig != tq::accNone) code = tq::accNatural;
        if (sameLetter && code == tq::accNone) code = tq::accNatural;
        if (sameLetter && beforeCode == tq::accDoubleFlat && code == tq::accFlat) code = tq::accNaturalFlat;
        if (sameLetter && beforeCode == tq::accDoubleSharp && code == tq::accSharp) code = tq::accNaturalSharp;
        notes.push_back(WriteNote(item, firstStep + d.letters, "Whole", AccidentalKey(code)));
        before = d.letters;
        beforeCode = code;
    }
    return notes;
}

std::vector<int> ScaleLessonTest::WriteHarmonicItem(int item) {
    WriteClef(item, tq::clefTreble);
    const int key = frm.ChordSymbol(item).KeyScale;
    const bool signature = frm.lblAs(item).Visible;
    if (signature) WriteSignatureFor(item, tq::clefTreble, key);
    return WriteHarmonicChromatic(item, key, signature);
}

void ScaleLessonTest::EraseNote(tq::Note& n) {
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    const double x = n.HeadRect().center().x() - n.Left, y = n.HeadRect().center().y() - n.Top;
    if (n.AccidentalName != tq::accNone) Click(n, x, y);
    ASSERT_EQ(n.AccidentalName, tq::accNone);
    Press(n, x, y);  // the note is gone before the button comes up
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_FALSE(frm.EraserMode());
}

int ScaleLessonTest::PressNoteAt(int item, const QPointF& head, const QString& value, int sign) {
    Tool(PaletteId::Notes, value);
    const std::vector<int> before = tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn);
    HoverAt(head.x(), head.y());
    EXPECT_TRUE(frm.NotePreview->isVisibleTo(frm.fraLesson0)) << "the preview shows over the gap";
    const double shown = frm.NotePreview->Left;
    ClickAt(head.x(), head.y());
    const int added = NewIndexIn(before, tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn));
    if (!added) return 0;
    tq::Note& n = frm.NoteSymbol(added);
    EXPECT_EQ(n.Tag.v(), QString::number(item));
    EXPECT_EQ(n.Left, shown) << "where the preview showed it";
    if (sign != tq::accNone) {
        Tool(PaletteId::Accidentals, AccidentalKey(sign));
        Click(n, n.HeadRect().center().x() - n.Left, n.HeadRect().center().y() - n.Top);
    }
    return added;
}

int ScaleLessonTest::NamedClef() {
    const QString text = (*frm.lblLessonName)->toPlainText();
    if (text.contains("treble")) return tq::kHiddenTreble;
    if (text.contains("bass")) return tq::kHiddenBass;
    if (text.contains("alto")) return tq::kHiddenAlto;
    return tq::kHiddenTenor;
}

bool ScaleLessonTest::SignatureAsked() { return (*frm.lblLessonName)->toPlainText().contains("correct"); }

int ScaleLessonTest::WriteClef(int staff, int kind, double top) {
    Tool(PaletteId::Clef, kind == tq::clefTreble ? "Treble" : kind == tq::clefBass ? "Bass" : "C_Clef");
    const auto before = tq::InUseIndexes(frm.ClefSymbol, tq::kClefColumn);
    Click(frm.StaffLines(staff), 300, top + 720);
    const int clef = NewIndexIn(before, tq::InUseIndexes(frm.ClefSymbol, tq::kClefColumn));
    EXPECT_GT(clef, 0);
    if (clef) {
        EXPECT_EQ(frm.ClefSymbol(clef).Top, frm.StaffLines(staff).Top + top);
    }
    return clef;
}

int ScaleLessonTest::WriteClef(int staff, int kind) { return WriteClef(staff, kind, kind == tq::clefBass ? -195 : 105); }

void ScaleLessonTest::WriteSignatureFor(int staff, int kind, int key) {
    const int below = kind == tq::clefBass ? tq::kBassStepsBelowTreble : 0;
    for (int n = 0; n < std::abs(key); ++n) {
        const auto r = static_cast<size_t>(n);
        WriteSign(staff, key > 0 ? 1 : 2, (key > 0 ? tq::kTrebleSharpSteps[r] : tq::kTrebleFlatSteps[r]) + below);
    }
}

int ScaleLessonTest::WriteNote(int staff, int step, const QString& value, const QString& accidental) {
    Tool(PaletteId::Notes, value);
    const auto before = tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn);
    const tq::Staff& s = frm.StaffLines(staff);
    const double bottomLine = 15.0 * s.LineTop + 4 * 15.0 * s.LineSpace;
    Click(frm.StaffLines(staff), 1000, bottomLine - 75 * step);
    const int note = NewIndexIn(before, tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn));
    if (!note) return 0;
    tq::Note& n = frm.NoteSymbol(note);
    const double headX = 15.0 * n.NoteLeft + 95, headY = 15.0 * n.NoteTop + 720;
    if (!accidental.isEmpty()) {
        Tool(PaletteId::Accidentals, accidental);
        Click(n, headX, headY);
        EXPECT_EQ(AccidentalKey(n.AccidentalName), accidental);
    }
    return note;
}

int ScaleLessonTest::FirstStep(int kind, int key, bool ascending) {
    const int lowest = tq::Mod(MajorTonic(key) - BottomLetter(kind), 7);
    return ascending ? lowest : lowest + 7;
}

std::vector<int> ScaleLessonTest::WriteMajorScale(int staff, int kind, int key, bool ascending, bool accidentals,
                                                  const QString& value) {
    std::vector<int> notes;
    const int first = FirstStep(kind, key, ascending);
    for (int n = 0; n < 8; ++n) {
        const int step = ascending ? first + n : first - n;
        const int letter = tq::Mod(BottomLetter(kind) - 1 + step, 7) + 1;
        const int sign = accidentals ? tq::KeyAccidental(letter, key, true) : 0;
        notes.push_back(WriteNote(staff, step, value, AccidentalKey(sign)));
    }
    return notes;
}

void ScaleLessonTest::WriteNumeral(int note, const QString& numeral) {
    Tool(PaletteId::Roman, numeral);
    const tq::Note& n = frm.NoteSymbol(note);
    Click(frm.NoteSymbol(note), 15.0 * n.NoteLeft + 95, 15.0 * n.NoteTop + 720);
}

void ScaleLessonTest::WriteSlur(int note) {
    const tq::Note& n = frm.NoteSymbol(note);
    // Away from the stem: below a stem that points up.
    Tool(PaletteId::Misc, n.StemDirection == -1 ? "DownSlur" : "UpSlur");
    Click(frm.NoteSymbol(note), 15.0 * n.NoteLeft + 95, 15.0 * n.NoteTop + 720);
}

void ScaleLessonTest::MarkScale(const std::vector<int>& notes, bool ascending) {
    // Up: degrees 1..8, semitones from 3 and 7; down: 8..1, from the
    // first note (8 to 7) and the fifth (4 to 3).
    WriteNumeral(notes[0], "I");
    WriteNumeral(notes[ascending ? 4 : 3], "V");
    WriteNumeral(notes[7], "I");
    for (int k : ascending ? std::vector<int>{3, 7} : std::vector<int>{1, 5}) WriteSlur(notes[static_cast<size_t>(k - 1)]);
}

QString ScaleLessonTest::CaptionValue(int item) {
    const QString caption = frm.lblMusic(item).Caption;
    for (const char* v : {"Whole", "Half", "Quarter", "Eighth", "Sixteenth"})
        if (caption.startsWith("in " + QString(v).toLower())) return v;
    ADD_FAILURE() << caption.toStdString();
    return "Whole";
}

std::vector<int> ScaleLessonTest::AnswerScaleItem(int item, int kind, bool ascending, bool accidentals) {
    WriteClef(item, kind);
    const int key = frm.ChordSymbol(item).KeyScale;
    if (!accidentals) WriteSignatureFor(item, kind, key);
    auto notes = WriteMajorScale(item, kind, key, ascending, accidentals, CaptionValue(item));
    MarkScale(notes, ascending);
    return notes;
}

}  // namespace tqtest
