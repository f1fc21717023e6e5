"""The character listing's tree (materials/models/character) and the seven character packs
that, unpacked one by one, make up its monster, npc and pc folders."""
import random

import fit
import listing
from listing import Folder
from shape import depth, fill_folders, fix_depth, split_sizes

ROOT = "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\materials\\models\\character\\"
TEXT = ["Character Full List after all Vpk Have Been Extracted", "*Dovivuv Is your working Directory",
        "." * 55]
CLANS = ["brujah", "gangrel", "malkavian", "nosferatu", "toreador", "tremere", "ventrue"]
PLACES = ["chinatown", "downtown", "giovanni_mansion", "hollywood", "malkavian_mansion",
          "santa_monica", "society_of_leopold"]
MONSTER = ["bat", "beast", "bloodguard", "cathayan", "dog", "gargoyle", "ghost", "hengeyokai",
           "manbat", "mannequin", "ratman", "shovelhead", "spider", "tzimisce", "undead",
           "werewolf", "zombie"]
MONSTER_DEEP = ["dog/doberman", "dog/rottweiler", "gargoyle/gargoyle_gibbs", "tzimisce/tzimisce_bones",
                "tzimisce/tzimisce_flesh", "undead/female", "undead/male", "werewolf/werewolf_gibs",
                "zombie/zombie_parts"]
COMMON = ["bartender", "biker", "bouncer", "bum_female", "bum_male", "businessman", "cabbie",
          "chinese_thug", "cop", "cultist", "dancer", "doctor", "dockworker", "freshcorpses",
          "gangster", "ghoul", "gimp", "goth_female", "goth_male", "janitor", "mobster",
          "newscaster", "nurse", "paramedic", "prostitute", "punk", "raver", "sabbat",
          "security_guard", "skater", "stripper", "stripper_reduced", "stripper3", "surfer",
          "thug", "tourist", "waitress", "worker"]
UNIQUE = {
    "chinatown": ["ming_xiao", "tseng", "zhao", "lotus_blossom", "fu_syndicate_boss", "kiki", "mandarin"],
    "downtown": ["junky_girl", "lacroix", "strauss", "nines", "skelter", "damsel", "officer_chunk"],
    "giovanni_mansion": ["bruno", "mila", "chang_brothers", "dane", "giovanni_guard", "lucky_mia"],
    "hollywood": ["isaac", "romero", "ash", "venus", "gimble", "velvet", "imalia"],
    "malkavian_mansion": ["grout", "grout_ghost", "asylum_patient", "asylum_nurse"],
    "santa_monica": ["tremere_guardian", "therese", "jeanette", "mercurio", "knox", "bertram", "bishop_vick"],
    "society_of_leopold": ["female_hunter", "male_hunter", "grunfeld", "carson", "hunter_priest"],
}
PARTS = ["body", "head", "legs", "arms", "coat", "hair", "face", "hands", "torso", "skin"]
TARGET_DEPTH = 1175

# The seven character packs: folders (root included), files, types, bytes, top folders.
PACKS = [
    dict(name="pack001", folders=54, vmt=124, tth=84, ttz=84, bytes=18679218, tops="mnp"),
    dict(name="pack002", folders=73, vmt=225, tth=141, ttz=141, bytes=18006191, tops="mnp"),
    dict(name="pack003", folders=68, vmt=175, tth=118, ttz=118, bytes=16327316, tops="np"),
    dict(name="pack004", folders=33, vmt=91, tth=65, ttz=65, bytes=9803656, tops="mn"),
    dict(name="pack005", folders=75, vmt=252, tth=179, ttz=179, bytes=24867313, tops="mnp"),
    dict(name="pack006", folders=59, vmt=201, tth=136, ttz=136, bytes=16587402, tops="mnp"),
    dict(name="pack007", folders=197, vmt=801, tth=742, ttz=741, bytes=46269621, tops="mnp"),
]
TOP_BYTES = {"monster": 24330958, "npc": 109195910, "pc": 17140472}
TOP_FILES = {"monster": 615, "npc": 3261, "pc": 924}
EXTRA = ("npc/swat/swat_heavy", "swat_heavy_visor", 126623)  # a stem in no pack: .tth and .ttz
# Folders whose files the last pack must hold, for the empty lines of its listing.
LAST_PACK = {
    "npc/common/newscaster": ["newscaster_body", "newscasterhead", "newscasterheadsmall"],
    "npc/unique/chinatown/tseng": ["tseng_arms", "tseng_body", "tseng_head"],
    "npc/unique/downtown/junky_girl": ["junky_girl_body", "junky_girl_head", "junky_girl_legs"],
    "npc/unique/society_of_leopold/female_hunter": ["female_hunter_body", "female_hunter_head",
                                                    "female_hunter_legs"],
    "pc/female/nosferatu/armor0": ["nosferatu_female_armor0_arms", "nosferatu_female_armor0_body",
                                   "nosferatu_female_armor0_head"],
}
KEEP_NAMES = ("fortitudeskin", "glint", "newscaster", "tseng", "junky_girl", "female_hunter",
              "nosferatu_female_armor0", "temp teeth", "eyeball", "swat_heavy_visor")


