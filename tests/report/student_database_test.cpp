/*
 * Checks what building a student report writes into the SQLite database of lesson progress, and
 * what the report query reads back from it. Usually a test first shows a report, which creates or
 * updates the Student and Lesson tables from the current player's progress, and then looks at the
 * tables with plain SQL or runs the query over a connection of its own. Other tests change rows,
 * or what stands at the database's path, before a report, so the order of report, change, second
 * report and look matters. Expected lesson lists and titles come from the lesson catalogue.
 */
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <utility>

#include "report/report_query.h"
#include "report_fixture.h"
#include "lesson_table/lesson_catalogue.h"

namespace student_database_test {

using namespace tq;
using namespace tqtest;

namespace {

// Keeps the order and the duplicates of the lines, so comparing the result with an expected vector
// also checks that the query sorts by lesson number.
std::vector<int> Numbers(const StudentGroup& group) {
    std::vector<int> r;
    for (const LessonLine& l : group.lines) r.push_back(l.lessonNumber);
    return r;
}

// Builds the expected list from the catalogue instead of from fixed numbers. The QLatin1String
// wrappers compare the characters; comparing the two const char pointers would compare addresses.
// A word that no lesson carries gives an empty vector.
std::vector<int> LessonsOf(const char* difficulty) {
    std::vector<int> r;
    for (int n = 1; n <= kLessonCount; ++n)
        if (QLatin1String(LessonInfoOf(n).difficulty) == QLatin1String(difficulty)) r.push_back(n);
    return r;
}

// Both ends are included, so Range(1, 98) has 98 numbers; it is empty when from is greater than
// to.
std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int n = from; n <= to; ++n) r.push_back(n);
    return r;
}

// Runs the same steps as a report, from options text to parsed options to SQL to groups, but
// without a form. It reads the database as the last report or Exec left it, so a test must have
// built the tables first. The check is an EXPECT because an ASSERT cannot be used in a function
// that returns a value; after a failure the caller gets whatever groups holds, so callers check
// the size before indexing.
std::vector<StudentGroup> Query(const QString& optionsText) {
    std::vector<StudentGroup> groups;
    StudentDatabase db;
    QString error;
    EXPECT_TRUE(RunReportQuery(db.Db(), BuildReportQuery(ParseReportOptions(optionsText)), groups, &error))
        << error.toStdString();
    return groups;
}

}  // namespace

// The player has progress in a few lessons only, yet a row is expected for each of the 98.
// Counting distinct numbers as well shows that no lesson is missing behind a duplicate of another.
TEST_F(ReportTest, TheReportFillsTheTablesFromThePlayersProgress) {
    ViewReport([](rptStudentReport&) {});

    EXPECT_EQ(Column("SELECT StudentID || ':' || StudentName FROM Student"), QVariantList{"1:Ann"});
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Lesson").value(0).toInt(), 98);
    EXPECT_EQ(Column("SELECT COUNT(DISTINCT LessonNumber) FROM Lesson WHERE StudentID = 1").value(0).toInt(), 98);

    StudentDatabase db;
    QSqlQuery q(db.Db());
    ASSERT_TRUE(q.exec("SELECT StudentID, LessonNumber, LessonName, Difficulty, TotExercises, LLevel, Average, "
                       "HighestLevel, Attempts FROM Lesson WHERE LessonNumber IN (1, 12, 95, 50) ORDER BY LessonNumber"));
    // One expected Lesson row. Lesson 50 stands for a lesson without progress: it still gets a
    // row, with level 1, zeros for the results and its exercise count taken from the catalogue.
    struct Row {
        int number;
        const char* difficulty;
        double total, level, average;
        int highest;
        double attempts;
    };
    // "L5S85M6Q4" of a lesson of 15 exercises: level 4, average 85%, highest 6, 4 attempts.
    const Row rows[] = {{1, "Beginner", 15, 4, 85, 6, 4},
                        {12, "Intermediate", 6, 2, 85, 2, 4},
                        {50, "Advanced", static_cast<double>(LessonInfoOf(50).exercises), 1, 0, 0, 0},
                        {95, "Advanced", 8, 3, 70, 3, 9}};
    // The query sorts by lesson number and each turn takes the next record, so the rows array must
    // stay in ascending order of number.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        EXPECT_EQ(q.value(1).toInt(), r.number);
        EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(LessonInfoOf(r.number).title));
        EXPECT_EQ(q.value(3).toString(), r.difficulty);
        EXPECT_EQ(q.value(4).toDouble(), r.total);
        EXPECT_EQ(q.value(5).toDouble(), r.level);
        EXPECT_EQ(q.value(6).toDouble(), r.average);
        EXPECT_EQ(q.value(7).toInt(), r.highest);
        EXPECT_EQ(q.value(8).toDouble(), r.attempts);
    }
}

