// The lesson pages against what the lessons mark: every tool tip a page
// quotes is one its lesson's code writes, and where a page says which item
// turns red, or where an item stands, the lesson is run to show it.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/rhythm/note_grouping.h"
#include "lessons/rhythm/rest_rules.h"
#include "lessons/scales/key_name_check.h"
#include "lessons/sevenths/seventh_writer.h"
#include "support/golden.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"
#include "theory/rhythm.h"

namespace help_pages_marks_test {

using namespace tq;

namespace {

QString PageHtml(int lesson) {
    QFile file(QStringLiteral(":/help/lesson%1.html").arg(lesson, 2, 10, QLatin1Char('0')));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString PlainText(const QString& html) {
    QTextDocument text;
    text.setHtml(html);
    return text.toPlainText().simplified();
}

// The page's list item that quotes `mark` as a tool tip; empty when none.
QString ItemQuoting(int lesson, const QString& mark) {
    static const QRegularExpression item(QStringLiteral("<li>(.*?)</li>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatchIterator it = item.globalMatch(PageHtml(lesson));
    while (it.hasNext()) {
        const QString text = PlainText(it.next().captured(1));
        if (text.contains('"' + mark + '"')) return text;
    }
    return QString();
}

// The texts a page quotes that read as tool tips.
QStringList QuotedMarks(int lesson) {
    static const QRegularExpression quoted(QStringLiteral(
        "\"((?:Incorrect|Missing|Invalid|Too many|Duplicate|Must use|Use accidentals|Three notes|Misplaced|"
        "Incomplete)[^\"]*)\""));
    QStringList marks;
    QRegularExpressionMatchIterator it = quoted.globalMatch(PlainText(PageHtml(lesson)));
    while (it.hasNext()) marks << it.next().captured(1);
    marks.removeDuplicates();
    return marks;
}

// The string literals of a source, comments left out.
void AddStringLiterals(const QString& s, std::set<QString>& into) {
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        if (s.mid(i, 2) == QLatin1String("//")) {
            const qsizetype j = s.indexOf(u'\n', i);
            i = j < 0 ? n : j;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
            i = j < 0 ? n : j + 2;
        } else if (s[i] == u'\'') {
            i += s.mid(i + 1, 1) == QLatin1String("\\") ? 4 : 3;
        } else if (s[i] == u'"') {
            QString literal;
            qsizetype j = i + 1;
            for (; j < n && s[j] != u'"'; ++j) {
                if (s[j] == u'\\' && j + 1 < n) ++j;
                literal += s[j];
            }
            into.insert(literal);
            i = j + 1;
        } else {
            ++i;
        }
    }
}

// The folders under src/lessons whose code grades a lesson: its family's,
// and the chord checks the cadence and seventh lessons share.
QStringList GradingFolders(int lesson) {
    if (lesson <= 8 || lesson >= 96) return {"notation"};
    if (lesson <= 36) return {"scales"};
    if (lesson <= 52) return {"intervals"};
    if (lesson <= 66) return {"triads"};
    if (lesson <= 72) return {"cadences", "triads"};
    if (lesson <= 78) return {"sevenths", "triads"};
    if (lesson <= 89) return {"rhythm"};
    return {"transposition"};
}

std::set<QString> LiteralsOf(const QStringList& folders) {
    std::set<QString> literals;
    const QString root = tqtest::SourceFile(QStringLiteral("src/lessons"));
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(root + '/' + folder, {"*.cpp", "*.h"}, QDir::Files);
        while (it.hasNext()) files << it.next();
    }
    QDirIterator shared(root, {"*.cpp", "*.h"}, QDir::Files);
    while (shared.hasNext()) files << shared.next();
    for (const QString& path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) AddStringLiterals(QString::fromUtf8(file.readAll()), literals);
    }
    return literals;
}

}  // namespace

// A page that quotes a tool tip the lesson's code no longer writes promises a
// mark the student never sees (lesson 51 once said every phrase mark turned
// red "Missing phrase marks." when marks were missing).
TEST(LessonHelpPages, QuoteOnlyToolTipsTheirLessonsWrite) {
    int quoted = 0;
    std::map<QStringList, std::set<QString>> read;
    for (int lesson = 1; lesson <= 98; ++lesson) {
        const QStringList folders = GradingFolders(lesson);
        if (!read.count(folders)) read[folders] = LiteralsOf(folders);
        const std::set<QString>& literals = read[folders];
        ASSERT_FALSE(literals.empty()) << "no sources read for lesson " << lesson;
        for (const QString& mark : QuotedMarks(lesson)) {
            ++quoted;
            EXPECT_TRUE(literals.count(mark)) << "lesson " << lesson << " quotes \"" << mark.toStdString()
                                              << "\", which its grading never writes";
        }
    }
    EXPECT_GT(quoted, 200) << "the pages' tool tips were not found";
}

// Where answer tiles or key names are dropped on answer lines, a tile
// dropped on a line that holds one takes its place (the lessons' own tests
// drag them so); the pages say that, not that a second tile on a line is red.
TEST(LessonHelpPages, TileLessonsSayADroppedTileTakesTheLinesPlace) {
    for (int lesson : {1, 3, 5, 9, 11, 16, 23, 35, 37, 39, 40, 41, 43, 44, 46, 47, 48, 52, 54, 57, 59, 64, 67, 69, 74,
                       76, 77, 78}) {
        const QString page = PlainText(PageHtml(lesson));
        EXPECT_TRUE(page.contains("dropped on a line that already holds one takes its place")) << lesson;
        for (const char* unsaid : {"second tile", "Only the first key name", "the first one placed"})
            EXPECT_FALSE(page.contains(unsaid)) << lesson << ": " << unsaid;
    }
}

// Lesson 51 judges each phrase mark on its own; the page names the mark each
// kind of wrong mark shows and no longer turns every mark red for a count.
TEST(LessonHelpPages, Lesson51SaysEachPhraseMarkIsJudgedOnItsOwn) {
    const QString tooMany = ItemQuoting(51, "Too many phrase marks.");
    EXPECT_TRUE(tooMany.contains("a second mark over a pair that a mark already spans")) << tooMany.toStdString();
    EXPECT_TRUE(tooMany.contains("Each mark is judged on its own"));
    EXPECT_FALSE(PlainText(PageHtml(51)).contains("every mark turns red"));
}

// Lessons 53, 55, 56, 58, 60 and 62 draw the clef at the start of the first
// bar, with no bar line between it and that bar's triad; the pages say so
// and no longer speak of a short bar of its own.
class TriadClefPages : public tqtest::LessonTest {};

TEST_F(TriadClefPages, PutTheClefAtTheStartOfTheFirstBar) {
    for (int lesson : {53, 55, 56, 58, 60, 62}) {
        SCOPED_TRACE(lesson);
        Open(lesson, Mode::Practice);
        const tq::Clef& clef = frm.ClefSymbol(1);
        ASSERT_TRUE(clef.Visible);
        // The first bar's triad: its letter where the bars are lettered,
        // else the leftmost given note.
        double first = 0;
        if (frm.lblAs.IsLoaded(8) && frm.lblAs(8).Visible && frm.lblAs(8).Caption.v() == "a)") {
            first = frm.lblAs(8).Left + frm.lblAs(8).Width / 2;
        } else {
            for (int i : tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn))
                if (frm.NoteSymbol(i).Visible && (first == 0 || frm.NoteSymbol(i).Left < first))
                    first = frm.NoteSymbol(i).Left;
        }
        ASSERT_GT(first, clef.Left + clef.Width) << "the first bar's triad stands right of the clef";
        for (int b = 1; b <= frm.Bar.UBound(); ++b) {
            if (!frm.Bar.IsLoaded(b) || !frm.Bar(b).Visible) continue;
            for (const QRectF& ink : frm.Bar(b).InkRects())
                EXPECT_FALSE(ink.left() > clef.Left && ink.left() < first)
                    << "bar line " << b << " stands between the clef and the first bar's triad";
        }
        const QString page = PlainText(PageHtml(lesson));
        EXPECT_TRUE(page.contains(lesson == 55 || lesson == 58 ? "the clef stands at the start of the first bar"
                                                                : "the clef stands at the start of bar a)"));
        for (const char* unsaid : {"short bar", "clef bar", "clef's bar"}) EXPECT_FALSE(page.contains(unsaid)) << unsaid;
    }
}

