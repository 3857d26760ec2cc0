#pragma once
// What the student can do with the palettes in each lesson: which buttons
// are hidden or disabled, which tool is pressed by default, the palettes'
// sizes and places, and the size of the work area. It never shows or hides a
// palette window; lesson selection and the View entries show them after it.
namespace tq {

class LessonFrame;

// Lays out the palettes for the current lesson by its palette settings (by
// the exercise counter too in a lesson with rest exercises) and gives the
// intervals palette the pictures of the current terminology. Every palette
// the settings name is created
// hidden when it does not exist yet. Run by lesson selection after the
// lesson's generator, by a View entry before it shows its palette, and by
// the generators that change their palettes from one exercise to the next.
void ConfigurePalettes(LessonFrame& frm);

}  // namespace tq
