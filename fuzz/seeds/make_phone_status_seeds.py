#!/usr/bin/env python3
# Writes the seed files of fuzz_phone_status: a target byte (even: the channel proxy, odd: the
# voice SDK), then for the channel a code byte (an index into the target's list of codes, or 255
# for a code written out before a line break) and the level, for the voice the callback message.
import json
import os

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fuzz_phone_status")
login = json.dumps({"userID": 'u"1\\', "username": "u", "channelUserID": "u", "token": "t",
                    "channelID": "ios_boltra", "productCode": "ios_MCH"}, separators=(",", ":"))
voice = {"callbackType": "voice_message", "code": "0",
         "data": {"mask": "0", "uid": "u", "nickName": "n", "text": 'say "hi"', "voicetime": "3000",
                  "url": "http://v/1.amr", "nativeurl": "", "type": "8"}}
seeds = {
    "login_success": b"\x00\x02" + login.encode(),
    "login_failure": b"\x00\x03\xe7\x99\xbb\xe5\xbd\x95\xe5\xa4\xb1\xe8\xb4\xa5",
    "logout": b"\x00\x04noLogin",
    "pay_failure": b"\x00\x06pay failure by cancel",
    "exit_by_game": b"\x00\x08",
    "unknown_code": b"\x00\xffmystery\nlevel",
    "voice_message": b"\x01" + json.dumps(voice, separators=(",", ":")).encode(),
    "voice_error": b"\x01" + b'{"callbackType":"voice_message","code":"1","data":"result = 3, errMsg = x"}',
    "voice_login": b"\x01" + b'{"callbackType":"Login","code":"0","data":{"yunvaid":"1","modetype":"0"}}',
    "voice_playend": b"\x01" + b'{"callbackType":"playend","code":"-3","data":""}',
}
os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
