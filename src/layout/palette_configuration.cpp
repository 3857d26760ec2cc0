#include "layout/palette_configuration.h"

#include <bitset>
#include <initializer_list>
#include <vector>

#include "common/state.h"
#include "palettes/intervals_palette.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"
#include "shell/window_layout.h"

namespace tq {
namespace {

using LessonBits = std::bitset<kLessonCount + 1>;
using P = PaletteId;

LessonBits Only(std::initializer_list<int> lessons) {
    LessonBits s;
    for (int l : lessons) s.set(static_cast<size_t>(l));
    return s;
}

enum class Op {
    Hide,          // buttons a..b hidden
    Disable,       // buttons a..b disabled
    Enable,        // buttons a..b enabled
    DisablePlain,  // buttons a..b of the push style disabled, separators passed over
    EnablePlain,
    Press,              // button a pressed
    EnableFromCounter,  // button a enabled when the exercise counter is b or more, else disabled
    Width,              // the palette's size and place, twips
    Height,
    Left,
    Top,
    Caption,
    TopOf,      // Top = the other palette's Top
    LeftOf,     // Left = the other palette's Left
    LeftAfter,  // Left = the other palette's Left + its Width + a
};

struct Setting {
    P palette = P::Time;
    Op op = Op::Hide;
    double a = 0, b = 0;
    P other = P::Time;
    const char* text = "";
    LessonBits only;  // the lessons of the row it applies to; none: all
};

Setting Make(P p, Op op, double a = 0, double b = 0, P other = P::Time, const char* text = "") {
    Setting s;
    s.palette = p;
    s.op = op;
    s.a = a;
    s.b = b;
    s.other = other;
    s.text = text;
    return s;
}
Setting Hide(P p, int a, int b) { return Make(p, Op::Hide, a, b); }
Setting Disable(P p, int a, int b) { return Make(p, Op::Disable, a, b); }
Setting Enable(P p, int a, int b) { return Make(p, Op::Enable, a, b); }
Setting DisablePlain(P p, int a, int b) { return Make(p, Op::DisablePlain, a, b); }
Setting EnablePlain(P p, int a, int b) { return Make(p, Op::EnablePlain, a, b); }
Setting Press(P p, int n) { return Make(p, Op::Press, n, n); }
Setting EnableFromCounter(P p, int n, int counter) { return Make(p, Op::EnableFromCounter, n, counter); }
Setting Width(P p, double v) { return Make(p, Op::Width, v); }
Setting Height(P p, double v) { return Make(p, Op::Height, v); }
Setting Left(P p, double v) { return Make(p, Op::Left, v); }
Setting Top(P p, double v) { return Make(p, Op::Top, v); }
Setting Caption(P p, const char* text) { return Make(p, Op::Caption, 0, 0, P::Time, text); }
Setting TopOf(P p, P other) { return Make(p, Op::TopOf, 0, 0, other); }
Setting LeftOf(P p, P other) { return Make(p, Op::LeftOf, 0, 0, other); }
Setting LeftAfter(P p, P other, double gap) { return Make(p, Op::LeftAfter, gap, 0, other); }
Setting In(std::initializer_list<int> lessons, Setting s) {
    s.only = Only(lessons);
    return s;
}

struct PaletteRow {
    LessonBits lessons;
    std::vector<Setting> settings;
};

// PaletteRows by lesson; lessons 0, 43, 82, 84, 89 and 96-98 have none, and lesson
// 8 has two that follow the exercise (below).
const std::vector<PaletteRow>& PaletteRows() {
    static const std::vector<PaletteRow> kRows = {
        {Only({1, 3}), {Hide(P::LetterNames, 11, 12), Width(P::LetterNames, 4700)}},
        {Only({2, 4}), {DisablePlain(P::Notes, 4, 16), Press(P::Notes, 3)}},
        {Only({5}), {Hide(P::Misc, 7, 14), Width(P::Misc, 2500)}},
        {Only({6}),
         {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9),
          Width(P::Accidentals, 4000), Press(P::Notes, 3)}},
        {Only({7}),
         {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000),
          Press(P::Notes, 3)}},
        {Only({9, 11, 23}), {Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000)}},
        {Only({10, 12}), {Disable(P::Accidentals, 5, 9)}},
        {Only({13, 14, 15}),
         {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 7, 9),
          Width(P::Accidentals, 4000)}},
        {Only({16}),
         {Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000),
          Hide(P::Tech, 8, 15)}},
        {Only({17, 18, 19}),
         {DisablePlain(P::Notes, 9, 11), Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9),
          Width(P::Accidentals, 4000), Hide(P::Roman, 1, 2), Disable(P::Roman, 4, 6), Disable(P::Roman, 8, 9),
          Width(P::Roman, 4000), Hide(P::Misc, 1, 6), Hide(P::Misc, 9, 14), Top(P::Notes, 9100),
          Left(P::Notes, 5000), Top(P::Clef, 9100), Left(P::Clef, 3200), Left(P::Accidentals, 5000),
          Top(P::Accidentals, 10150), Top(P::Roman, 10150), Left(P::Roman, 9000), Width(P::Misc, 1250),
          Left(P::Misc, 3200), Top(P::Misc, 10150)}},
        {Only({20}),
         {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9),
          Width(P::Accidentals, 4000), Top(P::Notes, 9100), Left(P::Notes, 5000), Top(P::Clef, 9100),
          Left(P::Clef, 3200), Left(P::Accidentals, 5000), Top(P::Accidentals, 10150)}},
        {Only({21, 22, 25}),
         {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9),
          Width(P::Accidentals, 4000), Hide(P::Misc, 1, 6), Hide(P::Misc, 9, 14), Top(P::Notes, 9100),
          Left(P::Notes, 5000), Top(P::Clef, 9100), Left(P::Clef, 3200), Left(P::Accidentals, 5000),
          Top(P::Accidentals, 10150), Width(P::Misc, 1250), Left(P::Misc, 3200), Top(P::Misc, 10150)}},
        {Only({24}),
         {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9),
          Width(P::Accidentals, 4000), Hide(P::Roman, 1, 2), Disable(P::Roman, 4, 6), Disable(P::Roman, 8, 9),
          Width(P::Roman, 4000), Top(P::Notes, 9100), Left(P::Notes, 5000), Top(P::Clef, 9100),
          Left(P::Clef, 3200), Left(P::Accidentals, 5000), Top(P::Accidentals, 10150), Top(P::Roman, 10150),
          Left(P::Roman, 9000)}},
        {Only({26, 28, 29}),
         {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000),
          Hide(P::Misc, 1, 6), Hide(P::Misc, 9, 14), Top(P::Notes, 9100), Left(P::Notes, 5000),
          Top(P::Clef, 9100), Left(P::Clef, 3200), Left(P::Accidentals, 5000), Top(P::Accidentals, 10150),
          Width(P::Misc, 1250), Left(P::Misc, 3200), Top(P::Misc, 10150)}},
        {Only({27, 31, 32, 33, 36}),
         {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000),
          Top(P::Notes, 9100), Left(P::Notes, 5000), Top(P::Clef, 9100), Left(P::Clef, 3200),
          Left(P::Accidentals, 5000), Top(P::Accidentals, 10150)}},
        {Only({30, 34}),
         {Top(P::Clef, 9100), Left(P::Clef, 5000), Left(P::Accidentals, 5000), Top(P::Accidentals, 10150)}},
        {Only({35}),
         {Hide(P::Notes, 2, 16), Width(P::Notes, 700), Hide(P::Tech, 1, 7), Height(P::Tech, 3050),
          Caption(P::Tech, "Relationships")}},
        {Only({37, 39}), {Disable(P::Intervals, 5, 6)}},
        {Only({38, 50, 53, 55, 56, 60, 61, 62, 63, 66, 73, 75}),
         {DisablePlain(P::Notes, 4, 16), Top(P::Notes, 8815), Hide(P::Accidentals, 1, 2),
          Disable(P::Accidentals, 6, 9), In({50}, Enable(P::Accidentals, 6, 6)),
          In({55, 56, 60, 61, 62, 63, 66, 73, 75}, Enable(P::Accidentals, 6, 7)),
          In({38}, Enable(P::Accidentals, 7, 7)), Top(P::Accidentals, 9790), Width(P::Accidentals, 4000)}},
        {Only({40, 41, 42, 45, 46, 47}),
         {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000),
          Hide(P::Intervals, 1, 2), Width(P::Intervals, 7500), In({42, 45}, Top(P::Intervals, 10765)),
          In({42, 45}, Top(P::Notes, 8815)), In({42, 45}, Top(P::Accidentals, 9790))}},
        {Only({44}),
         {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000),
          Hide(P::Intervals, 1, 2), Width(P::Intervals, 7500), Left(P::Clef, 2100)}},
        {Only({48}), {Top(P::Intervals, 7000)}},
        {Only({49, 65}),
         {Width(P::Roman, 4000), Width(P::Accidentals, 4000), Hide(P::Roman, 1, 2), Hide(P::Accidentals, 1, 2),
          Disable(P::Accidentals, 6, 9), Top(P::Roman, 9900), Left(P::LetterNames, 8000),
          TopOf(P::LetterNames, P::Accidentals)}},
        {Only({51}), {Hide(P::Misc, 2, 5), Hide(P::Misc, 9, 14), Width(P::Misc, 1900)}},
        {Only({52}),
         {Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000), Disable(P::Accidentals, 6, 9),
          Hide(P::LetterNames, 1, 2), Width(P::LetterNames, 5250)}},
        {Only({54}),
         {Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000),
          Hide(P::Tech, 8, 15), Disable(P::Tech, 2, 4), Disable(P::Tech, 6, 7)}},
        // Lesson 77's dominant sevenths of G sharp, D sharp and A sharp minor
        // raise their leading note with a double sharp.
        {Only({57, 59, 74, 77, 78}),
         {Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9), In({77}, Enable(P::Accidentals, 6, 6)),
          Width(P::Accidentals, 4000), In({57}, Disable(P::Intervals, 5, 16)), Hide(P::Intervals, 7, 16),
          Hide(P::Intervals, 1, 2), Width(P::Intervals, 2360), Hide(P::Inversion, 1, 2),
          In({57, 59}, Disable(P::Inversion, 6, 6)), In({57, 59}, Width(P::LetterNames, 4700)),
          Width(P::Inversion, 2360)}},
        {Only({58}), {Disable(P::Accidentals, 6, 9)}},
        {Only({64}),
         {DisablePlain(P::Notes, 4, 16), Top(P::Notes, 8815), Hide(P::Accidentals, 1, 2),
          Disable(P::Accidentals, 6, 9), Enable(P::Accidentals, 6, 7), Top(P::Accidentals, 9790),
          Width(P::Accidentals, 4000), Left(P::Accidentals, 6315), Hide(P::Intervals, 7, 16),
          Hide(P::Intervals, 1, 2), Width(P::Intervals, 2360)}},
        {Only({67, 69}),
         {In({67}, Disable(P::Cadence, 3, 3)), In({67}, Disable(P::Cadence, 6, 7)), Hide(P::Accidentals, 1, 2),
          Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000)}},
        // Lessons 70-72 draw minor keys of up to six or seven sharps, whose
        // raised leading note is a double sharp; lesson 68 stops at four.
        {Only({68, 70, 71, 72}),
         {DisablePlain(P::Notes, 6, 16), Enable(P::Notes, 13, 13), Hide(P::Accidentals, 1, 2),
          Disable(P::Accidentals, 6, 9), Disable(P::Rests, 6, 9),
          In({70, 71, 72}, Enable(P::Accidentals, 6, 6)), Width(P::Accidentals, 4000), Hide(P::Rests, 1, 2),
          Hide(P::Rests, 10, 11), Width(P::Rests, 4000), Top(P::Rests, 9800)}},
        {Only({76}),
         {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9),
          Enable(P::Accidentals, 6, 6), Width(P::Accidentals, 4000), Hide(P::LetterNames, 1, 2),
          Width(P::LetterNames, 5250), TopOf(P::LetterNames, P::Accidentals),
          LeftAfter(P::LetterNames, P::Accidentals, 50)}},
        {Only({79, 87, 88}),
         {Disable(P::Notes, 9, 11), Disable(P::Notes, 15, 16), Hide(P::Misc, 1, 9), Disable(P::Misc, 12, 12),
          Hide(P::Misc, 13, 13), Width(P::Misc, 2360)}},
        {Only({80}), {Hide(P::Misc, 2, 12), Width(P::Misc, 1330)}},
        {Only({81, 85}),
         {Hide(P::Misc, 2, 13), Width(P::Misc, 665), Left(P::Misc, 7300), TopOf(P::Misc, P::Time)}},
        {Only({83, 86}),
         {Disable(P::Notes, 9, 11), Disable(P::Notes, 15, 16), Hide(P::Misc, 1, 9), Hide(P::Misc, 13, 14),
          Width(P::Misc, 1800)}},
        {Only({90, 91, 92, 93, 94}),
         {Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000), Hide(P::Misc, 1, 9), Disable(P::Misc, 12, 12),
          Hide(P::Misc, 13, 13), Width(P::Misc, 2360), TopOf(P::Misc, P::Time), Left(P::Clef, 2150),
          Left(P::Misc, 1590), Hide(P::LetterNames, 1, 2), LeftOf(P::LetterNames, P::Notes),
          Width(P::LetterNames, 5250), Top(P::LetterNames, 6900)}},
        {Only({95}),
         {Hide(P::Accidentals, 1, 2), Hide(P::Misc, 1, 9), Disable(P::Misc, 12, 12), Hide(P::Misc, 13, 13),
          Hide(P::LetterNames, 1, 2), Width(P::Notes, 675), Height(P::Notes, 7675),
          Top(P::Notes, 1000), Left(P::Notes, 14600), Width(P::Accidentals, 675), Height(P::Accidentals, 4200),
          Top(P::Accidentals, 1000), Left(P::Accidentals, 13900), Width(P::Clef, 675), Height(P::Clef, 2025),
          Top(P::Clef, 5300), Left(P::Clef, 13900), Width(P::Misc, 675), Height(P::Misc, 2600),
          Top(P::Misc, 7400), Left(P::Misc, 13900), Top(P::Time, 9500), Left(P::Time, 9000)}},
    };
    return kRows;
}

