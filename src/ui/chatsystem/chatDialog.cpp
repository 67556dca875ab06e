#include "ui/chatsystem/chatDialog.h"

#include "ui/control.h"

namespace ui::chatsystem {

namespace {

std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
}

std::deque<chatDialog::Line>& chat() {
    static std::deque<chatDialog::Line> l;
    return l;
}

size_t& chatBytes() {
    static size_t n = 0;
    return n;
}

size_t bytesOf(const chatDialog::Line& line) { return line.sender.size() + line.msg.size() + line.target.size(); }

int& stops() {
    static int n = 0;
    return n;
}

// Keeps v at most `kept` long, dropping the oldest first.
template <class T>
void append(std::vector<T>& v, T item, size_t kept) {
    if (v.size() >= kept) v.erase(v.begin());
    v.push_back(std::move(item));
}

}  // namespace

void chatDialog::SendChat(const std::string& text) { append(lines(), text, kKept); }

const std::vector<std::string>& chatDialog::sentLines() { return lines(); }

void chatDialog::AddChat(int type, const std::string& sender, const std::string& msg,
                         const std::string& target) {
    auto& lines = chat();
    lines.push_back(Line{type, sender, msg, target});
    chatBytes() += bytesOf(lines.back());
    while (lines.size() > 1 && (lines.size() > kKept || chatBytes() > kKeptBytes)) {
        chatBytes() -= bytesOf(lines.front());
        lines.pop_front();
    }
    if (const auto hud = control::instance()) hud->onsetChatTip(msg);
}

std::string chatDialog::cutLine(std::string text) {
    if (text.size() <= kLineBytes) return text;
    size_t end = kLineBytes;
    // Back to the first byte of the character that would be split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    text += kCutMark;
    return text;
}

const std::deque<chatDialog::Line>& chatDialog::chatLines() { return chat(); }

void chatDialog::clearAllRecords() {
    chat().clear();
    chatBytes() = 0;
    if (const auto hud = control::instance()) hud->clearChat();
}

void chatDialog::stopAudio() { ++stops(); }

int chatDialog::stopAudioCalls() { return stops(); }

}  // namespace ui::chatsystem
