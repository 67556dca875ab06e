/*
 * Builds, sends and reads error reports; a received text lands in one static string shared by all
 * objects of the class.
 */
#include "MsgDefines/AvatarMsgs/stClientErrorMsg.h"

#include "network/CountedTail.h"

namespace MsgDefines::AvatarMsgs {

std::string stClientErrorMsg::szError;

stClientErrorMsg::stClientErrorMsg(const std::shared_ptr<rt::ByteArray>& data) {
    AddProperty("szErrorType", TYPE_STRING, 50);
    AddProperty("nSize", TYPE_DWORD);
    // Inside the constructor this calls the class's own read, which returns at once for null data,
    // so a report built for sending leaves szError alone.
    read(data);
    setCmd(value);
}

void stClientErrorMsg::sendClientError(const std::string& type, const std::string& text) {
    auto m = std::make_shared<stClientErrorMsg>();
    m->SetValue("szErrorType", type);
    m->setString(text);
    m->send();
    m->Clear();
}

void stClientErrorMsg::setString(const std::string& text) {
    network::CountedTail::appendText(*this, text);
}

int stClientErrorMsg::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    std::string text;
    const int end = network::CountedTail::readWithText(*this, data, text, "nSize");
    // Assigned only after the read succeeds: if it throws, szError keeps the previous text.
    szError = std::move(text);
    return end;
}

}  // namespace MsgDefines::AvatarMsgs
