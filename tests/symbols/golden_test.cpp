// Golden-image tests of the music symbols: each scene is drawn offscreen at
// 15 twips to the pixel on white and compared with its reference picture in
// tests/symbols/golden/ (support/golden.h).
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "common/colors.h"
#include "common/values.h"
#include "platform/basic_controls.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"
#include "support/golden.h"

namespace golden_test {

namespace {

using namespace tq;

// A lesson frame with a few symbols on it.
struct Scene {
    explicit Scene(int widthTwips, int heightTwips) {
        frame.setFixedSize(widthTwips / 15, heightTwips / 15);
    }
    template <class T>
    T& Add(double left, double top, double width, double height) {
        auto* c = new T(&frame);
        c->Left = left;
        c->Top = top;
        c->Width = width;
        c->Height = height;
        return *c;
    }
    Staff& AddStaff(double left, double top, double width, int lineTop = 25) {
        auto& s = Add<Staff>(left, top, width, 1500);
        s.LineTop = lineTop;
        s.LineWidth = static_cast<int>(width / 15);
        return s;
    }
    // A note whose head stands on `step` (0 = bottom line) of a staff with
    // LineTop 25 at staffTop, with the stem and leger lines the canvas gives
    // a note dragged there.
    tq::Note& AddNote(double left, double staffTop, int step, int code) {
        double top = staffTop + 255 - 75.0 * step;
        auto& n = Add<tq::Note>(left, top, 585, 1500);
        n.Note = code;
        if (step < 0) {
            n.StemDirection = -1;
            n.LegerLines = (-step) / 2;
            n.LineNote = step % 2 == 0;
            if (!n.LineNote && n.LegerLines > 0) n.Top = top - 15;
        } else if (step >= 8) {
            n.StemDirection = 0;
            n.LegerLines = step / 2 - 4;
            n.LineNote = step % 2 == 0;
            if (!n.LineNote && n.LegerLines > 0) n.Top = top + 15;
        } else {
            n.StemDirection = step >= 4 ? 0 : -1;
        }
        return n;
    }
    QImage Render() {
        QImage img(frame.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        frame.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        return img;
    }
    QWidget frame;
};

void StaffWithClef(Scene& s, double top, int clef, double clefTop) {
    s.AddStaff(60, top, s.frame.width() * 15 - 120);
    auto& c = s.Add<tq::Clef>(120, clefTop, 600, 1400);
    c.Clef = clef;
}

// Clefs on four staves: treble, bass, alto and tenor (a C clef by its place).
void Clefs(Scene& s) {
    StaffWithClef(s, 0, clefTreble, 0 + 375 - 270);
    StaffWithClef(s, 1200, clefBass, 1200 + 375 - 555);
    StaffWithClef(s, 2400, clefC, 2400 + 375 - 420);
    StaffWithClef(s, 3600, clefC, 3600 + 375 - 570);
}

// Every note value with stems up and down, dots, leger lines above and below.
void Notes(Scene& s) {
    StaffWithClef(s, 300, clefTreble, 300 + 375 - 270);
    double x = 700;
    for (int code = 0; code <= 7; ++code, x += 600) s.AddNote(x, 300, 2, code);
    for (int code = 1; code <= 7; ++code, x += 600) s.AddNote(x, 300, 6, code);
    s.AddNote(x, 300, 3, 2).DotsNumberOf = 1;
    x += 600;
    s.AddNote(x, 300, 4, 1).DotsNumberOf = 2;  // on the middle line: dots in the space above
    x += 600;
    for (int step : {-2, -3, -5, 10, 11, 13}) {
        s.AddNote(x, 300, step, 2);
        x += 600;
    }
}

// Every accidental before its head, the offset accidental, and a mirrored
// head beside its partner (a second).
void Accidentals(Scene& s) {
    StaffWithClef(s, 300, clefTreble, 300 + 375 - 270);
    double x = 700;
    int step = 1;
    for (int code = 1; code <= 7; ++code, x += 700, ++step) s.AddNote(x, 300, step, 2).AccidentalName = code;
    auto& far = s.AddNote(x + 200, 300, 3, 0);
    far.Width = 800;
    far.NoteLeft = 30;  // chord notes with offset accidentals stand further in
    far.AccidentalName = accSharp;
    far.AccidentalOffset = 11;
    x += 900;
    s.AddNote(x, 300, 2, 2);
    auto& upper = s.AddNote(x, 300, 3, 2);
    upper.StemDirection = -1;
    upper.MirroredNoteHead = true;
    upper.HideFlags = true;
    x += 700;
    auto& high = s.AddNote(x, 300, 6, 2);
    high.StemDirection = 0;
    auto& low = s.AddNote(x, 300, 5, 2);
    low.StemDirection = 0;
    low.MirroredNoteHead = true;
}

// Rests of every value on the rest lessons' staff (LineTop 30).
void Rests(Scene& s) {
    const double staffTop = 300;
    s.AddStaff(60, staffTop, s.frame.width() * 15 - 120, 30);
    double x = 300;
    for (int code = 0; code <= 7; ++code, x += 600) {
        auto& r = s.Add<tq::Note>(x, code == 0 ? staffTop - 60 : staffTop + 35, 585, 1500);
        r.Note = code;
        r.rest = true;
    }
    auto& dotted = s.Add<tq::Note>(x, staffTop + 35, 585, 1500);
    dotted.Note = 2;
    dotted.rest = true;
    dotted.DotsNumberOf = 1;
}

// Whole key signatures of seven sharps and seven flats in the four clefs, and
// a row of single signs.
void KeySignatures(Scene& s) {
    struct Row { int clef; double clefShift; double keyShift; bool tenor; };
    const Row rows[] = {{clefTreble, -270, 0, false}, {clefBass, -555, 150, false},
                        {clefC, -420, 75, false}, {clefC, -570, 0, true}};
    double top = 0;
    for (const Row& r : rows) {
        s.AddStaff(60, top, s.frame.width() * 15 - 120);
        auto& c = s.Add<tq::Clef>(120, top + 375 + r.clefShift, 600, 1400);
        c.Clef = r.clef;
        for (int k = 0; k < 2; ++k) {
            auto& sig = s.Add<Accidental>(750 + 1300 * k, top + 375 - 270 + r.keyShift, 945, 915);
            sig.KeySignatureMode = 1;
            sig.KeyNewMajor = k == 0 ? 7 : -7;
            if (r.tenor) {
                sig.Top = top + 375 - 270;
                sig.SharpOrder = 1;
                sig.Height = 1000;
            }
        }
        top += 1200;
    }
    // Single signs as the key-signature tool places them (slot by slot).
    s.AddStaff(60, top, s.frame.width() * 15 - 120);
    const int signs[] = {1, 2, 3, 4};
    for (int k = 0; k < 4; ++k) {
        auto& a = s.Add<Accidental>(700 + 300 * k, top + 375 + 75 * k - 290 + 75, k < 2 ? 135 : 300, 495);
        a.AccidentalSign = signs[k];
    }
}

// Time signatures 2/2 .. 12/16 on the standard staff (LineTop 30).
void TimeSignatures(Scene& s) {
    s.AddStaff(60, 0, s.frame.width() * 15 - 120, 30);
    double x = 200;
    for (int pulses = 1; pulses <= 6; ++pulses, x += 700) {
        auto& m = s.Add<Metre>(x, 350, 500, 800);
        m.Pulses = pulses;
        m.noteValue = pulses - 1 < 5 ? pulses - 1 : 4;
    }
}

// Plain bar lines broken at each staff, an unbroken one across both staves,
// and the final bar.
void BarLines(Scene& s) {
    const double tops[] = {0, 1200};
    for (double t : tops) s.AddStaff(60, t, s.frame.width() * 15 - 120);
    auto rows = [&](BarLine& b) {
        for (double t : tops) b.Add(t / 15 + 25);
    };
    auto& broken = s.Add<BarLine>(1500, 375, 250, 2000);
    rows(broken);
    auto& whole = s.Add<BarLine>(3000, 375, 250, 2000);
    whole.BreakBar = false;
    rows(whole);
    auto& fine = s.Add<BarLine>(s.frame.width() * 15 - 60 - 75, 375, 150, 2000);
    fine.BarLineType = 1;
    fine.BreakBar = false;
    rows(fine);
}

// A phrase mark arched over four notes and a slur under two.
void Slurs(Scene& s) {
    StaffWithClef(s, 300, clefTreble, 300 + 375 - 270);
    std::vector<tq::Note*> notes;
    const int steps[] = {2, 4, 6, 5, 3, 1};
    double x = 900;
    for (int step : steps) {
        notes.push_back(&s.AddNote(x, 300, step, 2));
        x += 600;
    }
    auto h = [&](int k) { return notes[static_cast<size_t>(k)]->Left + 15.0 * notes[static_cast<size_t>(k)]->NoteLeft; };
    // A phrase mark over notes 1..4 drawn from the highest of them, and a
    // slur under the last two.
    auto& over = s.Add<Phrase>(h(0) + 150, notes[2]->Top + 400 - 300, h(3) - h(0), 300);
    over.CurveDirection = -1;
    auto& under = s.Add<Phrase>(h(4) + 55, notes[5]->Top + 850, h(5) - h(4), 165);
    under.CurveDirection = 0;
}

// Beams as the beaming code builds them: a triplet of eighths (stems up)
// with its tuplet number, four sixteenths with stems down, and a dotted
// eighth with a sixteenth.
void Beams(Scene& s) {
    StaffWithClef(s, 300, clefTreble, 300 + 375 - 270);
    auto group = [&](double x0, std::vector<int> steps, std::vector<int> codes, bool up) {
        std::vector<tq::Note*> notes;
        for (size_t k = 0; k < steps.size(); ++k) {
            auto& n = s.AddNote(x0 + 500.0 * static_cast<double>(k), 300, steps[k], codes[k]);
            n.StemDirection = up ? -1 : 0;
            n.HideFlags = true;
            notes.push_back(&n);
        }
        tq::Note* highest = notes[0];
        for (auto* n : notes)
            if (n->Top < highest->Top) highest = n;
        for (auto* n : notes) {
            const int dy = static_cast<int>((n->Top - highest->Top) / 15);
            n->StemLength = up ? -10 + dy : -10 - dy;
        }
        auto& beam = s.Add<BeamMusic>(notes.front()->StemPosition(), highest->Top + (up ? 450 : 1250),
                                      notes.back()->StemPosition() - notes.front()->StemPosition() + 30, 180);
        const int n = static_cast<int>(notes.size());
        for (int k = 0; k < n; ++k) {
            const int lines = notes[static_cast<size_t>(k)]->Note - 2;
            const int prev = k == 0 ? 0 : std::min(lines, notes[static_cast<size_t>(k - 1)]->Note - 2);
            const int next = k == n - 1 ? 0 : std::min(lines, notes[static_cast<size_t>(k + 1)]->Note - 2);
            beam.Add(BeamItem{k == 0 ? 0 : (prev == 0 ? lines : lines), next == 0 && k < n - 1 ? lines : next, up,
                              notes[static_cast<size_t>(k)]->StemPosition()});
        }
        return &beam;
    };
    auto* triplet = group(800, {2, 3, 4}, {3, 3, 3}, true);
    const double mid = (triplet->Item(1).StemX + triplet->Item(3).StemX) / 2.0;
    auto& label = s.Add<Label>(15 * static_cast<int>((mid + 14) / 15) - 100, triplet->Top - 620, 200, 240);
    label.Caption = "3";
    label.Alignment = vbCenter;
    label.BackStyle = 0;
    label.FontName = "Times New Roman";
    label.FontSize = 9;
    label.FontBold = true;
    group(2700, {7, 6, 5, 6}, {4, 4, 4, 4}, false);
    auto* dotted = group(5000, {1, 3}, {3, 4}, true);
    dotted->Item(1).RightBeams = 1;
    dotted->Item(2).LeftBeams = 2;
    for (auto* n : s.frame.findChildren<tq::Note*>())
        if (n->Left == 5000) n->DotsNumberOf = 1;
}

// Key names and Roman numerals as tiles.
void KeyNames(Scene& s) {
    struct Name { int key; int mode; int forced; bool option; int style; };
    const Name names[] = {{0, 0, 0, true, 0}, {3, 1, 0, true, 0}, {-2, 0, 0, true, 0}, {6, 0, 1, false, 0},
                          {-4, 1, 0, false, 0}, {3, 0, 1, false, 0}, {-6, 0, 2, true, 2}};
    double y = 100;
    for (const Name& n : names) {
        auto& k = s.Add<MusicKey>(200, y, 2400, 285);
        k.KeyScale = n.key;
        k.ScaleMode = n.mode;
        k.ForcedAccidental = n.forced;
        k.KeyOption = n.option;
        k.DisplayStyle = n.style;
        y += 360;
    }
}

void Numerals(Scene& s) {
    const int positions[] = {21, 33, 41};
    double x = 200;
    for (int degree = 1; degree <= 7; ++degree) {
        auto& k = s.Add<MusicKey>(x, 200, 700, 315);
        k.DisplayStyle = 1;
        k.RomanNumber = degree;
        k.TextLeft = 3;
        k.TextTop = -7;
        k.ChordNotes = positions[(degree - 1) % 3];
        x += 750;
    }
}

// A coloured and a marked symbol: ForeColor reaches every part.
void Colours(Scene& s) {
    StaffWithClef(s, 300, clefTreble, 300 + 375 - 270);
    auto& wrong = s.AddNote(900, 300, 2, 3);
    wrong.AccidentalName = accSharp;
    wrong.ForeColor = ErrorColor;
    auto& selected = s.AddNote(1600, 300, 5, 4);
    selected.ForeColor = SelectColor;
    auto& active = s.Add<BarLine>(2400, 675, 250, 1000);
    active.Add(300.0 / 15 + 25);
    active.ForeColor = ActiveColor;
}

struct Case {
    const char* name;
    int width, height;
    std::function<void(Scene&)> build;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"clefs", 2400, 4800, Clefs},
        {"notes", 14400, 2200, Notes},
        {"accidentals", 9000, 2000, Accidentals},
        {"rests", 6000, 1800, Rests},
        {"key_signatures", 3600, 6000, KeySignatures},
        {"time_signatures", 4500, 1500, TimeSignatures},
        {"bar_lines", 4500, 2400, BarLines},
        {"slurs", 5100, 2400, Slurs},
        {"beams", 6300, 2200, Beams},
        {"key_names", 2700, 2700, KeyNames},
        {"numerals", 5700, 750, Numerals},
        {"colours", 3300, 2000, Colours},
    };
    return cases;
}

class GoldenTest : public testing::TestWithParam<Case> {};

TEST_P(GoldenTest, MatchesReference) {
    const Case& c = GetParam();
    Scene scene(c.width, c.height);
    c.build(scene);
    tqtest::ExpectMatchesGolden(scene.Render(), "symbols/golden", c.name);
}

INSTANTIATE_TEST_SUITE_P(Symbols, GoldenTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace golden_test
