"""The model listing's tree: models/character as the game's extracted tree lays it out."""
import random
from listing import Folder, rows, num

ROOT = "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\models\\character\\"
BLANKS = [
    ("monster\\undead\\male\\", 'file', "ghoul_male.phy", 16),
    ("npc\\common\\freshcorpses\\", 'file', "hangman3_upper.dx80.vtx", 1),
    ("npc\\common\\freshcorpses\\", 'file', "hangman3_upper.mdl", 1),
    ("npc\\common\\prostitute\\", 'folder', None, 1),
    ("npc\\common\\security_guard\\security_guard_skinny\\", 'file', "security_guard_skinny.mdl", 1),
    ("npc\\unique\\santa_monica\\", 'folder', None, 1),
    ("npc\\unique\\society_of_leopold\\female_hunter\\", 'total', None, 1),
    ("shared\\female\\", 'file', "female_hands.phy", 1),
]
CLANS = ["brujah", "gangrel", "malkavian", "nosferatu", "toreador", "tremere", "ventrue"]
PLACES = ["chinatown", "downtown", "giovanni_mansion", "hollywood", "malkavian_mansion",
          "santa_monica", "society_of_leopold"]

COMMON = ["bartender", "biker", "bouncer", "bum_female", "bum_male", "businessman", "cabbie",
          "chinese_thug", "cop", "cultist", "dancer", "deckhand", "doctor", "dockworker",
          "freshcorpses", "gangster", "ghoul", "gimp", "goth_female", "goth_male", "hooker",
          "janitor", "mobster", "newscaster", "nurse", "paramedic", "prostitute", "punk",
          "raver", "sabbat", "security_guard", "skater", "stripper", "surfer", "swat", "thug",
          "tourist", "waitress", "worker"]
UNIQUE = {
    "chinatown": ["ming_xiao", "tseng", "zhao", "lotus_blossom", "fu_syndicate_boss", "chang_guard",
                  "kiki", "mandarin"],
    "downtown": ["junky_girl", "lacroix", "strauss", "nines", "skelter", "damsel", "jeanette_guard",
                 "officer_chunk", "gary_doorman"],
    "giovanni_mansion": ["bruno", "mila", "chang_brothers", "dane", "giovanni_guard", "lucky_mia",
                         "mister_ox"],
    "hollywood": ["isaac", "romero", "ash", "venus", "gimble", "velvet", "hannah", "imalia"],
    "malkavian_mansion": ["grout", "grout_ghost", "dr_grout", "asylum_patient", "asylum_nurse"],
    "santa_monica": ["tremere_guardian", "therese", "jeanette", "mercurio", "knox", "bertram",
                     "vandal", "bishop_vick", "arthur_kamenev", "hangman"],
    "society_of_leopold": ["female_hunter", "male_hunter", "grunfeld", "carson", "hunter_priest",
                           "hunter_captain"],
}
PARTS = ["body", "head", "legs", "arms", "coat", "hair", "face", "hands", "torso", "lower"]


class Models:
    def __init__(self, seed=5):
        self.r = random.Random(seed)
        self.tree = Folder('')
        # folder rel path (with /) -> number of files wanted
        self.want = {}

    def leaf(self, path, n):
        self.tree.folder(path)
        self.want[path] = n