// Follows the row count through a second report: 98 rows plus the two inserted ones make 100, and
// lesson 7 is taken back from student 2 instead of being added again, so it stays at 100. The
// report shows 99 lines, because the row with lesson number 0 is kept in the table but not listed.
TEST_F(ReportTest, ALaterReportUpdatesTheRowsItFindsAndLeavesOthersAlone) {
    ViewReport([](rptStudentReport&) {});
    // Rows the program never writes: a lesson number of 0, a second row of
    // lesson 5, another student; and lesson 7 taken by another StudentID.
    Exec("INSERT INTO Lesson (StudentID, LessonNumber, LessonName, Average) VALUES (1, 0, 'zero', 11)");
    Exec("INSERT INTO Lesson (StudentID, LessonNumber, LessonName, Average) VALUES (1, 5, 'second five', 12)");
    Exec("INSERT INTO Student (StudentID, StudentName) VALUES (2, 'Other')");
    Exec("UPDATE Lesson SET StudentID = 2, LessonName = 'old' WHERE LessonNumber = 7");

    // Changing the player does not add a student: the row with StudentID 1 is rewritten with the
    // new name.
    g.sPlayerName = "Bob";
    // A failed ASSERT in here leaves only the callback, before the indexing below it; the table
    // checks after the report still run.
    ViewReport([](rptStudentReport& r) {
        ASSERT_EQ(r.ItemsNamed("txtStudentName").size(), 2u);
        EXPECT_EQ(r.ItemsNamed("txtStudentName")[0]->text, "Bob");
        EXPECT_EQ(r.ItemsNamed("txtStudentName")[1]->text, "Other");
        // Only the student with StudentID 1 has lesson lines; the second
        // row of lesson 5 is listed as it is.
        EXPECT_EQ(r.ItemsNamed("txtLessonName").size(), 99u);
        // Function3 is the line count in a student's footer. Index 1 is the second student, who
        // has no lessons left once lesson 7 has gone back to student 1.
        EXPECT_EQ(r.ItemsNamed("Function3")[1]->text, "0");
    });

    EXPECT_EQ(Column("SELECT StudentName FROM Student ORDER BY StudentID"), (QVariantList{"Bob", "Other"}));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Lesson").value(0).toInt(), 100);
    // Average is a REAL column, so the inserted 11 is stored as 11.0 and joins the name as "11.0".
    EXPECT_EQ(Column("SELECT LessonName || Average FROM Lesson WHERE LessonNumber <= 0"), QVariantList{"zero11.0"});
    // Ordering by rowid puts the report's own row of lesson 5 first. It drops to 0 because the new
    // player has no progress there, while the inserted duplicate keeps its 12.
    EXPECT_EQ(Column("SELECT Average FROM Lesson WHERE LessonNumber = 5 ORDER BY rowid"), (QVariantList{0.0, 12.0}));
    EXPECT_EQ(Column("SELECT StudentID || LessonName FROM Lesson WHERE LessonNumber = 7"),
              QVariantList{"1" + QString::fromUtf8(LessonInfoOf(7).title)});
    // Bob's progress replaced Ann's.
    EXPECT_EQ(Column("SELECT HighestLevel FROM Lesson WHERE LessonNumber IN (1, 3) ORDER BY LessonNumber"),
              (QVariantList{0, 1}));
}

