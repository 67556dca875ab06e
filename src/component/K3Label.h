// The toolkit's text label: one text field showing plain text (masked by the shared word
// filter while the component's filter flag is set) or rich text whose font sizes are scaled by
// the content scale factor, with a colour, size, font and a combined alignment keyword.
//
// The field is made on first use (a non-empty text, or a reader of it) at the label's size and
// with the colour, size, font and alignment set so far; an empty text takes it off the display
// and keeps it. text answers the text as given, before masking. Plain text without a font is
// drawn in "msyh"; rich text keeps the format's font.
//
// A plain text given while nobody could hear the field arrive (the label off the stage, no
// "added" or "removed" listener on its way up) is kept until the field is needed: drawn,
// measured, hit, handed out, or a child added; the field is then made as the text would have
// left it, in its place, without events.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "component/K3Component.h"
#include "component/interfaces/ITextComponent.h"
#include "starling/text/TextField.h"
#include "starling/utils/Markup.h"

namespace component {

class K3Label : public K3Component, public interfaces::ITextComponent {
public:
    using FilterList = std::vector<std::shared_ptr<rt::Object>>;

    K3Label();

    // The horizontal and vertical alignment a keyword stands for ("left", "topright", ...);
    // an unknown keyword gives "center" and "center".
    static std::pair<std::string_view, std::string_view> alignOf(std::string_view keyword);
    // Every size='n' (or size="n") inside a tag of rich text with n scaled by the factor and
    // rounded (halves upward); a value that does not start with digits becomes NaN. The text
    // between tags is left as it is.
    static std::string scaleFontSizes(std::string_view html, double factor);

    // The text field, made on first use.
    const std::shared_ptr<starling::text::TextField>& m_TextField();

    std::string text() const override { return m_Text; }
    void setText(std::string_view v) override;
    void setHtmlText(std::string_view v);
    void setHtmlText(const starling::utils::Markup& v) { setHtmlText(std::string_view(v.str())); }
    uint32_t textColor() const override { return m_uColor; }
    void setTextColor(uint32_t v) override;
    uint32_t fontsize() const override { return uint32_t(m_uFontSize); }
    void setFontsize(uint32_t v) override;
    std::string fontName() const override { return mFontName; }
    void setFontName(std::string_view v) override;
    // Used from the next htmlText on.
    void setWordWrap(bool v) { m_wordwrap = v; }
    void setHVAlign(std::string_view keyword);
    // Stored only: used by a text field made later, or at the next setHVAlign.
    void setHAlign(std::string_view v) {
        makeField();
        m_hAlign = std::string(v);
    }
    void setVAlign(std::string_view v) {
        makeField();
        m_vAlign = std::string(v);
    }
    void setAutoSize(std::string_view mode);
    void setNativeFilter(const FilterList& list);
    bool batchable();
    void setBatchable(bool v);
    starling::geom::Rectangle gettextBounds();

    void setWidth(double v) override;
    void setHeight(double v) override;
    void clone(const std::shared_ptr<K3Component>& tpl) override;
    Ptr addChildAt(const Ptr& child, int index) override;
    starling::geom::Rectangle getBounds(const starling::display::DisplayObject* targetSpace) const override;
    std::shared_ptr<starling::display::DisplayObject> hitTest(const starling::geom::Point& localPoint) override;
    void render(starling::rendering::Painter& painter) override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3Label>(); }
    void dispose() override;

protected:
    uint32_t m_uColor = 0xFFFFFFFF;
    int m_uFontSize = 16;
    bool m_wordwrap = false;
    // Made by makeField, also from the const readers.
    mutable std::shared_ptr<starling::text::TextField> _m_TextField;
    std::string m_Text;
    std::string m_hAlign = "center";
    std::string m_vAlign = "center";
    std::string mFontName;

    // Added children go through addChildAt, which makes a kept field first.
    bool addsChildrenPlainly() const override { return false; }

private:
    // A plain text kept for a field not made yet (see above).
    struct TextDraft {
        // Declared so that the optional below sees a default constructor before this class is
        // complete (some compilers judge it there).
        TextDraft() {}
        // The text as shown when the mask changed it; without it the text shown is m_Text.
        std::unique_ptr<std::string> masked;
        // Whether the field is on the display (a non-empty text).
        bool shown = false;
        // Whether the field's font is "msyh" in place of the label's empty font name.
        bool msyh = false;
    };
    // Makes the field from a kept text, placed as the text would have placed it.
    void makeField() const;
    // Whether the field's arrival or leaving could be heard now.
    bool fieldHeard() const;
    // The field made with the stored format (no text, off the display).
    void newField() const;
    void onTextRedrawed();
    // Puts the field on the display when it has no parent.
    void showField();
    // Shows rich text whose sizes are scaled already.
    void showHtml(std::string html);

    mutable std::optional<TextDraft> draft_;
    // Whether a field made later is batchable (a made field holds its own flag).
    bool batchable_ = false;
};

}  // namespace component