def build(seed=5):
    m = Models(seed)
    r = m.r
    t = m.tree
    # gibs: 20 chunks of four files
    gibs = t.folder("gibs")
    # monster
    monster_leaves = {
        "monster/bat": 8, "monster/beast": 4, "monster/bloodguard": 8, "monster/cathayan": 7,
        "monster/dog/doberman": 4, "monster/dog/rottweiler": 4,
        "monster/gargoyle": 3, "monster/gargoyle/gargoyle_gibbs": 36,
        "monster/ghost": 8, "monster/hengeyokai": 8, "monster/hengeyokai/hengeyokai_gibs": 8,
        "monster/manbat": 4, "monster/manbat/manbat_gibs": 8, "monster/mannequin": 4,
        "monster/ratman": 8, "monster/shovelhead": 8,
        "monster/spider": 4, "monster/spider/spider_large": 4, "monster/spider/spider_small": 4,
        "monster/tzimisce": 4, "monster/tzimisce/tzimisce_bones": 8, "monster/tzimisce/tzimisce_flesh": 8,
        "monster/tzimisce/tzimisce_flesh/flesh_parts": 8,
        "monster/undead/female": 8, "monster/undead/male": 12,
        "monster/werewolf": 8, "monster/werewolf/werewolf_gibs": 8, "monster/zombie": 8,
        "monster/zombie/zombie_parts": 8,
    }
    for p, n in monster_leaves.items():
        m.leaf(p, n)
    # pc
    for sex in ("female", "male"):
        for clan in CLANS:
            pass
            for a in range(4):
                m.leaf(f"pc/{sex}/{clan}/armor{a}", 4)
    m.leaf("pc/male/average_dovivuv_hunter", 3)
    m.leaf("pc/male/riot_gear_male", 5)
    # shared
    m.leaf("shared/female", 87)
    m.leaf("shared/male", 87)
    # npc
    npc_paths = []
    for name in COMMON:
        npc_paths.append(f"npc/common/{name}")
    for sub in ("males", "females"):
        npc_paths.append(f"npc/common/raver/{sub}")
        for k in (1, 2, 3):
            npc_paths.append(f"npc/common/raver/{sub}/{sub[:-1]}_raver_{k}")
    npc_paths += ["npc/common/security_guard/security_guard_skinny", "npc/common/security_guard/security_guard_fat",
                  "npc/common/cop/cop_fat", "npc/common/cop/cop_thin", "npc/common/thug/thug_black",
                  "npc/common/thug/thug_white", "npc/common/thug/thug_latino"]
    for place, people in UNIQUE.items():
        npc_paths.append(f"npc/unique/{place}")
        for person in people:
            npc_paths.append(f"npc/unique/{place}/{person}")
    npc_paths.append("npc/unique/giovanni_mansion/chang_brothers/chang1")
    npc_paths.append("npc/unique/giovanni_mansion/chang_brothers/chang2")
    return m, npc_paths



MODEL_PARTS = [".dx7_2bone.vtx", ".dx80.vtx", ".mdl", ".phy"]
MISC = {"monster/ghost": ["ghost.wc"], "npc/common/raver": ["raver_notes.txt"],
        "npc/common/freshcorpses": ["corpse_list.txt"],
        "shared/female": ["female_eyes.vmt", "female_teeth.vmt"], "shared/male": ["male_eyes.vmt"]}
EXTRA_VTX = ("pc/male/riot_gear_male", "riot_gear_male.dx90.vtx")
TARGET_DEPTH = 1160
SIZES = {"gibs": 702932, "monster": 39547866, "npc": 286657520, "pc": 36746780, "shared": 56946164}
FIXED_SIZES = {"monster/dog": 906453, "monster/gargoyle/": 2291408, "monster/gargoyle/gargoyle_gibbs": 743554}


