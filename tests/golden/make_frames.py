#!/usr/bin/env python3
"""Writes the golden message frames the codec is checked against, from the layouts in
messages.txt, with Python's struct module and nothing of the client's code.

    python3 tests/golden/make_frames.py > tests/golden/frames.jsonl

Each output line is one case, a JSON object:
  family, case, id, class, size (fixed size), dir (in / out / both),
  frame (hex of the whole message, head included),
  fields: [{in: the bound record's field (a dotted path through nested records) or null, name,
            offset (from the message's first byte), type, value}], values as the codec reads them (BYTE and WORD signed, CHAR and DWORD
            unsigned, BOOL true/false, STRING text, BYTES and INT64 {"hex": ...}),
  decode: whether the client reads the frame; encode: whether it builds it from the fields,
  end: the read position after a read of the frame (0 for a message without a tail: the read
       leaves the position; else the fixed size or past the tail),
  and the checks of a tail: masked, items, skills, text, accessors, counted (the number of
  records of a counted list).
A line of the family "records" gives a record's size and its fields (name, offset, type) in
order.
"""
import json
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH = {"BYTE": 1, "CHAR": 1, "BOOL": 1, "WORD": 2, "INT": 4, "DWORD": 4, "FLOAT": 4,
         "INT64": 8, "DOUBLE": 8}


def width(t, records):
    if t in WIDTH:
        return WIDTH[t]
    m = re.fullmatch(r"(STRING|BYTES)(\d+)", t)
    if m:
        return int(m.group(2))
    return records[t]["size"]


def parse(path):
    records, messages, cur = {}, [], None
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].rstrip()
        if not line.strip():
            continue
        words = line.split()
        if words[0] == "record":
            cur = {"name": words[1], "size": int(words[2]), "fields": []}
            records[cur["name"]] = cur
        elif words[0] == "message":
            cur = {"id": int(words[1], 16), "name": words[2], "size": int(words[3]),
                   "family": words[4], "dir": words[5], "fields": []}
            messages.append(cur)
        else:
            cur["fields"].append((int(words[0]), words[1], words[2]))
    for layout in list(records.values()) + messages:
        at = 8 if "id" in layout else 0
        for off, name, t in layout["fields"]:
            if off != at:
                sys.exit(f"{layout['name']}.{name}: offset {off}, expected {at}")
            at += width(t, records)
        if at != layout["size"]:
            sys.exit(f"{layout['name']}: fields end at {at}, size {layout['size']}")
    return records, messages


# ---- values: distinct for every offset, covering signs and high bits ----

def default_value(t, off):
    if t == "BYTE":
        return (off * 37) % 256 - 128
    if t == "CHAR":
        return (off * 37) % 256
    if t == "BOOL":
        return off % 3 != 0
    if t == "WORD":
        return (off * 7919) % 65536 - 32768
    if t == "INT":
        return (off * 2654435761) % 2**32 - 2**31
    if t == "DWORD":
        return (off * 2246822519 + 2**31) % 2**32
    if t == "INT64":
        return {"hex": bytes((off + i * 17) & 0xFF for i in range(8)).hex()}
    if t == "DOUBLE":
        return off * 1.5 + 0.25
    m = re.fullmatch(r"(STRING|BYTES)(\d+)", t)
    if m and m.group(1) == "STRING":
        return f"名字{off}"
    if m:
        return {"hex": bytes((off * 3 + i) & 0xFF for i in range(int(m.group(2)))).hex()}
    raise ValueError(t)


def pack(t, v):
    if t == "BYTE":
        return struct.pack("<b", v)
    if t == "CHAR":
        return struct.pack("<B", v)
    if t == "BOOL":
        return struct.pack("<B", 1 if v else 0)
    if t == "WORD":
        return struct.pack("<h", v)
    if t == "INT":
        return struct.pack("<i", v)
    if t == "DWORD":
        return struct.pack("<I", v)
    if t == "DOUBLE":
        return struct.pack("<d", v)
    if t in ("INT64",) or t.startswith("BYTES"):
        return bytes.fromhex(v["hex"])
    if t.startswith("STRING"):
        b = v.encode("gb2312")
        n = int(t[6:])
        assert len(b) < n
        return b + bytes(n - len(b))
    raise ValueError(t)


