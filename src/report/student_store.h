#pragma once
// The student database (student.db in the data folder): the table Student
// with the reported player's name, and the table Lesson with one row per
// lesson of that player's progress. It is refilled before every report.
//
// The code that reads and writes it lives in a module beside the program
// (src/report/sql/), opened when the first report is built, so that the
// database libraries are not loaded before the main window is shown. Nothing
// in this header needs them.
#include <QString>
#include <memory>
#include <vector>

#include "report/report_query.h"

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

// One row of the table Lesson as the tutor writes it.
struct LessonProgress {
    int number = 0;
    QString name;
    QString difficulty;
    double totExercises = 0;
    double level = 0;
    double average = 0;
    int highestLevel = 0;
    double attempts = 0;
};

// The rows of lessons 1..98 from the loaded progress tables.
std::vector<LessonProgress> LessonProgressRows();

// An open connection to the student database, closed when this object goes.
class StudentStore {
public:
    StudentStore() = default;
    StudentStore(const StudentStore&) = delete;
    StudentStore& operator=(const StudentStore&) = delete;
    virtual ~StudentStore() = default;

    // Creates the two tables when they are missing, gives the first student
    // row with StudentID 1 the name (adding that row when there is none), and
    // writes the lessons' rows: the first row of each lesson number is
    // updated, a lesson without a row gets a new one. All of it happens or
    // none of it; false with the reason in error when it failed.
    virtual bool Fill(const QString& studentName, const std::vector<LessonProgress>& lessons, QString* error) = 0;
    // Runs the report's two queries: at most kMaxReportStudents groups and
    // kMaxReportLines lines in all. False with the reason in error when a
    // query failed or was stopped.
    virtual bool Read(const ReportQuery& query, std::vector<StudentGroup>& groups, QString* error) = 0;
};

// What the module exports under kStudentStoreFactory: the database at path
// opened with the given budget, or null with the reason in error when it
// cannot be opened.
using StudentStoreFactory = StudentStore* (*)(const QString& path, int budgetMs, QString* error);
inline constexpr char kStudentStoreFactory[] = "tq_open_student_store";

// The module the report opens: the file of that name beside the program
// unless a test put another in its place.
QString& StudentStoreModule();

// The factory of the module in `file`; null, with the reason in error, when
// it cannot be opened or does not export one.
StudentStoreFactory OpenStudentStoreModule(const QString& file, QString* error = nullptr);

// The student database at its place in the data folder, through the module;
// null with the reason in error when the module cannot be loaded or the
// database cannot be opened.
std::unique_ptr<StudentStore> OpenStudentStore(QString* error);

}  // namespace tq
