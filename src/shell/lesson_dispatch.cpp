#include "shell/lesson_dispatch.h"

#include "lessons/notation/define_terms.h"

#include <initializer_list>

namespace tq {
namespace {

struct MarkRow {
    std::initializer_list<int> lessons;
    const char* letters;
};

const MarkRow kMarks[] = {
    {{1, 3}, "L"},           {{2, 4}, "N"},         {{5}, "M"},
    {{6, 7}, "NA"},          {{8}, "NR"},           {{9, 11}, "LA"},
    {{10, 12}, "A"},         {{13, 14, 15}, "NA"},  {{16}, "LTA"},
    {{17, 18}, "ANOMK"},     {{19, 22, 25, 26, 28, 21, 29}, "ANMK"},
    {{20, 27, 31, 32, 33, 36}, "ANK"},              {{23}, "LA"},
    {{24}, "ANOK"},          {{30, 34}, "AK"},      {{35}, "NT"},
    {{37, 43, 39, 48}, "I"}, {{38, 42, 45}, "AN"},  {{40, 46, 47, 41}, "ANI"},
    {{44}, "ANIK"},          {{49, 65}, "LOA"},     {{50}, "NA"},
    {{51}, "M"},             {{52}, "IAL"},         {{53, 55, 56, 60, 61, 62, 63, 66}, "AN"},
    {{54}, "LA"},            {{57, 59}, "LAIV"},    {{58}, "A"},
    {{64}, "ANI"},           {{67, 69}, "CLA"},     {{68, 70, 71}, "ANSR"},
    {{72}, "ANCR"},          {{73, 75}, "AN"},      {{74, 78}, "LAV"},
    {{76}, "LAN"},           {{77}, "LA"},          {{79, 87, 88}, "NM"},
    {{80, 83, 86}, "M"},     {{81, 85}, "SM"},      {{82, 84, 89}, "R"},
    {{90, 91, 92}, "ANLSKM"}, {{93, 94, 95}, "ANSKM"},
};

}  // namespace

QString MarkedPaletteLetters(int lesson) {
    for (const MarkRow& r : kMarks)
        for (int l : r.lessons)
            if (l == lesson) return QString::fromLatin1(r.letters);
    return QString();
}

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

void RegisterLessons() { RegisterDefinitionLessons(); }

}  // namespace tq
