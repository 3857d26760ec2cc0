#include "lesson_frame/lesson_frame.h"

#include "platform/dry_run.h"

namespace tq {

LessonFrame::LessonFrame() = default;
LessonFrame::~LessonFrame() = default;

void LessonFrame::BuildLessonArrays(Frame* lessonFrame, QWidget* groupParent) {
    fraLesson0 = lessonFrame;
    for (ControlArrayBase* a : TemplateArrays())
        if (a != &chkGroup) a->CreateTemplate(lessonFrame);
    chkGroup.CreateTemplate(groupParent);
}

std::vector<ControlArrayBase*> LessonFrame::TemplateArrays() {
    return {&StaffLines, &StaffLines2, &ClefSymbol, &ClefSymbol2, &KeySign, &AccidentalSymbol, &ChordSymbol,
            &ChordRoman, &PhraseMark, &BeamFlag, &Bar, &tmMeter, &NoteSymbol, &NoteSymbol2, &lblLetter,
            &lblLetter2, &lblMusic, &lblAs, &lblPunc, &lblResult, &LineBase, &lnLeger, &lnThird, &shpRect,
            &chkGroup};
}

// Lessons write their layouts and settings into the templates, and no
// lesson writes every member another may have changed: a copy of each
// template as built gives selection the state every lesson is designed from.
void LessonFrame::KeepStartUpTemplates(QWidget* keeper) {
    for (ControlArrayBase* a : TemplateArrays()) a->KeepTemplate(keeper);
    startUpBarFine_ = new BarLine(keeper);
    startUpBarFine_->CopyFrom(*BarFine);
    templatesKept_ = true;
}

void LessonFrame::RestoreStartUpTemplates() {
    if (!templatesKept_) return;
    for (ControlArrayBase* a : TemplateArrays()) a->RestoreTemplate();
    BarFine->CopyFrom(*startUpBarFine_);
}

void LessonFrame::SetMousePointer(int code) {
    if (code == mousePointer_) return ShowMousePointer(code);
    DryRun::Record(nullptr, &mousePointer_, [this, was = mousePointer_] { SetMousePointer(was); });
    mousePointer_ = code;
    ShowMousePointer(code);
}

void LessonFrame::SetFramePointer(int code) {
    if (code == framePointer_) return ShowFramePointer(code);
    DryRun::Record(nullptr, &framePointer_, [this, was = framePointer_] { SetFramePointer(was); });
    framePointer_ = code;
    ShowFramePointer(code);
}

}  // namespace tq