// The loop keeps one database for all three names, so the first name is inserted and the later
// ones replace it by an update; both statements have to carry quotes, SQL text and a non-ASCII
// letter unchanged. The count of 98 shows that the Lesson table survives.
TEST_F(ReportTest, NamesWithQuotesGoInAndComeOutUnchanged) {
    for (const QString& name : {QStringLiteral("O'Brien"), QStringLiteral("Ann'; DROP TABLE Lesson;--"),
                               QStringLiteral("\"Zoë\" ) OR 1=1 --")}) {
        SCOPED_TRACE(name.toStdString());
        WritePlayers("begin\r\nname=" + name + "\r\nlesson12=L3S85M2Q4\r\nend\r\n");
        g.sPlayerName = name;
        ViewReport([name](rptStudentReport& r) {
            ASSERT_NE(r.Item("txtStudentName"), nullptr);
            EXPECT_EQ(r.Item("txtStudentName")->text, name);
            EXPECT_EQ(r.ItemsNamed("txtLessonName").size(), 98u);
        });
        EXPECT_EQ(Column("SELECT StudentName FROM Student"), QVariantList{name});
        EXPECT_EQ(Column("SELECT COUNT(*) FROM Lesson").value(0).toInt(), 98);
        EXPECT_EQ(Column("SELECT Attempts FROM Lesson WHERE LessonNumber = 12"), QVariantList{4.0});
    }
}

// The first line of the options is a difficulty and the lines after it are lesson numbers. Both
// conditions must hold together: with Beginner and 3, 5, 12 only lesson 5 is left. The numbers may
// come in any order, as 12, 3, 95 does, but the lines come back sorted.
TEST_F(ReportTest, TheChildQueryListsTheLessonsTheOptionsChoose) {
    ViewReport([](rptStudentReport&) {});
    struct Case {
        const char* options;
        std::vector<int> lessons;
    };
    const Case cases[] = {
        {"", Range(1, 98)},
        {"\r\n", Range(1, 98)},
        {"Beginner\r\n", LessonsOf("Beginner")},
        {"Advanced\r\n", LessonsOf("Advanced")},
        {"\r\n12\r\n3\r\n95\r\n", {3, 12, 95}},
        {"Beginner\r\n3\r\n5\r\n12\r\n", {5}},
        {"Advanced\r\n3\r\n5\r\n95\r\n", {3, 95}},
        // A level other than the three words adds no condition.
        {"beginner\r\n1\r\n3\r\n", {1, 3}},
        {"Intermediate' OR '1'='1\r\n12\r\n", {12}},
        // Lines that are no lesson number choose nothing, so every lesson shows.
        {"\r\n0\r\n99\r\n", Range(1, 98)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const std::vector<StudentGroup> groups = Query(QString::fromLatin1(c.options));
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].studentName, "Ann");
        EXPECT_EQ(Numbers(groups[0]), c.lessons);
    }
}

// Needs no database, as it looks only at the built query. The SQL may not contain the digit 3 at
// all, so a limit or column number with a 3 written into it would fail here too. The bound values
// must follow the order of the placeholders: difficulty first, then the lessons.
TEST(ReportQuery, ValuesAreBoundNeverWrittenIntoTheSql) {
    const ReportQuery q = BuildReportQuery(ParseReportOptions("Beginner\r\n3\r\n5\r\n"));
    EXPECT_FALSE(q.childSql.contains("Beginner"));
    EXPECT_FALSE(q.childSql.contains("3"));
    EXPECT_EQ(q.childSql.count('?'), q.childValues.size());
    EXPECT_EQ(q.childValues, (QVariantList{"Beginner", 3, 5}));
}

