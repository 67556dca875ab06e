#!/usr/bin/env python3
# Writes the seed files of fuzz_login_data: a reader byte (0 the server-list answer, 1 the
# notice answer, 2 "savedata.cfg" in gb2312, 3 "./config.svd" in gb2312), then the text.
import json
import os

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fuzz_login_data")
servers = [{"server_id": str(i), "server_name": "S%d" % i, "server_status": 111 if i % 3 == 0 else 101,
            "server_address": "127.0.0.1:%d" % (7000 + i), "tradeid": "4", "tid": str(1000 + i)}
           for i in range(1, 24)]
notice = {"Ver": "2", "payurl": "http://p", "content": "<font size='14'>a</font><font size=\"28\">b</font>",
          "ad": "1"}
saved = {"username": "玩家", "password": "x", "inter": 2, "svrconfig": "a@1.2.3.4@1@2@4#b@h@3@4@4#",
         "noticeVersion": "1", "serverListVersion": "3", "serverList": servers[:3], "lastserver": servers[0]}
seeds = {
    "server_list": b"\x00" + json.dumps({"Ver": "3", "server_list": servers}).encode(),
    "server_nodata": b"\x00nodata",
    "server_nochange": b"\x00nochange",
    "notice": b"\x01" + json.dumps(notice, ensure_ascii=False).encode(),
    "savedata": b"\x02" + json.dumps(saved, ensure_ascii=False).encode("gbk"),
    "config_svd": b"\x03" + "head\r\n本地@10.0.0.1@1@2@4\r\nx@10.0.0.2@3@4@5\r\n".encode("gbk"),
}
os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
