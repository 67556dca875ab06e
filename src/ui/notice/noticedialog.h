// The notice window of the login screen, built from the layout "notice": the login service's
// announcement (rich text, font sizes scaled to the screen) in the scrolling touch sheet 3,
// closed by button 1 or 2. It shows at most once per run, also after it was closed.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace starling::text {
class TextField;
}

namespace ui::notice {

class noticedialog : public component::SingletonDialog<noticedialog> {
public:
    // The login screen's notice shows once a run.
    static constexpr component::Lifetime kLifetime = component::Lifetime::Process;
    static inline bool haveshowed = false;

    noticedialog();

    void LoadokInit() override;
    void setNotice(const std::string& str);
    void onCloseDialog(rt::Event* e = nullptr);
    void dispose() override;

    const std::shared_ptr<starling::text::TextField>& text() const { return m_Text; }

private:
    std::shared_ptr<starling::text::TextField> m_Text;
};

}  // namespace ui::notice
