/*
 * Prepares one text field when the layout is ready, then lets setNotice fill it, put it in the
 * touch sheet and show the window. The flag haveshowed is static, so it outlasts the dialog object
 * and is cleared by the session hook alone.
 */
#include "ui/notice/noticedialog.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3TouchSheet.h"
#include "component/SessionScope.h"
#include "rt/Function.h"
#include "starling/core/Starling.h"
#include "starling/text/TextField.h"
#include "starling/text/TextOptions.h"

namespace ui::notice {

namespace {

// Once a run: a run that starts over shows the notice again.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Process, "ui.notice::noticedialog shown", [] { noticedialog::haveshowed = false; });

}  // namespace

noticedialog::noticedialog()
    : SingletonDialog("notice", kFromLayout), m_Text(std::make_shared<starling::text::TextField>(1, 1, "")) {}

void noticedialog::LoadokInit() {
    K3Dialog::LoadokInit();
    for (int id : {1, 2})
        if (auto b = getButton(id)) b->addActionListener(rt::fn(this, &noticedialog::onCloseDialog));
    m_Text->setHAlign("left");
    m_Text->setWidth(849);
    m_Text->setX(0);
    // The width is fixed at 849 and only the height follows the wrapped text, so a long notice
    // grows downwards inside the sheet.
    m_Text->setAutoSize(starling::text::AutoSize::VERTICAL);
    m_Text->setWordWrap(true);
    m_Text->setMutiLine(true);
    m_Text->setIsHtmlText(true);
    m_Text->setFontName("msyh");
    m_Text->setFontSize(28);
    m_Text->setColor(0x000000);
}

void noticedialog::setNotice(const std::string& str) {
    if (haveshowed) return;
    haveshowed = true;
    const auto sheet = getTouchSheet(3);
    if (!sheet || !m_Text) return;
    sheet->Clear(true);
    const starling::core::Starling* st = starling::core::Starling::current();
    m_Text->setHtmlText(component::K3Label::scaleFontSizes(str, st ? st->contentScaleFactor() : 1.0));
    sheet->addChild(m_Text);
    setVisible(true);
}

void noticedialog::onCloseDialog(rt::Event*) { Close(); }

void noticedialog::dispose() {
    SingletonDialog::dispose();
    // The field is made in the constructor and joins the sheet only in setNotice, so it is
    // disposed here by hand. Afterwards text() returns null.
    if (m_Text) m_Text->dispose();
    m_Text.reset();
}

}  // namespace ui::notice
