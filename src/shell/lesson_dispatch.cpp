#include "shell/lesson_dispatch.h"

namespace tq {

LessonDispatch::LessonDispatch() = default;

const LessonRow& LessonDispatch::operator[](int lesson) const {
    if (lesson < 1 || lesson > kLessonCount) return empty_;
    return rows_[static_cast<size_t>(lesson)];
}

void LessonDispatch::Set(int lesson, LessonRow row) {
    if (lesson < 1 || lesson > kLessonCount) return;
    rows_[static_cast<size_t>(lesson)] = std::move(row);
}

LessonDispatch& Lessons() {
    static LessonDispatch table;
    return table;
}

}  // namespace tq
