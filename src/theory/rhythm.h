#pragma once
// Metres and note values as durations. One tick is 1/2048 of a quarter note.
namespace tq {

// Note-value codes and their lengths in ticks.
enum NoteValueCode { Whole = 0, Half = 1, Quarter = 2, Eighth = 3, Sixteenth = 4, ThirtySecondth = 5 };
constexpr int kTicksPerQuarter = 2048;

// Metre kinds (the upper figure 2, 3, 4, 6, 9, 12 of the metre's note value).
enum MetreKind { SimpleDuple = 1, SimpleTriple, SimpleQuadruple, CompoundDuple, CompoundTriple, CompoundQuadruple };

// The ticks of a note-value code 0..4; any other code gives 0.
int TicksOfValue(int code);
// Notes of the metre's value in one bar of a metre kind 1..6; else 0.
int NotesPerBar(int kind);

// The bar's length in quarter notes: 3/4 and 6/8 give 3, 2/2 gives 4.
double BarLengthInQuarters(int kind, int code);
// One beat in ticks: the value for simple metres, three of them for compound.
double BeatLengthInTicks(int kind, int code);

// The note value to write first for a duration, and the ticks still to write
// after it. A duration that cannot be written as notes shows "Cannot resolve
// rhythm" and returns -1 with a remainder of 0, so that the caller stops.
int SplitDuration(int duration, int& remainder);

}  // namespace tq
