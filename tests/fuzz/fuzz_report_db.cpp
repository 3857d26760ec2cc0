// The student database as the report reads it: the input is the file
// student.db, which the report first fills (as before every showing) and
// then reads, with every lesson and with a level and two lessons chosen.
// Whatever the file holds, the report reads no more groups, lines and text
// than it shows, and every figure stays within its range.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "fuzz_support.h"
#include "report/report_query.h"
#include "report/rpt_student_report.h"
#include "report/sql/student_database.h"

namespace {

QTemporaryDir* gFolder = nullptr;

bool InRange(double v, double lo, double hi) { return !std::isnan(v) && v >= lo && v <= hi; }

// A figure as the report shows it: a whole number, no exponent, no sign.
bool Shown(const QString& text) {
    for (const QChar c : text)
        if (!c.isDigit() && c != u'%') return false;
    return true;
}

void CheckGroups(const std::vector<tq::StudentGroup>& groups) {
    using namespace tq;
    constexpr double kMaxCount = 2147483647;
    TQ_FUZZ_CHECK(groups.size() <= static_cast<size_t>(kMaxReportStudents));
    size_t lines = 0;
    for (const StudentGroup& group : groups) {
        TQ_FUZZ_CHECK(group.studentName.size() <= kMaxReportText);
        TQ_FUZZ_CHECK(group.fLessons || group.lines.empty());
        lines += group.lines.size();
        for (const LessonLine& l : group.lines) {
            TQ_FUZZ_CHECK(l.lessonName.size() <= kMaxReportText && l.difficulty.size() <= kMaxReportText);
            TQ_FUZZ_CHECK(InRange(l.attempts, 0, kMaxCount) && InRange(l.average, 0, 100));
            TQ_FUZZ_CHECK(InRange(l.totExercises, 0, kMaxCount) && l.highestLevel >= 0 && l.lessonNumber >= 0);
            TQ_FUZZ_CHECK(!l.completed || InRange(*l.completed, 0, 1));
            TQ_FUZZ_CHECK(Shown(FormatPercent(l.completed)));
        }
        const GroupTotals t = TotalsOf(group);
        TQ_FUZZ_CHECK(t.lessons == static_cast<int>(group.lines.size()));
        TQ_FUZZ_CHECK(Shown(FormatPercent(t.completed)) && Shown(FormatWhole(t.average)));
        TQ_FUZZ_CHECK(Shown(FormatWhole(t.attempts)));
    }
    TQ_FUZZ_CHECK(lines <= static_cast<size_t>(kMaxReportLines));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    gFolder = new QTemporaryDir;
    return gFolder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tq;
    const QString path = gFolder->filePath(QStringLiteral("student.db"));
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    StudentDatabase db(path);
    if (!db.IsOpen()) return 0;
    QString error;
    // A refused fill still leaves the file to read.
    FillStudentDatabase(db.Db(), QStringLiteral("Fuzz"), LessonProgressRows(), &error);
    for (const char* options : {"", "Beginner\r\n1\r\n5\r\n"}) {
        std::vector<StudentGroup> groups;
        if (RunReportQuery(db.Db(), BuildReportQuery(ParseReportOptions(QString::fromLatin1(options))), groups, &error))
            CheckGroups(groups);
    }
    return 0;
}
