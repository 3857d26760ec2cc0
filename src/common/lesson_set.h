#pragma once
// A set of lesson numbers 0..98, for the per-lesson tables of the canvas and
// the palettes: built from ranges ({{17, 22}, {24, 34}}) or single lessons.
#include <bitset>
#include <initializer_list>
#include <utility>

#include "common/state.h"

namespace tq {

class LessonSet {
public:
    LessonSet() = default;
    // Lessons first..last of each range, both included.
    static LessonSet Ranges(std::initializer_list<std::pair<int, int>> ranges) {
        LessonSet s;
        for (const auto& [first, last] : ranges)
            for (int l = first; l <= last; ++l) s.Add(l);
        return s;
    }
    static LessonSet Of(std::initializer_list<int> lessons) {
        LessonSet s;
        for (int l : lessons) s.Add(l);
        return s;
    }
    bool Has(int lesson) const { return lesson >= 0 && lesson <= kLessonCount && bits_.test(Bit(lesson)); }

private:
    void Add(int lesson) {
        if (lesson >= 0 && lesson <= kLessonCount) bits_.set(Bit(lesson));
    }
    static size_t Bit(int lesson) { return static_cast<size_t>(lesson); }
    std::bitset<kLessonCount + 1> bits_;
};

// Short spellings for the long per-lesson tables: `using lesson_sets::L;`.
namespace lesson_sets {
inline LessonSet L(std::initializer_list<int> lessons) { return LessonSet::Of(lessons); }
inline LessonSet Ls(std::initializer_list<std::pair<int, int>> ranges) { return LessonSet::Ranges(ranges); }
}  // namespace lesson_sets

}  // namespace tq