// Lesson 76: a right chord under a wrong key name keeps its notes black and
// only the name turns red; a bar whose lowest note carries a sign has its
// notes red "Incorrect Dominant 7th.". The page ties each mark to its fault.
class Lesson76Page : public tqtest::SeventhLessonTest {};

TEST_F(Lesson76Page, TiesEachMarkToTheFaultThatShowsIt) {
    const QString keyMark = "Incorrect Key or Dominant 7th.";
    const QString lowestMark = "Incorrect Dominant 7th.";
    int letter = 0;
    OpenUntil(76, Mode::Practice, [&] {
        const QString instruction = (*frm.lblLessonName)->toPlainText();
        const QRegularExpressionMatch m = QRegularExpression("using ([A-G]) ").match(instruction);
        letter = m.hasMatch() ? QStringLiteral("CDEFGAB").indexOf(m.captured(1)) + 1 : 0;
        return letter && instruction.contains("major key") && !instruction.contains("two keys") &&
               LettersBetween(LetterAtStep(0), letter) <= 2;
    });
    // The major key whose dominant seventh has the letter, unaltered, as its
    // root (bar 1) or third (bar 2).
    auto keyOf = [&](int position) {
        for (int key = -7; key <= 7; ++key)
            if (LetterAbove(LetterAbove(TonicLetterOfMajor(key), 4), 2 * position) == letter &&
                SignatureAccidental(letter, key) == accNone)
                return key;
        ADD_FAILURE() << "no key for position " << position;
        return 0;
    };
    const std::vector<int> right = WriteChord(2, Dom7th(keyOf(0), false, 0, std::nullopt));
    std::vector<tqtest::ChordNote> altered = Dom7th(keyOf(1), false, 1, std::nullopt);
    altered[0].accidental = altered[0].accidental == accSharp ? accFlat : accSharp;
    const std::vector<int> wrongLowest = WriteChord(3, altered);
    const int wrongName = NameKey(keyOf(0) == 7 ? 6 : keyOf(0) + 1, false);
    NameKey(keyOf(1), false);
    PressStop();
    for (int i : right) ExpectUnmarked(frm.NoteSymbol(i));
    ExpectMarked(frm.ChordSymbol(wrongName), keyMark);
    for (int i : wrongLowest) ExpectMarked(frm.NoteSymbol(i), lowestMark);

    const QString keyItem = ItemQuoting(76, keyMark);
    EXPECT_TRUE(keyItem.contains("a right chord stays black under a wrong name")) << keyItem.toStdString();
    const QString lowestItem = ItemQuoting(76, lowestMark);
    EXPECT_TRUE(lowestItem.contains("lowest note is not the named letter")) << lowestItem.toStdString();
    EXPECT_FALSE(lowestItem.contains("key is wrong")) << lowestItem.toStdString();
}

