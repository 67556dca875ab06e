// A dialog of which the game keeps one instance: getme() makes it when absent, instance() answers
// it or none, and closing it forgets it, so the next getme() builds a new dialog.
//
//   class loadmap : public component::SingletonDialog<loadmap> {
//   public:
//       loadmap() : SingletonDialog("loadmap") {}
//   };
#pragma once

#include <memory>
#include <string>

#include "component/K3Dialog.h"

namespace component {

template <class T>
class SingletonDialog : public K3Dialog {
public:
    explicit SingletonDialog(std::string dialogName) : K3Dialog(std::move(dialogName)) {}

    // The single instance, made when absent.
    static std::shared_ptr<T> getme() {
        auto& s = slot();
        if (!s) s = std::make_shared<T>();
        return s;
    }
    // The single instance when it exists, else none.
    static std::shared_ptr<T> instance() { return slot(); }

protected:
    void onClose() override {
        auto& s = slot();
        if (s.get() == this) s.reset();
    }

private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> s;
        return s;
    }
};

}  // namespace component
