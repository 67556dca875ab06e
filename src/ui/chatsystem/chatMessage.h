// One line of the chat window's lists, a copy of the layout's template panel 20: the channel
// tag, the sender's name as a link, the text and, for a voice message, a voice bubble below it.
//
// A voice message is a text that is a JSON object with a true "text", "soundaddr" (Base64 of
// the clip's address) and "time" (milliseconds). A line of another player's voice message
// queues its clip for automatic playing. Item tokens "<i>name,base id</i>" of system and GM
// lines show each token's name in its item's colour; the first token's item opens on a tap.
//
// The rich text is built by chatLine (ChatLine.h), which says what is escaped where.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "component/K3Panel.h"
#include "rt/Event.h"

namespace component {
class K3Animation;
class K3Label;
class K3ListBox;
}  // namespace component

namespace ui::item {
class itembox;
}

namespace ui::chatsystem {

class chatMessage : public component::K3Panel {
public:
    chatMessage() = default;

    // Takes the line's parts once it is a copy of the template.
    void clone(const std::shared_ptr<component::K3Component>& tpl) override;
    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<chatMessage>(); }
    void dispose() override;

    void onVoiceTouch(rt::Event& e);
    void __onOpencheck(rt::Event& e);
    void onTextResize(rt::Event& e);
    void setTarName(const std::string& name);
    void setMessage(int type, const std::string& sender, const std::string& msg,
                    const std::shared_ptr<component::K3ListBox>& listbox = nullptr, const std::string& tager = "");
    // Replaces the base-id item tokens of str; itemID and the item box follow the first token.
    std::string getSysItemstr(const std::string& str);
    // The same replacement without a line.
    static std::string static_getSysItemstr(const std::string& str);
    static std::string getRealName(const std::string& name);

    // The channel colour of a line of the type.
    static const char* channelColour(int type);
    // The bubble's width for a clip of ms milliseconds.
    static int bubbleWidth(double ms);

    int itemID = 0;
    std::shared_ptr<component::K3Label> mMessageLabel;
    std::shared_ptr<component::K3Panel> mVoiceMessagePanel;
    std::shared_ptr<component::K3Animation> mVoiceAni;
    std::shared_ptr<component::K3Label> mVoiceLen;
    std::string mAudioUrl;
    std::optional<std::string> mName;
    std::shared_ptr<item::itembox> mItembox;

    // The rich text last set on the label.
    const std::string& richText() const { return rich_; }

private:
    std::string rich_;
};

}  // namespace ui::chatsystem
