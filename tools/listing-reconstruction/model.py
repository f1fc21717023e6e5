"""The model listing's tree: models/character as the game's extracted tree lays it out."""
from common.checks import require, require_equal
from common.names import CLANS, GAME_FOLDER, PLACES
from listing import Folder
from shape import depth, fill_folders, fix_depth, split_sizes, with_parents

SEED = 5
ROOT = GAME_FOLDER + "models\\character\\"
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

# A model is four files, or three without the .phy.
MODEL_PARTS = [".dx7_2bone.vtx", ".dx80.vtx", ".mdl", ".phy"]
MISC = {"monster/ghost": ["ghost.wc"], "npc/common/raver": ["raver_notes.txt"],
        "npc/common/freshcorpses": ["corpse_list.txt"],
        "shared/female": ["female_eyes.vmt", "female_teeth.vmt"], "shared/male": ["male_eyes.vmt"]}
EXTRA_VTX = ("pc/male/riot_gear_male", "riot_gear_male.dx90.vtx")
TARGET_DEPTH = 1160
NPC_FOLDERS = 207     # npc and every folder below it
NPC_FILES = 900
MONSTER_FILES = 225
PC_FILES = 235
SHARED_FILES = 174
THREE_FILE_MODELS = 101
SIZES = {"gibs": 702932, "monster": 39547866, "npc": 286657520, "pc": 36746780, "shared": 56946164}
FIXED_SIZES = {"monster/dog": 906453, "monster/gargoyle/": 2291408, "monster/gargoyle/gargoyle_gibbs": 743554}
WEIGHT = {".mdl": 5.0, ".vtx": 3.0, ".phy": 1.0}


class Models:
    """The model tree as it is built, with the number of files each folder is to hold."""

    def __init__(self, rng):
        self.rng = rng
        self.tree = Folder('')
        # folder rel path (with /) -> number of files wanted
        self.want = {}

    def leaf(self, path, file_count):
        self.tree.folder(path)
        self.want[path] = file_count


def build(rng):
    """The fixed folders: the models and their file counts outside npc, and npc's folders."""
    models = Models(rng)
    # gibs: 20 chunks of four files
    models.tree.folder("gibs")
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
    for path, file_count in monster_leaves.items():
        models.leaf(path, file_count)
    # pc
    for sex in ("female", "male"):
        for clan in CLANS:
            for armor in range(4):
                models.leaf(f"pc/{sex}/{clan}/armor{armor}", 4)
    models.leaf("pc/male/average_dovivuv_hunter", 3)
    models.leaf("pc/male/riot_gear_male", 5)
    # shared
    models.leaf("shared/female", 87)
    models.leaf("shared/male", 87)
    # npc
    npc_paths = []
    for name in COMMON:
        npc_paths.append(f"npc/common/{name}")
    for sub in ("males", "females"):
        npc_paths.append(f"npc/common/raver/{sub}")
        for number in (1, 2, 3):
            npc_paths.append(f"npc/common/raver/{sub}/{sub[:-1]}_raver_{number}")
    npc_paths += ["npc/common/security_guard/security_guard_skinny", "npc/common/security_guard/security_guard_fat",
                  "npc/common/cop/cop_fat", "npc/common/cop/cop_thin", "npc/common/thug/thug_black",
                  "npc/common/thug/thug_white", "npc/common/thug/thug_latino"]
    for place, people in UNIQUE.items():
        npc_paths.append(f"npc/unique/{place}")
        for person in people:
            npc_paths.append(f"npc/unique/{place}/{person}")
    npc_paths.append("npc/unique/giovanni_mansion/chang_brothers/chang1")
    npc_paths.append("npc/unique/giovanni_mansion/chang_brothers/chang2")
    return models, npc_paths


