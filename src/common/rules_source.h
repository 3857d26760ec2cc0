#pragma once

// Where a layer below the lesson table reads a lesson's rules from: the lesson
// table installs the lookup when it is made, so the canvas, the palettes and
// the layout read their own rules without including the table. Until then, and
// where the lookup is cleared, every lesson has the default rules, which do
// nothing.

namespace tq {

template <typename Rules>
class RulesSource {
public:
    using Lookup = const Rules& (*)(int lesson);

    void Install(Lookup lookup) { lookup_ = lookup ? lookup : Defaults; }
    const Rules& Of(int lesson) const { return lookup_(lesson); }

private:
    static const Rules& Defaults(int) {
        static const Rules defaults;
        return defaults;
    }

    Lookup lookup_ = Defaults;
};

}  // namespace tq
