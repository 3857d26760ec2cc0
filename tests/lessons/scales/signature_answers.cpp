/*
 * Plays the student's part in the signature lessons: it picks palette tools, presses on staves and
 * notes, and works out which letter and sign an item asks for. Writing a sign or a note compares
 * the indexes in use before and after the press to learn what was added. Answering an item ties
 * the rest together, signature first and then the note. Signatures and notes are placed by the
 * clef on the staff, so it must stand there beforehand.
 */
#include "lessons/scales/signature_answers.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "palettes/palette_tools.h"
#include "theory/key_signature.h"

namespace tqtest {
namespace {

using tq::PaletteId;

// The lowest step, from the bottom line up, of a letter in the clef: E or
// G on the bottom line.
int LowestStep(int clef, int letter) {
    const int bottom = clef == tq::clefBass ? 5 : 3;
    // The added 7 lifts a negative remainder into 0..6: C (1) in the treble gives -2, then 5, the
    // third space up.
    return ((letter - bottom) % 7 + 7) % 7;
}

}  // namespace


int NewIndexIn(const std::vector<int>& before, const std::vector<int>& after) {
    for (int i : after)
        if (std::find(before.begin(), before.end(), i) == before.end()) return i;
    return 0;
}

void SignatureLessonTest::Generate(int counter) {
    frm.nExerciseCounter = counter;
    tq::Lessons()[tq::g.nLesson].generate(frm);
}

void SignatureLessonTest::Tool(PaletteId palette, const QString& key) {
    if (!tq::KeyPressed(frm, palette, key)) ClickPaletteButton(palette, key);
    EXPECT_TRUE(tq::KeyPressed(frm, palette, key)) << key.toStdString();
}

int SignatureLessonTest::WriteSign(int staff, int kind, int step) {
    Tool(PaletteId::Accidentals, kind == 1 ? "Sharp" : "Flat");
    // Taken before the press, since the new sign is known only as the index missing from this
    // list.
    const auto before = tq::InUseIndexes(frm.KeySign, tq::kKeySignColumn);
    const tq::Staff& s = frm.StaffLines(staff);
    Click(frm.StaffLines(staff), 300, 15.0 * s.LineTop + 75 * step);
    return NewIndexIn(before, tq::InUseIndexes(frm.KeySign, tq::kKeySignColumn));
}

void SignatureLessonTest::WriteSignature(int staff, int key) {
    // Bass signatures sit two steps lower: the first sharp, F, is on the top line in the treble
    // and on the fourth line in the bass.
    const int below = frm.ClefSymbol(staff).Clef == tq::clefBass ? 2 : 0;
    for (int n = 0; n < std::abs(key); ++n) {
        const auto r = static_cast<size_t>(n);
        WriteSign(staff, key > 0 ? 1 : 2, (key > 0 ? tq::kTrebleSharpSteps[r] : tq::kTrebleFlatSteps[r]) + below);
    }
}

void SignatureLessonTest::WriteSignatureOffByAStep(int staff, int key) {
    const int below = frm.ClefSymbol(staff).Clef == tq::clefBass ? 2 : 0;
    for (int n = 0; n < std::abs(key); ++n) {
        const auto r = static_cast<size_t>(n);
        // Steps count down from the top line, so one less is one higher.
        WriteSign(staff, key > 0 ? 1 : 2,
                  (key > 0 ? tq::kTrebleSharpSteps[r] : tq::kTrebleFlatSteps[r]) + below - 1);
    }
}

int SignatureLessonTest::WriteNote(int staff, int letter, const QString& accidental) {
    Tool(PaletteId::Notes, "Whole");
    const auto before = tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn);
    const tq::Staff& s = frm.StaffLines(staff);
    const double bottomLine = 15.0 * s.LineTop + 4 * 15.0 * s.LineSpace;
    // Heights grow downwards, so going up subtracts 75 twips a step: the treble C at step 5 is
    // pressed 375 twips above the bottom line.
    Click(frm.StaffLines(staff), 1000, bottomLine - 75 * LowestStep(frm.ClefSymbol(staff).Clef, letter));
    const int note = NewIndexIn(before, tq::InUseIndexes(frm.NoteSymbol, tq::kNoteColumn));
    if (note && !accidental.isEmpty()) {
        Tool(PaletteId::Accidentals, accidental);
        const tq::Note& n = frm.NoteSymbol(note);
        Click(frm.NoteSymbol(note), 15.0 * n.NoteLeft + 95, 15.0 * n.NoteTop + 720);
        EXPECT_EQ(AccidentalKey(std::clamp(n.AccidentalName.v(), 0, 5)), accidental);
    }
    return note;
}

int SignatureLessonTest::AskedLetterOf(int item) {
    tq::MusicKey& key = frm.ChordSymbol(item);
    // The asked degree is copied onto the key symbol before GetBassNote is called on it, and stays
    // there.
    key.RomanNumber = frm.ChordRoman(item).RomanNumber.v();
    return key.GetBassNote();
}

QString SignatureLessonTest::SoundingSignOf(int item) {
    const int asked = frm.ChordRoman(item).GetNoteAccidental(AskedLetterOf(item));
    return asked == tq::accNatural ? QString() : AccidentalKey(asked);
}

QString SignatureLessonTest::SignAgainstSignatureOf(int item) {
    const int letter = AskedLetterOf(item);
    const int asked = frm.ChordRoman(item).GetNoteAccidental(letter);
    // F sharp in D major needs no sign, as the signature has it; an F natural there would differ
    // and get one.
    return asked == tq::KeySignatureAccidental(letter, frm.ChordSymbol(item).KeyScale) ? QString()
                                                                                        : AccidentalKey(asked);
}

void SignatureLessonTest::AnswerItem(int item, bool signatures) {
    if (signatures) WriteSignature(item, frm.ChordSymbol(item).KeyScale);
    WriteNote(item, AskedLetterOf(item), signatures ? SignAgainstSignatureOf(item) : SoundingSignOf(item));
}

}  // namespace tqtest