def universe(r):
    """Every folder of monster, npc and pc, with a depth sum that brings the whole tree to
    TARGET_DEPTH."""
    paths = ["monster"] + [f"monster/{m}" for m in MONSTER] + [f"monster/{d}" for d in MONSTER_DEEP]
    paths += ["pc", "pc/female", "pc/male"]
    for sex in ("female", "male"):
        for clan in CLANS:
            paths.append(f"pc/{sex}/{clan}")
            paths += [f"pc/{sex}/{clan}/armor{a}" for a in range(4)]
    paths.append("pc/female/riotgear")
    npc = ["npc", "npc/common", "npc/skeleton", "npc/swat", "npc/unique"]
    npc += [f"npc/common/{c}" for c in COMMON]
    npc += ["npc/skeleton/skeleton_old", "npc/skeleton/skeleton_burned", "npc/swat/swat_heavy",
            "npc/swat/swat_light"]
    for sub in ("males", "females"):
        npc.append(f"npc/common/raver/{sub}")
        npc += [f"npc/common/raver/{sub}/{sub[:-1]}_raver_{k}" for k in (1, 2, 3)]
    for place, people in UNIQUE.items():
        npc.append(f"npc/unique/{place}")
        npc += [f"npc/unique/{place}/{p}" for p in people]
    npc += ["npc/unique/giovanni_mansion/chang_brothers/chang1",
            "npc/unique/giovanni_mansion/chang_brothers/chang2"]
    fillers = []
    for k in range(2, 9):
        for c in COMMON:
            if c not in ("raver", "newscaster", "stripper_reduced", "stripper3"):
                fillers.append(f"npc/common/{c}/{c.split('_')[0][:7]}{k}")
        for place, people in UNIQUE.items():
            for p in people:
                if p not in ("tseng", "junky_girl", "female_hunter", "chang_brothers"):
                    fillers.append(f"npc/unique/{place}/{p}/{p.split('_')[0][:7]}{k}")
    r.shuffle(fillers)
    npc = fill_folders(npc, 219, fillers)
    base = sum(depth(p) for p in paths) + 3  # eyes, gibs, teeth
    npc = fix_depth(npc, TARGET_DEPTH - base, set(fillers), r, protect=lambda q: "chang" in q or "raver" in q)
    return paths + npc


def leaves(paths):
    s = set(paths)
    return [p for p in paths if not any(q.startswith(p + '/') for q in s)]


def closure(holders):
    out = set()
    for h in holders:
        parts = h.split('/')
        for i in range(1, len(parts) + 1):
            out.add('/'.join(parts[:i]))
    return out


def assign(paths, r):
    """Gives every leaf folder one pack (some two) so that each pack's folders, with its
    root, are as many as PACKS says."""
    leafs = leaves(paths)
    def ok(p, leaf):
        return leaf.split('/')[0][0] in PACKS[p]["tops"]
    slots = {}
    for leaf in LAST_PACK:
        slots[leaf] = {6}
    targets = [p["folders"] - 1 for p in PACKS]
    def sizes():
        return [len(closure([l for l, s in slots.items() if p in s])) for p in range(7)]
    free = [l for l in leafs if l not in slots]
    r.shuffle(free)
    for leaf in free:
        have = sizes()
        best = max((p for p in range(7) if ok(p, leaf)), key=lambda p: targets[p] - have[p])
        slots[leaf] = {best}
    # local search: move or add a pack on a leaf until every count is right
    def cost(sz):
        return sum(abs(a - b) for a, b in zip(sz, targets))
    cur = sizes()
    for step in range(20000):
        if cost(cur) == 0:
            break
        leaf = r.choice(leafs)
        p = r.randrange(7)
        if not ok(p, leaf) or leaf in LAST_PACK:
            continue
        old = set(slots[leaf])
        kind = r.random()
        if kind < 0.5 and p not in old:
            slots[leaf] = old | {p}
        elif kind < 0.8 and len(old) > 1 and p in old:
            slots[leaf] = old - {p}
        else:
            slots[leaf] = {p}
        new = sizes()
        if cost(new) <= cost(cur):
            cur = new
        else:
            slots[leaf] = old
    assert cost(cur) == 0, (cur, targets)
    return slots


