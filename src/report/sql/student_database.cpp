#include "report/sql/student_database.h"

#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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
    "LLevel = ?, Average = ?, HighestLevel = ?, Attempts = ? WHERE rowid = ?";
const char* const kInsertLesson =
    "INSERT INTO Lesson (StudentID, LessonNumber, LessonName, Difficulty, TotExercises, LLevel, Average, "
    "HighestLevel, Attempts) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

bool Run(QSqlQuery& q, QString* error) {
    if (q.exec()) return true;
    if (error) *error = q.lastError().text();
    return false;
}

// After the last row: false when reading stopped on an error rather than at the end.
bool Succeeded(const QSqlQuery& q, QString* error) {
    if (!q.lastError().isValid()) return true;
    if (error) *error = q.lastError().text();
    return false;
}

bool Prepare(QSqlQuery& q, const char* sql, QString* error) {
    if (q.prepare(QString::fromLatin1(sql))) return true;
    if (error) *error = q.lastError().text();
    return false;
}

void BindLesson(QSqlQuery& q, const LessonProgress& lesson) {
    q.addBindValue(kStudentId);
    q.addBindValue(lesson.number);
    q.addBindValue(lesson.name);
    q.addBindValue(lesson.difficulty);
    q.addBindValue(lesson.totExercises);
    q.addBindValue(lesson.level);
    q.addBindValue(lesson.average);
    q.addBindValue(lesson.highestLevel);
    q.addBindValue(lesson.attempts);
}

// The first row (by rowid) of each of the lesson numbers, found in one pass
// over the table, so that a table of a million rows is read once rather
// than once per lesson.
bool FirstLessonRows(QSqlDatabase& db, const std::vector<LessonProgress>& lessons, std::map<int, qlonglong>& rows,
                     QString* error) {
    if (lessons.empty()) return true;
    QString marks;
    for (size_t i = 0; i < lessons.size(); ++i) marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = "SELECT CAST(LessonNumber AS INTEGER) AS n, MIN(rowid) FROM Lesson WHERE LessonNumber IN (" +
                        marks + ") GROUP BY n";
    if (!Prepare(q, sql.toLatin1().constData(), error)) return false;
    for (const LessonProgress& lesson : lessons) q.addBindValue(lesson.number);
    if (!Run(q, error)) return false;
    while (q.next()) rows.emplace(static_cast<int>(q.value(0).toLongLong()), q.value(1).toLongLong());
    return Succeeded(q, error);
}

bool WriteRows(QSqlDatabase& db, const QString& studentName, const std::vector<LessonProgress>& lessons,
               QString* error) {
    QSqlQuery q(db);
    if (!Prepare(q, kCreateStudent, error) || !Run(q, error)) return false;
    if (!Prepare(q, kCreateLesson, error) || !Run(q, error)) return false;

    // The lesson rows belong to StudentID 1, so that is the row that takes
    // the name; only the first such row, however many a table may hold.
    if (!Prepare(q,
                 "UPDATE Student SET StudentName = ? WHERE rowid = "
                 "(SELECT rowid FROM Student WHERE StudentID = ? ORDER BY rowid LIMIT 1)",
                 error))
        return false;
    q.addBindValue(studentName);
    q.addBindValue(kStudentId);
    if (!Run(q, error)) return false;
    if (q.numRowsAffected() == 0) {
        if (!Prepare(q, "INSERT INTO Student (StudentID, StudentName) VALUES (?, ?)", error)) return false;
        q.addBindValue(kStudentId);
        q.addBindValue(studentName);
        if (!Run(q, error)) return false;
    }

    std::map<int, qlonglong> rows;
    if (!FirstLessonRows(db, lessons, rows, error)) return false;
    QSqlQuery update(db);
    QSqlQuery insert(db);
    if (!Prepare(update, kUpdateLesson, error) || !Prepare(insert, kInsertLesson, error)) return false;
    for (const LessonProgress& lesson : lessons) {
        const auto row = rows.find(lesson.number);
        QSqlQuery& q = row == rows.end() ? insert : update;
        BindLesson(q, lesson);
        if (row != rows.end()) q.addBindValue(row->second);
        if (!Run(q, error)) return false;
    }
    return true;
}

// The database holds every reported player's name and progress: it is
// created readable and writable by its owner only, and a file left readable
// by others is made so before it is opened. SQLite gives its journal the
// same permissions. A symbolic link at its name is removed first, so that
// the database is never written wherever the link points; a pipe, device or
// folder there is refused without waiting on it. False with the reason in
// error when the name holds no file the database can live in.
bool PrepareFile(const QString& path, QString& error) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(name.constData()) != 0) {
        error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        // A pipe nobody reads fails here at once (ENXIO) instead of blocking.
        error = errno == ENXIO ? QStringLiteral("%1 is not a regular file.").arg(path)
                               : QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular && (st.st_mode & 0777) != (S_IRUSR | S_IWUSR)) ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    if (!regular) error = QStringLiteral("%1 is not a regular file.").arg(path);
    return regular;
}

int StopWhenExpired(void* deadline) { return static_cast<const QDeadlineTimer*>(deadline)->hasExpired() ? 1 : 0; }

}  // namespace

StudentDatabase::StudentDatabase(const QString& path, int budgetMs) : deadline_(budgetMs) {
    // The tests hold this code twice, their own copy and the module's, each
    // with its own serial: the address keeps the names of live connections apart.
    static std::atomic<int> serial{0};
    name_ = QStringLiteral("tonquill-student-%1-%2").arg(++serial).arg(reinterpret_cast<quintptr>(this), 0, 16);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    if (!PrepareFile(path, error_)) return;
    db_.setDatabaseName(path);
    // Another program holding the file must not freeze the window: a locked
    // database fails at once and the report says so.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!db_.open()) {
        error_ = db_.lastError().text();
        return;
    }
    if (!Guard()) db_.close();
}

bool StudentDatabase::Guard() {
    const QVariant handle = db_.driver()->handle();
    sqlite3* h = qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.constData())
                                                            : nullptr;
    if (!h) {
        error_ = QStringLiteral("The database driver gives no SQLite handle.");
        return false;
    }
    const std::pair<int, int> settings[] = {
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
    };
    for (const auto& [op, value] : settings) {
        int now = -1;
        if (sqlite3_db_config(h, op, value, &now) != SQLITE_OK || now != value) {
            error_ = QStringLiteral("The student database cannot be opened safely.");
            return false;
        }
    }
    sqlite3_limit(h, SQLITE_LIMIT_LENGTH, kMaxStudentValueBytes);
    sqlite3_progress_handler(h, 100, &StopWhenExpired, &deadline_);
    return true;
}

StudentDatabase::~StudentDatabase() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

bool FillStudentDatabase(QSqlDatabase& db, const QString& studentName, const std::vector<LessonProgress>& lessons,
                         QString* error) {
    if (!db.transaction()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    if (WriteRows(db, studentName, lessons, error) && db.commit()) return true;
    if (error && error->isEmpty()) *error = db.lastError().text();
    db.rollback();
    return false;
}

}  // namespace tq
