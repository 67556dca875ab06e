// The game-master console (layout "gm"), which the console item (base id 90) opens. Its buttons
// build command lines from their fields and send them to the server as chat lines (0x0239,
// channel 0); the server decides who may use them and the client runs none of them. A script
// call goes as the line @dolua call="<call>". The free-text line above the form (input, sent by
// btn) sends what is typed without the checks of sendMsg.
//
//   47  item      edits 44 id, 84 name, 46 count   "@makeitem baseid=<id>" or "name=<name>", " count=<n>"
//   54  monster   edits 51 id, 86 name, 53 count   "@makemon id=<id>" or "name=<name>", " count=<n>"
//   61  currency  edit 60, boxes 87 to 90 (types 0, 2, 3, 4)   "@gold gold=<amount> type=<type>"
//   68  feats     edit 65   cesi_shuxingxitong(<value>)
//   75  task      edit 72   __a__zengjia_quest2(1,<value>)
//   82  quests cleared      qinallquest()
//   103 "@clearitem"; 105 "@wd" (invincibility toggled); 107 "@level lvl=<edit 109>"
//   113 "@ms rate=<edit 112 within 0 to 100>"
//   118 "@move mapid=<edit 117>", then the local travel "findpoint`<map>`<x 133>`<y 135>", all
//       three read as whole numbers
//   120 __a__GM_taozhuanghuoqu(1,1); 129 __a__GM_shuxingtianjia(1,<type 126>,<value 123>)
//   131 the frame-rate statistics toggled; 14 closes
// A line must hold 1 to 60 UTF-16 units.
#pragma once

#include <memory>
#include <string>

#include "component/SingletonDialog.h"
#include "rt/Event.h"

namespace component {
class K3Button;
class K3CheckBox;
class K3Edit;
}  // namespace component

namespace ui {

class GMDialog : public component::SingletonDialog<GMDialog> {
public:
    static constexpr int kMaxLine = 60;
    static constexpr int kCloseBtn = 14;
    static constexpr int kCover = 13;
    static constexpr int kFirstCurrency = 87;
    static constexpr int kLastCurrency = 90;

    // The console's own record of the invincibility toggle, across windows.
    static inline bool m_bIsInvincible = false;

    GMDialog();

    void LoadokInit() override;
    // Closes through the main screen, which takes the cover away.
    void onClose() override;
    // Then removes and disposes the free-text line and its button.
    void dispose() override;

    // Sends one command line as a chat line; an empty line or one past kMaxLine units is refused
    // with a notice.
    void sendMsg(const std::string& text);
    // The script call as a command line: @dolua call="<call>".
    void onsenddolua(const std::string& call);

    std::shared_ptr<component::K3CheckBox> m_cGoldTypeCB;
    std::shared_ptr<component::K3Edit> input;
    std::shared_ptr<component::K3Button> btn;

private:
    void chatLine(const std::string& text);
    void notice(const std::string& text);
    std::string field(int id) const;
    void clear(int id);
    void onButton(rt::Event& e);
    void onGoldType(rt::Event& e);
    void onSendInput(rt::Event& e);
    void makeItem(int idEdit, int nameEdit, int countEdit, const char* command, const char* idKey,
                  const char* missing, const char* done);
};

}  // namespace ui