def stems_for(folder, count):
    name = folder.rsplit('/', 1)[-1]
    if folder in LAST_PACK:
        fixed = LAST_PACK[folder]
    else:
        fixed = []
    short = name if len(name) <= 12 else name.split('_')[0]
    names = fixed + [f"{short}_{p}" for p in PARTS] + [f"{short}_{p}{k}" for k in range(2, 60) for p in PARTS]
    out = []
    for n in names:
        if n not in out:
            out.append(n)
        if len(out) == count:
            return out
    raise AssertionError(folder)


def build(seed=11):
    r = random.Random(seed)
    tree = Folder('')
    paths = universe(r)
    slots = assign(paths, r)
    for p in paths:
        tree.folder(p)
    # root's own files, eyes, gibs, teeth: in no pack
    root_files = {"fortitudeskin.tth": 0, "fortitudeskin.ttz": 0, "fortitudeskin.vmt": 0,
                  "glint.tth": 0, "glint.ttz": 0, "glint.vmt": 0}
    for n, s in zip(root_files, split_sizes(6, 39174, r, [3, 5, 0.05, 3, 5, 0.05])):
        tree.files[n] = s
    def textures(folder, stems_tex, vmts, total, names):
        f = tree.folder(folder)
        made = []
        for i in range(stems_tex):
            made += [names[i] + ".tth", names[i] + ".ttz"]
            if i < vmts:
                made.append(names[i] + ".vmt")
        w = [0.05 if n.endswith(".vmt") else (2 if n.endswith(".tth") else 6) * r.uniform(0.5, 1.5) for n in made]
        for n, s in zip(made, split_sizes(len(made), total, r, w)):
            f.files[n] = s
    eyes = ["eyeball", "eyeball_vamp1", "eyeball2"] + [f"eyeball_{c}" for c in CLANS] + \
        [f"eyeball_{c}{k}" for k in (2, 3, 4, 5, 6, 7, 8) for c in CLANS]
    textures("eyes", 55, 19, 167186, eyes[:55])
    gibs = [f"gib_{p}" for p in ("arm", "leg", "head", "torso", "hand", "foot", "guts", "ribs", "spine")]
    gibs += [f"{g}{k}" for k in (2, 3) for g in gibs]
    textures("gibs", 27, 21, 1060916, gibs[:27])
    teeth = ["teeth", "temp teeth", "fangs", "fangs_long", "teeth_bloody", "teeth_rotten", "teeth_gold",
             "fangs_nosferatu", "teeth_tzimisce", "teeth2"]
    textures("teeth", 10, 10, 40095, teeth)
    # pack files per leaf slot: stems of three, then materials that reuse others' textures
    per_pack = {p: [l for l, s in slots.items() if p in s] for p in range(7)}
    tops = ("monster", "npc", "pc")
    # files of each pack in each top folder, so that packs and top folders both add up
    mins = {(p, t): 3 * sum(len(LAST_PACK.get(h, [0])) for h in per_pack[p] if h.startswith(t + "/"))
            for p in range(7) for t in tops}
    virtual = {p: info["vmt"] + 2 * info["tth"] for p, info in enumerate(PACKS)}  # one ttz per stem
    cols = {t: TOP_FILES[t] for t in tops}
    cols["npc"] -= 2
    cols["npc"] += 1  # the stem of the last pack that has no .ttz counts as three here
    cell = {k: float(v) + (1.0 if v else 0.0) for k, v in mins.items()}
    for _ in range(300):
        for p in range(7):
            sp = sum(cell[(p, t)] for t in tops)
            for t in tops:
                cell[(p, t)] *= virtual[p] / sp
        for t in tops:
            st = sum(cell[(p, t)] for p in range(7))
            for p in range(7):
                cell[(p, t)] *= cols[t] / st
    ints = {k: max(mins[k], int(round(v))) for k, v in cell.items()}
    for p in range(7):
        ints[(p, "npc")] += virtual[p] - sum(ints[(p, t)] for t in tops)
    for t in ("monster", "pc"):
        diff = cols[t] - sum(ints[(p, t)] for p in range(7))
        for p in range(7):
            if diff == 0:
                break
            if mins[(p, t)] and mins[(p, "npc")]:
                step = diff if ints[(p, t)] + diff >= mins[(p, t)] else 0
                ints[(p, t)] += step; ints[(p, "npc")] -= step; diff -= step
        assert diff == 0
    for k in ints:
        assert ints[k] >= mins[k], (k, ints[k], mins[k])
    for p, info in enumerate(PACKS):
        e_total = info["vmt"] - info["tth"]
        share = {}
        for t in tops:
            share[t] = ints[(p, t)] % 3
        left = e_total - sum(share.values())
        assert left >= 0 and left % 3 == 0
        while left:
            t = r.choice([t for t in tops if ints[(p, t)] - share[t] - 3 >= mins[(p, t)]])
            share[t] += 3; left -= 3
        missing_ttz = info["tth"] - info["ttz"]
        counts = {}
        extra = {}
        for t in tops:
            holders_t = [h for h in per_pack[p] if h.startswith(t + "/")]
            if not holders_t:
                assert ints[(p, t)] == 0
                continue
            stems_t = (ints[(p, t)] - share[t]) // 3
            for h in holders_t:
                counts[h] = len(LAST_PACK.get(h, [0]))
                extra[h] = 0
            plain = [h for h in holders_t if h not in LAST_PACK]
            for _ in range(stems_t - sum(counts[h] for h in holders_t)):
                counts[r.choice(plain)] += 1
            for _ in range(share[t]):
                extra[r.choice(plain)] += 1
        holders = per_pack[p]
        for h in holders:
            f = tree.folder(h)
            taken = {s.split('.')[0] for s in f.files}
            fresh = (n for n in stems_for(h, 400) if n not in taken and n + "_alt" not in taken)
            for i in range(counts[h]):
                stem = next(fresh)
                exts = ["tth", "ttz", "vmt"]
                if missing_ttz and h not in LAST_PACK and h.startswith("npc/"):
                    exts = ["tth", "vmt"]; missing_ttz -= 1
                for e in exts:
                    assert f"{stem}.{e}" not in f.files
                    f.files[f"{stem}.{e}"] = 0
                    f.tags[f"{stem}.{e}"] = p
            for i in range(extra[h]):
                n = next(fresh) + "_alt.vmt"
                assert n not in f.files
                f.files[n] = 0
                f.tags[n] = p
    ex = tree.folder(EXTRA[0])
    for n, s in zip((EXTRA[1] + ".tth", EXTRA[1] + ".ttz"), split_sizes(2, EXTRA[2], r, [1, 3])):
        ex.files[n] = s
    sizes(tree, r)
    return tree


