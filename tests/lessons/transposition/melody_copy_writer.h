#pragma once
// The student's copy of a melody-transposition exercise (lessons 90-94),
// written right: the asked clef where the canvas puts it, the time
// signature, the key name (90-92), the answer key's signature on segment 7,
// and every given note and rest copied onto the answer row, moved as the task
// asks, snapped onto its step as the canvas snaps a placed note, with the
// accidental the keys ask for and the given beams.
#include "shell/frm_tonquill.h"

namespace tqtest {

struct MelodyCopyOptions {
    bool timeSignature = true;
    bool keyName = true;
    int keyNameMode = -1;  // -1: the melody's own mode
    bool beams = true;
    bool accidentals = true;
};

void WriteMelodyCopy(tq::frmTonquill& frm, const MelodyCopyOptions& options = {});

}  // namespace tqtest
