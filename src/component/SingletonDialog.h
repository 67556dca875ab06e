// A dialog of which the game keeps one instance, and its class's entry in the dialog registry:
// the short and the qualified class name, the factory (getme) and the instance slot. getme()
// builds the dialog when absent, from its layout when the class has one (createdialog names and registers it under
// the class's short name) or else registers it as it is; instance() answers it or none; Close
// empties the slot, so the next getme() builds a new dialog.
//
// Every class joins its lifetime (component/SessionScope.h) under its qualified name: Session
// unless the class declares `static constexpr component::Lifetime kLifetime` itself. The end of
// that lifetime closes the instance, shown or not.
//
//   class hero : public component::SingletonDialog<hero> {
//   public:
//       hero() : SingletonDialog("hero", kFromLayout) {}   // built from "assets/ui/hero.Xml"
//   };
#pragma once

#include <memory>
#include <string>

#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "component/SessionScope.h"
#include "rt/Error.h"
#include "rt/Object.h"

namespace component {

template <class T>
class SingletonDialog : public K3Dialog {
public:
    static constexpr bool kFromLayout = true;
    // How long the instance lives; a class that lives otherwise declares its own.
    static constexpr Lifetime kLifetime = Lifetime::Session;

    // layoutName: the layout the dialog is built from when fromLayout is set.
    explicit SingletonDialog(std::string layoutName, bool fromLayout = false)
        : layoutName_(std::move(layoutName)), fromLayout_(fromLayout) {
        setDialogName(shortName());
    }

    // The single instance, built when absent. A build that throws leaves no instance.
    static std::shared_ptr<T> getme() {
        (void)registered_;
        if (auto& s = slot()) return s;
        return build(std::make_shared<T>());
    }
    // The single instance, built when absent, or none when the class is built from a layout
    // that is not there: for code that also runs without screens (the session layer in a tool
    // without display and resources), where a screen that cannot be built is no fault.
    static std::shared_ptr<T> ifLaidOut() {
        (void)registered_;
        if (auto& s = slot()) return s;
        auto d = std::make_shared<T>();
        if (d->fromLayout_ && !K3UIManager::hasLayout(d->layoutName_)) return nullptr;
        return build(std::move(d));
    }
    // The single instance when it exists, else none.
    static std::shared_ptr<T> instance() { return slot(); }
    // The class's registry name: its name without package.
    static std::string shortName() {
        const std::string full = rt::qualifiedTypeName(typeid(T));
        const size_t cut = full.rfind("::");
        return cut == std::string::npos ? full : full.substr(cut + 2);
    }
    const std::string& layoutName() const { return layoutName_; }

protected:
    // The control of that id when it is a T; else an error naming the layout, the id and the
    // kind needed (kind: "tab", "label" and the like).
    template <class C>
    std::shared_ptr<C> requireControl(int id, const char* kind) const {
        auto c = getTyped<C>(id);
        if (!c)
            throw rt::Error("layout \"" + layoutName_ + "\": control " + std::to_string(id) +
                            (getComponent(id) ? " is not a " : " is missing, a ") + kind + " is needed");
        return c;
    }
    void releaseInstance() override {
        auto& s = slot();
        if (s.get() == this) s.reset();
    }

private:
    static std::shared_ptr<T> build(std::shared_ptr<T> d) {
        auto& s = slot();
        s = d;
        try {
            if (d->fromLayout_) {
                K3UIManager::createdialog(d->layoutName_, d);
            } else {
                K3UIManager::registerDialog(d);
            }
        } catch (...) {
            if (s == d) s.reset();
            throw;
        }
        return d;
    }
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> s;
        return s;
    }
    static K3UIManager::DialogClass entry() {
        return K3UIManager::DialogClass{[] { return std::static_pointer_cast<K3Dialog>(getme()); },
                                        [] { return std::static_pointer_cast<K3Dialog>(instance()); }};
    }
    // The end of the class's lifetime: the instance closes, shown or not, also one whose own
    // Close declines while it is busy.
    static void endInstance() {
        const auto d = slot();
        if (!d) return;
        d->Close();
        if (slot() == d) d->K3Dialog::Close();
        if (slot() == d) slot().reset();
    }
    // Under the short name and the qualified one ("ui.active::activeDialog"); the lifetime under
    // the qualified one.
    static inline const bool registered_ =
        K3UIManager::registerDialogClass(shortName(), entry()) &&
        K3UIManager::registerDialogClass(rt::qualifiedTypeName(typeid(T)), entry()) &&
        SessionScope::join(T::kLifetime, rt::qualifiedTypeName(typeid(T)).c_str(), &endInstance);

    std::string layoutName_;
    bool fromLayout_;
};

}  // namespace component
