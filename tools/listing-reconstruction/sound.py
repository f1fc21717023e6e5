"""The first pack's tree: the game's sounds under sound/."""
import random

from listing import Folder
from shape import depth, fill_folders, fix_depth, split_sizes

ROOT = "F:\\#tarnwick\\sound\\"
TOP = ["area", "character", "cinematic", "dev", "disciplines", "environmental", "epic",
       "interesting_places", "interface", "items", "music", "surfaces", "usable", "weapons", "whispers"]
SUB = {
    "area": ["chinatown", "downtown", "hollywood", "santa_monica", "skyline"],
    "character": ["footsteps", "pain", "death", "breathing", "combat", "feeding", "vampire", "human"],
    "cinematic": ["intro", "ending", "lacroix", "sheriff", "elevator"],
    "disciplines": ["auspex", "celerity", "dementation", "dominate", "fortitude", "obfuscate",
                    "potence", "presence", "protean", "thaumaturgy", "animalism", "blood_healing"],
    "environmental": ["wind", "water", "fire", "traffic", "crowd", "machinery", "birds", "rain"],
    "epic": ["ankaran", "warehouse", "sarcophagus"],
    "interesting_places": ["asylum", "hotel", "museum", "sewer", "netcafe", "observatory", "temple"],
    "interface": ["menus", "journal", "inventory"],
    "items": ["pickup", "drop", "consume"],
    "music": ["ambient", "combat", "club", "radio", "theme"],
    "surfaces": ["concrete", "dirt", "glass", "metal", "wood", "tile", "carpet", "grass", "flesh"],
    "usable": ["doors", "elevators", "switches", "computers", "phones", "safes"],
    "weapons": ["melee", "pistols", "shotguns", "rifles", "thrown", "explosives", "flamethrower"],
    "whispers": ["malkavian", "sabbat", "ghost"],
}
WORDS = ["ambience", "hum", "creak", "thud", "impact", "swing", "hit", "loop", "step", "scream",
         "growl", "whoosh", "click", "slam", "drip", "rumble", "buzz", "siren", "chatter", "burst",
         "crack", "scrape", "splash", "clang", "hiss", "howl", "moan", "ring", "knock", "flutter"]
CHINATOWN = ["asian_chimes1", "asian_chimes2", "asian_chimes3", "asian_flute1", "asian_flute2",
             "bells_distant", "crowd_market1", "crowd_market2", "dragon_drums", "firecrackers1",
             "firecrackers2", "gong1", "gong2", "lanterns_wind", "mahjong_tiles", "market_vendor1",
             "market_vendor2", "neon_buzz", "night_insects", "noodle_shop", "radio_erhu",
             "restaurant_kitchen", "rickshaw", "shop_door", "steam_vent", "street_ambience",
             "traffic_far", "wind_chimes", "wok_sizzle", "zither_pluck"]
TEMPLE = ["asian_chanting1 distant", "asian_chanting1", "asian_chanting2", "incense_burn",
          "monk_bell", "temple_gong", "temple_drum", "prayer_wheel"]
DOUBLED = ["gurney1", "gurney2", "monitor_beep", "elevator_ding", "cell_door", "body_drop",
           "ventilator", "drain_gurgle", "pipe_knock", "cart_roll"]


def build(target_depth, seed=23):
    r = random.Random(seed)
    paths = list(TOP)
    for top, subs in SUB.items():
        paths += [f"{top}/{s}" for s in subs]
    paths += ["area/chinatown/fu_syndicate", "area/chinatown/temple"]
    fillers = []
    for k in range(1, 12):
        for top, subs in SUB.items():
            for s in subs:
                if (top, s) != ("area", "chinatown"):
                    fillers.append(f"{top}/{s}/{WORDS[(k * 7 + len(s)) % len(WORDS)]}{k}")
    r.shuffle(fillers)
    paths = fill_folders(paths, 222, fillers)
    paths = fix_depth(paths, target_depth, set(fillers), r)
    tree = Folder('')
    for p in paths:
        tree.folder(p)
    tree.files["null.wav"] = 6106
    chinatown = tree.folder("area/chinatown")
    for n, s in zip(CHINATOWN, split_sizes(30, 7089914, r)):
        chinatown.files[n + ".wav"] = s
    fu = tree.folder("area/chinatown/fu_syndicate")
    for n, s in zip(["fu_door_open", "fu_elevator", "fu_fountain", "fu_office_hum"], split_sizes(4, 177990, r)):
        fu.files[n + ".wav"] = s
    # the rest: every other folder that has no subfolders, and some that do
    holders = [p for p in paths if p not in ("area", "area/chinatown", "area/chinatown/fu_syndicate")]
    counts = {h: 0 for h in holders}
    counts["area/chinatown/temple"] = len(TEMPLE)
    s = set(paths)
    for h in holders:
        if not any(q.startswith(h + '/') for q in s):
            counts[h] = max(counts[h], 1)
    left = 1646 - 1 - 30 - 4 - sum(counts.values())
    pool = [h for h in holders if h != "area/chinatown/temple"]
    for _ in range(left):
        counts[r.choice(pool)] += 1
    spaced = 157 - 1
    doubled = list(DOUBLED)
    vine = True
    names_for = {}
    for h in holders:
        if not counts[h]:
            continue
        if h == "area/chinatown/temple":
            names_for[h] = [n + ".wav" for n in TEMPLE]
            continue
        base = h.rsplit('/', 1)[-1].rstrip("0123456789")
        names = []
        k = 1
        while len(names) < counts[h]:
            w = WORDS[(k + len(names) * 3) % len(WORDS)]
            names.append(f"{base[:6]}_{w}{k}.wav")
            k += 1
        names_for[h] = names
    order = [h for h in holders if h in names_for and h != "area/chinatown/temple"]
    r.shuffle(order)
    i = 0
    while spaced or doubled or vine:
        h = order[i % len(order)]
        i += 1
        names = names_for[h]
        j = r.randrange(len(names))
        n = names[j]
        if ' ' in n or n.endswith(".wav.wav") or '-' in n:
            continue
        if vine:
            names[j] = "vine-stretch.wav"; vine = False
        elif doubled:
            names[j] = doubled.pop() + ".wav.wav"
        else:
            names[j] = n[:-4] + " " + r.choice(["distant", "loop", "near", "short", "long", "quiet"]) + ".wav"
            spaced -= 1
    everything = [(h, n) for h, ns in names_for.items() for n in ns]
    assert len({(h, n) for h, n in everything}) == len(everything)
    for (h, n), size in zip(everything, split_sizes(len(everything), 209693388 - 6106 - 7089914 - 177990, r)):
        tree.folder(h).files[n] = size
    return tree
