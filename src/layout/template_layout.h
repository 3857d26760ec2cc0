#pragma once
// The template layout of the lesson frame for the lesson just selected: the
// hidden element 0 of every array is the starting layout of each symbol an
// exercise loads.
namespace tq {

class LessonFrame;

// Hides the list screen and the templates a lesson may show, resets the fixed
// set of template members, then writes the lesson's layout (its row's).
void SetupControls(LessonFrame& frm);

}  // namespace tq
