/*
 * Judges a key name by the answer lines it stands on, comparing it with the key signature that has
 * the same index as the line. It also gathers the loaded controls of a signature item for its
 * callers to mark or clear.
 */
#include "lessons/scales/key_name_check.h"

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/staff.h"

namespace tq {

bool KeyNameStandsOn(const MusicKey& key, double templateHeight, const Line& line) {
    return key.Left == line.X1 && key.Top == line.Y1 - templateHeight - 15;
}

bool KeyNameMarkFits(int keyScale, int scaleMode, int forcedAccidental) {
    // The keys whose tonic is a plain letter: major F..B, minor f..b.
    const bool plainTonic = scaleMode == 0 ? keyScale > -2 && keyScale < 6 : keyScale > -5 && keyScale < 3;
    // B flat major (-2) and F sharp major (6) may carry a mark, F (-1) and B (5) may not. Any mode
    // but 0 is measured by the minor range.
    return forcedAccidental == 0 || !plainTonic;
}

bool CheckKeyName(int index, const ControlArray<MusicKey>& objKeyName, const ControlArray<Accidental>& objKeySign,
                  const ControlArray<Line>& objLine) {
    if (!objKeyName.IsLoaded(index)) return true;
    const MusicKey& key = objKeyName(index);
    const double templateHeight = objKeyName(0).Height;
    bool right = true;
    for (int a = 1; a <= objLine.UBound(); ++a) {
        if (!objLine.IsLoaded(a) || !KeyNameStandsOn(key, templateHeight, objLine(a))) continue;
        // A line whose signature is not loaded counts as a mismatch. Relative keys share a number,
        // so on a signature of 0 both C major and A minor pass.
        const bool sameKey = objKeySign.IsLoaded(a) && key.KeyScale == objKeySign(a).KeyNewMajor;
        const bool knownMode = key.ScaleMode == 0 || key.ScaleMode == 1;
        if (!sameKey || !knownMode || !KeyNameMarkFits(key.KeyScale, key.ScaleMode, key.ForcedAccidental)) right = false;
    }
    return right;
}

std::vector<Control*> KeySignatureItem(int p, ControlArray<Staff>& objStaff, ControlArray<Accidental>& objKeySign,
                                       ControlArray<Clef>& objClef) {
    std::vector<Control*> item;
    if (objKeySign.IsLoaded(p)) item.push_back(&objKeySign(p));
    if (objClef.IsLoaded(p)) item.push_back(&objClef(p));
    if (objStaff.IsLoaded(p)) item.push_back(&objStaff(p));
    return item;
}

}  // namespace tq