// The fraction is the highest level over the exercise count, so lesson 1 gives 6/15. The total is
// the plain mean of the lines' fractions, not weighted by exercises, and the average is (85 + 85 +
// 70) / 3 = 80.
TEST_F(ReportTest, CompletedIsTheFractionOfExercisesAndTotalsSumUpTheLines) {
    ViewReport([](rptStudentReport&) {});
    const std::vector<StudentGroup> groups = Query("\r\n1\r\n12\r\n95\r\n");
    ASSERT_EQ(groups.size(), 1u);
    const auto& lines = groups[0].lines;
    ASSERT_EQ(lines.size(), 3u);
    // The value -1 can be no fraction, so a missing value fails the comparison instead of throwing
    // from an empty optional.
    EXPECT_DOUBLE_EQ(lines[0].completed.value_or(-1), 6.0 / 15);
    EXPECT_DOUBLE_EQ(lines[1].completed.value_or(-1), 2.0 / 6);
    EXPECT_DOUBLE_EQ(lines[2].completed.value_or(-1), 3.0 / 8);
    EXPECT_EQ(lines[2].highestLevel, 3);
    EXPECT_EQ(lines[2].totExercises, 8);
    EXPECT_EQ(lines[2].difficulty, "Advanced");

    const GroupTotals t = TotalsOf(groups[0]);
    EXPECT_EQ(t.lessons, 3);
    EXPECT_DOUBLE_EQ(t.completed.value_or(-1), (6.0 / 15 + 2.0 / 6 + 3.0 / 8) / 3);
    EXPECT_DOUBLE_EQ(t.average.value_or(-1), 80);
    // The attempts are added up, not averaged: 4 + 4 + 9.
    EXPECT_EQ(t.attempts, 17);

    // A lesson without exercises has no fraction; it counts as a line but not in the average.
    Exec("UPDATE Lesson SET TotExercises = 0 WHERE LessonNumber = 12");
    // The total of two lines is then 6/15 and not half of it, since a line without a fraction
    // leaves the divisor as well as the sum.
    const std::vector<StudentGroup> zero = Query("\r\n1\r\n12\r\n");
    EXPECT_FALSE(zero[0].lines[1].completed.has_value());
    EXPECT_EQ(TotalsOf(zero[0]).lessons, 2);
    EXPECT_DOUBLE_EQ(TotalsOf(zero[0]).completed.value_or(-1), 6.0 / 15);

    // No lines: the averages are empty.
    const GroupTotals none = TotalsOf(StudentGroup{});
    EXPECT_EQ(none.lessons, 0);
    EXPECT_FALSE(none.completed.has_value());
    EXPECT_FALSE(none.average.has_value());
}

TEST_F(ReportTest, TheStudentDatabaseIsReadableByItsOwnerOnly) {
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // QFile::permissions also reports the rights of the current user, in the User flags. Clearing
    // them leaves the owner, group and other bits, which can be compared exactly.
    auto permissions = [] {
        return QFile::permissions(StudentDatabasePath()) &
               ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    // Makes sure that the first check is about a file the report itself creates.
    ASSERT_FALSE(QFile::exists(StudentDatabasePath()));
    ViewReport([](rptStudentReport&) {});
    EXPECT_EQ(permissions(), ownerOnly);

    // A database left readable by everyone is made private again.
    ASSERT_TRUE(QFile::setPermissions(StudentDatabasePath(), ownerOnly | QFileDevice::ReadGroup |
                                                                 QFileDevice::ReadOther));
    // The second report has to tighten the rights of the existing file and still use its contents.
    ViewReport([](rptStudentReport&) {});
    EXPECT_EQ(permissions(), ownerOnly);
    EXPECT_EQ(Column("SELECT StudentName FROM Student"), QVariantList{"Ann"});
}

namespace {

// What a report shows stays within what its figures stand for, whatever the
// database held: shares and averages 0..100, counts 0..2147483647, and no
// more groups and lines than the report reads.
void ExpectSaneFigures(const rptStudentReport& r) {
    EXPECT_LE(r.ItemsNamed("txtStudentName").size(), static_cast<size_t>(kMaxReportStudents));
    EXPECT_LE(r.ItemsNamed("txtLessonName").size(), static_cast<size_t>(kMaxReportLines));
    const double kMaxCount = 2147483647;
    // Function1 sums the attempts of up to kMaxReportLines lines, so its limit is that many times
    // the largest count. kMaxCount is a double, which keeps this product from overflowing an int.
    const std::pair<const char*, double> figures[] = {
        {"txtCompleted", 100}, {"txtAverage", 100},        {"txtAttempts", kMaxCount},
        {"Function3", kMaxReportLines}, {"Function2", 100}, {"fndAve", 100},
        {"Function1", kMaxReportLines * kMaxCount},
    };
    for (const auto& [name, most] : figures) {
        for (const ReportItem* item : r.ItemsNamed(name)) {
            // An empty text is allowed, because a lesson without exercises shows no share and a
            // student without lines has no averages.
            if (item->text.isEmpty()) continue;
            QString text = item->text;
            if (text.endsWith('%')) text.chop(1);
            bool ok = false;
            const double v = text.toDouble(&ok);
            EXPECT_TRUE(ok && !text.contains('e') && v >= 0 && v <= most) << name << ": " << item->text.toStdString();
        }
    }
}

// Pairs the items by position: the n-th item of a column belongs to the n-th lesson name, which
// holds as long as each line makes one item per column. The first line of that name wins, and
// nullptr means that there is none.
const ReportItem* LineItem(const rptStudentReport& r, const QString& lessonName, const char* column) {
    const auto names = r.ItemsNamed("txtLessonName");
    const auto items = r.ItemsNamed(column);
    for (size_t i = 0; i < names.size() && i < items.size(); ++i)
        if (names[i]->text == lessonName) return items[i];
    return nullptr;
}

QString Repeated(char c, int n) { return QString(n, QLatin1Char(c)); }

// The start of a statement whose table c counts from 1; a SELECT from c must follow. The LIMIT is
// what ends the recursion, and some tests replace its number to get fewer rows.
const char* const kMillion = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 1000000) ";

}  // namespace