def pack_files(tree):
    out = {}
    for rel, f in tree.walk():
        for n, p in f.tags.items():
            out.setdefault(p, []).append((f, n, rel))
    return out


def sizes(tree, r):
    """Sizes so that every pack and every top folder holds its bytes (balanced by iterative
    proportional fitting over the pack x top table)."""
    groups = {}
    for p, items in pack_files(tree).items():
        for f, n, rel in items:
            groups.setdefault((p, rel.split('/')[0]), []).append((f, n))
    weight = lambda n: (0.04 if n.endswith(".vmt") else (2 if n.endswith(".tth") else 6)) * r.uniform(0.4, 1.6)
    ws = {k: [weight(n) for _, n in v] for k, v in groups.items()}
    cell = {k: sum(v) for k, v in ws.items()}
    rows = {p: PACKS[p]["bytes"] for p in range(7)}
    cols = dict(TOP_BYTES)
    cols["npc"] -= EXTRA[2]
    for _ in range(200):
        for p in rows:
            s = sum(v for k, v in cell.items() if k[0] == p)
            for k in cell:
                if k[0] == p:
                    cell[k] *= rows[p] / s
        for t in cols:
            s = sum(v for k, v in cell.items() if k[1] == t)
            for k in cell:
                if k[1] == t:
                    cell[k] *= cols[t] / s
    ints = {k: int(round(v)) for k, v in cell.items()}
    # settle rounding: fix each pack's row on its npc cell, then check the columns
    for p in rows:
        ints[(p, "npc")] += rows[p] - sum(v for k, v in ints.items() if k[0] == p)
    diff_m = cols["monster"] - sum(v for k, v in ints.items() if k[1] == "monster")
    diff_p = cols["pc"] - sum(v for k, v in ints.items() if k[1] == "pc")
    # move the column differences between cells of one pack (rows stay right)
    ints[(0, "monster")] += diff_m; ints[(0, "npc")] -= diff_m
    ints[(0, "pc")] += diff_p; ints[(0, "npc")] -= diff_p
    for k, items in groups.items():
        for (f, n), s in zip(items, split_sizes(len(items), ints[k], r, ws[k])):
            f.files[n] = s


