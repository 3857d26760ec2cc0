// midigen - turns a plain note list into a Standard MIDI File.
//
// Usage: midigen input.notes output.mid
//
// The build runs this on data/tunes/*.notes so the tunes stay reviewable text
// in the repository while the program ships ready-to-play MIDI files.
//
// Note-list format
// ----------------
// A '#' at the start of a word begins a comment that runs to the end of the
// line (a '#' inside a word is a sharp, as in F#4). Words are separated by
// whitespace and may be spread over lines freely.
//
//   tempo N      quarter notes per minute (10..400), default 120. Applies to
//                the whole tune, so it may be given at most once.
//   program N    General MIDI program 0..127 for the current voice (default 0,
//                piano).
//   voice N      makes voice N (1..15) the current one. Each voice is its own
//                sequence of notes; all voices start together at the
//                beginning and play at the same time. Choosing a voice again
//                continues it where it stopped. Before any "voice" line the
//                current voice is 1.
//   NOTE DUR     a note: letter A-G, optional '#' or 'b', octave -1..9
//                (C4 = middle C = MIDI 60), e.g. C4, F#3, Bb5.
//   r DUR        a rest.
//   [N N ...] DUR  a chord: the notes inside the brackets sound together.
//
// DUR is one of w h q e s (whole, half, quarter, eighth, sixteenth), with an
// optional '.' that lengthens it by half (q. = three eighths).
//
// Example:
//   tempo 96
//   program 0
//   voice 1
//   C4 q  D4 e  E4 e  F4 q.  r q  [C4 E4 G4] h
//
// Output: format 1, 480 ticks per quarter note. Track 0 holds the tempo,
// then one track per voice, voice N on MIDI channel N-1 (channel 10 is
// skipped, being the General MIDI drum channel).

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int ticksPerQuarter = 480;
constexpr int maxVoice = 15;
constexpr int noteVelocity = 88;

struct InputError {
    int line;
    std::string message;
};

struct Token {
    std::string text;
    int line;
};

struct NoteEvent {
    std::uint32_t start;
    std::uint32_t length;
    int key;
};

struct Voice {
    int program = 0;
    std::uint32_t time = 0;
    std::vector<NoteEvent> notes;
};

std::vector<Token> tokenize(std::istream &in)
{
    std::vector<Token> tokens;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            // '#' is also a sharp sign; it only starts a comment when it
            // cannot belong to a note name, i.e. at the start of a word.
            std::string kept;
            for (std::size_t i = 0; i < line.size(); ++i) {
                const bool wordStart = i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))
                    || line[i - 1] == '[' || line[i - 1] == ']';
                if (line[i] == '#' && wordStart)
                    break;
                kept += line[i];
            }
            line = kept;
        }
        std::string word;
        auto flush = [&] {
            if (!word.empty()) {
                tokens.push_back({word, lineNo});
                word.clear();
            }
        };
        for (char c : line) {
            if (std::isspace(static_cast<unsigned char>(c))) {
                flush();
            } else if (c == '[' || c == ']') {
                flush();
                tokens.push_back({std::string(1, c), lineNo});
            } else {
                word += c;
            }
        }
        flush();
    }
    return tokens;
}

