/*
 * Keeps a quest record in two forms: the wire bytes behind the declared fields, and plain decoded
 * members. read and clone load the bytes and then call copyMembers to bring the members in line.
 * Writing a member does not touch the bytes, so the two can differ afterwards, and cloneValue
 * therefore copies both.
 */
#include "questMsg/StructDef/stQuestInfo.h"

#include <cstdint>

namespace questMsg::StructDef {

stQuestInfo::stQuestInfo(const std::shared_ptr<rt::ByteArray>& data) {
    // The calls follow wire order, and the widths must add up to kSize: nine DWORDs (36), three
    // names (144), the long texts (2048) and three single bytes give 2231.
    AddProperty("id", TYPE_DWORD);
    AddProperty("questsection", TYPE_DWORD);
    AddProperty("questtype", TYPE_DWORD);
    AddProperty("questsubtype", TYPE_DWORD);
    AddProperty("questlv", TYPE_DWORD);
    AddProperty("timelimit", TYPE_DWORD);
    AddProperty("beginnpcid", TYPE_DWORD);
    AddProperty("beginnpcname", TYPE_STRING, 48);
    AddProperty("endnpcid", TYPE_DWORD);
    AddProperty("endnpcfaceid", TYPE_DWORD);
    AddProperty("endnpcname", TYPE_STRING, 48);
    AddProperty("questname", TYPE_STRING, 48);
    AddProperty("dis", TYPE_STRING, _DESCLEN_);
    AddProperty("targetdis", TYPE_STRING, _DESCLEN_);
    AddProperty("jiangli", TYPE_STRING, _DESCLEN_ * 2);
    AddProperty("star", TYPE_BYTE);
    AddProperty("itemchoose", TYPE_BOOL);
    AddProperty("queststatus", TYPE_BYTE);
    read(data);
}

int stQuestInfo::read(const std::shared_ptr<rt::ByteArray>& data) {
    if (!data) return 0;
    // The start is kept so that the position can be set to start plus n, wherever the base read
    // leaves it.
    const uint32_t at = data->position();
    const int n = StructBase::read(data);
    data->setPosition(at + static_cast<uint32_t>(n));
    copyMembers();
    return n;
}

void stQuestInfo::clone(const std::shared_ptr<rt::ByteArray>& s, int nlen) {
    StructBase::clone(s, nlen);
    copyMembers();
}

void stQuestInfo::cloneValue(stQuestInfo& st) {
    // The bytes alone: the members are st's own, copied below (reading them from the bytes
    // first would only decode the texts to throw them away).
    StructBase::clone(st.data());
    // Example: if st was read with questlv 35 and the member was then set to 40, this copy gets 40
    // in the member and 35 in the bytes.
    id = st.id;
    questsection = st.questsection;
    questtype = st.questtype;
    questsubtype = st.questsubtype;
    questlv = st.questlv;
    timelimit = st.timelimit;
    beginnpcid = st.beginnpcid;
    endnpcid = st.endnpcid;
    endnpcfaceid = st.endnpcfaceid;
    queststatus = st.queststatus;
    itemchoose = st.itemchoose;
    beginnpcname = st.beginnpcname;
    endnpcname = st.endnpcname;
    questname = st.questname;
    dis = st.dis;
    targetdis = st.targetdis;
    jiangli = st.jiangli;
    setStar(st.star());
}

int stQuestInfo::star() { return GetValue("star").toInt(); }

void stQuestInfo::setStar(int v) { SetValue("star", v); }

// Must run after the bytes are loaded. A new field with a member needs a line here and one in
// cloneValue, or the member keeps its old value.
void stQuestInfo::copyMembers() {
    id = GetValue("id").toInt();
    questsection = GetValue("questsection").toInt();
    questtype = GetValue("questtype").toInt();
    questsubtype = GetValue("questsubtype").toInt();
    questlv = GetValue("questlv").toInt();
    timelimit = GetValue("timelimit").toInt();
    beginnpcid = GetValue("beginnpcid").toInt();
    endnpcid = GetValue("endnpcid").toInt();
    endnpcfaceid = GetValue("endnpcfaceid").toInt();
    queststatus = GetValue("queststatus").toInt();
    itemchoose = GetValue("itemchoose").toBoolean();
    beginnpcname = GetValue("beginnpcname").toString();
    endnpcname = GetValue("endnpcname").toString();
    questname = GetValue("questname").toString();
    dis = GetValue("dis").toString();
    targetdis = GetValue("targetdis").toString();
    jiangli = GetValue("jiangli").toString();
}

}  // namespace questMsg::StructDef