class Layout:
    """The values of one message or record, and its bytes."""

    def __init__(self, layout, records, overrides=None, base=0):
        self.layout, self.records, self.base = layout, records, base
        self.values = {}  # name -> value, top-level fields
        self.nested = {}  # field -> Layout
        overrides = overrides or {}
        for off, name, t in layout["fields"]:
            if t in records:
                self.nested[name] = Layout(records[t], records, overrides.get(name, {}), base + off)
            else:
                self.values[name] = overrides.get(name, default_value(t, base + off))

    def body(self):
        out = b""
        for off, name, t in self.layout["fields"]:
            out += self.nested[name].body() if name in self.nested else pack(t, self.values[name])
        return out

    def fields(self, parent=None):
        out = []
        for off, name, t in self.layout["fields"]:
            if name in self.nested:
                out += self.nested[name].fields(name if parent is None else parent + "." + name)
            else:
                out.append({"in": parent, "name": name, "offset": self.base + off, "type": t,
                            "value": self.values[name]})
        return out


def message_bytes(msg, body, tail=b""):
    whole = 8 + len(body) + len(tail)
    return struct.pack("<iBBBB", whole - 6, 0, 0, msg["id"] >> 8, msg["id"] & 0xFF) + body + tail


# The classes whose read goes on past the fixed part.
TAILED = {"AvaterstMapCreateMonster", "AvaterstMapCreatePlayer", "stMapCreatePet",
          "stNewCreatureChangeFeature", "stCretFeatureEx", "ChatMessageEnDecoder", "stTipMsg",
          "stClientErrorMsg", "AvatarAllSkillsDecoder", "BagItemListDecoder",
          "GetOtherPlayerInfoDecoder", "TradeCompleteDecoder", "stMallGetAllItemRetDecoder",
          "stTopMsg", "stGlobalGuildGetListRet", "stGlobalGuildMemberListRet",
          "stGlobalGuildGetAskJoinListRet", "stGlobalGuildAskJoinGuildUserRet",
          "stGlobalGuildGameSvrGetGuildRet", "stGlobalGuildSelfInfoRet", "stViewGuildPackageRet",
          "stGuildDonateItemLogRet", "stMailQueryRetDecoder", "stMailQueryDetailRetDecoder",
          "stMailGetItemRetDecoder", "stGlobalMinGuildGetListRet",
          "stGlobalMinGuildGetAskJoinListRet", "stGlobalMinGuildAskJoinGuildUserRet",
          "stGlobalMinGuildCurGuildInfoRet"}
# Item records pack their own values when sent: messages that hold one are checked as read.
WITH_ITEM = {"BagItemUpdateDecoder", "TradeItemAddedEnDecoder", "stBeginDonateEquipRet",
             "stSucessGetGuildPackageItem"}


def case(msg, records, name, overrides=None, tail=b"", **extra):
    lay = Layout(msg, records, overrides, 0)
    frame = message_bytes(msg, lay.body(), tail)
    c = {"family": msg["family"], "case": name, "id": msg["id"], "class": msg["name"],
         "size": msg["size"], "dir": msg["dir"], "frame": frame.hex(), "fields": lay.fields(),
         "decode": msg["dir"] != "out",
         "encode": msg["dir"] != "in" and not tail and msg["name"] not in WITH_ITEM,
         "end": msg["size"] if msg["name"] in TAILED else 0}
    c.update(extra)
    return c


# ---- the masked appearance tail ----

def masked_tail(records, values):
    """values: [(bit, value)] in ascending bit order; answers the tail bytes and the fields."""
    feat = records["NewCreatureFeature"]["fields"]
    out, names, fields = b"", [], {}
    for bit, v in values:
        off, name, t = feat[bit]
        names.append(name)
        if t.startswith("STRING"):
            raw = v["raw"] if isinstance(v, dict) else v.encode("gb2312")
            out += struct.pack("<B", len(raw)) + raw
            text = raw.split(b"\0", 1)[0].decode("gb2312")
            fields[name] = text
        else:
            out += pack(t, v)
            fields[name] = v
    return out, names, fields


