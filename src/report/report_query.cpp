/*
 * Builds the two SQL queries of the student report and sums up the lesson rows of a group.
 * BuildReportQuery extends the child query by a condition for each option in force; each ? it adds
 * goes with one value appended to childValues, so both must be added in the same order.
 */
#include "report/report_query.h"

#include <QStringList>
#include <algorithm>

namespace tq {

ReportQuery BuildReportQuery(const ReportOptions& options) {
    ReportQuery r;
    const QString text = QString::number(kMaxReportText);
    // Only the columns shown, texts cut to what a box shows and numbers cast,
    // so that the rows kept for sorting stay small whatever the table holds;
    // the sort keys are numbers for the same reason.
    r.parentSql = "SELECT StudentID = 1, substr(StudentName, 1, " + text +
                  ") FROM Student ORDER BY CAST(StudentID AS REAL) LIMIT " + QString::number(kMaxReportStudents);
    QString sql = "SELECT CAST(Attempts AS REAL), CAST(Average AS REAL), substr(Difficulty, 1, " + text +
                  "), substr(LessonName, 1, " + text +
                  "), CAST(LessonNumber AS REAL) AS Number, CAST(HighestLevel AS REAL), CAST(TotExercises AS REAL) "
                  "FROM Lesson WHERE (LessonNumber > 0) AND (StudentID = 1)";
    const auto& levels = ReportLevels();
    // A level that is not one of the known words adds no condition, so it lists every difficulty
    // instead of no rows.
    if (!options.level.isEmpty() && std::find(levels.begin(), levels.end(), options.level) != levels.end()) {
        sql += QStringLiteral(" AND (Difficulty = ?)");
        r.childValues << options.level;
    }
    // Lessons 3 and 12 add "LessonNumber IN (?, ?)" and the values 3 and 12, after the level's
    // value if there is one.
    if (options.fLessonLines) {
        QStringList marks;
        for (int n = 1; n <= kLessonCount; ++n) {
            if (!options.lessons[static_cast<size_t>(n)]) continue;
            marks << QStringLiteral("?");
            r.childValues << n;
        }
        if (!marks.isEmpty()) sql += QStringLiteral(" AND (LessonNumber IN (") + marks.join(", ") + "))";
    }
    // The limit applies after sorting, so the rows beyond it are those with the highest lesson
    // numbers.
    sql += " ORDER BY Number LIMIT " + QString::number(kMaxReportLines);
    r.childSql = sql;
    return r;
}

GroupTotals TotalsOf(const StudentGroup& group) {
    GroupTotals t;
    double completedSum = 0, averageSum = 0;
    int completedCount = 0;
    for (const LessonLine& l : group.lines) {
        ++t.lessons;
        averageSum += l.average;
        t.attempts += l.attempts;
        // A line without a completed fraction stays out of that average but counts in the others:
        // fractions of 0.5, none and 1 give 0.75 over two lines, while the average divides by
        // three.
        if (l.completed) {
            completedSum += *l.completed;
            ++completedCount;
        }
    }
    if (completedCount > 0) t.completed = completedSum / completedCount;
    if (t.lessons > 0) t.average = averageSum / t.lessons;
    return t;
}

}  // namespace tq
