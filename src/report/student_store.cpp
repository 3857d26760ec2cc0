/*
 * Bridges the report and the database module: it turns the global progress tables into rows, and
 * resolves the module's factory to obtain a store that the caller owns. The module path and the
 * time budget are function-local statics returned by reference, so a value assigned through them
 * applies to later opens.
 */
#include "report/student_store.h"

#include "common/state.h"
#include "platform/module.h"
#include "platform/numeric.h"
#include "platform/paths.h"

namespace tq {

QString StudentDatabasePath() { return DataFile(QStringLiteral("student.db")); }

int& DefaultStudentDatabaseBudgetMs() {
    static int budgetMs = kStudentDatabaseBudgetMs;
    return budgetMs;
}

std::vector<LessonProgress> LessonProgressRows() {
    std::vector<LessonProgress> rows;
    rows.reserve(kLessonCount);
    for (int n = 1; n <= kLessonCount; ++n) {
        const auto i = static_cast<size_t>(n);
        const auto& stats = g.LessonStats[i];
        // The braces fill LessonProgress by position, so statistics texts 5, 1, 3 and 4 become
        // totExercises, level, average and attempts; reordering the struct's fields would shift
        // the figures.
        rows.push_back({n, g.LessonTitles[i], g.LessonDifficulty[i], Val(stats[5]), Val(stats[1]), Val(stats[3]),
                        g.LessonHighest[i], Val(stats[4])});
    }
    return rows;
}

QString& StudentStoreModule() {
    static QString file = FindModule(QStringLiteral(TONQUILL_SQL_MODULE));
    return file;
}

StudentStoreFactory OpenStudentStoreModule(const QString& file, QString* error) {
    return reinterpret_cast<StudentStoreFactory>(OpenModuleSymbol(file, kStudentStoreFactory, error));
}

std::unique_ptr<StudentStore> OpenStudentStore(QString* error) {
    QString reason;
    const StudentStoreFactory factory = OpenStudentStoreModule(StudentStoreModule(), &reason);
    if (!factory) {
        if (error) *error = QStringLiteral("The student database module cannot be loaded: ") + reason;
        return nullptr;
    }
    return std::unique_ptr<StudentStore>(factory(StudentDatabasePath(), DefaultStudentDatabaseBudgetMs(), error));
}

}  // namespace tq