def main():
    records, messages = parse(os.path.join(HERE, "messages.txt"))
    by = {m["name"]: m for m in messages}
    cases = []
    counted = {"nCount", "dwCount", "nSize", "mask"}
    for m in messages:
        zero = {n: 0 for _, n, _ in m["fields"] if n in counted}
        if m["name"] == "stUserSettingsEndecoder":
            zero = {"nSize": 53, "boPickItemRed": 1}
        if m["name"] == "stChangeGameSvrCmd":
            zero["port"] = 50064 - 65536  # sent as 50064, read signed
            cases.append(case(m, records, "all fields", zero, accessors={"port": 50064}))
            continue
        if m["name"] == "stGlobalGuildSelfInfoRet":
            continue  # its body is one record: see the guild cases below
        if m["name"] in ("AvaterstMapCreateMonster", "stMapCreatePet"):
            zero["nCount"] = 7  # a count that disagrees with the mask changes nothing
            cases.append(case(m, records, "all fields, mask 0", zero,
                              masked={"values": [], "fields": {}, "cretType": [0, 0]}))
            continue
        if m["name"] == "stMailQueryDetailRetDecoder":
            # The detail's own count is read: a mail without attachments.
            detail = Layout(records["stMailDetail"], records, {"nCount": 0}, 9)
            zero = {"MailDetail": {"hex": detail.body().hex()}}
            cases.append(case(m, records, "all fields", zero, detail=detail.fields(), counted=0))
            continue
        cases.append(case(m, records, "all fields", zero))

    # Masked tails.
    player = by["AvaterstMapCreatePlayer"]
    tail, names, fields = masked_tail(records, [
        (22, {"hex": struct.pack("<bi", 3, 0x12345678).hex()}),
        (24, {"raw": b"abc\0xyzuvw"}),  # length byte 10, a zero at its fourth byte
        (25, 77)])
    mask = (1 << 22) | (1 << 24) | (1 << 25)
    cases.append(case(player, records, "mask bits 22, 24 and 25", {"mask": mask, "nCount": 3},
                      tail, end=player["size"] + len(tail),
                      masked={"values": names, "fields": fields, "cretType": [3, 0x12345678]}))
    monster = by["AvaterstMapCreateMonster"]
    junk = b"\x11\x22\x33\x44"
    cases.append(case(monster, records, "mask 0 reads nothing", {"mask": 0, "nCount": 0}, junk,
                      masked={"values": [], "fields": {}, "cretType": [0, 0]}))
    change = by["stNewCreatureChangeFeature"]
    tail, names, fields = masked_tail(records, [(0, 0xA1B2C3D4)])
    cases.append(case(change, records, "bits 27 to 31 read nothing",
                      {"mask": 0xF8000001, "nCount": 1}, tail + junk,
                      end=change["size"] + len(tail),
                      masked={"values": names, "fields": fields, "cretType": [0, 0]}))
    pet = by["stMapCreatePet"]
    tail, names, fields = masked_tail(records, [(18, -3), (19, 1)])
    cases.append(case(pet, records, "nCount 99 with two bits", {"mask": 3 << 18, "nCount": 99},
                      tail, end=pet["size"] + len(tail),
                      masked={"values": names, "fields": fields, "cretType": [0, 0]}))
    tail, names, fields = masked_tail(records, [(24, "断岳刀"), (25, 5)])
    cases.append(case(pet, records, "a gb2312 name", {"mask": 3 << 24, "nCount": 2},
                      tail, end=pet["size"] + len(tail),
                      masked={"values": names, "fields": fields, "cretType": [0, 0]}))
    tail, names, fields = masked_tail(records, [(24, "n" * 48), (25, 6)])
    fields["szShowName"] = ""  # no room for its zero: stored empty
    cases.append(case(pet, records, "a name as wide as its field", {"mask": 3 << 24, "nCount": 2},
                      tail, end=pet["size"] + len(tail),
                      masked={"values": names, "fields": fields, "cretType": [0, 0]}))
    every = []
    for bit, (off, name, t) in enumerate(records["NewCreatureFeature"]["fields"]):
        if name == "CretType":
            every.append((bit, {"hex": struct.pack("<bi", -2, -70000).hex()}))
        else:
            every.append((bit, default_value(t, 1000 + off)))
    tail, names, fields = masked_tail(records, every)
    cases.append(case(monster, records, "all 27 bits", {"mask": (1 << 27) - 1, "nCount": 27},
                      tail, end=monster["size"] + len(tail),
                      masked={"values": names, "fields": fields, "cretType": [-2, -70000]}))

    # Counted items of the extra appearance.
    ex = by["stCretFeatureEx"]
    items = [(0x100 + i, i + 1, 0xFFFFFFF0 + i) for i in range(3)]
    tail = b"".join(struct.pack("<III", *it) for it in items)
    cases.append(case(ex, records, "three items", {"dwTmpId": 4242, "dwCount": 3}, tail,
                      end=ex["size"] + len(tail),
                      items=[{"offset": 16 + 12 * i, "dwbaseId": a, "dwCount": b, "dwTmpTime": c}
                             for i, (a, b, c) in enumerate(items)]))

    # Texts: sent with a zero after the text, counted in nSize; read back.
    chat = by["ChatMessageEnDecoder"]
    for text in ("你好a", ""):
        raw = text.encode("gb2312") + b"\0"
        c = case(chat, records, f"text of {len(raw) - 1} bytes", {"nSize": len(raw)}, raw,
                 end=chat["size"] + len(raw), text=text, setString=text)
        c["encode"] = True
        cases.append(c)
    tip = by["stTipMsg"]
    for text in ("", "提示"):
        raw = text.encode("gb2312")
        cases.append(case(tip, records, f"tip of {len(raw)} bytes", {"nSize": len(raw)}, raw,
                          end=tip["size"] + len(raw), text=text))
    err = by["stClientErrorMsg"]
    raw = "错误".encode("gb2312") + b"\0"
    c = case(err, records, "error report", {"szErrorType": "1009", "nSize": len(raw)}, raw,
             end=err["size"] + len(raw), text="错误", setString="错误")
    c["encode"] = c["decode"] = True
    cases.append(c)

    # The pick-up request leaves the answer code 0.
    pick = by["AvatarPickItemEndecoder"]
    c = case(pick, records, "request without a code", {"btErrorCode": 0, "wX": 12, "wY": -3})
    c["fields"] = [f for f in c["fields"] if f["name"] != "btErrorCode"]
    c["decode"] = False
    cases.append(c)
    # Owner bytes are kept raw.
    item = by["MapItemEventAdd"]
    cases.append(case(item, records, "owner id raw", {"i64OwnerId": {"hex": "0100000000000000"}}))
    # Inner power in use beyond its maximum.
    ng = by["stCretChuanNeigongzhifasong"]
    cases.append(case(ng, records, "value beyond the maximum",
                      {"nNeigongmax": 100, "nNeigongnum": 130},
                      accessors={"nMaxValue": 100, "nUseValue": 130, "nValue": -30}))

    # Skill lists.
    skills = by["AvatarAllSkillsDecoder"]
    rec = records["stSkillLvl"]
    # Skill 12 has rows of levels 0 and 1, 1001 of level 3; 30 is a buff of levels 1 and 2.
    recs = [{"skillid": 12, "level": 0, "dwexp": 0, "isopen": False},
            {"skillid": 1001, "level": 3, "dwexp": 50, "isopen": True},
            {"skillid": 30, "level": 2, "dwexp": -1, "isopen": True}]
    tail = b""
    for r in recs:
        lay = Layout(rec, records, {"skillid": r["skillid"], "level": r["level"],
                                    "dwexp": r["dwexp"], "isopen": r["isopen"],
                                    "boLocked": False, "boLockChange": True,
                                    "boContinuousCasting": True, "boContinuousCastChange": False})
        tail += lay.body()
    cases.append(case(skills, records, "three skills", {"nCount": 3}, tail,
                      end=skills["size"] + len(tail),
                      skills=[dict(r, offset=12 + 17 * i) for i, r in enumerate(recs)]))
    cases.append(case(skills, records, "no skills", {"nCount": 0}, b"\x01\x02", skills=[]))
    cases.append(case(skills, records, "negative count", {"nCount": -4}, b"", skills=[]))

    # The settings store: empty, and read from a sender whose layout ends at offset 53.
    settings = by["stUserSettingsEndecoder"]
    empty = {n: (53 if n == "nSize" else 0) for _, n, _ in settings["fields"]}
    empty.update({n: False for _, n, t in settings["fields"] if t == "BOOL"})
    c = case(settings, records, "empty store", empty)
    cases.append(c)
    short = case(settings, records, "sender's nSize 40", {"nSize": 40, "boPickItemRed": 1})
    short["encode"] = False
    for f in short["fields"]:
        if f["offset"] >= 53:
            f["value"] = False if f["type"] == "BOOL" else 0
        if f["name"] == "nSize":
            f["value"] = 53
    cases.append(short)

    # The warehouse-list request: the container alone.
    blist = by["BagItemListDecoder"]
    ware = {n: 0 for _, n, _ in blist["fields"]}
    ware["btPosition"] = 2
    c = case(blist, records, "warehouse-list request", ware)
    c["decode"] = False
    cases.append(c)
    # Lists of item records.
    def item_bytes(seed, base_id):
        lay = Layout(records["stItem"], records,
                     {"i64ItemID": {"hex": bytes([seed] * 8).hex()}, "dwBaseID": base_id,
                      "dwCount": seed, "btNpPropertyCount": 0}, 0)
        return lay.body(), lay
    two = b"".join(item_bytes(i + 1, 90000 + i)[0] for i in range(2))
    cases.append(case(blist, records, "two items", {"btType": 3, "btPosition": 3, "nCount": 2},
                      two, end=blist["size"] + len(two), counted=2))
    other = by["GetOtherPlayerInfoDecoder"]
    cases.append(case(other, records, "two worn items",
                      {"btErrorCode": 0, "btType": 0, "dwCount": 2}, two,
                      end=other["size"] + len(two), counted=2))

    # Trade completion with two received items, 56 bytes on.
    done = by["TradeCompleteDecoder"]
    tail = b"".join(Layout(records["stToClientItemAndCount"], records,
                           {"szItemName": name, "nCount": n}, 0).body()
                    for name, n in (("金币袋", 2), ("药水", 30)))
    cases.append(case(done, records, "two items received", {"itemid2count": 2}, tail,
                      end=done["size"] + len(tail), counted=2))
    # The mall list with two entries, and empty.
    mall = by["stMallGetAllItemRetDecoder"]
    tail = b"".join(Layout(records["stMallItem"], records, {"dwItemid": 7000 + i}, 0).body()
                    for i in range(2))
    cases.append(case(mall, records, "two entries", {"nCount": 2}, tail,
                      end=mall["size"] + len(tail), counted=2))
    # A ranking page with two entries.
    top = by["stTopMsg"]
    tail = b"".join(Layout(records["stTopInfo"], records, {"nNowRankNum": i + 1}, 0).body()
                    for i in range(2))
    cases.append(case(top, records, "a page of two", {"nPage": 45, "nNowPage": 1, "nCount": 2},
                      tail, end=top["size"] + len(tail), counted=2))

    # The guild families' lists: records after the fixed part, none for a count of 0 or below.
    def records_of(rec, n, **over):
        return b"".join(Layout(records[rec], records, dict(over, **{"szName": f"会员{i}"})
                               if "szName" in [f[1] for f in records[rec]["fields"]] else over,
                               0).body() for i in range(n))
    guild_lists = [("stGlobalGuildGetListRet", "stSingleGuildinfo", 1),
                   ("stGlobalGuildMemberListRet", "stSingleGuildMemberInfo", 2),
                   ("stGlobalGuildGetAskJoinListRet", "stSingleGuildinfo", 2),
                   ("stGlobalGuildAskJoinGuildUserRet", "szAskJoinUserInfo", 3),
                   ("stGlobalGuildGameSvrGetGuildRet", "stGSALLGuild", 2),
                   # and the battle-team family's
                   ("stGlobalMinGuildGetListRet", "stSingleMinGuildinfo", 2),
                   ("stGlobalMinGuildGetAskJoinListRet", "stSingleMinGuildinfo", 1),
                   ("stGlobalMinGuildAskJoinGuildUserRet", "szAskJoinMinUserInfo", 3),
                   ("stGlobalMinGuildCurGuildInfoRet", "stSingleMinGuildMemberInfo", 2)]
    for name, rec, n in guild_lists:
        m = by[name]
        tail = records_of(rec, n)
        cases.append(case(m, records, f"{n} of {rec}", {"nCount": n}, tail,
                          end=m["size"] + len(tail), counted=n))
        c = case(m, records, "negative count reads nothing", {"nCount": -2}, tail,
                 end=m["size"], counted=0)
        c["encode"] = False
        cases.append(c)
    # One guild is its stored data (2160 bytes) and then its own 306 bytes.
    one = records_of("stSingleGuildinfo", 1, dwID=7, dwCurGuildPlayerCount=12, btMasterJob=2)
    assert len(one) == 2160 + 306
    m = by["stGlobalGuildGetListRet"]
    cases.append(case(m, records, "a guild of 2160 + 306 bytes", {"nCount": 1}, one,
                      end=m["size"] + len(one), counted=1,
                      guild={"dwID": 7, "dwCurGuildPlayerCount": 12, "btMasterJob": 2}))
    # The own member record: the whole body, no count.
    self_info = by["stGlobalGuildSelfInfoRet"]
    tail = records_of("stSingleGuildMemberInfo", 1, dwGuildPowerLvl=3)
    cases.append(case(self_info, records, "one member record", {}, tail,
                      end=self_info["size"] + len(tail), counted=1))
    # An application names the player and the guild; the rest goes out as zeros.
    ask = by["stGlobalGuildAskJoinGuild"]
    c = case(ask, records, "names only", {"szName": "勇者", "btSex": 0, "btJob": 0, "dwLevel": 0,
                                          "boOnline": False, "szGuildName": "铁血盟"})
    c["fields"] = [f for f in c["fields"] if f["name"] in ("szName", "szGuildName")]
    c["decode"] = False
    cases.append(c)

    # One battle team with its members: the team's record lies between btType and nCount.
    team = by["stGlobalMinGuildCurGuildInfoRet"]
    tail = records_of("stSingleMinGuildMemberInfo", 1, btReadyStatus=1)
    cases.append(case(team, records, "a team named and one member",
                      {"btType": 0, "nCount": 1,
                       "guildinfo": {"szName": "战队甲", "dwallfight": 123456,
                                     "szAllMasters": "队长"}},
                      tail, end=team["size"] + len(tail), counted=1))

    # The storage lists.
    def items_of(n):
        return b"".join(Layout(records["stItem"], records,
                               {"i64ItemID": {"hex": bytes([i + 1] * 8).hex()},
                                "dwBaseID": 90000 + i, "btNpPropertyCount": 0}, 0).body()
                        for i in range(n))
    view = by["stViewGuildPackageRet"]
    two = items_of(2)
    cases.append(case(view, records, "two items", {"nCount": 2}, two,
                      end=view["size"] + len(two), counted=2))
    cases.append(case(view, records, "negative count reads nothing", {"nCount": -1}, two,
                      end=view["size"], counted=0))
    log = by["stGuildDonateItemLogRet"]
    entries = b"".join(Layout(records["stDonateLog"], records,
                              {"szName": f"会员{i}", "item": {"btNpPropertyCount": 0}}, 0).body()
                       for i in range(2))
    cases.append(case(log, records, "two entries", {"nCount": 2}, entries,
                      end=log["size"] + len(entries), counted=2))
    # A removal sends the low 32 bits of the player's id as a number.
    cases.append(case(by["stRelationDelete"], records, "low 32 bits as a double",
                      {"btType": 0, "dwOnlyId": 3000000000.0, "szName": "甲"}))
    # The mailbox: a list of two, an empty box, one mail with two attachments, a take answer
    # with one item, the delete requests for one mail and for clearing up.
    mlist = by["stMailQueryRetDecoder"]
    tail = b"".join(Layout(records["stMailSummary"], records,
                           {"dwMailID": 500 + i, "szTitle": f"信{i}", "boRead": i == 1}, 0).body()
                    for i in range(2))
    cases.append(case(mlist, records, "two mails", {"bterrorcode": 0, "nCount": 2}, tail,
                      end=mlist["size"] + len(tail), counted=2))
    cases.append(case(mlist, records, "code 15: an empty box", {"bterrorcode": 15, "nCount": 0},
                      counted=0))
    dmsg = by["stMailQueryDetailRetDecoder"]
    detail = Layout(records["stMailDetail"], records, {"nCount": 2, "szNotice": "<b>附件</b>"}, 9)
    attached = b"".join(item_bytes(i + 3, 91000 + i)[0] for i in range(2))
    whole = detail.body() + attached
    cases.append(case(dmsg, records, "two attachments", {"bterrorcode": 0,
                                                         "MailDetail": {"hex": whole.hex()}},
                      size=9 + len(whole), end=9 + len(whole), detail=detail.fields(),
                      counted=2))
    take = by["stMailGetItemRetDecoder"]
    one = item_bytes(9, 92000)[0]
    cases.append(case(take, records, "one item", {"bterrorcode": 0, "nCount": 1}, one,
                      end=take["size"] + len(one), counted=1))
    delete = by["stMailDeleteMailEncoder"]
    ids = {f"dwMailIDs{i}": 0 for i in range(10)}
    cases.append(case(delete, records, "one mail", dict(ids, bodeleteAll=False, dwMailIDs0=77)))
    cases.append(case(delete, records, "clear up", dict(ids, bodeleteAll=True)))

    # The records' own layouts: size, and every field in order at its offset.
    for r in records.values():
        cases.append({"family": "records", "class": r["name"], "size": r["size"],
                      "fields": [{"name": n, "offset": o, "type": t} for o, n, t in r["fields"]]})

    for c in cases:
        print(json.dumps(c, ensure_ascii=False, sort_keys=True))


if __name__ == "__main__":
    main()
