#pragma once
// What the student report shows: every student row as a group, and under the
// row with StudentID 1 the lesson rows chosen by the report options, read by
// a parent and a child query over the student database.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

#include "report/report_options.h"

namespace tq {

// The two queries. The child query takes the parent row's StudentID as its
// first bound value, then childValues in order.
struct ReportQuery {
    QString parentSql;
    QString childSql;
    QVariantList childValues;
};

// Builds the queries from the options: a difficulty condition when the level
// is one of the three words, a lesson condition when lesson lines were read.
// Every value is bound, none is part of the SQL text.
ReportQuery BuildReportQuery(const ReportOptions& options);

// One row of the child query.
struct LessonLine {
    double attempts = 0;
    double average = 0;
    QString difficulty;
    QString lessonName;
    int lessonNumber = 0;
    int studentId = 0;
    std::optional<double> completed;  // HighestLevel / TotExercises; none when it cannot be computed
    int highestLevel = 0;
    double totExercises = 0;
};

// One row of the parent query with its lesson rows.
struct StudentGroup {
    int studentId = 0;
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

// Runs the two queries. False with the reason in error when a query failed.
bool RunReportQuery(QSqlDatabase& db, const ReportQuery& query, std::vector<StudentGroup>& groups, QString* error);

}  // namespace tq
