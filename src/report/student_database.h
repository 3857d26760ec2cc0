#pragma once
// The student database (student.db in the data folder): the table Student
// with the reported player's name, and the table Lesson with one row per
// lesson of that player's progress. It is refilled before every report.
#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QString>

namespace tq {

QString StudentDatabasePath();

// Anyone who can write the data folder can put any database at its place:
// triggers, views, generated columns, huge tables and huge values. The
// connection therefore fires no trigger, reads no view, trusts nothing the
// schema computes, refuses any value longer than kMaxStudentValueBytes and
// stops every statement once its time budget has passed since it was
// opened; a stopped statement fails like any other.
inline constexpr int kMaxStudentValueBytes = 1024 * 1024;
inline constexpr int kStudentDatabaseBudgetMs = 5000;

// The budget a connection gets when none is given: kStudentDatabaseBudgetMs,
// unless a test that builds reports from huge databases on a slow machine
// raised it (those tests are about what is read, not how fast).
int& DefaultStudentDatabaseBudgetMs();

// One connection to the database under a name of its own, closed and removed
// when this object goes. A database that cannot be opened leaves IsOpen()
// false and Error() saying why. A symbolic link at the database's name is
// replaced, never written through; a name that holds something other than a
// regular file (a pipe would block the reader for good) is not opened.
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

// Creates the two tables when they are missing, gives the first student row
// with StudentID 1 the name (adding that row when there is none), and writes
// the rows of lessons 1..98 from the progress tables: the first row of each
// lesson number is updated, a lesson without a row gets a new one. All of it
// happens or none of it; false with the reason in error when it failed.
bool FillStudentDatabase(QSqlDatabase& db, const QString& studentName, QString* error);

}  // namespace tq