std::optional<int> parseInt(std::string_view s)
{
    int value = 0;
    const auto *end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<int> parseNote(std::string_view s)
{
    if (s.size() < 2)
        return std::nullopt;
    static const std::map<char, int> steps = {
        {'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    const auto step = steps.find(s[0]);
    if (step == steps.end())
        return std::nullopt;
    int pitch = step->second;
    std::size_t pos = 1;
    if (s[pos] == '#') {
        ++pitch;
        ++pos;
    } else if (s[pos] == 'b') {
        --pitch;
        ++pos;
    }
    if (pos >= s.size())
        return std::nullopt;
    const auto octave = parseInt(s.substr(pos));
    if (!octave || *octave < -1 || *octave > 9)
        return std::nullopt;
    const int key = (*octave + 1) * 12 + pitch;
    if (key < 0 || key > 127)
        return std::nullopt;
    return key;
}

std::optional<std::uint32_t> parseDuration(std::string_view s)
{
    if (s.empty() || s.size() > 2)
        return std::nullopt;
    std::uint32_t ticks = 0;
    switch (s[0]) {
    case 'w': ticks = ticksPerQuarter * 4; break;
    case 'h': ticks = ticksPerQuarter * 2; break;
    case 'q': ticks = ticksPerQuarter; break;
    case 'e': ticks = ticksPerQuarter / 2; break;
    case 's': ticks = ticksPerQuarter / 4; break;
    default: return std::nullopt;
    }
    if (s.size() == 2) {
        if (s[1] != '.')
            return std::nullopt;
        ticks += ticks / 2;
    }
    return ticks;
}

struct Song {
    int tempo = 120;
    std::map<int, Voice> voices;
};

Song parse(const std::vector<Token> &tokens)
{
    Song song;
    bool tempoSeen = false;
    int current = 1;
    std::size_t i = 0;

    auto next = [&](const Token &after, const char *what) -> const Token & {
        if (i >= tokens.size())
            throw InputError{after.line, std::string("missing ") + what + " after '" + after.text + "'"};
        return tokens[i++];
    };
    auto number = [&](const Token &keyword, int low, int high) {
        const Token &t = next(keyword, "number");
        const auto value = parseInt(t.text);
        if (!value || *value < low || *value > high)
            throw InputError{t.line, "'" + keyword.text + "' needs a number from " + std::to_string(low)
                                         + " to " + std::to_string(high) + ", got '" + t.text + "'"};
        return *value;
    };
    auto duration = [&](const Token &after) {
        const Token &t = next(after, "duration");
        const auto ticks = parseDuration(t.text);
        if (!ticks)
            throw InputError{t.line, "bad duration '" + t.text + "' (use w h q e s, optionally with '.')"};
        return *ticks;
    };
    auto place = [&](const std::vector<int> &keys, std::uint32_t ticks) {
        Voice &v = song.voices[current];
        for (int key : keys)
            v.notes.push_back({v.time, ticks, key});
        if (v.time > UINT32_MAX / 2)
            throw InputError{0, "tune is too long"};
        v.time += ticks;
    };

    while (i < tokens.size()) {
        const Token &t = tokens[i++];
        if (t.text == "tempo") {
            if (tempoSeen)
                throw InputError{t.line, "tempo given twice"};
            tempoSeen = true;
            song.tempo = number(t, 10, 400);
        } else if (t.text == "program") {
            song.voices[current].program = number(t, 0, 127);
        } else if (t.text == "voice") {
            current = number(t, 1, maxVoice);
            song.voices[current];
        } else if (t.text == "r") {
            place({}, duration(t));
        } else if (t.text == "[") {
            std::vector<int> keys;
            for (;;) {
                const Token &n = next(t, "']'");
                if (n.text == "]")
                    break;
                const auto key = parseNote(n.text);
                if (!key)
                    throw InputError{n.line, "unknown note name '" + n.text + "' in chord"};
                keys.push_back(*key);
            }
            if (keys.empty())
                throw InputError{t.line, "empty chord"};
            place(keys, duration(tokens[i - 1]));
        } else if (t.text == "]") {
            throw InputError{t.line, "']' without '['"};
        } else if (const auto key = parseNote(t.text)) {
            place({*key}, duration(t));
        } else {
            throw InputError{t.line, "unknown note name or word '" + t.text + "'"};
        }
    }

    const bool anyNote = std::any_of(song.voices.begin(), song.voices.end(),
                                     [](const auto &v) { return !v.second.notes.empty(); });
    if (!anyNote)
        throw InputError{0, "no notes in input"};
    return song;
}

void putVarLen(std::string &out, std::uint32_t value)
{
    std::uint8_t bytes[5];
    int n = 0;
    bytes[n++] = value & 0x7f;
    while ((value >>= 7) != 0)
        bytes[n++] = static_cast<std::uint8_t>((value & 0x7f) | 0x80);
    while (n > 0)
        out += static_cast<char>(bytes[--n]);
}

void putBE(std::string &out, std::uint32_t value, int bytes)
{
    for (int b = bytes - 1; b >= 0; --b)
        out += static_cast<char>((value >> (8 * b)) & 0xff);
}

std::string chunk(const char *id, const std::string &body)
{
    std::string out(id, 4);
    putBE(out, static_cast<std::uint32_t>(body.size()), 4);
    return out + body;
}

std::string tempoTrack(int bpm)
{
    std::string t;
    putVarLen(t, 0);
    t += "\xff\x51\x03";
    putBE(t, 60'000'000u / static_cast<std::uint32_t>(bpm), 3);
    putVarLen(t, 0);
    t += "\xff\x58\x04\x04\x02\x18\x08"; // 4/4, for editors that show bars
    putVarLen(t, 0);
    t += "\xff\x2f";
    t += '\0';
    return chunk("MTrk", t);
}

int channelOf(int voice)
{
    const int ch = voice - 1;
    return ch >= 9 ? ch + 1 : ch;
}

std::string voiceTrack(int voiceNo, const Voice &voice)
{
    struct Ev {
        std::uint32_t time;
        bool on;
        int key;
    };
    std::vector<Ev> events;
    for (const auto &n : voice.notes) {
        events.push_back({n.start, true, n.key});
        events.push_back({n.start + n.length, false, n.key});
    }
    // At equal times note-offs go first, so a repeated key is released
    // before it is struck again.
    std::stable_sort(events.begin(), events.end(), [](const Ev &a, const Ev &b) {
        if (a.time != b.time)
            return a.time < b.time;
        return !a.on && b.on;
    });

    const int ch = channelOf(voiceNo);
    std::string t;
    putVarLen(t, 0);
    t += static_cast<char>(0xc0 | ch);
    t += static_cast<char>(voice.program);
    std::uint32_t last = 0;
    for (const auto &e : events) {
        putVarLen(t, e.time - last);
        last = e.time;
        t += static_cast<char>((e.on ? 0x90 : 0x80) | ch);
        t += static_cast<char>(e.key);
        t += static_cast<char>(e.on ? noteVelocity : 0);
    }
    putVarLen(t, std::max(voice.time, last) - last);
    t += "\xff\x2f";
    t += '\0';
    return chunk("MTrk", t);
}

std::string render(const Song &song)
{
    std::string header;
    putBE(header, 1, 2); // format 1
    putBE(header, static_cast<std::uint32_t>(song.voices.size() + 1), 2);
    putBE(header, ticksPerQuarter, 2);
    std::string out = chunk("MThd", header);
    out += tempoTrack(song.tempo);
    for (const auto &[no, voice] : song.voices)
        out += voiceTrack(no, voice);
    return out;
}

int run(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: midigen input.notes output.mid\n";
        return 2;
    }
    const std::string inName = argv[1];
    const std::string outName = argv[2];
    std::ifstream in(inName);
    if (!in) {
        std::cerr << "midigen: cannot open '" << inName << "'\n";
        return 1;
    }
    Song song;
    try {
        song = parse(tokenize(in));
    } catch (const InputError &e) {
        std::cerr << inName << ':';
        if (e.line > 0)
            std::cerr << e.line << ':';
        std::cerr << " error: " << e.message << '\n';
        return 1;
    }
    const std::string bytes = render(song);
    std::ofstream out(outName, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
        std::cerr << "midigen: cannot write '" << outName << "'\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception &e) {
        std::cerr << "midigen: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "midigen: unexpected failure\n";
    }
    return 1;
}