// Lesson 8 alternates note and rest exercises: its palettes offer the
// values of the kind the exercise asks for, and the dot from exercise 4 on.
const PaletteRow& Lesson8Row(int counter) {
    static const PaletteRow kRests = {
        Only({8}),
        {Enable(P::Rests, 3, 11), DisablePlain(P::Notes, 2, 16), EnableFromCounter(P::Rests, 11, 5),
         Hide(P::Rests, 1, 2), Width(P::Rests, 4700)}};
    static const PaletteRow kNotes = {
        Only({8}),
        {EnablePlain(P::Notes, 1, 7), DisablePlain(P::Notes, 8, 16), Disable(P::Rests, 3, 11),
         EnableFromCounter(P::Notes, 13, 5), Hide(P::Rests, 1, 2), Width(P::Rests, 4700)}};
    static const LessonBits kRestCounters = Only({4, 7, 9, 11, 13, 15});
    const bool rests = counter >= 0 && counter <= kLessonCount && kRestCounters.test(static_cast<size_t>(counter));
    return rests ? kRests : kNotes;
}

const PaletteRow* RowOf(int lesson, int counter) {
    if (lesson == 8) return &Lesson8Row(counter);
    if (lesson < 1 || lesson > kLessonCount) return nullptr;
    for (const PaletteRow& r : PaletteRows())
        if (r.lessons.test(static_cast<size_t>(lesson))) return &r;
    return nullptr;
}