def pack_tree(tree, p):
    out = Folder('')
    for rel, f in tree.walk():
        for n, q in f.tags.items():
            if q == p:
                out.folder(rel).files[n] = f.files[n]
    return out


def document(tree):
    return TEXT + listing.rows(tree, ROOT) + ['']


def finish(tree):
    def single_pack(rel):
        f = dict(tree.walk())[rel]
        return not f.folders and len(set(f.tags.values())) == 1 and len(f.tags) == len(f.files) \
            and rel.startswith("npc/") and rel.rstrip('/') not in LAST_PACK and "chang" not in rel
    fit.fit_longest(tree, document, 151, single_pack)
    fit.pad_files(tree, document, 162492, lambda rel, n: not n.startswith(KEEP_NAMES)
                  and rel not in ("eyes/", "gibs/", "teeth/", ""))


PACK_BLANKS = [
    ("npc\\common\\newscaster\\", 'file', "newscasterheadsmall.vmt", 6),
    ("npc\\unique\\chinatown\\tseng\\", 'file', "tseng_body.vmt", 1),
    ("npc\\unique\\downtown\\junky_girl\\", 'file', "junky_girl_legs.vmt", 1),
    ("npc\\unique\\society_of_leopold\\female_hunter\\", 'file', "female_hunter_legs.vmt", 1),
    ("pc\\female\\nosferatu\\armor0\\", 'file', "nosferatu_female_armor0_body.vmt", 1),
]
NOTE = ["*Note these packfiles were extracted one by one to define what actually was contained in each VPK.. hope this helps.",
        "Use Character Full for fully extracted Directory Listing, Always assume that vampire is your main working ",
        "directory,When doing a search*"]
FRAMES = [("pack000.vpk filelist: mainly sound files", "", None, 1),
          ("pack001.vpk character extraction list", "", None, 1),
          ("pack0002.vpk character extraction filelist", "", None, 2),
          ("pack0003.vpk character extraction filelist", "\t", None, 2),
          ("pack0004.vpk character extraction filelist", "", None, 2),
          ("pack0005.vpk character extraction filelist", "", None, 2),
          ("pack0006.vpk character extraction filelist", "\t", None, 2),
          ("pack0007.vpk character extraction filelist", "", None, 3),
          ("pack0008.vpk character extraction filelist", "", "Seems to be only weapons and scenary", 2),
          ("pack0009.vpk character extraction filelist", "", "Seems to be only sounds for characters", 3)]
PACK_ROOT = "F:\\#tarnwick\\materials\\models\\character\\"


def pack_document(sound_tree, packs):
    import sound
    sections = [listing.rows(sound_tree, sound.ROOT, labels=True)]
    for p, t in enumerate(packs):
        sections.append(listing.rows(t, PACK_ROOT, labels=True, blanks=PACK_BLANKS if p == 6 else ()))
    out = list(NOTE)
    it = iter(sections)
    for title, tab, remark, empties in FRAMES:
        out += [title, "." * (len(title) + 1) + tab]
        out += ['', remark] if remark else next(it)
        out += [''] * empties
    return out


def write_all(write, source):
    import os
    import sound
    tree = build()
    finish(tree)
    packs = [pack_tree(tree, p) for p in range(7)]
    char_depth = sum(rel.count('/') for t in packs for rel, _ in t.walk())
    sound_tree = sound.build(2459 - char_depth)
    measure = lambda t: pack_document(t, packs)
    fit.fit_longest(sound_tree, measure, 132, lambda rel: rel.count('/') >= 3) if max(map(len, measure(sound_tree))) > 132 else None
    keep = ("null.wav", "asian_chimes1", "asian_chanting1", "vine-stretch")
    fit.pad_files(sound_tree, measure, 284684,
                  lambda rel, n: not n.startswith(keep) and ' ' not in n and not n.endswith(".wav.wav")
                  and rel not in ("", "area/chinatown/", "area/chinatown/fu_syndicate/", "area/chinatown/temple/"))
    write(os.path.join(source, "character-listing.manifest"), listing.manifest(tree))
    write(os.path.join(source, "pack", "pack000.manifest"), listing.manifest(sound_tree, "sound/"))
    for p, t in enumerate(packs):
        write(os.path.join(source, "pack", f"pack00{p + 1}.manifest"),
              listing.manifest(t, "materials/models/character/"))
    return tree, sound_tree, packs
