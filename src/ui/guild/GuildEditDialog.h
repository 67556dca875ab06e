// The guild notice editor (layout "guildEditDialog"): the cached notice in an input of at most
// 300 characters, cancel (5) and confirm (6). Confirming caches the text at once and sends it;
// the guild handler closes the editor when the server takes the change. While open, an invisible
// cover over the whole stage under its controls catches every other touch.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace starling::display {
class Canvas;
}
namespace component {
class K3Edit;
}

namespace ui::guild {

class GuildEditDialog : public component::SingletonDialog<GuildEditDialog> {
public:
    static constexpr int WORD_LIMIT = 300;

    GuildEditDialog();

    void LoadokInit() override;
    void onClose() override;
    void dispose() override;

    void onOk(rt::Event& e);
    void onCancel(rt::Event& e);
    // Closes the editor; the main screen's cover stays up for the guild window below.
    void closeThis();
    // The text as the notice's field carries it: at most the field's bytes in gb2312, cut after
    // the last whole character that fits.
    static std::string fitNotice(const std::string& text);

    std::shared_ptr<component::K3Edit> m_cEdit;
    std::shared_ptr<starling::display::Canvas> m_cCoverCanvas;

private:
    void initCanvas();
};

}  // namespace ui::guild
