#include "ui/chatsystem/chatDialog.h"

namespace ui::chatsystem {

namespace {

std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
}

std::vector<chatDialog::Line>& chat() {
    static std::vector<chatDialog::Line> l;
    return l;
}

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
    append(chat(), Line{type, sender, msg, target}, kKept);
}

const std::vector<chatDialog::Line>& chatDialog::chatLines() { return chat(); }

void chatDialog::clearAllRecords() { chat().clear(); }

void chatDialog::stopAudio() { ++stops(); }

int chatDialog::stopAudioCalls() { return stops(); }

}  // namespace ui::chatsystem
