#include <QTreeWidget>

#include "lesson_table/lesson_catalogue.h"
#include "platform/numeric.h"
#include "players/player_fixture.h"
#include "shell/lesson_list.h"

namespace lesson_list_test {

using namespace tq;
using namespace tqtest;

namespace {

struct LessonListTest : PlayerTest {
    QTreeWidget* list() { return frm.lvwLesson->get(); }
    // The row of a lesson on the list, or null when it is not shown.
    QTreeWidgetItem* Row(int lesson) {
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            if (list()->topLevelItem(i)->text(0).startsWith(QString::number(lesson) + "."))
                return list()->topLevelItem(i);
        return nullptr;
    }
};

}  // namespace

TEST_F(LessonListTest, FiltersShowTheirLessonsWithTheCategoryPictures) {
    struct Case {
        int filter;
        int rows;
        std::vector<int> icons;  // in order of first appearance
    };
    const Case cases[] = {{1, 98, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                          {2, 25, {1, 2, 3, 4, 7, 8, 9}},
                          {3, 31, {1, 2, 3, 4, 5, 7, 8, 9}},
                          {4, 42, {1, 2, 3, 4, 5, 6, 8, 9}}};
    g.sPlayerName = "Ann";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        frm.nListIndex = 5;
        optLesson_Click(frm, c.filter);
        ASSERT_EQ(list()->topLevelItemCount(), c.rows);
        std::vector<int> seen;
        int last = 0;
        for (int i = 0; i < c.rows; ++i) {
            const QTreeWidgetItem* row = list()->topLevelItem(i);
            const int lesson = static_cast<int>(Val(row->text(0)));
            EXPECT_GT(lesson, last);  // lesson-number order
            last = lesson;
            EXPECT_EQ(row->data(0, kRowIconRole).toInt(), CategoryIcon(lesson));
            EXPECT_FALSE(row->icon(0).isNull());
            if (c.filter > 1) {
                EXPECT_EQ(row->text(1), LessonInfoOf(lesson).difficulty);
            }
            const int icon = row->data(0, kRowIconRole).toInt();
            if (seen.empty() || seen.back() != icon) seen.push_back(icon);
        }
        EXPECT_EQ(seen, c.icons);
        // A new filter selects its first row.
        EXPECT_EQ(list()->currentItem(), list()->topLevelItem(0));
        EXPECT_EQ(frm.nListIndex, 1);
    }
}

TEST_F(LessonListTest, ProgressLinesFillTheRowsAndTheSettings) {
    WritePlayers(Lines({"begin", "name=Bob", "lesson5=L8S90M7Q9", "upper=60", "end", "begin", "name=Ann",
                        "password=ignored", "lesson2=L5S83M4Q9B", "lesson7=L2S100M0Q1", "lesson3=L4S50M2Q3T",
                        "lesson4=L3S0M1Q1A", "lesson1=L16S100M14Q3", "lesson12=L-3S900M77Q-1", "lesson99=L9", "lessonX=L9", "upper=95",
                        "lower=70", "interval=2", "practice=True", "end"}));
    g.sPlayerName = "Ann";
    frm.mnuPracticeMode->setChecked(true);
    SetupLessonList(frm);

    struct Case {
        int lesson;
        const char *level, *completed, *average, *attempts;
        bool ticked;
    };
    for (const Case& c : {Case{2, "4", "16%", "83%", "9", true}, Case{7, "1", "0%", "100%", "1", false},
                          Case{3, "3", "11%", "50%", "3", true}, Case{4, "2", "5%", "0%", "1", true},
                          Case{12, "1", "100%", "100%", "0", false},
                          // past the lesson's finish: its last exercise
                          Case{1, "14", "93%", "100%", "3", true}, Case{5, "1", "0%", "0%", "0", false}}) {
        SCOPED_TRACE(c.lesson);
        QTreeWidgetItem* row = Row(c.lesson);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(2), c.level);
        EXPECT_EQ(row->text(3), c.completed);
        EXPECT_EQ(row->text(4), c.average);
        EXPECT_EQ(row->text(5), c.attempts);
        EXPECT_EQ(row->checkState(0), c.ticked ? Qt::Checked : Qt::Unchecked);
    }
    EXPECT_FALSE(frm.fLesson2Treble);
    EXPECT_TRUE(frm.fLesson3Tenor);
    EXPECT_FALSE(frm.fTenorClef);
    EXPECT_EQ(g.LessonHighest[5], 0);  // Bob's progress is not Ann's
    EXPECT_EQ(g.nUpperBound, 95);
    EXPECT_EQ(g.nLowerBound, 70);
    EXPECT_EQ(frm.nExerciseCounter, 2);  // the last lesson line read, clamped
    EXPECT_EQ(frm.nNoteRange, 2);
    // "True" is not "true": practice mode goes off.
    EXPECT_FALSE(frm.mnuPracticeMode->isChecked());
    EXPECT_FALSE(frm.tmrPractice.isActive());
    EXPECT_EQ(Row(37)->text(0),
              "37. Write the name of the following intervals using abbreviations M for major, m for minor and P for "
              "perfect.");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(frm.mnuIntervalTerm[static_cast<size_t>(i)]->isChecked(), i == 2);
    EXPECT_TRUE(frm.lvwLesson->Visible);
    EXPECT_EQ(frm.lblPlayerName->Caption.v(), "Ann");
    EXPECT_FALSE(frm.cmdGo->Enabled);
}

