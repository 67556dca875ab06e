/*
 * Fills the editor with the cached notice, and on confirm cuts the text to the size the message
 * can carry, caches it and sends it. Confirming does not close the dialog here; cancel and the
 * close event both go through closeThis.
 */
#include "ui/guild/GuildEditDialog.h"

#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "rt/Charset.h"
#include "starling/display/Canvas.h"
#include "ui/control.h"
#include "ui/guild/MsgDef/stGlobalGuildChangeNotice.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/myguildTemData.h"

namespace ui::guild {

namespace {

constexpr int kEdit = 4;
constexpr int kCancel = 5;
constexpr int kConfirm = 6;

// The length in bytes of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t sequenceLength(unsigned char c) {
    // Tested from the highest lead byte down, because 0xE4 would also pass the 0xC0 test.
    // Continuation bytes (0x80 to 0xBF) fall through to 1, so a scan always advances.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

GuildEditDialog::GuildEditDialog() : SingletonDialog("guildEditDialog", kFromLayout) {}

void GuildEditDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    m_cEdit = requireControl<component::K3Edit>(kEdit, "edit");
    const auto cancel = requireControl<component::K3Button>(kCancel, "button");
    const auto confirm = requireControl<component::K3Button>(kConfirm, "button");
    m_cEdit->setMaxChar(WORD_LIMIT);
    m_cEdit->setFontName("msyh");
    // The cached notice goes in before the word filter is on.
    m_cEdit->setText(myguildTemData::myguildNotice);
    m_cEdit->setFilter(true);
    cancel->addActionListener(rt::fn(this, &GuildEditDialog::onCancel));
    confirm->addActionListener(rt::fn(this, &GuildEditDialog::onOk));
    initCanvas();
}

void GuildEditDialog::initCanvas() {
    m_cCoverCanvas = std::make_shared<starling::display::Canvas>();
    // The offset assumes a dialog centred on the stage: a 400 wide dialog on a 1000 wide stage
    // puts the cover at x = -300, the stage's left edge.
    m_cCoverCanvas->setPosition(-(Kelb_Main::StageWidth - width()) / 2, -(Kelb_Main::StageHeight - height()) / 2);
    m_cCoverCanvas->beginFill(0x000000, 0);
    m_cCoverCanvas->drawRectangle(0, 0, Kelb_Main::StageWidth, Kelb_Main::StageHeight);
    m_cCoverCanvas->endFill();
    addChildAt(m_cCoverCanvas, 0);
}

std::string GuildEditDialog::fitNotice(const std::string& text) {
    size_t used = 0;
    size_t at = 0;
    while (at < text.size()) {
        // The min keeps a sequence cut short at the end of the text from running past it.
        const size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        const size_t bytes = rt::byteLength(std::string_view(text).substr(at, n), "gb2312");
        // Stops at the first character that does not fit: with one byte left, a two-byte character
        // ends the text even if a one-byte letter follows.
        if (used + bytes > guildDialog::kNoticeBytes) break;
        used += bytes;
        at += n;
    }
    return text.substr(0, at);
}

void GuildEditDialog::onOk(rt::Event&) {
    std::string text = m_cEdit ? m_cEdit->text() : std::string();
    // An empty input, or a missing edit control, is sent as a single space, so the notice is not
    // empty at this point.
    if (text.empty()) text = " ";
    text = fitNotice(text);
    myguildTemData::myguildNotice = text;
    MsgDef::stGlobalGuildChangeNotice m;
    m.SetValue("btType", 6);
    m.SetValue("szGuildNotice", text);
    m.send();
    m.Clear();
}

void GuildEditDialog::onCancel(rt::Event&) { closeThis(); }

void GuildEditDialog::onClose() { closeThis(); }

void GuildEditDialog::closeThis() {
    const auto hud = control::getme();
    hud->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(sharedAs<GuildEditDialog>()));
    // Comes after the close so that this call has the last word on the panel's visibility.
    hud->setBGpanelVisible(true, 1);
}

void GuildEditDialog::dispose() {
    // A repeated call returns here, so the cover and the base class are torn down only once.
    if (isDisposed()) return;
    if (m_cCoverCanvas) {
        m_cCoverCanvas->dispose();
        m_cCoverCanvas.reset();
    }
    m_cEdit.reset();
    SingletonDialog::dispose();
}

}  // namespace ui::guild
