// The help pages of lessons 50-98 against their checkers: the tool tips a
// wrong answer shows are the constants the checkers write, so a page cannot
// quote a message the lesson no longer gives.
#include <QFile>
#include <QStringList>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <vector>

#include "lessons/cadences/bar_rhythm_check.h"
#include "lessons/cadences/identify_cadences_check.h"
#include "lessons/cadences/phrase_cadences_check.h"
#include "lessons/cadences/resolution_check.h"
#include "lessons/cadences/write_cadences_check.h"
#include "lessons/sevenths/add_dom7th_accidentals.h"
#include "lessons/sevenths/dom7_check.h"
#include "lessons/sevenths/solve_dom7th.h"
#include "lessons/transposition/transposition_grading.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/chords_differ.h"
#include "lessons/triads/identify_triads.h"
#include "lessons/triads/open_arrangements.h"
#include "lessons/triads/solve_triads.h"

namespace help_pages_50_98_test {

namespace {

// The page of a lesson as the help window shows it: text without markup.
QString LessonPageText(int lesson) {
    // The number is padded with zeros to two digits, so lesson 7 would ask for lesson07.html and
    // lesson 50 asks for lesson50.html.
    QFile file(QStringLiteral(":/help/lesson%1.html").arg(lesson, 2, 10, QLatin1Char('0')));
    // A page that cannot be opened comes back as an empty string, which the test below reports as
    // a failure of that lesson.
    if (!file.open(QIODevice::ReadOnly)) return QString();
    QTextDocument page;
    page.setHtml(QString::fromUtf8(file.readAll()));
    // Runs of white space, line breaks included, become single spaces, so a message that wraps in
    // the HTML source still matches. A constant with a double space or a line break in it could
    // never be found.
    return page.toPlainText().simplified();
}

}  // namespace

// Checks one direction only: a listed message must be on the page, while further quotes on the
// page go unnoticed.
TEST(LessonHelpPages, QuoteTheToolTipsTheirCheckersWrite) {
    struct PageMarks {
        // Every lesson of a row must quote every mark of that row: the row of 68, 70 and 71 with
        // its six marks makes 18 checks.
        std::vector<int> lessons;
        QStringList marks;
    };
    // A lesson may stand in several rows, and its page then needs the marks of all of them; 61 is
    // in three. Lessons in no row, such as 65 or 79 to 89, are not checked here.
    const PageMarks pages[] = {
        {{53, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 66, 67, 68, 69, 70, 71, 72}, {tq::kIncorrectTriad}},
        {{55, 61, 73}, {tq::kIncorrectNotes}},
        {{61}, {tq::kNotInOpenPosition}},
        {{54}, {tq::kMissingIdentification}},
        {{57, 59}, {tq::kMissingTriadIdentification}},
        {{67, 69}, {tq::kInvalidCadence, tq::kIncorrectCadenceKey}},
        {{68, 70, 71}, {tq::kMissingTimeSignature, tq::kIncorrectTimeSignature, tq::kMissingNotes,
                        tq::kIncorrectKeyName, tq::kIncorrectResolution, tq::kIncorrectNoteValue}},
        {{71}, {tq::kIncorrectKeySignature, tq::kIncorrectCadenceKind}},
        {{72}, {tq::kIncompleteCadence, tq::kIncorrectCadenceKind, tq::kMissingCadenceName, tq::kMisplacedMelodicNote,
                tq::kIncorrectResolution, tq::kIncorrectNoteValue}},
        {{73, 74, 75, 76, 77, 78}, {tq::kIncorrectNotesOrPosition}},
        {{74, 78}, {tq::kMissingDom7thDefinition}},
        {{77}, {tq::kIncorrectDom7thOrMissingKey, tq::kIncorrectMode, tq::kIncorrectKeyOrDom7th}},
        {{90, 91, 92, 93, 94, 95}, {tq::transposition::kMissingClef, tq::transposition::kWrongClef,
                                    tq::transposition::kWrongKeySignature, tq::transposition::kWrongTime,
                                    tq::transposition::kMissingTime, tq::transposition::kWrongAccidental,
                                    tq::transposition::kWrongTransposition,
                                    tq::transposition::kWrongBeaming, tq::transposition::kMissingGivenNote}},
    };
    for (const PageMarks& page : pages) {
        for (int lesson : page.lessons) {
            const QString text = LessonPageText(lesson);
            // An empty page ends the whole test here, since each of its marks would fail as well;
            // the rows after it are then not run.
            ASSERT_FALSE(text.isEmpty()) << lesson;
            // The mark is looked for together with its straight double quotes, so neither a longer
            // message that contains it nor the bare words in running text will do. A miss does not
            // stop the loop, so one run lists all the marks a page lacks.
            for (const QString& mark : page.marks)
                EXPECT_TRUE(text.contains('"' + mark + '"')) << lesson << " " << mark.toStdString();
        }
    }
}

}  // namespace help_pages_50_98_test
