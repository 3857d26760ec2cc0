#pragma once
// ControlArray<T>: a control array of the lesson frame. Element 0 is the
// hidden template that the layouts configure; Load(i) creates element i as a
// hidden copy of element 0 with all its members, Unload(i) removes it again.
// Mouse events of every element reach the array's handlers with the index.
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/control.h"

namespace tq {

using IndexedMouseHandler = std::function<void(int index, int button, int shift, double x, double y)>;

// What every control array offers whatever its element type: routines that
// clear or count the elements of several kinds of arrays take these.
class ControlArrayBase {
public:
    virtual ~ControlArrayBase() = default;
    virtual const QString& Name() const = 0;
    virtual bool IsLoaded(int i) const = 0;
    virtual int UBound() const = 0;
    virtual Control& Element(int i) const = 0;
    virtual Control& LoadElement(int i) = 0;
    virtual void Unload(int i) = 0;
    // Keeps a copy of the template as it stands now, a child of `keeper`
    // (which is never shown); RestoreTemplate writes every member of that
    // copy back to the template.
    virtual void KeepTemplate(QWidget* keeper) = 0;
    virtual void CreateTemplate(QWidget* parent) = 0;
    virtual void RestoreTemplate() = 0;
};

template <class T>
class ControlArray : public ControlArrayBase {
public:
    // Creates the template element 0 as a child of parent.
    ControlArray(QWidget* parent, const QString& name) : name_(name) { ControlArray::CreateTemplate(parent); }
    // An array whose template is created later, by CreateTemplate, once its
    // parent exists; until then it has no element.
    explicit ControlArray(const QString& name) : name_(name) {}
    // Creates the template element 0 as a child of parent; once only.
    void CreateTemplate(QWidget* parent) override {
        if (!items_.empty()) throw std::logic_error(("template already created: " + name_).toStdString());
        items_.resize(1);
        items_[0] = new T(parent);
        items_[0]->setObjectName(name_ + "(0)");
        Wire(0);
    }
    ~ControlArray() override {
        for (auto& t : items_)
            if (t) delete t.data();
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    const QString& Name() const override { return name_; }
    Control& Element(int i) const override { return *Checked(i); }
    Control& LoadElement(int i) override { return Load(i); }

    // Element i; it must be loaded.
    T& operator()(int i) const { return *Checked(i); }
    T& operator[](int i) const { return *Checked(i); }

    bool IsLoaded(int i) const override {
        return i >= 0 && i < static_cast<int>(items_.size()) && items_[i] != nullptr;
    }

    // Loads element i as a hidden copy of the template. Loading an element that
    // is already loaded is a programming error.
    T& Load(int i) {
        if (i <= 0) throw std::logic_error(("cannot load element " + name_ + QString("(%1)").arg(i)).toStdString());
        if (!IsLoaded(0)) throw std::logic_error(("no template to copy: " + name_).toStdString());
        if (IsLoaded(i)) throw std::logic_error(("already loaded: " + name_ + QString("(%1)").arg(i)).toStdString());
        if (i >= static_cast<int>(items_.size())) items_.resize(i + 1);
        T* t = new T(items_[0]->parentWidget());
        {
            // A dry run takes the element away whole: how it was made up
            // needs no undoing.
            const DryRun::Paused made;
            t->setObjectName(name_ + QString("(%1)").arg(i));
            t->CopyFrom(*items_[0]);
            t->Visible = false;
            t->setVisible(false);
            items_[i] = t;
            Wire(i);
        }
        DryRun::RecordLoaded(t, [this, i, t] {
            if (IsLoaded(i) && items_[i].data() == t) Release(i);
            t->hide();
            t->deleteLater();
        });
        return *t;
    }

    // Unloads element i; an element that is not loaded, and the template, are
    // left alone. The widget is deleted later, so that a handler may unload the
    // element whose event it is serving.
    void Unload(int i) override {
        if (i <= 0 || !IsLoaded(i)) return;
        T* t = items_[i].data();
        Release(i);
        t->hide();
        if (DryRun::Active() && DryRun::TriesOnly()) {
            // Tried only: the element waits, hidden, to be put back.
            DryRun::RecordUnloaded(t, [this, i, t] {
                if (i >= static_cast<int>(items_.size())) items_.resize(i + 1);
                items_[i] = t;
                Wire(i);
                t->setVisible(t->Visible.v());
            });
            return;
        }
        DryRun::RecordUnloaded(t, {});
        t->deleteLater();  // QPointer in a pending delete: the destructor skips it once it is gone
    }

    // Unloads every element but the template.
    void UnloadAll() {
        for (int i = UBound(); i >= 1; --i) Unload(i);
    }

    void KeepTemplate(QWidget* keeper) override {
        kept_ = new T(keeper);
        kept_->CopyFrom(*items_[0]);
    }
    void RestoreTemplate() override {
        if (kept_) items_[0]->CopyFrom(*kept_);
    }

    int LBound() const { return 0; }
    int UBound() const override { return static_cast<int>(items_.size()) - 1; }

    // The indexes of the loaded elements, template included, in order.
    std::vector<int> Indexes() const {
        std::vector<int> r;
        for (int i = 0; i < static_cast<int>(items_.size()); ++i)
            if (items_[i]) r.push_back(i);
        return r;
    }

    // The loaded elements above the template.
    int LoadedCount() const {
        int n = 0;
        for (size_t i = 1; i < items_.size(); ++i)
            if (items_[i]) ++n;
        return n;
    }

    IndexedMouseHandler MouseDown, MouseMove, MouseUp;
    std::function<void(int index)> Click;

private:
    // Takes element i out of the array and off its handlers.
    void Release(int i) {
        T* t = items_[i].data();
        items_[i] = nullptr;
        t->onMouseDown = nullptr;
        t->onMouseMove = nullptr;
        t->onMouseUp = nullptr;
        t->onClick = nullptr;
        while (items_.size() > 1 && items_.back() == nullptr) items_.pop_back();
    }

    T* Checked(int i) const {
        if (!IsLoaded(i)) throw std::out_of_range(("element not loaded: " + name_ + QString("(%1)").arg(i)).toStdString());
        return items_[i].data();
    }

    void Wire(int i) {
        T* t = items_[i].data();
        t->onMouseDown = [this, i](int b, int s, double x, double y) { if (MouseDown) MouseDown(i, b, s, x, y); };
        t->onMouseMove = [this, i](int b, int s, double x, double y) { if (MouseMove) MouseMove(i, b, s, x, y); };
        t->onMouseUp = [this, i](int b, int s, double x, double y) { if (MouseUp) MouseUp(i, b, s, x, y); };
        t->onClick = [this, i] { if (Click) Click(i); };
    }

    QString name_;
    std::vector<QPointer<T>> items_;  // children of the template's parent; deleted with the array
    QPointer<T> kept_;                // the template's kept copy, deleted with its keeper
};

}  // namespace tq