// Rules the lessons once had, in the words their pages used for them: a
// page that still says one tells the student to write what is now marked
// red, or to expect a mark that never comes.
TEST(LessonHelpPages, SayNoRuleTheirLessonsNoLongerHave) {
    struct Row {
        std::vector<int> lessons;
        const char* unsaid;
        const char* why;
    };
    const Row rows[] = {
        {{79, 83, 86, 87}, "beam of its own", "flagged eighths of 3/8 and 4/8 read as right"},
        {{79, 83, 86, 87}, "Incorrect Note value.", "a note of the right value is never marked for its value"},
        {{84}, "up to the next eighth", "a rest inside a beat of 6/16, 9/16 or 12/16 is a sixteenth rest"},
        {{82, 84}, "every later rest of its bar", "a wrong rest takes the later rests of its bracket along"},
        {{82, 84}, "the notes and rests of a bar", "no shown note of a rest lesson turns red"},
        {{94}, "either octave of its written notes", "an instrument's part stands in any octave, three either way"},
        {{93}, "for a transposing instrument", "lesson 93 names no instrument"},
        {{90}, "at the same pitch", "lesson 90 asks an octave up or down"},
        {{26, 27, 28, 29, 31, 32, 33}, "or a natural-sharp where the raised note is a double sharp",
         "after a double sharp the sharp alone is right as well"},
        {{6, 7}, "it takes a natural-sharp or natural-flat (", "beside a double sign the single sign is right as well"},
        {{16}, "which has the same signature, passes too", "a minor name where the major key is asked is wrong"},
        {{67, 69}, "parallel minor can spell the same chords", "a key's parallel minor spells other chords"},
        {{55}, "When a given note has been erased", "the Eraser leaves the given notes"},
        {{71}, "labelled a), b) and c)", "lesson 71 labels only its first compartment"},
        {{81, 85}, "from the middle of the first of two beats", "the syncopation is taken from the first or third beat"},
        {{80}, "the Score box shows only the whole part", "a score below zero is rounded down, -9.51 to -10%"},
        {{90, 91, 92, 93, 94, 95, 96, 97, 98}, "The score appears in the Score box as a whole percentage.",
         "the page says how the score is cut or rounded"},
    };
    for (const Row& row : rows)
        for (int lesson : row.lessons)
            EXPECT_FALSE(PlainText(PageHtml(lesson)).contains(row.unsaid))
                << "lesson " << lesson << " says \"" << row.unsaid << "\": " << row.why;
}

