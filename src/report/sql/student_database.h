#pragma once
// The student database over Qt Sql and SQLite: the code of the module the
// report opens (student_store_module.cpp), and of the tests that look into
// the database. The rest of the program goes through StudentStore.
#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "report/report_query.h"
#include "report/student_store.h"

namespace tq {

// One connection to the database under a name of its own, closed and removed
// when this object goes, with the guards StudentStore describes. A database
// that cannot be opened leaves IsOpen() false and Error() saying why. A
// symbolic link at the database's name is replaced, never written through; a
// name that holds something other than a regular file (a pipe would block the
// reader for good) is not opened.
class StudentDatabase {
public:
    explicit StudentDatabase(const QString& path = StudentDatabasePath(),
                             int budgetMs = DefaultStudentDatabaseBudgetMs());
    ~StudentDatabase();
    StudentDatabase(const StudentDatabase&) = delete;
    StudentDatabase& operator=(const StudentDatabase&) = delete;

    bool IsOpen() const { return db_.isOpen(); }
    QString Error() const { return error_; }
    QSqlDatabase& Db() { return db_; }

private:
    bool Guard();

    QString name_;
    QSqlDatabase db_;
    QString error_;
    QDeadlineTimer deadline_;
};

// StudentStore::Fill on a connection.
bool FillStudentDatabase(QSqlDatabase& db, const QString& studentName, const std::vector<LessonProgress>& lessons,
                         QString* error);

// StudentStore::Read on a connection.
bool RunReportQuery(QSqlDatabase& db, const ReportQuery& query, std::vector<StudentGroup>& groups, QString* error);

}  // namespace tq
