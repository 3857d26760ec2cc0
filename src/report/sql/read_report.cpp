#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "report/sql/student_database.h"

namespace tq {
namespace {

constexpr double kMaxCount = 2147483647;

// A number of a result column in lo..hi: the columns come out of the query
// already cast to REAL, so anything that is no number is NULL or 0 here.
double NumberIn(const QSqlQuery& q, int column, double lo, double hi) {
    const double v = q.value(column).toDouble();
    if (std::isnan(v)) return lo;
    return std::clamp(v, lo, hi);
}

bool Failed(const QSqlQuery& q, QString* error) {
    if (error) *error = q.lastError().text();
    return false;
}

}  // namespace

bool RunReportQuery(QSqlDatabase& db, const ReportQuery& query, std::vector<StudentGroup>& groups, QString* error) {
    groups.clear();
    QSqlQuery parent(db);
    parent.setForwardOnly(true);
    if (!parent.exec(query.parentSql)) return Failed(parent, error);
    bool anyLessons = false;
    while (parent.next()) {
        StudentGroup group;
        group.fLessons = parent.value(0).toLongLong() == 1;
        group.studentName = parent.value(1).toString();
        anyLessons = anyLessons || group.fLessons;
        groups.push_back(std::move(group));
    }
    if (parent.lastError().isValid()) return Failed(parent, error);
    if (!anyLessons) return true;

    QSqlQuery child(db);
    child.setForwardOnly(true);
    if (!child.prepare(query.childSql)) return Failed(child, error);
    for (const QVariant& v : query.childValues) child.addBindValue(v);
    if (!child.exec()) return Failed(child, error);
    std::vector<LessonLine> lines;
    while (child.next()) {
        LessonLine l;
        l.attempts = NumberIn(child, 0, 0, kMaxCount);
        l.average = NumberIn(child, 1, 0, 100);
        l.difficulty = child.value(2).toString();
        l.lessonName = child.value(3).toString();
        l.lessonNumber = static_cast<int>(NumberIn(child, 4, 0, kMaxCount));
        l.highestLevel = static_cast<int>(NumberIn(child, 5, 0, kMaxCount));
        l.totExercises = NumberIn(child, 6, 0, kMaxCount);
        // A share of the exercises: none of a lesson without exercises, and
        // never more than all of them.
        if (l.totExercises > 0) l.completed = std::min(1.0, l.highestLevel / l.totExercises);
        lines.push_back(std::move(l));
    }
    if (child.lastError().isValid()) return Failed(child, error);

    // Every row with StudentID 1 lists the lines, as long as the report's
    // number of lines allows.
    size_t room = kMaxReportLines;
    for (StudentGroup& group : groups) {
        if (!group.fLessons) continue;
        const size_t n = std::min(room, lines.size());
        group.lines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n));
        room -= n;
    }
    return true;
}

}  // namespace tq
