#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes 0tp.csv, the broadcast data of sample route 0 (若葉台線), from the announcements below,
and yomi.csv, the reading dictionary beside it.

Each entry is (text, step flag, sound flag). Step flag 1 moves the fare display one stop along
with the announcement; sound flag 1, 2 or 3 chooses the pre-broadcast sound ("「1」の場合" ...).
The file is code page 932 with CR LF line ends, as the program reads it; the text is quoted so
that it may hold commas. Run from anywhere: python3 data/sample/make_broadcast.py
"""

from pathlib import Path

STOPS = [
    "JR若葉台駅", "駅前通り", "本町", "市役所", "中央図書館前", "県立病院前", "辻", "新田",
    "若葉台三丁目", "総合運動公園入口", "緑町", "梅林寺前", "北高校前", "森", "上川原", "川原橋",
    "工業団地入口", "第２工業団地", "東小学校前", "丘の上", "桜ヶ丘一丁目", "桜ヶ丘中央公園",
    "桜ヶ丘ニュータウン中央", "桜ヶ丘車庫",
]

# What is said after "次は、<stop>。" at some stops.
EXTRA = {
    "市役所": "市役所、市民会館へお越しの方は、こちらが便利です。",
    "県立病院前": "県立病院へお越しの方は、こちらでお降りください。",
    "総合運動公園入口": "総合運動公園、市民プールへお越しの方は、こちらでお降りください。",
    "北高校前": "若葉台駅南口方面へは、こちらでお乗り換えください。",
    "工業団地入口": "第２工業団地方面、循環線へは、こちらでお乗り換えください。",
}
ASK = "お降りの方は、お知らせください。"
# Names the voice would misread (川原橋 would read カワラキョー) are given their readings in
# yomi.csv, the reading dictionary beside the broadcast data.
READINGS = {"川原橋": "カワラバシ"}
# Said while the bus runs, without moving the display.
BETWEEN = {
    "本町": ("走行中は、危ないですから、席をお立ちにならないようお願いいたします。", 0),
    "森": ("車内での携帯電話のご使用は、ご遠慮ください。", 0),
}


def entries():
    yield (f"ご乗車ありがとうございます。このバスは、{STOPS[-1]}行きです。整理券をお取りください。", 0, 1)
    for stop in STOPS[1:-1]:
        yield (f"次は、{stop}。" + EXTRA.get(stop, "") + ASK, 1, 1)
        if stop in BETWEEN:
            text, sound = BETWEEN[stop]
            yield (text, 0, sound)
    yield (f"次は、終点、{STOPS[-1]}です。お忘れ物のないよう、ご注意ください。", 1, 2)
    yield ("本日も、若葉台バスをご利用いただき、ありがとうございました。", 0, 3)


def main():
    lines = [f'"{text}",{step},{sound}' for text, step, sound in entries()]
    out = Path(__file__).with_name("0tp.csv")
    out.write_bytes(("\r\n".join(lines) + "\r\n").encode("cp932"))
    readings = [f"{written},{reading}" for written, reading in READINGS.items()]
    Path(__file__).with_name("yomi.csv").write_bytes(("\r\n".join(readings) + "\r\n").encode("cp932"))


if __name__ == "__main__":
    main()
