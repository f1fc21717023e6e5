"""The first pack's tree: the game's sounds under sound/."""
from common.checks import require_equal
from common.names import PACK_EXTRACTION_FOLDER
from listing import Folder
from shape import fill_folders, fix_depth, leaf_paths, split_sizes

SEED = 23
ROOT = PACK_EXTRACTION_FOLDER + "sound\\"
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


# Figures of the sound section of the pack listing.
FOLDERS = 222             # sound/ and every folder below it
FILES = 1646
BYTES = 209693388
SPACED_NAMES = 157        # file names with a space, "asian_chanting1 distant.wav" among them
NULL_SOUND = ("null.wav", 6106)                    # the one file of sound/ itself
CHINATOWN_BYTES = 7089914
FU_SYNDICATE = ["fu_door_open", "fu_elevator", "fu_fountain", "fu_office_hum"]
FU_SYNDICATE_BYTES = 177990
TEMPLE_FOLDER = "area/chinatown/temple"


def build(target_depth, rng):
    """The sound tree, its folders' depths summing to target_depth."""
    paths = list(TOP)
    for top, subs in SUB.items():
        paths += [f"{top}/{sub}" for sub in subs]
    paths += ["area/chinatown/fu_syndicate", TEMPLE_FOLDER]
    fillers = []
    for number in range(1, 12):
        for top, subs in SUB.items():
            for sub in subs:
                if (top, sub) != ("area", "chinatown"):
                    fillers.append(f"{top}/{sub}/{WORDS[(number * 7 + len(sub)) % len(WORDS)]}{number}")
    rng.shuffle(fillers)
    paths = fill_folders(paths, FOLDERS, fillers)
    paths = fix_depth(paths, target_depth, set(fillers), rng)
    tree = Folder('')
    for path in paths:
        tree.folder(path)
    tree.files[NULL_SOUND[0]] = NULL_SOUND[1]
    chinatown = tree.folder("area/chinatown")
    for name, size in zip(CHINATOWN, split_sizes(len(CHINATOWN), CHINATOWN_BYTES, rng)):
        chinatown.files[name + ".wav"] = size
    fu_syndicate = tree.folder("area/chinatown/fu_syndicate")
    for name, size in zip(FU_SYNDICATE, split_sizes(len(FU_SYNDICATE), FU_SYNDICATE_BYTES, rng)):
        fu_syndicate.files[name + ".wav"] = size
    # the rest: every other folder that has no subfolders, and some that do
    skipped = ("area", "area/chinatown", "area/chinatown/fu_syndicate")  # no files, or made above
    holders = [path for path in paths if path not in skipped]
    counts = {holder: 0 for holder in holders}
    counts[TEMPLE_FOLDER] = len(TEMPLE)
    leaves = set(leaf_paths(paths))
    for holder in holders:
        if holder in leaves:
            counts[holder] = max(counts[holder], 1)
    left = FILES - 1 - len(CHINATOWN) - len(FU_SYNDICATE) - sum(counts.values())
    pool = [holder for holder in holders if holder != TEMPLE_FOLDER]
    for _ in range(left):
        counts[rng.choice(pool)] += 1
    spaced_left = SPACED_NAMES - 1
    doubled_left = list(DOUBLED)
    vine_left = True
    names_for = {}
    for holder in holders:
        if not counts[holder]:
            continue
        if holder == TEMPLE_FOLDER:
            names_for[holder] = [name + ".wav" for name in TEMPLE]
            continue
        base = holder.rsplit('/', 1)[-1].rstrip("0123456789")
        names = []
        number = 1
        while len(names) < counts[holder]:
            word = WORDS[(number + len(names) * 3) % len(WORDS)]
            names.append(f"{base[:6]}_{word}{number}.wav")
            number += 1
        names_for[holder] = names
    # odd names in random folders: one with a dash, the doubled extensions, the spaced ones
    order = [holder for holder in holders if holder in names_for and holder != TEMPLE_FOLDER]
    rng.shuffle(order)
    turn = 0
    while spaced_left or doubled_left or vine_left:
        holder = order[turn % len(order)]
        turn += 1
        names = names_for[holder]
        index = rng.randrange(len(names))
        name = names[index]
        if ' ' in name or name.endswith(".wav.wav") or '-' in name:
            continue
        if vine_left:
            names[index] = "vine-stretch.wav"
            vine_left = False
        elif doubled_left:
            names[index] = doubled_left.pop() + ".wav.wav"
        else:
            word = rng.choice(["distant", "loop", "near", "short", "long", "quiet"])
            names[index] = name[:-4] + " " + word + ".wav"
            spaced_left -= 1
    everything = [(holder, name) for holder, names in names_for.items() for name in names]
    require_equal("the number of distinct sound files", len(set(everything)), len(everything))
    rest_bytes = BYTES - NULL_SOUND[1] - CHINATOWN_BYTES - FU_SYNDICATE_BYTES
    for (holder, name), size in zip(everything, split_sizes(len(everything), rest_bytes, rng)):
        tree.folder(holder).files[name] = size
    return tree
