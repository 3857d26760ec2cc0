#pragma once
// What the student report shows: every student row as a group, and under the
// row with StudentID 1 the lesson rows chosen by the report options, read by
// a parent and a child query over the student database.
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

#include "report/report_options.h"

namespace tq {

// The most the report reads and lists, whatever the database holds: student
// rows, lesson lines in all, and the characters of a text (no box of the
// report shows more).
inline constexpr int kMaxReportStudents = 100;
inline constexpr int kMaxReportLines = 1000;
inline constexpr int kMaxReportText = 255;

// The two queries; the child query's values are bound in order.
struct ReportQuery {
    QString parentSql;
    QString childSql;
    QVariantList childValues;
};

// Builds the queries from the options: a difficulty condition when the level
// is one of the three words, a lesson condition when lesson lines were read.
// Every value is bound, none is part of the SQL text.
ReportQuery BuildReportQuery(const ReportOptions& options);

// One row of the child query. Numbers are read into their ranges: counts
// (attempts, exercises, the highest exercise, the lesson number) 0 ..
// 2147483647, the average 0 .. 100 percent; a value that is no number reads
// as 0.
struct LessonLine {
    double attempts = 0;
    double average = 0;
    QString difficulty;
    QString lessonName;
    int lessonNumber = 0;
    std::optional<double> completed;  // HighestLevel / TotExercises, at most 1; none without exercises
    int highestLevel = 0;
    double totExercises = 0;
};

// One row of the parent query with its lesson rows (only a row whose
// StudentID is 1 has any).
struct StudentGroup {
    bool fLessons = false;  // the row's StudentID is 1
    QString studentName;
    std::vector<LessonLine> lines;
};

// The totals under a group. Averages over no rows are empty.
struct GroupTotals {
    int lessons = 0;
    std::optional<double> completed;  // average of the completed fractions
    std::optional<double> average;    // average of the averages
    double attempts = 0;              // sum
};
GroupTotals TotalsOf(const StudentGroup& group);

}  // namespace tq
