// The tools a right answer needs are tools the student has. In the lessons
// whose answers depend on what the generator draws (notes in its keys, the
// one value equal to a drawn group), many exercises are laid out as Go lays
// them out, the answer key each leaves behind is worked out with the theory
// routines, and every tool that answer is written with must be a visible,
// enabled button of a shown palette. A generator that draws a wider key,
// another mode or a longer value than its palettes allow fails here at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "common/values.h"
#include "lessons/cadences/identify_cadences_check.h"
#include "lessons/cadences/write_cadences.h"
#include "lessons/scales/degree_items.h"
#include "palettes/palette_windows.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_dispatch.h"
#include "support/lesson_fixture.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"

namespace tqtest {
namespace lesson_tools_test {

using namespace tq;

namespace {

// The accidental written on `letter` so that it sounds as `sounding` (a code
// of AlteredAccidental: none and natural both sound natural), under the
// signature of `signatureKey`, or with no signature when that is null.
int Written(int letter, int sounding, const int* signatureKey) {
    const int given = signatureKey ? SignatureAccidental(letter, *signatureKey) : accNone;
    const bool natural = sounding == accNone || sounding == accNatural;
    if (sounding == given || (natural && given == accNone)) return accNone;
    return natural ? accNatural : sounding;
}

// The accidentals of the triad `chord` describes.
void TriadNeeds(const MusicKey& chord, const int* signatureKey, std::set<int>& needs) {
    const int root = chord.GetRootNote();
    for (int k = 0; k < 3; ++k) {
        const int letter = LetterAbove(root, 2 * k);
        needs.insert(Written(letter, chord.GetNoteAccidental(letter), signatureKey));
    }
}

// Written cadences: the tonic, subdominant and dominant chords of each key,
// under the key's signature.
std::set<int> CadenceNeeds(frmTonquill& frm) {
    std::set<int> needs;
    const int keys = g.nLesson == 72 ? 1 : WriteCadencesKeyCount(g.nLesson);
    for (int k = 1; k <= keys; ++k) {
        MusicKey& key = frm.ChordSymbol(k);
        const int roman = key.RomanNumber, raised = key.ChordRaisedNotes;
        const int signature = key.KeyScale;
        for (int degree : {1, 4, 5}) {
            ExpectCadenceChord(key, degree);
            TriadNeeds(key, &signature, needs);
        }
        key.RomanNumber = roman;
        key.ChordRaisedNotes = raised;
    }
    return needs;
}

// Lesson 77: bare dominant sevenths of each chord's key, written without a
// signature, the leading note raised in minor.
std::set<int> BareSeventhNeeds(frmTonquill& frm) {
    std::set<int> needs;
    for (int c = 1; c <= frm.KeySign.UBound(); ++c) {
        if (!frm.KeySign.IsLoaded(c)) continue;
        const int key = frm.KeySign(c).KeyNewMajor;
        const bool minor = frm.KeySign(c).Tag.v() == "minor";
        const int root = LetterAbove(TonicLetterOfMajor(key), minor ? 2 : 4);
        for (int k = 0; k < 4; ++k) {
            const int letter = LetterAbove(root, 2 * k);
            needs.insert(Written(letter, AlteredAccidental(SignatureAccidental(letter, key), minor && k == 1, false),
                                 nullptr));
        }
    }
    return needs;
}

// Lessons 13-15: the asked degree of each item's key, under its signature
// in 13 and 14, with accidentals in 15.
std::set<int> DegreeNoteNeeds(frmTonquill& frm) {
    std::set<int> needs;
    for (int i = 1; i <= frm.ChordRoman.UBound(); ++i) {
        if (!frm.ChordRoman.IsLoaded(i) || !frm.ChordSymbol.IsLoaded(i)) continue;
        const int letter = AskedLetter(frm.ChordSymbol, frm.ChordRoman, i);
        const int signature = frm.ChordSymbol(i).KeyScale;
        const int* written = g.nLesson == 15 ? nullptr : &signature;
        needs.insert(Written(letter, frm.ChordRoman(i).GetNoteAccidental(letter), written));
    }
    return needs;
}

// A tool: a palette and its button's key.
using Tool = std::pair<PaletteId, QString>;

std::set<Tool> AccidentalTools(const std::set<int>& codes) {
    std::set<Tool> tools;
    for (int code : codes)
        if (code != accNone) tools.insert({PaletteId::Accidentals, AccidentalKey(code)});
    return tools;
}

// Lesson 8: each group is answered by the one note or rest, plain or
// dotted, of the group's length, from its own palette.
std::set<Tool> EqualValueNeeds(frmTonquill& frm) {
    static const char* const kValueKeys[] = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth",
                                             "ThirtySecondth", "SixtyFourth"};
    std::map<int, int> lengths;
    std::map<int, bool> rests;
    for (int k = 1; k <= frm.NoteSymbol.UBound(); ++k) {
        if (!frm.NoteSymbol.IsLoaded(k)) continue;
        const Note& n = frm.NoteSymbol(k);
        lengths[n.Tag.v().toInt()] += n.noteValue();
        rests[n.Tag.v().toInt()] = n.rest;
    }
    std::set<Tool> tools;
    for (const auto& [group, length] : lengths) {
        const PaletteId palette = rests[group] ? PaletteId::Rests : PaletteId::Notes;
        QString value = QStringLiteral("no single value of length %1").arg(length);
        bool dotted = false;
        for (int code = 0; code < 7; ++code)
            for (bool dot : {false, true})
                if ((8192 >> code) + (dot ? 4096 >> code : 0) == length) {
                    value = kValueKeys[code];
                    dotted = dot;
                }
        tools.insert({palette, value});
        if (dotted) tools.insert({palette, QStringLiteral("Dot")});
    }
    return tools;
}

struct Row {
    std::vector<int> lessons;
    std::function<std::set<Tool>(frmTonquill&)> needs;
};

template <std::set<int> (*Needs)(frmTonquill&)>
std::set<Tool> Accidentals(frmTonquill& frm) {
    return AccidentalTools(Needs(frm));
}

class LessonTools : public LessonTest {};

}  // namespace

TEST_F(LessonTools, EveryToolARightAnswerNeedsIsOnAShownPalette) {
    const Row rows[] = {
        {{8}, EqualValueNeeds},
        {{13, 14, 15}, Accidentals<DegreeNoteNeeds>},
        {{68, 70, 71, 72}, Accidentals<CadenceNeeds>},
        {{77}, Accidentals<BareSeventhNeeds>},
    };
    for (const Row& row : rows) {
        for (int lesson : row.lessons) {
            SCOPED_TRACE(testing::Message() << "lesson " << lesson);
            Open(lesson, Mode::Practice);
            std::set<Tool> needs;
            std::set<std::string> missing;
            // Every exercise of the lesson (counters 2 up to its finish),
            // many times over.
            const int exercises = std::max(1, CurrentLesson().rules.finalCounter - 2);
            for (std::uint32_t seed = 1; seed <= 150; ++seed) {
                frm.nExerciseCounter = 2 + static_cast<int>(seed) % exercises;
                Randomize(seed);
                CurrentLesson().generate(frm);
                // Checked at every exercise: lesson 8 lays out its palettes
                // for each exercise itself.
                for (const Tool& tool : row.needs(frm)) {
                    needs.insert(tool);
                    if (!StudentCanChoose(tool.first, tool.second))
                        missing.insert(QStringLiteral("%1 %2 (exercise %3)")
                                           .arg(QString::fromLatin1(InfoOf(tool.first).name), tool.second)
                                           .arg(frm.nExerciseCounter)
                                           .toStdString());
                }
            }
            EXPECT_TRUE(missing.empty()) << "needed but not offered: " << testing::PrintToString(missing);
            // These draw minor keys of five to seven sharps: their answers
            // raise a leading note to a double sharp.
            if (std::set<int>{14, 15, 70, 71, 72, 77}.count(lesson)) {
                EXPECT_TRUE(needs.count({PaletteId::Accidentals, AccidentalKey(accDoubleSharp)}));
            }
        }
    }
}

}  // namespace lesson_tools_test
}  // namespace tqtest
