#include "report/student_database.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/state.h"
#include "platform/numeric.h"
#include "platform/paths.h"

namespace tq {
namespace {

constexpr int kStudentId = 1;

const char* const kCreateStudent =
    "CREATE TABLE IF NOT EXISTS Student (StudentID INTEGER PRIMARY KEY, StudentName TEXT)";
const char* const kCreateLesson =
    "CREATE TABLE IF NOT EXISTS Lesson (StudentID INTEGER, LessonNumber INTEGER, LessonName TEXT, "
    "Difficulty TEXT, TotExercises REAL, LLevel REAL, Average REAL, HighestLevel INTEGER, Attempts REAL)";

// The columns of a lesson row in the order they are written.
const char* const kUpdateLesson =
    "UPDATE Lesson SET StudentID = ?, LessonNumber = ?, LessonName = ?, Difficulty = ?, TotExercises = ?, "
    "LLevel = ?, Average = ?, HighestLevel = ?, Attempts = ? "
    "WHERE rowid = (SELECT rowid FROM Lesson WHERE LessonNumber = ? ORDER BY rowid LIMIT 1)";
const char* const kInsertLesson =
    "INSERT INTO Lesson (StudentID, LessonNumber, LessonName, Difficulty, TotExercises, LLevel, Average, "
    "HighestLevel, Attempts) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

bool Run(QSqlQuery& q, QString* error) {
    if (q.exec()) return true;
    if (error) *error = q.lastError().text();
    return false;
}

bool Prepare(QSqlQuery& q, const char* sql, QString* error) {
    if (q.prepare(QString::fromLatin1(sql))) return true;
    if (error) *error = q.lastError().text();
    return false;
}

void BindLesson(QSqlQuery& q, int n) {
    const auto i = static_cast<size_t>(n);
    const auto& stats = g.LessonStats[i];
    q.addBindValue(kStudentId);
    q.addBindValue(n);
    q.addBindValue(g.LessonTitles[i]);
    q.addBindValue(g.LessonDifficulty[i]);
    q.addBindValue(Val(stats[5]));
    q.addBindValue(Val(stats[1]));
    q.addBindValue(Val(stats[3]));
    q.addBindValue(g.LessonHighest[i]);
    q.addBindValue(Val(stats[4]));
}

bool WriteRows(QSqlDatabase& db, const QString& studentName, QString* error) {
    QSqlQuery q(db);
    if (!Prepare(q, kCreateStudent, error) || !Run(q, error)) return false;
    if (!Prepare(q, kCreateLesson, error) || !Run(q, error)) return false;

    // The lesson rows belong to StudentID 1, so that is the row that takes
    // the name.
    if (!Prepare(q, "UPDATE Student SET StudentName = ? WHERE StudentID = ?", error)) return false;
    q.addBindValue(studentName);
    q.addBindValue(kStudentId);
    if (!Run(q, error)) return false;
    if (q.numRowsAffected() == 0) {
        if (!Prepare(q, "INSERT INTO Student (StudentID, StudentName) VALUES (?, ?)", error)) return false;
        q.addBindValue(kStudentId);
        q.addBindValue(studentName);
        if (!Run(q, error)) return false;
    }

    QSqlQuery update(db);
    QSqlQuery insert(db);
    if (!Prepare(update, kUpdateLesson, error) || !Prepare(insert, kInsertLesson, error)) return false;
    for (int n = 1; n <= kLessonCount; ++n) {
        BindLesson(update, n);
        update.addBindValue(n);
        if (!Run(update, error)) return false;
        if (update.numRowsAffected() > 0) continue;
        BindLesson(insert, n);
        if (!Run(insert, error)) return false;
    }
    return true;
}

// The database holds every reported player's name and progress: it is
// created readable and writable by its owner only, and a file left readable
// by others is made so before it is opened. SQLite gives its journal the
// same permissions.
void MakeOwnerOnly(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0) return;  // opening the database reports the failure
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0777) != (S_IRUSR | S_IWUSR))
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
}

}  // namespace

QString StudentDatabasePath() { return DataFile(QStringLiteral("student.db")); }

StudentDatabase::StudentDatabase(const QString& path) {
    static std::atomic<int> serial{0};
    name_ = QStringLiteral("tonquill-student-%1").arg(++serial);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    MakeOwnerOnly(path);
    db_.setDatabaseName(path);
    // Another program holding the file must not freeze the window: a locked
    // database fails at once and the report says so.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!db_.open()) error_ = db_.lastError().text();
}

StudentDatabase::~StudentDatabase() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

bool FillStudentDatabase(QSqlDatabase& db, const QString& studentName, QString* error) {
    if (!db.transaction()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    if (WriteRows(db, studentName, error) && db.commit()) return true;
    if (error && error->isEmpty()) *error = db.lastError().text();
    db.rollback();
    return false;
}

}  // namespace tq
