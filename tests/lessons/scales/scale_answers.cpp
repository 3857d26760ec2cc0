#include "lessons/scales/scale_answers.h"

#include <algorithm>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "platform/numeric.h"
#include "theory/accidentals.h"
#include "theory/key_signature.h"

namespace tqtest {
namespace {

using tq::PaletteId;

// The letter 1..7 (C..B) on the bottom line of a clef: E (treble), G (bass).
int BottomLetter(int kind) { return kind == tq::clefBass ? 5 : 3; }

int MajorTonic(int key) { return tq::Mod(4 * key + 28, 7) + 1; }

}  // namespace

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
    const int stem = step > 4 ? 0 : -1;
    if (value != "Whole" && n.StemDirection != stem) {
        Tool(PaletteId::Notes, stem == 0 ? "DownNote" : "UpNote");
        Click(n, headX, headY);
        EXPECT_EQ(n.StemDirection, stem);
    }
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
