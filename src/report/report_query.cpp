#include "report/report_query.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>

namespace tq {
namespace {

double Number(const QSqlQuery& q, int column) { return q.value(column).toDouble(); }

}  // namespace

ReportQuery BuildReportQuery(const ReportOptions& options) {
    ReportQuery r;
    r.parentSql = QStringLiteral("SELECT * FROM Student ORDER BY StudentID");
    QString sql = QStringLiteral(
        "SELECT Attempts, Average, Difficulty, LessonName, LessonNumber, StudentID, "
        "CAST(HighestLevel AS REAL) / TotExercises AS Completed, HighestLevel, TotExercises FROM Lesson "
        "WHERE (StudentID = ?) AND (LessonNumber > 0) AND (StudentID = 1)");
    const auto& levels = ReportLevels();
    if (!options.level.isEmpty() && std::find(levels.begin(), levels.end(), options.level) != levels.end()) {
        sql += QStringLiteral(" AND (Difficulty = ?)");
        r.childValues << options.level;
    }
    if (options.fLessonLines) {
        QStringList marks;
        for (int n = 1; n <= kLessonCount; ++n) {
            if (!options.lessons[static_cast<size_t>(n)]) continue;
            marks << QStringLiteral("?");
            r.childValues << n;
        }
        if (!marks.isEmpty()) sql += QStringLiteral(" AND (LessonNumber IN (") + marks.join(", ") + "))";
    }
    sql += QStringLiteral(" ORDER BY LessonNumber");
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
        if (l.completed) {
            completedSum += *l.completed;
            ++completedCount;
        }
    }
    if (completedCount > 0) t.completed = completedSum / completedCount;
    if (t.lessons > 0) t.average = averageSum / t.lessons;
    return t;
}

bool RunReportQuery(QSqlDatabase& db, const ReportQuery& query, std::vector<StudentGroup>& groups, QString* error) {
    groups.clear();
    auto fail = [error](const QSqlQuery& q) {
        if (error) *error = q.lastError().text();
        return false;
    };
    QSqlQuery parent(db);
    parent.setForwardOnly(true);
    if (!parent.exec(query.parentSql)) return fail(parent);
    const QSqlRecord rec = parent.record();
    const int idColumn = rec.indexOf(QStringLiteral("StudentID"));
    const int nameColumn = rec.indexOf(QStringLiteral("StudentName"));
    while (parent.next()) {
        StudentGroup group;
        group.studentId = idColumn < 0 ? 0 : parent.value(idColumn).toInt();
        group.studentName = nameColumn < 0 ? QString() : parent.value(nameColumn).toString();
        groups.push_back(std::move(group));
    }

    QSqlQuery child(db);
    child.setForwardOnly(true);
    if (!child.prepare(query.childSql)) return fail(child);
    for (StudentGroup& group : groups) {
        child.addBindValue(group.studentId);
        for (const QVariant& v : query.childValues) child.addBindValue(v);
        if (!child.exec()) return fail(child);
        while (child.next()) {
            LessonLine l;
            l.attempts = Number(child, 0);
            l.average = Number(child, 1);
            l.difficulty = child.value(2).toString();
            l.lessonName = child.value(3).toString();
            l.lessonNumber = child.value(4).toInt();
            l.studentId = child.value(5).toInt();
            if (!child.value(6).isNull()) l.completed = Number(child, 6);
            l.highestLevel = child.value(7).toInt();
            l.totExercises = Number(child, 8);
            group.lines.push_back(std::move(l));
        }
        child.finish();
    }
    return true;
}

}  // namespace tq