def make(rng):
    """The whole folder tree, and for each folder that holds models [four-file models,
    three-file models]."""
    models, npc = build(rng)
    fillers = []
    for number in range(2, 9):
        for name in COMMON:
            if name not in ("raver", "freshcorpses"):
                fillers.append(f"npc/common/{name}/{name}_{number}")
        for place, people in UNIQUE.items():
            for person in people:
                fillers.append(f"npc/unique/{place}/{person}/{person.split('_')[0][:7]}{number}")
    rng.shuffle(fillers)
    npc = fill_folders(npc, NPC_FOLDERS, fillers)
    # depth of every non-root folder outside npc/* below common and unique
    fixed = with_parents(models.want) | {"gibs", "npc", "npc/common", "npc/unique"}
    base = sum(depth(path) for path in fixed)
    npc = fix_depth(npc, TARGET_DEPTH - base, set(fillers), rng,
                    protect=lambda path: "tremere" in path or "chang" in path or "raver" in path)
    # npc files: every folder below common/unique except places and raver's groups
    place_folders = {f"npc/unique/{place}" for place in PLACES}
    holders = [path for path in npc if path.count('/') >= 2 and path not in place_folders
               and path not in ("npc/common/raver/males", "npc/common/raver/females")]
    counts = {path: 4 for path in holders}
    counts["npc/common/freshcorpses"] = 16
    left = NPC_FILES - sum(counts.values()) - 2  # two notes
    # no folder gets five files, which no mix of three- and four-file models makes
    growing = [path for path in holders if path != "npc/common/freshcorpses"]
    while left != 0:
        path = rng.choice(growing)
        step = 2 if counts[path] + 1 == 5 else 1
        if 0 < step <= left:
            counts[path] += step
            left -= step
        elif left < 0 and counts[path] > 3 and counts[path] - 1 != 5:
            counts[path] -= 1
            left += 1
    for path in npc:
        models.tree.folder(path)
    for path, file_count in counts.items():
        models.want[path] = file_count
    models.want["gibs"] = 80
    # misc files count inside the wanted numbers
    for path, names in MISC.items():
        models.want[path] = models.want.get(path, 0) + (len(names) if path.startswith("npc") else 0)
    # monster: MONSTER_FILES in all, undead/male taking up the difference
    monster_files = sum(file_count for path, file_count in models.want.items() if path.startswith("monster"))
    models.want["monster/undead/male"] += MONSTER_FILES - monster_files
    # shared: three materials (two of them female) and the model files, the odd one female
    shared_models = SHARED_FILES - 3
    models.want["shared/female"] = shared_models // 2 + 2 + 1
    models.want["shared/male"] = SHARED_FILES - models.want["shared/female"]
    pc_files = sum(file_count for path, file_count in models.want.items() if path.startswith("pc"))
    models.want["pc/male/average_dovivuv_hunter"] += PC_FILES - pc_files
    # models per folder: as few three-file models (no .phy) as the count allows, the rest four-file
    plan = {}
    for path, file_count in models.want.items():
        misc = len(MISC.get(path, [])) + (1 if path == EXTRA_VTX[0] else 0)
        model_files = file_count - misc
        three_file = (3 * model_files) % 4
        require(model_files >= 3 * three_file,
                f"{path}: {model_files} model files make no mix of three- and four-file models")
        plan[path] = [(model_files - 3 * three_file) // 4, three_file]
    # then three four-file models become four three-file ones (twelve files either way) in random
    # folders until there are THREE_FILE_MODELS of them
    need = THREE_FILE_MODELS - sum(three_file for _, three_file in plan.values())
    require(need % 4 == 0, f"{need} more three-file models are not a multiple of four")
    keep_four_file = ("monster/dog/doberman", "monster/dog/rottweiler", "monster/gargoyle/gargoyle_gibbs",
                      "monster/bat", "monster/beast", "monster/bloodguard")
    order = [path for path in plan if not path.startswith("gibs") and path not in keep_four_file]
    rng.shuffle(order)
    for path in order:
        if need > 0 and plan[path][0] >= 3:
            plan[path][0] -= 3
            plan[path][1] += 4
            need -= 4
    require_equal("the three-file models still to make", need, 0)
    return models, plan


def stem_names(path, count):
    name = path.rsplit('/', 1)[-1]
    if path == "gibs":
        return [f"chunk{number:02d}" for number in range(1, count + 1)]
    if path == "npc/common/freshcorpses":
        base = ["hangman1", "hangman2", "hangman3_upper", "hangman3_lower"]
        return base + [f"corpse{number}" for number in range(1, count - 3)]
    if path == "monster/undead/male":
        return (["ghoul_male"] + [f"zombie_male{number}" for number in range(1, count)])[:count]
    if path == "monster/gargoyle/gargoyle_gibbs":
        return [f"gargoyle_gib{number}" for number in range(1, count + 1)]
    short = name if len(name) <= 14 else name.split('_')[0]
    names = [name] + [short + "_" + part for part in PARTS]
    if count <= len(names):
        return names[:count]
    more = [f"{short}_{part}{number}" for number in range(2, 10) for part in PARTS]
    return names + more[: count - len(names)]


def files(models, plan):
    """Puts the planned models' files (sizes still 0) and the misc files into the tree."""
    for path, (four_file, three_file) in sorted(plan.items()):
        folder = models.tree.folder(path)
        stems = stem_names(path, four_file + three_file)
        for index, stem in enumerate(stems):
            extensions = MODEL_PARTS if index < four_file else MODEL_PARTS[:3]
            if path == "monster/gargoyle":
                extensions = MODEL_PARTS[:3]
            for extension in extensions:
                folder.files[stem + extension] = 0
        for misc in MISC.get(path, []):
            folder.files[misc] = 0
        if path == EXTRA_VTX[0]:
            folder.files[EXTRA_VTX[1]] = 0


def size_group(rel):
    """The group of SIZES or FIXED_SIZES whose bytes a file of the folder shares."""
    path = rel.rstrip('/')
    if path.startswith("monster/dog"):
        return "monster/dog"
    if path == "monster/gargoyle":
        return "monster/gargoyle/"
    if path == "monster/gargoyle/gargoyle_gibbs":
        return path
    return path.split('/')[0]


def assign_sizes(models):
    """Sizes that give every group its bytes, in proportion to random weights by file type."""
    rng = models.rng

    def weight(name):
        for extension, extension_weight in WEIGHT.items():
            if name.endswith(extension):
                return extension_weight * rng.uniform(0.5, 1.5)
        return 0.01
    groups = {}
    for rel, folder in models.tree.walk():
        for name in folder.files:
            groups.setdefault(size_group(rel), []).append((folder, name))
    targets = dict(SIZES)
    targets["monster"] -= sum(FIXED_SIZES.values())
    targets.update(FIXED_SIZES)
    for group, items in groups.items():
        weights = [weight(name) for _, name in items]
        for (folder, name), size in zip(items, split_sizes(len(items), targets[group], rng, weights)):
            folder.files[name] = size
