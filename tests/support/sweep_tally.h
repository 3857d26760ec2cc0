#pragma once
// A sweep plays many exercises inside one test. The tally counts those it
// played and those in which a check failed, and reports both: a failing
// sweep says how much of it failed, a passing one how much it covered.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tqtest {

class SweepTally {
public:
    explicit SweepTally(std::string name) : name_(std::move(name)) {}

    // One exercise: counted as played now, and as failed when it ends if a
    // check failed meanwhile (an ASSERT leaving the test ends it too).
    class Exercise {
    public:
        explicit Exercise(SweepTally& t) : tally_(t), before_(FailedChecks()) { ++tally_.played_; }
        ~Exercise() {
            if (FailedChecks() > before_) ++tally_.failed_;
        }
        Exercise(const Exercise&) = delete;
        Exercise& operator=(const Exercise&) = delete;

    private:
        SweepTally& tally_;
        int before_;
    };
    [[nodiscard]] Exercise Play() { return Exercise(*this); }

    int Played() const { return played_; }
    int Failed() const { return failed_; }

    // The counts, in the test's XML record and on the console.
    void Report() const {
        testing::Test::RecordProperty(name_ + " exercises", played_);
        testing::Test::RecordProperty(name_ + " failed", failed_);
        std::printf("%s: %d exercises, %d failed\n", name_.c_str(), played_, failed_);
    }

    // The failed checks of the running test so far.
    static int FailedChecks() {
        const testing::TestResult* r = testing::UnitTest::GetInstance()->current_test_info()->result();
        int n = 0;
        for (int i = 0; i < r->total_part_count(); ++i) n += r->GetTestPartResult(i).failed() ? 1 : 0;
        return n;
    }

private:
    std::string name_;
    int played_ = 0, failed_ = 0;
};

}  // namespace tqtest
