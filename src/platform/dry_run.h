#pragma once
// A change tried and taken back. While a DryRun is alive, every change made
// to the controls (a member written, an element of a control array loaded or
// unloaded, the order of a container's children front to back, the inner
// lists of the symbols that keep them) and to the values handed to Keep is
// recorded; the destructor puts each back as it was, the last change first.
//
// This is how the lesson frame knows what a press will do before it is
// made: the press itself runs under a DryRun, what it changed is read off,
// and everything is put back. A preview drawn from that reading and the
// press made later run the same code on the same state, so they cannot
// disagree. Nothing a dry run does may reach outside the program's controls
// and the values it keeps: the seams that would (a message box, a grading)
// ask Active() and do nothing while it is true.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <set>
#include <vector>

namespace tq {

class Control;

class DryRun {
public:
    // TryOnly: everything is put back at the end. Watch: the changes stay;
    // the run only tells what they were (a press made for real, to know
    // whether it changed anything).
    enum class Mode { TryOnly, Watch };
    explicit DryRun(Mode mode = Mode::TryOnly);
    ~DryRun();
    DryRun(const DryRun&) = delete;
    DryRun& operator=(const DryRun&) = delete;

    // Whether changes are being recorded now (a dry run is alive and not
    // putting things back).
    static bool Active();
    // Whether the run recording now will put everything back: what it does
    // must not reach the student (a question, a grading, a status message).
    static bool TriesOnly();

    // Records how to undo a change about to be made to `member` of `owner`
    // (null: a value of no control), and, for the member's first change in
    // this dry run, how to tell whether it differs from what it was then.
    // Does nothing when no dry run is recording.
    static void Record(Control* owner, const void* member, std::function<void()> undo,
                       std::function<bool()> differs = {});
    // Records where `moved` stands among its siblings, front to back,
    // before it is raised or lowered.
    static void RecordStacking(QWidget* moved);
    // Records a control array's new element, and one taken out of its array
    // (kept alive and hidden until the dry run ends).
    static void RecordLoaded(Control* element, std::function<void()> undo);
    static void RecordUnloaded(Control* element, std::function<void()> undo);
    // Keeps `value` as it is now, to be put back at the end.
    template <class T>
    static void Keep(T& value) {
        if (Active()) Record(nullptr, &value, [&value, was = value] { value = was; });
    }

    // What the dry run has changed so far: the controls of which a member
    // that `counts` names differs now from what it was before (elements
    // loaded or unloaded in the run left out), the elements it loaded and
    // is keeping loaded, and the elements it unloaded.
    using MemberFilter = std::function<bool(const Control& owner, const void* member)>;
    std::vector<Control*> Changed(const MemberFilter& counts) const;
    std::vector<Control*> Loaded() const;
    std::vector<Control*> Unloaded() const;
    // Whether `member`, changed in this dry run, differs now from what it
    // was before its first change (false for one not changed).
    bool Differs(const void* member) const;
    // The words the tried change would show the student (a status message);
    // Say keeps them in the dry run alive now.
    static void Say(const QString& words);
    const QString& Words() const { return words_; }

    // While one is alive, changes are made for good: what a dry run sets up
    // beside what it tries (a preview of the outcome) is not taken back.
    class Paused {
    public:
        Paused();
        ~Paused();
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;

    private:
        bool was_;
    };

private:
    struct FirstChange {
        Control* owner;
        const void* member;
        std::function<bool()> differs;
    };
    std::vector<std::function<void()>> undo_;
    std::vector<FirstChange> firsts_;
    std::set<const void*> members_;
    std::vector<QPointer<Control>> loaded_, unloaded_;
    QString words_;
    Mode mode_;
    DryRun* outer_ = nullptr;
};

}  // namespace tq
