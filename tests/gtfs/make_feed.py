#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes data/feed/, the small GTFS-JP feed of the tests, the way real feeds differ from one another:
agency.txt with a byte order mark and CR LF, the other files LF; columns in a different order in
every file, unknown columns, quoted fields with commas and quotes.

Route R10 (駅前線): six stops in three zones, fares by rules of its own, a general rule it
overrides, a pair without a rule (市役所前 → 桜ヶ丘車庫), a platform in parentheses and a name with a
character that code page 932 lacks (𠮷). Two patterns: three trips out, one trip back in part.
Route R20 (病院循環): a general rule and a rule of zones contained. Route R30 (山手長距離線): 65 stops
in 13 zones of five stops, more than the board's 60 ticket numbers.
Run from anywhere: python3 tests/gtfs/make_feed.py
"""

from pathlib import Path

OUT = Path(__file__).with_name("data") / "feed"

STOPS = [
    # id, name, zone, reading (hiragana, as feeds give it), how the reading is given
    ("S01", "JR若葉台駅（１番のりば）", "Z1", "じぇいあーるわかばだいえき（1ばんのりば）", "id"),
    ("S02", "駅前通り", "Z1", "えきまえどおり", "value"),
    ("S03", "本町", "Z2", None, None),
    ("S04", "𠮷野町", "Z2", "よしのちょう", "id"),
    ("S05", "市役所前", "Z3", "しやくしょまえ", "id"),
    ("S06", "桜ヶ丘車庫", "Z3", "さくらがおかしゃこ", "id"),
    ("S07", "県立病院前", "Z4", "けんりつびょういんまえ", "id"),
]
LONG = [(f"L{i:02d}", f"山手{i}丁目", f"Y{(i - 1) // 5 + 1}") for i in range(1, 66)]

TRIPS = [
    # route, trip, headsign, stops
    ("R10", "T10-1", "桜ヶ丘車庫", ["S01", "S02", "S03", "S04", "S05", "S06"]),
    ("R10", "T10-2", "桜ヶ丘車庫", ["S01", "S02", "S03", "S04", "S05", "S06"]),
    ("R10", "T10-3", "JR若葉台駅", ["S05", "S04", "S03", "S02", "S01"]),
    ("R10", "T10-4", "桜ヶ丘車庫", ["S01", "S02", "S03", "S04", "S05", "S06"]),
    ("R20", "T20-1", "\"県立病院前経由\n本町\"", ["S02", "S07", "S03"]),  # a quoted line end
    ("R30", "T30-1", "山手65丁目", [s[0] for s in LONG]),
]

# Route R10's own zone fares; a general Z1 → Z2 fare of 150 that R10's 220 overrides.
R10_FARES = {("Z1", "Z1"): 180, ("Z1", "Z2"): 220, ("Z1", "Z3"): 260, ("Z2", "Z2"): 180, ("Z2", "Z3"): 220,
             ("Z2", "Z1"): 220, ("Z3", "Z2"): 220, ("Z3", "Z1"): 260}


def write(name, lines, bom=False, crlf=False):
    text = ("\r\n" if crlf else "\n").join(lines) + ("\r\n" if crlf else "\n")
    (OUT / name).write_bytes((b"\xef\xbb\xbf" if bom else b"") + text.encode("utf-8"))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write("agency.txt", ["agency_id,agency_name,agency_url,agency_timezone,agency_lang",
                         "A1,若葉台交通,https://bus.example/,Asia/Tokyo,ja"], bom=True, crlf=True)
    write("agency_jp.txt", ["agency_id,agency_official_name", "A1,若葉台交通株式会社"])
    write("routes.txt", ["route_long_name,route_id,agency_id,route_short_name,route_type,route_color",
                         "駅前線,R10,A1,10,3,", "\"病院循環, 平日\",R20,A1,20,3,FF0000",
                         "山手長距離線,R30,A1,30,3,"])
    write("routes_jp.txt", ["route_id,route_update_date,origin_stop,via_stop,destination_stop",
                            "R10,20260401,JR若葉台駅,本町,桜ヶ丘車庫"])
    write("trips.txt", ["trip_headsign,route_id,service_id,trip_id,direction_id,jp_trip_desc"] +
          [f"{headsign},{route},平日,{trip},0," for route, trip, headsign, _ in TRIPS])
    write("stops.txt", ["stop_id,stop_code,stop_name,stop_lat,stop_lon,zone_id,location_type"] +
          [f"{i},,{name},35.0,139.0,{zone},0" for i, name, zone, _, _ in STOPS] +
          [f"{i},,{name},35.1,139.1,{zone},0" for i, name, zone in LONG])
    lines = ["trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,drop_off_type"]
    for _, trip, _, stops in TRIPS:
        # Sequence numbers that step by ten, written out of order for T10-2.
        rows = [f"{trip},08:{n:02d}:00,08:{n:02d}:00,{stop},{10 * (n + 1)},0,0" for n, stop in enumerate(stops)]
        lines += rows[::-1] if trip == "T10-2" else rows
    write("stop_times.txt", lines)
    write("translations.txt", ["table_name,field_name,language,translation,record_id,record_sub_id,field_value"] +
          [f"stops,stop_name,ja-Hrkt,{reading},{i},," if how == "id" else
           f"stops,stop_name,ja-Hrkt,{reading},,,{name}" for i, name, _, reading, how in STOPS if reading] +
          ["stops,stop_name,en,Honmachi,S03,,", "stops,stop_name,ja-Hrkt,\"ほん まち\",S99,,"])
    fares = {}
    rules = []
    for (origin, destination), price in R10_FARES.items():
        fares[f"F{price}"] = price
        rules.append(f"F{price},R10,{origin},{destination},")
    fares["G150"] = 150
    rules.append("G150,,Z1,Z2,")
    # R20: from Z4 anywhere 170 by a general rule; any ride through both Z4 and Z2 costs 200.
    fares["G170"] = 170
    rules.append("G170,,Z4,,")
    fares["C200"] = 200
    rules += ["C200,R20,,,Z4", "C200,R20,,,Z2"]
    # R30: 100 yen, and 20 more for every zone further on (both directions).
    for a in range(1, 14):
        for b in range(1, 14):
            price = 100 + 20 * abs(a - b)
            fares[f"Y{price}"] = price
            rules.append(f"Y{price},R30,Y{a},Y{b},")
    write("fare_attributes.txt", ["fare_id,price,currency_type,payment_method,transfers"] +
          [f"{fare},{price}.0,JPY,0,0" for fare, price in sorted(fares.items())])
    write("fare_rules.txt", ["fare_id,route_id,origin_id,destination_id,contains_id"] + rules)


if __name__ == "__main__":
    main()