// The grouping lessons take the eighths that fill a 2/4 or 3/4 bar under one
// beam as well as in beamed pairs, and leave no eighth of a 3/8 run with its
// flag; their pages say both.
TEST(LessonHelpPages, GroupingPagesSayWhichBeamsTheGraderTakes) {
    const auto against = [](int pulses, int value, std::vector<int> beams) {
        std::vector<GroupedNote> notes;
        for (size_t k = 0; k < beams.size(); ++k) {
            const int at = static_cast<int>(k) * kTicksPerQuarter / 2;
            notes.push_back({at, kTicksPerQuarter / 2, kTicksPerQuarter / 2, beams[k]});
        }
        const std::vector<bool> marked = GroupedAgainstTheBeat(GroupingMetreOf(pulses, value), notes);
        return std::count(marked.begin(), marked.end(), true);
    };
    EXPECT_EQ(against(SimpleTriple, Quarter, {0, 0, 0, 0, 0, 0}), 0) << "3/4, six eighths under one beam";
    EXPECT_EQ(against(SimpleTriple, Quarter, {0, 0, 2, 2, 4, 4}), 0) << "3/4, three beamed pairs";
    EXPECT_EQ(against(SimpleDuple, Quarter, {0, 0, 0, 0}), 0) << "2/4, four eighths under one beam";
    EXPECT_EQ(against(SimpleTriple, Eighth, {-1, -1, -1}), 3) << "3/8, three flagged eighths";
    for (int pulses : {CompoundDuple, CompoundTriple, CompoundQuadruple}) {
        EXPECT_EQ(against(pulses, Quarter, {0, 0, 2, 2, 4, 4}), 0) << "a dotted half beat in beamed pairs";
        EXPECT_EQ(against(pulses, Quarter, {0, 0, 0, 0, 0, 0}), 0) << "a dotted half beat under one beam";
    }
    for (int lesson : {79, 83, 86, 87}) {
        const QString page = PlainText(PageHtml(lesson));
        EXPECT_TRUE(page.contains("The eighths that fill a whole bar of 2/4 or 3/4 may share one beam")) << lesson;
        EXPECT_TRUE(page.contains("eighths side by side there always share one beam")) << lesson;
    }
    for (int lesson : {86, 87})
        EXPECT_TRUE(PlainText(PageHtml(lesson)).contains("stand in beamed pairs, one pair to a quarter")) << lesson;
    EXPECT_TRUE(PlainText(PageHtml(88)).contains("in 3/4 the six eighths of a whole bar may also share one beam"));
}

// In compound time a rest inside a beat completes its third of the beat (a
// sixteenth of 12/16), and one rest runs over a beat only for either half of
// 12/8 or 12/16; the rest lessons' pages give these very cases.
TEST(LessonHelpPages, RestPagesSayWhatACompoundBeatAsks) {
    const RestMetre twelveSixteen = RestMetreOf(CompoundQuadruple, Sixteenth);
    const RestPlace afterASixteenth{.offset = 512, .silence = 1024, .barPosition = 512};
    EXPECT_TRUE(RestValueKept(twelveSixteen, afterASixteenth, 512));
    EXPECT_FALSE(RestValueKept(twelveSixteen, afterASixteenth, 1024));
    const RestMetre twelveEight = RestMetreOf(CompoundQuadruple, Eighth);
    const int dottedHalf = 3 * kTicksPerQuarter;
    EXPECT_FALSE(RestValueKept(twelveEight, {.offset = 0, .barPosition = dottedHalf / 2}, dottedHalf))
        << "beats 2 and 3";
    EXPECT_TRUE(RestValueKept(twelveEight, {.offset = 0, .barPosition = dottedHalf}, dottedHalf)) << "beats 3 and 4";
    for (int lesson : {84, 89}) {
        const QString page = PlainText(PageHtml(lesson));
        EXPECT_TRUE(page.contains("two sixteenth rests")) << lesson;
        EXPECT_TRUE(page.contains("a dotted half rest on the second and third beats of 12/8 is wrong")) << lesson;
    }
}

// The Score box shows the whole part of a score, rounded down (below zero
// too); the lessons that add 0.49 before it say so. Every page says which.
class ScoreRoundingPages : public tqtest::LessonTest {};

