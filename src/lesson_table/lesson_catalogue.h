#pragma once
// The catalogue of the 98 lessons: number, title as stored (it begins with
// the lesson number), difficulty, category and number of exercises.
#include <QString>
#include <array>

namespace tq {

struct LessonInfo {
    int number;
    const char* title;
    const char* difficulty;  // "Beginner", "Intermediate", "Advanced"
    const char* category;    // icon key: "Notation", "Scales", ...
    int exercises;
};

// Lessons 1..98 (index 0 is empty).
const std::array<LessonInfo, 99>& Catalogue();
const LessonInfo& LessonInfoOf(int lesson);

// The title of lesson 37 in interval terminology 1..3; empty for another value.
QString Lesson37Title(int intervalTerm);

// The category names in icon order 1..9.
const std::array<const char*, 10>& CategoryNames();
// The icon number 1..9 of a lesson's category; 0 outside 1..98.
int CategoryIcon(int lesson);

}  // namespace tq
