#pragma once
// The rows of the scale lessons that name each scale in a sentence under
// its staff (17-22, 24-29, 31-33, 36): where the first staff and sentence
// stand and how far apart the rows are.
//
// The key-signature check reads a sign's step from whole multiples of 75
// twips counted from the frame's top, so every staff stands 15 twips past
// such a multiple, as the other scale lessons' staves do: the rows are a
// whole number of steps apart.

namespace tq {

// The rows of the scales written with a key name, most with a note value
// or a short sentence after it, under each staff (17, 20, 36 and the scales
// written up and down: 18, 19, 21, 22, 24-29, 31-33). Below a staff, a head
// on the third leger line ends 1500.6 twips under the staff's Top, a sharp
// beside it 1621, the slur under it 1696.5, and a numeral under it (its ink
// two white pixels below the head, eight pixels tall) 1651; a slur under a
// numbered note passes below its numeral, 1876.5. Above a staff, a head on
// the third leger line starts 150.6 twips over its Top, a sharp on it 272,
// a flat 322, a key-signature flat 330 and a double flat 395; a slur arched
// over a signed note there 511.5, over a double flat 586.5. The sentence,
// 16 pixels of ink from 30 twips below its Top, stands 1710 below its
// staff's Top (1890 under the numerals and slurs of 17 and 18); the rows
// stand far enough apart, and the first staff low enough, that two white
// pixels part the tallest ink the lesson's palettes let the student write
// there from the sentence above and below and from the frame's top edge.
// Lessons with fewer tools keep their rows shorter; where the screen is too
// short for the rows, the frame scrolls.
struct LabelledScaleRows {
    double staffTop;            // the first staff's Top
    double rowStep;             // from one row to the next
    double captionDrop = 1710;  // from a staff's Top to its sentence's
    double CaptionTop() const { return staffTop + captionDrop; }  // the first sentence's Top
    double NumeralTop() const { return staffTop + 1275; }       // the first row's numerals' Top
    // Lesson 20's sentence holds a sign, which reaches a pixel below the
    // words' descenders: it stands a pixel higher, as no slur comes under
    // its staff.
    double SignedCaptionTop() const { return CaptionTop() - 15; }
};

// The lessons whose palettes offer the double flat.
inline constexpr int kDoubleFlatRowLessons[] = {26, 27, 28, 29, 31, 32, 33, 36};
// The lessons whose palettes offer slurs, and of those the ones whose
// students also write numerals under the notes.
inline constexpr int kSlurRowLessons[] = {17, 18, 19, 21, 22, 25, 26, 28, 29};
inline constexpr int kNumeralAndSlurRowLessons[] = {17, 18};

inline LabelledScaleRows LabelledScaleRowsOf(int lesson) {
    const auto in = [lesson](const auto& lessons) {
        for (int l : lessons)
            if (l == lesson) return true;
        return false;
    };
    if (in(kNumeralAndSlurRowLessons)) return {615, 2775, 1890};
    if (in(kSlurRowLessons)) return in(kDoubleFlatRowLessons) ? LabelledScaleRows{690, 2625} : LabelledScaleRows{615, 2550};
    if (in(kDoubleFlatRowLessons)) return {465, 2475};
    return {390, 2400};
}

}  // namespace tq
