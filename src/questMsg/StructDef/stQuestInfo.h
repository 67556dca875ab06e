// questMsg::StructDef::stQuestInfo: one quest as the server describes it (2231 bytes, no message
// head): ids, type and level, the giving and the receiving NPC, name, description, target and
// reward texts, star level, item choice and state.
//
// Wire layout (little-endian):
//   0 id  4 questsection  8 questtype  12 questsubtype  16 questlv  20 timelimit  24 beginnpcid
//   (DWORD each), 28 beginnpcname STRING 48, 76 endnpcid DWORD, 80 endnpcfaceid DWORD,
//   84 endnpcname STRING 48, 132 questname STRING 48, 180 dis STRING 512, 692 targetdis
//   STRING 512, 1204 jiangli STRING 1024, 2228 star BYTE, 2229 itemchoose BOOL,
//   2230 queststatus BYTE.
//
// Reading fills a plain member for every field but star, which the quest dialogs read; star is
// read and written on the wire bytes.
#pragma once

#include <memory>
#include <string>

#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace questMsg::StructDef {

class stQuestInfo : public network::StructBase {
public:
    // The width of the description texts.
    static constexpr int _DESCLEN_ = 512;
    static constexpr int kSize = 2231;

    // With bytes, reads one record at their position and moves the position past it.
    explicit stQuestInfo(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // The codec's read, then the members from the fields; data's position moves past the record.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // The codec's clone, then the members from the fields.
    void clone(const std::shared_ptr<rt::ByteArray>& s, int nlen = 0) override;
    // A copy of st: its bytes, its members (which may have been changed since it was read) and
    // its star.
    void cloneValue(stQuestInfo& st);

    int star();
    void setStar(int v);

    int id = 0;
    int questsection = 0;
    int questtype = 0;
    int questsubtype = 0;
    int questlv = 0;
    int timelimit = 0;
    int beginnpcid = 0;
    int endnpcid = 0;
    int endnpcfaceid = 0;
    int queststatus = 0;
    bool itemchoose = false;
    std::string beginnpcname;
    std::string endnpcname;
    std::string questname;
    std::string dis;
    std::string targetdis;
    std::string jiangli;

private:
    void copyMembers();
};

}  // namespace questMsg::StructDef
