/*
 * Runs nest as a stack: gCurrent points at the innermost living run, and outer_ links it to the
 * one it replaced. The static Record functions write to that innermost run alone, and its
 * destructor plays the undo list while gPuttingBack keeps those writes from being recorded. A
 * Watch run fills the same lists of changes but keeps no undo, so its destructor has nothing to
 * play.
 */
#include "platform/dry_run.h"

#include "platform/control.h"

namespace tq {
namespace {

DryRun* gCurrent = nullptr;
bool gPuttingBack = false;

}  // namespace

DryRun::DryRun(Mode mode) : mode_(mode), outer_(gCurrent) { gCurrent = this; }

DryRun::~DryRun() {
    // Put back while recording nothing: the undos write members again.
    const bool was = gPuttingBack;
    gPuttingBack = true;
    // Newest first, as each undo restores the state just before its own change: after 1, 2, 3 the
    // undos write 2, then 1.
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
    // Not simply false: a run ending inside a Paused scope must leave recording off.
    gPuttingBack = was;
    gCurrent = outer_;
}

bool DryRun::Active() { return gCurrent != nullptr && !gPuttingBack; }

bool DryRun::TriesOnly() {
    // A Watch run nested in a TryOnly one still answers true. gPuttingBack plays no part here, so
    // this can be true while Active() is false.
    for (const DryRun* r = gCurrent; r; r = r->outer_)
        if (r->mode_ == Mode::TryOnly) return true;
    return false;
}

DryRun::Paused::Paused() : was_(gPuttingBack) { gPuttingBack = true; }
DryRun::Paused::~Paused() { gPuttingBack = was_; }

void DryRun::Record(Control* owner, const void* member, std::function<void()> undo,
                    std::function<bool()> differs) {
    if (!Active()) return;
    // Only the first write keeps its test, which holds the oldest value: 1, 2, 1 then counts as
    // unchanged.
    if (gCurrent->members_.insert(member).second && differs)
        gCurrent->firsts_.push_back({owner, member, std::move(differs)});
    if (gCurrent->mode_ == Mode::TryOnly) gCurrent->undo_.push_back(std::move(undo));
}

std::vector<Control*> DryRun::Changed(const MemberFilter& counts) const {
    std::set<const Control*> skip;
    for (const auto& list : {&loaded_, &unloaded_})
        for (const QPointer<Control>& c : *list) skip.insert(c.data());
    std::vector<Control*> changed;
    std::set<const Control*> seen;
    for (const FirstChange& f : firsts_) {
        if (!f.owner || skip.count(f.owner) || seen.count(f.owner)) continue;
        if (counts && !counts(*f.owner, f.member)) continue;
        if (!f.differs()) continue;
        // Marked only once a member has passed, so one that went back to its old value does not
        // hide another of the same control.
        seen.insert(f.owner);
        changed.push_back(f.owner);
    }
    return changed;
}

bool DryRun::Differs(const void* member) const {
    for (const FirstChange& f : firsts_)
        if (f.member == member) return f.differs();
    return false;
}

void DryRun::Say(const QString& words) {
    if (gCurrent) gCurrent->words_ = words;
}

std::vector<Control*> DryRun::Loaded() const {
    std::vector<Control*> r;
    std::set<const Control*> gone;
    for (const QPointer<Control>& c : unloaded_) gone.insert(c.data());
    // An element both loaded and unloaded in this run appears in neither list.
    for (const QPointer<Control>& c : loaded_)
        if (c && !gone.count(c.data())) r.push_back(c.data());
    return r;
}

std::vector<Control*> DryRun::Unloaded() const {
    std::vector<Control*> r;
    std::set<const Control*> born;
    for (const QPointer<Control>& c : loaded_) born.insert(c.data());
    for (const QPointer<Control>& c : unloaded_)
        if (c && !born.count(c.data())) r.push_back(c.data());
    return r;
}

void DryRun::RecordStacking(QWidget* moved) {
    if (!Active() || gCurrent->mode_ != Mode::TryOnly || !moved || !moved->parentWidget()) return;
    // The sibling just above `moved` now: putting it back under that one,
    // the last move first, gives the old order again.
    QPointer<QWidget> above;
    const QObjectList& siblings = moved->parentWidget()->children();
    // Qt lists children back to front. With A, B, C, raising A records B; the undo turns B, C, A
    // into A, B, C.
    for (qsizetype k = siblings.indexOf(moved) + 1; k < siblings.size() && !above; ++k)
        if (auto* w = qobject_cast<QWidget*>(siblings[k])) above = w;
    gCurrent->undo_.push_back([moved = QPointer<QWidget>(moved), above] {
        if (!moved) return;
        if (above)
            moved->stackUnder(above);
        else
            moved->raise();
    });
}

void DryRun::RecordLoaded(Control* element, std::function<void()> undo) {
    if (!Active()) return;
    gCurrent->loaded_.emplace_back(element);
    if (gCurrent->mode_ == Mode::TryOnly) gCurrent->undo_.push_back(std::move(undo));
}

void DryRun::RecordUnloaded(Control* element, std::function<void()> undo) {
    if (!Active()) return;
    gCurrent->unloaded_.emplace_back(element);
    // ControlArray hands over an empty undo when no run is TryOnly; this test keeps it from being
    // called.
    if (gCurrent->mode_ == Mode::TryOnly) gCurrent->undo_.push_back(std::move(undo));
}

}  // namespace tq