TEST_F(LessonListTest, PracticeLineAndMissingSettings) {
    struct Case {
        const char* line;  // "" when the block has none
        bool before, after;
    };
    for (const Case& c : {Case{"practice=true", false, true}, Case{"practice=yes", true, false},
                          Case{"", true, true}, Case{"", false, false}}) {
        WritePlayers(QString("begin\r\nname=Ann\r\n") + (*c.line ? QString(c.line) + "\r\n" : QString()) +
                     "interval=7\r\nupper=abc\r\nend\r\n");
        g.sPlayerName = "Ann";
        frm.mnuPracticeMode->setChecked(c.before);
        SetupLessonList(frm);
        EXPECT_EQ(frm.mnuPracticeMode->isChecked(), c.after) << c.line;
        EXPECT_EQ(frm.tmrPractice.isActive(), c.after) << c.line;
        EXPECT_EQ(g.nIntervalTerm, 3);  // clamped into 1..3
        EXPECT_EQ(g.nUpperBound, 0);    // no number
    }
}

TEST_F(LessonListTest, TheStudentCannotChangeACheckBox) {
    WritePlayers(Lines({"begin", "name=Ann", "lesson2=L5S83M4Q9B", "end"}));
    g.sPlayerName = "Ann";
    SetupLessonList(frm);
    Row(2)->setCheckState(0, Qt::Unchecked);
    Row(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Row(2)->checkState(0), Qt::Checked);
    EXPECT_EQ(Row(1)->checkState(0), Qt::Unchecked);
}

TEST_F(LessonListTest, ListIndexSelectsTheRowAndAnUnreadableFileKeepsTheTexts) {
    WritePlayers(Lines({"begin", "name=Ann", "lesson3=L6", "end"}));
    g.sPlayerName = "Ann";
    frm.nListIndex = 3;
    SetupLessonList(frm);
    EXPECT_EQ(list()->currentItem(), Row(3));
    EXPECT_EQ(Row(3)->text(2), "5");

    QFile f(PlayerFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garbage");
    f.close();
    SetupLessonList(frm);
    EXPECT_EQ(Row(3)->text(2), "5");  // the texts stay, the numbers are reset
    EXPECT_EQ(g.LessonAverage[3], 100);
    EXPECT_EQ(g.nUpperBound, 90);
    EXPECT_EQ(Bytes(PlayerFilePath()), QByteArray("garbage"));
}

}  // namespace lesson_list_test