// Each case changes a database that a first report has filled, then builds a second report from
// it. The shown items must stay within the report's limits, and the optional last step looks at
// what the second report left in the tables.
TEST_F(ReportTest, ACraftedDatabaseGivesAReportWithinItsBounds) {
    // What is read is bounded here, not how fast: a loaded machine (or the
    // sanitizer build) may take longer than the report's own budget to sort
    // a million rows. TheDatabaseWorkIsStoppedAfterItsTimeBudget checks the
    // budget itself.
    const int budgetMs = std::exchange(DefaultStudentDatabaseBudgetMs(), 10 * 60 * 1000);
    const auto restore = qScopeGuard([budgetMs] { DefaultStudentDatabaseBudgetMs() = budgetMs; });
    struct Case {
        const char* what;
        std::function<void()> craft;  // run on the database the first report left
        std::function<void(rptStudentReport&)> look;
        std::function<void()> after;
    };
    const Case cases[] = {
        {"triggers that multiply the rows they see written",
         [] {
             // Rows above 90 are deleted so that the next report has to insert lessons 91 to 98 as
             // well as update 1 to 90, which gives both Lesson triggers a chance to fire. A single
             // firing would add at least 100 rows, so the exact counts below would show it.
             Exec({"CREATE TABLE Hundred (x)",
                   "INSERT INTO Hundred " + QString(kMillion).replace("1000000", "100") + "SELECT x FROM c",
                   "CREATE TRIGGER grow_update AFTER UPDATE ON Lesson BEGIN "
                   "INSERT INTO Lesson (StudentID, LessonNumber, LessonName) SELECT 1, NEW.LessonNumber, 'copy' "
                   "FROM Hundred; END",
                   "CREATE TRIGGER grow_insert AFTER INSERT ON Lesson BEGIN "
                   "INSERT INTO Lesson (StudentID, LessonNumber, LessonName) SELECT 1, NEW.LessonNumber, 'copy' "
                   "FROM Hundred; END",
                   "CREATE TRIGGER grow_student BEFORE UPDATE ON Student BEGIN "
                   "INSERT INTO Student (StudentName) SELECT 'copy' FROM Hundred; END",
                   "DELETE FROM Lesson WHERE LessonNumber > 90"});
         },
         [](rptStudentReport& r) {
             EXPECT_EQ(r.ItemsNamed("txtStudentName").size(), 1u);
             EXPECT_EQ(r.ItemsNamed("txtLessonName").size(), 98u);
         },
         [] {
             EXPECT_EQ(Column("SELECT COUNT(*) FROM Lesson").value(0).toInt(), 98);
             EXPECT_EQ(Column("SELECT COUNT(*) FROM Student").value(0).toInt(), 1);
             // Not the tutor's to remove: the triggers stay, they only never fire.
             EXPECT_EQ(Column("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'").value(0).toInt(), 3);
         }},
        {"a million lesson rows",
         [] {
             // The remainder spreads the copies over the lessons 1 to 98; x = 98 gives lesson 1.
             // Lesson 1 gets 10204 copies, since 98 goes that often into a million.
             Exec(QString("INSERT INTO Lesson (StudentID, LessonNumber, LessonName, Average, Attempts) ") + kMillion +
                  "SELECT 1, x % 98 + 1, 'copy', 50, 1 FROM c");
         },
         [](rptStudentReport& r) {
             EXPECT_EQ(r.ItemsNamed("txtLessonName").size(), static_cast<size_t>(kMaxReportLines));
             EXPECT_EQ(r.Item("Function3")->text, QString::number(kMaxReportLines));
             // In lesson order: lesson 1's own row and its ten thousand copies come first.
             for (const ReportItem* item : r.ItemsNamed("txtLessonName"))
                 EXPECT_TRUE(item->text == "copy" || item->text == QString::fromUtf8(LessonInfoOf(1).title));
         },
         [] { EXPECT_EQ(Column("SELECT COUNT(*) FROM Lesson").value(0).toInt(), 1000098); }},
        {"a million student rows",
         [] { Exec(QString("INSERT INTO Student (StudentName) ") + kMillion + "SELECT 'S' || x FROM c"); },
         [](rptStudentReport& r) {
             // The limit on students cuts the end of the list, so the student with ID 1 is still
             // first and keeps all 98 lines.
             const auto names = r.ItemsNamed("txtStudentName");
             ASSERT_EQ(names.size(), static_cast<size_t>(kMaxReportStudents));
             EXPECT_EQ(names[0]->text, "Ann");
             EXPECT_EQ(names[1]->text, "S1");
             EXPECT_EQ(r.ItemsNamed("txtLessonName").size(), 98u);
         },
         [] { EXPECT_EQ(Column("SELECT COUNT(*) FROM Student").value(0).toInt(), 1000001); }},
        {"numbers at and past their limits, and values that are no numbers",
         [] {
             // StudentID, LessonNumber, LessonName, Difficulty, TotExercises, LLevel, Average, HighestLevel, Attempts
             Exec({"INSERT INTO Lesson VALUES (1, 1, 'lowest', 'Beginner', 1, 1, 1e308, -9223372036854775808, 1e308)",
                   "INSERT INTO Lesson VALUES (1, 2, 'highest', 'Beginner', 1e-300, 1, -1e308, 9223372036854775807, "
                   "-1e308)",
                   "INSERT INTO Lesson VALUES (1, 3, 'infinite', 'Beginner', 1e999, 1, 1e999, 1e999, 1e999)",
                   "INSERT INTO Lesson VALUES (1, 4, 'texts', 'Beginner', '15 of them', 1, '85%', '6', x'00ff')",
                   "INSERT INTO Lesson VALUES (1, 5, 'none', 'Beginner', -15, 1, NULL, NULL, NULL)"});
         },
         [](rptStudentReport& r) {
             struct Shown {
                 const char* line;
                 const char *completed, *average, *attempts;
             };
             // Values are brought into range before they are shown: an average of 1e308 becomes
             // 100 and a negative one 0. A text counts by its leading number, so '6' of '15 of
             // them' is 40% and '85%' is 85, while a blob and NULL count as 0. An exercise count
             // of -15 leaves the share empty.
             const Shown shown[] = {
                 {"lowest", "0%", "100", "2147483647"},    {"highest", "100%", "0", "0"},
                 {"infinite", "100%", "100", "2147483647"}, {"texts", "40%", "85", "0"},
                 {"none", "", "0", "0"},
             };
             for (const Shown& s : shown) {
                 SCOPED_TRACE(s.line);
                 for (const auto& [column, text] : {std::pair{"txtCompleted", s.completed},
                                                    std::pair{"txtAverage", s.average},
                                                    std::pair{"txtAttempts", s.attempts}}) {
                     const ReportItem* item = LineItem(r, s.line, column);
                     ASSERT_NE(item, nullptr) << column;
                     EXPECT_EQ(item->text, text) << column;
                 }
             }
         },
         nullptr},
        {"texts far longer than a box shows",
         [] {
             // In SQLite's printf the precision of %c repeats the character, here 100000 times.
             // The report is still built and cuts each text to kMaxReportText characters.
             Exec({"INSERT INTO Student VALUES (2, printf('%.*c', 100000, 's'))",
                   "INSERT INTO Lesson (StudentID, LessonNumber, LessonName, Difficulty) VALUES "
                   "(1, 7, printf('%.*c', 100000, 'n'), printf('%.*c', 100000, 'd'))"});
         },
         [](rptStudentReport& r) {
             ASSERT_EQ(r.ItemsNamed("txtStudentName").size(), 2u);
             EXPECT_EQ(r.ItemsNamed("txtStudentName")[1]->text, Repeated('s', kMaxReportText));
             const ReportItem* difficulty = LineItem(r, Repeated('n', kMaxReportText), "txtDifficulty");
             ASSERT_NE(difficulty, nullptr);
             EXPECT_EQ(difficulty->text, Repeated('d', kMaxReportText));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a new database; the plain report after it creates the tables and
        // the 98 rows that craft changes.
        QFile::remove(StudentDatabasePath());
        ViewReport([](rptStudentReport&) {});
        c.craft();
        ViewReport([&c](rptStudentReport& r) {
            c.look(r);
            ExpectSaneFigures(r);
        });
        // The cases with nullptr have an empty function here, and calling one would throw.
        if (c.after) c.after();
    }
}

// A virtual generated column is computed when it is read and not stored. For lesson 1 the row
// builds 400002 zeros, turns them into 800004 characters and takes the length modulo 100, which is
// 4; there are 50000 such rows.
TEST_F(ReportTest, TheDatabaseWorkIsStoppedAfterItsTimeBudget) {
    // Every row's average is a long computation, added after the rows so
    // that writing them stays quick: reading them all would take minutes.
    Exec({"CREATE TABLE Student (StudentID INTEGER PRIMARY KEY, StudentName TEXT)",
          "INSERT INTO Student VALUES (1, 'Ann')",
          "CREATE TABLE Lesson (StudentID INTEGER, LessonNumber INTEGER, LessonName TEXT, Difficulty TEXT, "
          "TotExercises REAL, LLevel REAL, HighestLevel INTEGER, Attempts REAL)",
          QString("INSERT INTO Lesson (StudentID, LessonNumber) ") + QString(kMillion).replace("1000000", "50000") +
              "SELECT 1, x % 98 + 1 FROM c",
          "ALTER TABLE Lesson ADD COLUMN Average REAL GENERATED ALWAYS AS "
          "(length(replace(hex(zeroblob(200000 + LessonNumber)), '0', 'ab')) % 100) VIRTUAL"});
    // The budget is given to this connection alone, so the default stays as it is. Opening has to
    // succeed, which puts the stop inside the query.
    StudentDatabase db(StudentDatabasePath(), 200);
    ASSERT_TRUE(db.IsOpen()) << db.Error().toStdString();
    std::vector<StudentGroup> groups;
    QString error;
    EXPECT_FALSE(RunReportQuery(db.Db(), BuildReportQuery(ParseReportOptions("")), groups, &error));
    // The word comes from SQLite's own message for a statement that was interrupted, and it tells
    // this stop from any other failure.
    EXPECT_TRUE(error.contains("interrupted")) << error.toStdString();
}

TEST_F(ReportTest, ALinkAtTheDatabasesNameIsReplacedNotWrittenThrough) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.filePath("planted.db");
    // The target does not exist, so opening the database through the link would create planted.db;
    // its absence after the report shows that nothing was written there.
    ASSERT_TRUE(QFile::link(target, StudentDatabasePath()));
    ViewReport([](rptStudentReport& r) { EXPECT_EQ(r.ItemsNamed("txtLessonName").size(), 98u); });
    EXPECT_FALSE(QFileInfo(StudentDatabasePath()).isSymLink());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(Column("SELECT StudentName FROM Student"), QVariantList{"Ann"});
}

}  // namespace student_database_test
