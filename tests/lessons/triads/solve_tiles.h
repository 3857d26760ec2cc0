#pragma once
// The fixture of the solving lessons (57, 59): answer tiles put on a
// triad's three answer lines as the palettes leave them there, in use in
// their column: a key-name tile on the root line, a kind word 300 twips
// into the kind line, a position word on the position line.
#include <QString>

#include "lessons/triads/triad_writer.h"
#include "platform/basic_controls.h"

namespace tqtest {

class SolveTriadLessonTest : public TriadLessonTest {
protected:
    // A key-name tile naming `letter` (1..7) with the mark `accidental`
    // (none, sharp or flat, as the tile's ForcedAccidental) on chord m's
    // root line, in the major or minor style.
    void RootTile(int m, int letter, int accidental, bool minor = false);
    tq::Label& KindTile(int m, const QString& caption);
    tq::Label& PositionTile(int m, const QString& caption);

private:
    tq::Label& WordTile(tq::ControlArray<tq::Label>& tiles, int column, double left, double top,
                        const QString& caption);
};

}  // namespace tqtest
