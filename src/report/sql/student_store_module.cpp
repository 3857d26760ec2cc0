// The student database's module: the only code of the program that needs Qt
// Sql and SQLite. The report opens it when it is first built.
#include <type_traits>

#include "report/sql/student_database.h"

namespace {

using tq::StudentStore;

class SqlStudentStore final : public StudentStore {
public:
    // The time budget starts running here and is shared by every later Fill and Read, not renewed
    // per call.
    SqlStudentStore(const QString& path, int budgetMs) : db_(path, budgetMs) {}

    bool IsOpen() const { return db_.IsOpen(); }
    QString Error() const { return db_.Error(); }

    // Runs as one transaction, so a failure on any lesson also undoes the rows written before it.
    bool Fill(const QString& studentName, const std::vector<tq::LessonProgress>& lessons, QString* error) override {
        return tq::FillStudentDatabase(db_.Db(), studentName, lessons, error);
    }
    // Clears groups first; if the lesson query fails, the student rows stay in groups without
    // lines.
    bool Read(const tq::ReportQuery& query, std::vector<tq::StudentGroup>& groups, QString* error) override {
        return tq::RunReportQuery(db_.Db(), query, groups, error);
    }

private:
    tq::StudentDatabase db_;
};

}  // namespace

// C linkage keeps the symbol name unmangled for lookup by name. The caller owns the returned
// store; null means the open failed.
extern "C" __attribute__((visibility("default"))) StudentStore* tq_open_student_store(const QString& path,
                                                                                      int budgetMs, QString* error) {
    auto* store = new SqlStudentStore(path, budgetMs);
    if (store->IsOpen()) return store;
    // Copied before the delete, since the text lives in the store.
    if (error) *error = store->Error();
    delete store;
    return nullptr;
}

// An unmangled name carries no parameter types, so a signature mismatch has to be caught here, at
// compile time.
static_assert(std::is_same_v<decltype(&tq_open_student_store), tq::StudentStoreFactory>,
              "the module's factory is the one the report opens");