TEST_F(ScoreRoundingPages, SayHowTheScoreBoxCutsTheScore) {
    Open(69, Mode::Practice);
    for (const auto& [score, shown] : std::vector<std::pair<double, QString>>{{66.67, "66%"}, {-9.51, "-10%"}}) {
        frm.fExerciseOpen = false;  // a regrading: the tool tip shows it
        frm.ExerciseScore = score;
        FinishGrading(frm);
        EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: " + shown) << score;
    }
    const std::set<int> adds049 = {80, 82, 84, 88, 90, 91, 92, 93, 94, 95};
    for (int lesson = 1; lesson <= 98; ++lesson) {
        const QString page = PlainText(PageHtml(lesson));
        const bool cut = page.contains("The Score box shows the whole part of the score, never rounded up") ||
                         page.contains("Only the whole part of the score counts") ||
                         page.contains("The score is shown as a whole percentage, and the lesson's average takes "
                                       "the exact score");
        const bool plus = page.contains("0.49 is added to the score before the Score box shows its whole part") ||
                          page.contains("the Score box shows the score rounded down to a whole number");
        EXPECT_EQ(plus, adds049.count(lesson) == 1) << lesson;
        EXPECT_EQ(cut, adds049.count(lesson) == 0) << lesson;
    }
    EXPECT_TRUE(PlainText(PageHtml(80)).contains("-9.51 shows as -10%"));
}

// Lessons 81 and 85 take a syncopation written as one note from the middle
// of the first or third beat of a simple bar, never the second or fourth;
// the pages name those beats.
TEST(LessonHelpPages, RhythmPagesNameTheBeatsASyncopationStartsFrom) {
    const int beat = kTicksPerQuarter;
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(SyncopationAsOneNote(beat, false, b * beat + beat / 2, beat), b % 2 == 0) << "beat " << b + 1;
    EXPECT_FALSE(SyncopationAsOneNote(3 * beat / 2, true, beat / 2, 3 * beat / 2)) << "compound time";
    for (int lesson : {81, 85}) {
        const QString page = PlainText(PageHtml(lesson));
        EXPECT_TRUE(page.contains("from the middle of the first or the third beat of the bar")) << lesson;
        EXPECT_TRUE(page.contains("never from the middle of the second or fourth beat")) << lesson;
    }
}

// Lesson 71 gives one key and labels only the first compartment, a), as
// the key is; its page says so.
class Lesson71Page : public tqtest::LessonTest {};

TEST_F(Lesson71Page, SaysOnlyTheFirstCompartmentIsLabelled) {
    Open(71, Mode::Practice);
    QStringList captions;
    for (int i = 1; i <= frm.lblAs.UBound(); ++i)
        if (frm.lblAs.IsLoaded(i) && frm.lblAs(i).Visible) captions << frm.lblAs(i).Caption.v();
    EXPECT_EQ(captions, (QStringList{"a)", "a)"})) << "the key and the first compartment";
    EXPECT_TRUE(PlainText(PageHtml(71)).contains("only the first is labelled, a) above the staff, as the key is"));
}

// Every lesson that names keys with the Letter Names palette turns the name
// just written with Major or Minor (the lessons' test runs it); the pages
// say so.
TEST(LessonHelpPages, KeyNamePagesSayMajorOrMinorTurnsTheNameJustWritten) {
    for (int lesson : {9, 11, 16, 23, 49, 52, 54, 65, 67, 69, 74, 76, 77, 78})
        EXPECT_TRUE(PlainText(PageHtml(lesson))
                        .contains("Major or Minor pressed after the letter turns the key name you just wrote"))
            << lesson;
    for (int lesson : {90, 91, 92})
        EXPECT_TRUE(PlainText(PageHtml(lesson)).contains("Major or Minor pressed after the letter turns the name"))
            << lesson;
}

// A key name whose tonic carries a sign its key does not take names no key
// ("E♯ major" for E major); the pages of every lesson that grades it say so.
TEST(LessonHelpPages, KeyNamePagesSayASignItsTonicDoesNotTakeIsWrong) {
    constexpr int kSharpMark = 1;
    EXPECT_FALSE(KeyNameMarkFits(4, 0, kSharpMark)) << "E major, its E marked sharp";
    EXPECT_TRUE(KeyNameMarkFits(6, 0, kSharpMark)) << "F♯ major";
    for (int lesson : {52, 67, 69, 90, 91, 92})
        EXPECT_TRUE(PlainText(PageHtml(lesson)).contains("a sign its tonic does not take")) << lesson;
}

}  // namespace help_pages_marks_test