void ForButtons(PaletteToolbar& tbr, const Setting& s, auto&& act) {
    const int first = std::max(1, static_cast<int>(s.a));
    const int last = std::min(tbr.Count(), static_cast<int>(s.b));
    for (int n = first; n <= last; ++n) act(n);
}

void Apply(frmTonquill& frm, const Setting& s, int counter) {
    PaletteWindow& p = Palette(frm, s.palette);
    PaletteToolbar* tbr = p.Toolbar();
    switch (s.op) {
    case Op::Hide: ForButtons(*tbr, s, [&](int n) { tbr->SetVisible(n, false); }); break;
    case Op::Disable: ForButtons(*tbr, s, [&](int n) { tbr->SetEnabled(n, false); }); break;
    case Op::Enable: ForButtons(*tbr, s, [&](int n) { tbr->SetEnabled(n, true); }); break;
    case Op::DisablePlain:
    case Op::EnablePlain: {
        const bool enable = s.op == Op::EnablePlain;
        ForButtons(*tbr, s, [&](int n) {
            if (tbr->Button(n).Style == tbrDefault) tbr->SetEnabled(n, enable);
        });
        break;
    }
    case Op::Press: ForButtons(*tbr, s, [&](int n) { tbr->SetValue(n, tbrPressed); }); break;
    case Op::EnableFromCounter: tbr->SetEnabled(static_cast<int>(s.a), counter >= s.b); break;
    case Op::Width: p.SetWidth(s.a); break;
    case Op::Height: p.SetHeight(s.a); break;
    case Op::Left: p.SetLeft(s.a); break;
    case Op::Top: p.SetTop(s.a); break;
    case Op::Caption: p.SetCaption(QString::fromLatin1(s.text)); break;
    case Op::TopOf: p.SetTop(Palette(frm, s.other).Top()); break;
    case Op::LeftOf: p.SetLeft(Palette(frm, s.other).Left()); break;
    case Op::LeftAfter: {
        const PaletteWindow& o = Palette(frm, s.other);
        p.SetLeft(o.Left() + o.Width() + s.a);
        break;
    }
    }
}

}  // namespace

void ConfigurePalettes(frmTonquill& frm) {
    const int lesson = g.nLesson;
    const int counter = frm.nExerciseCounter;
    // 1. The work area fits the window, at least the lesson's smallest
    // (larger for lesson 95's scores).
    ResizeLessonFrame(frm);
    // 2. The lesson's row, in order.
    if (const PaletteRow* row = RowOf(lesson, counter))
        for (const Setting& s : row->settings)
            if (s.only.none() || s.only.test(static_cast<size_t>(lesson))) Apply(frm, s, counter);
    // 3. The interval-quality pictures of the terminology.
    ShowIntervalPictures(frm);
    // Palettes the row has put back on their places keep clear of the
    // exercise and of each other.
    SettleShownPalettes(frm);
}

}  // namespace tq
