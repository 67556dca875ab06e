#!/usr/bin/env python3
# Writes the seed files of three readers of small records from outside:
#   fuzz_regdata: the account, a line break, then "regdata.json" in gb2312;
#   fuzz_device_id: the stored device-identifier item (JSON attributes);
#   fuzz_settings: "settings.json".
import json
import os

here = os.path.dirname(os.path.abspath(__file__))


def gbk(o):
    return json.dumps(o, ensure_ascii=False, separators=(",", ":")).encode("gbk")


item = {"acct": "0F8C3E52-8D7A-4B1E-9E2C-5A6D7B8C9D0E", "gena": "vomiradeviceIdentifier", "labl": "",
        "desc": "", "v_Data": ""}
settings = {
    "applicationID": "com.vomira.kelb.boltra", "versionNumber": "1.0.0", "name": "Vomira", "profile": "desktop",
    "platDir": "res_and", "language": "zh-CN", "screen": {"width": 1366, "height": 768, "dpi": 132},
    "roots": {"storage": "storage", "documents": "/tmp/documents"},
    "login": {"serviceUrl": "http://127.0.0.1:8080", "credentialStore": "memory", "preLoginCheckCode": 305419896},
    "http": {"connectTimeoutMs": 5000}, "socket": {"maxFrameBytes": 1048576}, "navigation": {"openExternal": False},
    "script": {"maxSteps": 1e6}, "deviceInfo": {"store": {"products": [{"id": "p", "price": 6}]}},
}
seeds = {
    "fuzz_regdata": {
        "registered": b"carol\n" + gbk({"userIds": {"carol": 1}}),
        "other_members": b"erin\n" + gbk({"v": 2, "userIds": {"zed": 1, "玩家": 1}, "list": [1, "a", None, {"x": True}]}),
        "chinese_account": "玩家\n".encode() + gbk({"userIds": {"玩家": 0}}),
        "ids_not_object": b"amy\n" + gbk({"userIds": [1, 2, 3]}),
        "not_json": b"dave\n{not json",
        "empty": b"\n",
    },
    "fuzz_device_id": {
        "item": json.dumps(item).encode(),
        "other_item": json.dumps(dict(item, gena="other")).encode(),
        "values_not_text": json.dumps(dict(item, acct=7, labl=[1, [2]], desc={"a": None})).encode(),
        "not_json": b"{\"acct\":",
    },
    "fuzz_settings": {
        "full": json.dumps(settings, ensure_ascii=False).encode(),
        "wrong_types": json.dumps({"profile": 3, "roots": "x", "screen": {"width": "1366"}, "login": []}).encode(),
        "dotted_keys": json.dumps({"a.b": {"c": 1}, "a": {"b": {"c": "2"}}, "": {"": None}}).encode(),
        "unsafe_roots": json.dumps({"applicationID": "../x y", "roots": {"storage": "/a b", "application": "é"}},
                                   ensure_ascii=False).encode(),
        "not_object": b"[1,2]",
    },
}
for target, files in seeds.items():
    folder = os.path.join(here, target)
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
