#pragma once
// The student database (student.db in the data folder): the table Student
// with the reported player's name, and the table Lesson with one row per
// lesson of that player's progress. It is refilled before every report.
#include <QSqlDatabase>
#include <QString>

namespace tq {

QString StudentDatabasePath();

// One connection to the database under a name of its own, closed and removed
// when this object goes. A database that cannot be opened leaves IsOpen()
// false and Error() saying why.
class StudentDatabase {
public:
    explicit StudentDatabase(const QString& path = StudentDatabasePath());
    ~StudentDatabase();
    StudentDatabase(const StudentDatabase&) = delete;
    StudentDatabase& operator=(const StudentDatabase&) = delete;

    bool IsOpen() const { return db_.isOpen(); }
    QString Error() const { return error_; }
    QSqlDatabase& Db() { return db_; }

private:
    QString name_;
    QSqlDatabase db_;
    QString error_;
};

// Creates the two tables when they are missing, gives the student row with
// StudentID 1 the name (adding that row when there is none), and writes the
// rows of lessons 1..98 from the progress tables: the first row of each
// lesson number is updated, a lesson without a row gets a new one. All of it
// happens or none of it; false with the reason in error when it failed.
bool FillStudentDatabase(QSqlDatabase& db, const QString& studentName, QString* error);

}  // namespace tq