def make(seed=5, name_pad=0):
    from shape import fill_folders, fix_depth, split_sizes, depth
    m, npc = build(seed)
    r = m.r
    fillers = []
    for k in range(2, 9):
        for name in COMMON:
            if name not in ("raver", "freshcorpses"):
                fillers.append(f"npc/common/{name}/{name}_{k}")
        for place, people in UNIQUE.items():
            for person in people:
                fillers.append(f"npc/unique/{place}/{person}/{person.split('_')[0][:7]}{k}")
    r.shuffle(fillers)
    npc = fill_folders(npc, 207, fillers)
    # depth of every non-root folder outside npc/* below common and unique
    fixed = set()
    for p in list(m.want):
        parts = p.split('/')
        for i in range(1, len(parts) + 1):
            fixed.add('/'.join(parts[:i]))
    fixed |= {"gibs", "npc", "npc/common", "npc/unique"}
    base = sum(depth(p) for p in fixed)
    npc = fix_depth(npc, TARGET_DEPTH - base, set(fillers), r,
                    protect=lambda q: "tremere" in q or "chang" in q or "raver" in q)
    # npc files: every folder below common/unique except places and raver's groups
    holders = [p for p in npc if p.count('/') >= 2 and p not in {f"npc/unique/{x}" for x in PLACES}
               and p not in ("npc/common/raver/males", "npc/common/raver/females")]
    counts = {p: 4 for p in holders}
    counts["npc/common/freshcorpses"] = 16
    left = 900 - sum(counts.values()) - 2  # two notes
    keys = [p for p in holders if p != "npc/common/freshcorpses"]
    while left != 0:
        p = r.choice(keys)
        step = 2 if counts[p] + 1 == 5 else 1
        if 0 < step <= left:
            counts[p] += step; left -= step
        elif left < 0 and counts[p] > 3 and counts[p] - 1 != 5:
            counts[p] -= 1; left += 1
    for p in npc:
        m.tree.folder(p)
    for p, n in counts.items():
        m.want[p] = n
    m.want["gibs"] = 80
    # misc files count inside the wanted numbers
    for p, names in MISC.items():
        m.want[p] = m.want.get(p, 0) + (len(names) if p.startswith("npc") else 0)
    # monster: make it 225
    mon = sum(n for p, n in m.want.items() if p.startswith("monster"))
    m.want["monster/undead/male"] += 225 - mon
    sh = 174 - 3
    m.want["shared/female"] = sh // 2 + 2 + 1
    m.want["shared/male"] = sh - sh // 2 + 1 - 1
    m.want["shared/male"] = 174 - m.want["shared/female"]
    pc = sum(n for p, n in m.want.items() if p.startswith("pc"))
    m.want["pc/male/average_dovivuv_hunter"] += 235 - pc
    # models per folder: b three-file models (no .phy), a four-file ones
    plan = {}
    for p, n in m.want.items():
        misc = len(MISC.get(p, [])) + (1 if p == EXTRA_VTX[0] else 0)
        k = n - misc
        b = (3 * k) % 4
        assert k >= 3 * b, (p, n)
        plan[p] = [(k - 3 * b) // 4, b]
    total_b = sum(v[1] for v in plan.values())
    tops = {}
    for p, n in m.want.items(): tops[p.split("/")[0]] = tops.get(p.split("/")[0], 0) + n

    need = 101 - total_b
    assert need % 4 == 0, need
    order = [p for p in plan if not p.startswith("gibs") and p not in ("monster/dog/doberman", "monster/dog/rottweiler", "monster/gargoyle/gargoyle_gibbs", "monster/bat", "monster/beast", "monster/bloodguard")]
    r.shuffle(order)
    for p in order:
        if need > 0 and plan[p][0] >= 3:
            plan[p][0] -= 3; plan[p][1] += 4; need -= 4
    assert need == 0, need
    return m, plan


def stem_names(path, count, r, pad):
    name = path.rsplit('/', 1)[-1]
    if path == "gibs":
        return [f"chunk{k:02d}" for k in range(1, count + 1)]
    if path == "npc/common/freshcorpses":
        base = ["hangman1", "hangman2", "hangman3_upper", "hangman3_lower"]
        return base + [f"corpse{k}" for k in range(1, count - 3)]
    if path == "monster/undead/male":
        return (["ghoul_male"] + [f"zombie_male{k}" for k in range(1, count)])[:count]
    if path == "monster/gargoyle/gargoyle_gibbs":
        return [f"gargoyle_gib{k}" for k in range(1, count + 1)]
    parts = PARTS[:]
    short = name if len(name) <= 14 else name.split('_')[0]
    names = [name] + [short + "_" + p for p in parts]
    if count <= len(names):
        out = names[:count]
    else:
        out = names + [f"{short}_{p}{k}" for k in range(2, 10) for p in parts][: count - len(names)]
    return out


def files(m, plan, pad):
    r = m.r
    for p, (a, b) in sorted(plan.items()):
        folder = m.tree.folder(p)
        stems = stem_names(p, a + b, r, pad)
        for i, stem in enumerate(stems):
            exts = MODEL_PARTS if i < a else MODEL_PARTS[:3]
            if p == "monster/gargoyle":
                exts = MODEL_PARTS[:3]
            for e in exts:
                folder.files[stem + e] = 0
        for misc in MISC.get(p, []):
            folder.files[misc] = 0
        if p == EXTRA_VTX[0]:
            folder.files[EXTRA_VTX[1]] = 0


WEIGHT = {".mdl": 5.0, ".vtx": 3.0, ".phy": 1.0}


def sizes(m, r):
    from shape import split_sizes
    def weight(name):
        for e, w in WEIGHT.items():
            if name.endswith(e):
                return w * r.uniform(0.5, 1.5)
        return 0.01
    groups = {}
    for rel, f in m.tree.walk():
        for name in f.files:
            rr = rel.rstrip('/')
            if rr.startswith("monster/dog"):
                key = "monster/dog"
            elif rr == "monster/gargoyle":
                key = "monster/gargoyle/"
            elif rr == "monster/gargoyle/gargoyle_gibbs":
                key = rr
            else:
                key = rr.split('/')[0]
            groups.setdefault(key, []).append((f, name))
    targets = dict(SIZES)
    targets["monster"] -= sum(FIXED_SIZES.values())
    targets.update(FIXED_SIZES)
    for key, items in groups.items():
        ws = [weight(n) for _, n in items]
        for (f, n), s in zip(items, split_sizes(len(items), targets[key], r, ws)):
            f.files[n] = s
