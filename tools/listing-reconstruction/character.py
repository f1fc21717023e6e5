"""The character listing's tree (materials/models/character) and the seven character packs
that, unpacked one by one, make up its monster, npc and pc folders."""
import os
import random

import fit
import listing
import sound
from common.checks import GenerationError, require, require_equal
from common.names import CLANS, GAME_FOLDER, PACK_EXTRACTION_FOLDER
from listing import Folder
from shape import balance, depth, fill_folders, fix_depth, leaf_paths, split_sizes, with_parents

SEED = 11
ROOT = GAME_FOLDER + "materials\\models\\character\\"
TEXT = ["Character Full List after all Vpk Have Been Extracted", "*Dovivuv Is your working Directory",
        "." * 55]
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
NPC_FOLDERS = 219     # npc and every folder below it
ROOT_FILES = {"fortitudeskin.tth": 3, "fortitudeskin.ttz": 5, "fortitudeskin.vmt": 0.05,
              "glint.tth": 3, "glint.ttz": 5, "glint.vmt": 0.05}    # name -> weight of its size
ROOT_BYTES = 39174
LONGEST_LINE = 151
TEXT_SIZE = 162492

# The seven character packs: folders (root included), files, types, bytes, top folders (by
# their initials).
PACKS = [
    dict(name="pack001", folders=54, vmt=124, tth=84, ttz=84, bytes=18679218, tops="mnp"),
    dict(name="pack002", folders=73, vmt=225, tth=141, ttz=141, bytes=18006191, tops="mnp"),
    dict(name="pack003", folders=68, vmt=175, tth=118, ttz=118, bytes=16327316, tops="np"),
    dict(name="pack004", folders=33, vmt=91, tth=65, ttz=65, bytes=9803656, tops="mn"),
    dict(name="pack005", folders=75, vmt=252, tth=179, ttz=179, bytes=24867313, tops="mnp"),
    dict(name="pack006", folders=59, vmt=201, tth=136, ttz=136, bytes=16587402, tops="mnp"),
    dict(name="pack007", folders=197, vmt=801, tth=742, ttz=741, bytes=46269621, tops="mnp"),
]
LAST_PACK_INDEX = len(PACKS) - 1
TOPS = ("monster", "npc", "pc")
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


def all_folders(rng):
    """Every folder of monster, npc and pc, with a depth sum that brings the whole tree to
    TARGET_DEPTH."""
    paths = ["monster"] + [f"monster/{monster}" for monster in MONSTER]
    paths += [f"monster/{deeper}" for deeper in MONSTER_DEEP]
    paths += ["pc", "pc/female", "pc/male"]
    for sex in ("female", "male"):
        for clan in CLANS:
            paths.append(f"pc/{sex}/{clan}")
            paths += [f"pc/{sex}/{clan}/armor{armor}" for armor in range(4)]
    paths.append("pc/female/riotgear")
    npc = ["npc", "npc/common", "npc/skeleton", "npc/swat", "npc/unique"]
    npc += [f"npc/common/{name}" for name in COMMON]
    npc += ["npc/skeleton/skeleton_old", "npc/skeleton/skeleton_burned", "npc/swat/swat_heavy",
            "npc/swat/swat_light"]
    for sub in ("males", "females"):
        npc.append(f"npc/common/raver/{sub}")
        npc += [f"npc/common/raver/{sub}/{sub[:-1]}_raver_{number}" for number in (1, 2, 3)]
    for place, people in UNIQUE.items():
        npc.append(f"npc/unique/{place}")
        npc += [f"npc/unique/{place}/{person}" for person in people]
    npc += ["npc/unique/giovanni_mansion/chang_brothers/chang1",
            "npc/unique/giovanni_mansion/chang_brothers/chang2"]
    fillers = []
    for number in range(2, 9):
        for name in COMMON:
            if name not in ("raver", "newscaster", "stripper_reduced", "stripper3"):
                fillers.append(f"npc/common/{name}/{name.split('_')[0][:7]}{number}")
        for place, people in UNIQUE.items():
            for person in people:
                if person not in ("tseng", "junky_girl", "female_hunter", "chang_brothers"):
                    fillers.append(f"npc/unique/{place}/{person}/{person.split('_')[0][:7]}{number}")
    rng.shuffle(fillers)
    npc = fill_folders(npc, NPC_FOLDERS, fillers)
    base = sum(depth(path) for path in paths) + 3  # eyes, gibs, teeth
    npc = fix_depth(npc, TARGET_DEPTH - base, set(fillers), rng,
                    protect=lambda path: "chang" in path or "raver" in path)
    return paths + npc


def assign_packs(paths, rng):
    """Gives every leaf folder one pack (some two) so that each pack's folders, with its
    root, are as many as PACKS says. Returns leaf -> set of pack indices."""
    leaves = leaf_paths(paths)
    pack_indices = range(len(PACKS))

    def pack_may_hold(pack, leaf):
        return leaf.split('/')[0][0] in PACKS[pack]["tops"]
    packs_of = {}
    for leaf in LAST_PACK:
        packs_of[leaf] = {LAST_PACK_INDEX}
    targets = [pack["folders"] - 1 for pack in PACKS]

    def folder_counts():
        return [len(with_parents([leaf for leaf, packs in packs_of.items() if pack in packs]))
                for pack in pack_indices]
    free = [leaf for leaf in leaves if leaf not in packs_of]
    rng.shuffle(free)
    for leaf in free:
        have = folder_counts()
        best = max((pack for pack in pack_indices if pack_may_hold(pack, leaf)),
                   key=lambda pack: targets[pack] - have[pack])
        packs_of[leaf] = {best}

    # local search: move or add a pack on a leaf until every count is right
    def cost(counts):
        return sum(abs(count - target) for count, target in zip(counts, targets))
    current = folder_counts()
    for _ in range(20000):
        if cost(current) == 0:
            break
        leaf = rng.choice(leaves)
        pack = rng.randrange(len(PACKS))
        if not pack_may_hold(pack, leaf) or leaf in LAST_PACK:
            continue
        old = set(packs_of[leaf])
        move = rng.random()
        if move < 0.5 and pack not in old:
            packs_of[leaf] = old | {pack}
        elif move < 0.8 and len(old) > 1 and pack in old:
            packs_of[leaf] = old - {pack}
        else:
            packs_of[leaf] = {pack}
        new = folder_counts()
        if cost(new) <= cost(current):
            current = new
        else:
            packs_of[leaf] = old
    require_equal("the folders of the packs", current, targets)
    return packs_of


def stems_for(folder, count):
    """The first count file stems a folder's files may take, its fixed ones first."""
    name = folder.rsplit('/', 1)[-1]
    fixed = LAST_PACK.get(folder, [])
    short = name if len(name) <= 12 else name.split('_')[0]
    names = fixed + [f"{short}_{part}" for part in PARTS]
    names += [f"{short}_{part}{number}" for number in range(2, 60) for part in PARTS]
    out = []
    for stem in names:
        if stem not in out:
            out.append(stem)
        if len(out) == count:
            return out
    raise GenerationError(f"{folder}: fewer than {count} file stems")


def files_per_pack_and_top(per_pack):
    """How many files each pack holds in each top folder, so that packs and top folders both add
    up, and the fewest each must hold. Returns ({(pack, top): files}, {(pack, top): fewest})."""
    pack_indices = range(len(PACKS))
    # three files for each stem: the fixed stems of a LAST_PACK folder, one for any other
    fewest = {(pack, top): 3 * sum(len(LAST_PACK.get(holder, [0])) for holder in per_pack[pack]
                                   if holder.startswith(top + "/"))
              for pack in pack_indices for top in TOPS}
    virtual = {pack: info["vmt"] + 2 * info["tth"] for pack, info in enumerate(PACKS)}  # one ttz per stem
    columns = {top: TOP_FILES[top] for top in TOPS}
    columns["npc"] -= 2
    columns["npc"] += 1  # the stem of the last pack that has no .ttz counts as three here
    cells = {key: float(value) + (1.0 if value else 0.0) for key, value in fewest.items()}
    balance(cells, virtual, columns, 300)
    files = {key: max(fewest[key], int(round(value))) for key, value in cells.items()}
    for pack in pack_indices:
        files[(pack, "npc")] += virtual[pack] - sum(files[(pack, top)] for top in TOPS)
    for top in ("monster", "pc"):
        difference = columns[top] - sum(files[(pack, top)] for pack in pack_indices)
        for pack in pack_indices:
            if difference == 0:
                break
            if fewest[(pack, top)] and fewest[(pack, "npc")]:
                step = difference if files[(pack, top)] + difference >= fewest[(pack, top)] else 0
                files[(pack, top)] += step
                files[(pack, "npc")] -= step
                difference -= step
        require_equal(f"the files of {top} after rounding, less those wanted", difference, 0)
    for key in files:
        require(files[key] >= fewest[key],
                f"pack {PACKS[key[0]]['name']} holds {files[key]} files in {key[1]}, "
                f"fewer than {fewest[key]}")
    return files, fewest


def add_pack_files(tree, pack, per_pack, files, fewest, rng):
    """Puts the files of one pack (sizes still 0, tagged with the pack) into its folders."""
    info = PACKS[pack]
    # the materials with no textures of their own, three at a time beyond what the rounding gives
    alt_materials = info["vmt"] - info["tth"]
    share = {}
    for top in TOPS:
        share[top] = files[(pack, top)] % 3
    left = alt_materials - sum(share.values())
    require(left >= 0 and left % 3 == 0,
            f"pack {info['name']}: {left} more materials without textures are no multiple of three")
    while left:
        top = rng.choice([top for top in TOPS if files[(pack, top)] - share[top] - 3 >= fewest[(pack, top)]])
        share[top] += 3
        left -= 3
    missing_ttz = info["tth"] - info["ttz"]
    stem_counts = {}
    alt_counts = {}
    for top in TOPS:
        holders = [holder for holder in per_pack[pack] if holder.startswith(top + "/")]
        if not holders:
            require_equal(f"the files of pack {info['name']} in {top}, which has no folder of it",
                          files[(pack, top)], 0)
            continue
        stems = (files[(pack, top)] - share[top]) // 3
        for holder in holders:
            stem_counts[holder] = len(LAST_PACK.get(holder, [0]))
            alt_counts[holder] = 0
        plain = [holder for holder in holders if holder not in LAST_PACK]
        for _ in range(stems - sum(stem_counts[holder] for holder in holders)):
            stem_counts[rng.choice(plain)] += 1
        for _ in range(share[top]):
            alt_counts[rng.choice(plain)] += 1
    for holder in per_pack[pack]:
        missing_ttz = add_holder_files(tree.folder(holder), holder, pack, stem_counts[holder],
                                       alt_counts[holder], missing_ttz)


def add_holder_files(folder, holder, pack, stems, alt_materials, missing_ttz):
    """Puts one pack's stems and materials without textures into one folder: three files a stem,
    or two (no .ttz) while the pack has stems without one to give to an npc folder. Returns how
    many of those are still to give."""
    taken = {name.split('.')[0] for name in folder.files}
    fresh = (stem for stem in stems_for(holder, 400) if stem not in taken and stem + "_alt" not in taken)

    def next_stem():
        stem = next(fresh, None)
        require(stem is not None, f"{holder}: no file stem left for pack {PACKS[pack]['name']}")
        return stem

    def add(name):
        require(name not in folder.files, f"{holder}: {name} is there already")
        folder.files[name] = 0
        folder.tags[name] = pack
    for _ in range(stems):
        stem = next_stem()
        extensions = ["tth", "ttz", "vmt"]
        if missing_ttz and holder not in LAST_PACK and holder.startswith("npc/"):
            extensions = ["tth", "vmt"]
            missing_ttz -= 1
        for extension in extensions:
            add(f"{stem}.{extension}")
    for _ in range(alt_materials):
        add(next_stem() + "_alt.vmt")
    return missing_ttz


def build(rng):
    tree = Folder('')
    paths = all_folders(rng)
    packs_of = assign_packs(paths, rng)
    for path in paths:
        tree.folder(path)
    # root's own files, eyes, gibs, teeth: in no pack
    root_sizes = split_sizes(len(ROOT_FILES), ROOT_BYTES, rng, list(ROOT_FILES.values()))
    for name, size in zip(ROOT_FILES, root_sizes):
        tree.files[name] = size

    def texture_weight(name):
        # a material is small and takes no draw; a texture's weight is random
        if name.endswith(".vmt"):
            return 0.05
        return (2 if name.endswith(".tth") else 6) * rng.uniform(0.5, 1.5)

    def textures(path, texture_stems, materials, total, names):
        folder = tree.folder(path)
        made = []
        for index in range(texture_stems):
            made += [names[index] + ".tth", names[index] + ".ttz"]
            if index < materials:
                made.append(names[index] + ".vmt")
        weights = [texture_weight(name) for name in made]
        for name, size in zip(made, split_sizes(len(made), total, rng, weights)):
            folder.files[name] = size
    eyes = ["eyeball", "eyeball_vamp1", "eyeball2"] + [f"eyeball_{clan}" for clan in CLANS]
    eyes += [f"eyeball_{clan}{number}" for number in (2, 3, 4, 5, 6, 7, 8) for clan in CLANS]
    textures("eyes", 55, 19, 167186, eyes[:55])
    gibs = [f"gib_{part}"
            for part in ("arm", "leg", "head", "torso", "hand", "foot", "guts", "ribs", "spine")]
    gibs += [f"{gib}{number}" for number in (2, 3) for gib in gibs]
    textures("gibs", 27, 21, 1060916, gibs[:27])
    teeth = ["teeth", "temp teeth", "fangs", "fangs_long", "teeth_bloody", "teeth_rotten", "teeth_gold",
             "fangs_nosferatu", "teeth_tzimisce", "teeth2"]
    textures("teeth", 10, 10, 40095, teeth)
    # pack files per leaf folder: stems of three, then materials that reuse others' textures
    per_pack = {pack: [leaf for leaf, packs in packs_of.items() if pack in packs]
                for pack in range(len(PACKS))}
    files, fewest = files_per_pack_and_top(per_pack)
    for pack in range(len(PACKS)):
        add_pack_files(tree, pack, per_pack, files, fewest, rng)
    extra_folder = tree.folder(EXTRA[0])
    extra_names = (EXTRA[1] + ".tth", EXTRA[1] + ".ttz")
    for name, size in zip(extra_names, split_sizes(2, EXTRA[2], rng, [1, 3])):
        extra_folder.files[name] = size
    assign_sizes(tree, rng)
    return tree


def pack_files(tree):
    """pack -> [(folder, file name, path)] of the files the pack holds."""
    out = {}
    for rel, folder in tree.walk():
        for name, pack in folder.tags.items():
            out.setdefault(pack, []).append((folder, name, rel))
    return out


def assign_sizes(tree, rng):
    """Sizes so that every pack and every top folder holds its bytes (balanced by iterative
    proportional fitting over the pack x top table)."""
    groups = {}
    for pack, items in pack_files(tree).items():
        for folder, name, rel in items:
            groups.setdefault((pack, rel.split('/')[0]), []).append((folder, name))

    def weight(name):
        # every file takes a draw, a material as well
        if name.endswith(".vmt"):
            base = 0.04
        elif name.endswith(".tth"):
            base = 2
        else:
            base = 6
        return base * rng.uniform(0.4, 1.6)
    weights = {key: [weight(name) for _, name in items] for key, items in groups.items()}
    cells = {key: sum(group_weights) for key, group_weights in weights.items()}
    pack_bytes = {pack: PACKS[pack]["bytes"] for pack in range(len(PACKS))}
    top_bytes = dict(TOP_BYTES)
    top_bytes["npc"] -= EXTRA[2]
    balance(cells, pack_bytes, top_bytes, 200)
    sizes = {key: int(round(value)) for key, value in cells.items()}
    # settle rounding: fix each pack's row on its npc cell, then check the columns
    for pack in pack_bytes:
        sizes[(pack, "npc")] += pack_bytes[pack] - sum(size for key, size in sizes.items() if key[0] == pack)
    def top_sum(top):
        return sum(size for key, size in sizes.items() if key[1] == top)
    monster_difference = top_bytes["monster"] - top_sum("monster")
    pc_difference = top_bytes["pc"] - top_sum("pc")
    # move the column differences between cells of one pack (rows stay right)
    sizes[(0, "monster")] += monster_difference
    sizes[(0, "npc")] -= monster_difference
    sizes[(0, "pc")] += pc_difference
    sizes[(0, "npc")] -= pc_difference
    for key, items in groups.items():
        for (folder, name), size in zip(items, split_sizes(len(items), sizes[key], rng, weights[key])):
            folder.files[name] = size


def pack_tree(tree, pack):
    """The tree of the files one pack holds."""
    out = Folder('')
    for rel, folder in tree.walk():
        for name, tagged in folder.tags.items():
            if tagged == pack:
                out.folder(rel).files[name] = folder.files[name]
    return out


def document(tree):
    return TEXT + listing.rows(tree, ROOT) + ['']


def finish(tree, rng):
    """Renames folders and files so that the character listing has its longest line and size."""
    def single_pack(rel):
        folder = dict(tree.walk())[rel]
        return (not folder.folders and len(set(folder.tags.values())) == 1
                and len(folder.tags) == len(folder.files)
                and rel.startswith("npc/") and rel.rstrip('/') not in LAST_PACK and "chang" not in rel)
    fit.fit_longest(tree, document, LONGEST_LINE, single_pack)
    fit.pad_files(tree, document, TEXT_SIZE,
                  lambda rel, name: (not name.startswith(KEEP_NAMES)
                                     and rel not in ("eyes/", "gibs/", "teeth/", "")),
                  rng)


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
# The sections of the pack listing: title, what follows its rule, a remark in place of a tree,
# empty lines after it.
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
PACK_ROOT = PACK_EXTRACTION_FOLDER + "materials\\models\\character\\"
# The pack listing's figures, and the depth sum of its trees the sound tree makes up.
PACK_DEPTH = 2459
PACK_LONGEST_LINE = 132
PACK_TEXT_SIZE = 284684


def pack_document(sound_tree, packs):
    sections = [listing.rows(sound_tree, sound.ROOT, labels=True)]
    for index, pack in enumerate(packs):
        blanks = PACK_BLANKS if index == LAST_PACK_INDEX else ()
        sections.append(listing.rows(pack, PACK_ROOT, labels=True, blanks=blanks))
    out = list(NOTE)
    remaining = iter(sections)
    for title, tab, remark, empties in FRAMES:
        out += [title, "." * (len(title) + 1) + tab]
        out += ['', remark] if remark else next(remaining)
        out += [''] * empties
    return out


def write_all(write, source):
    tree = build(random.Random(SEED))
    finish(tree, random.Random(fit.PAD_SEED))
    packs = [pack_tree(tree, pack) for pack in range(len(PACKS))]
    character_depth = sum(rel.count('/') for pack in packs for rel, _ in pack.walk())
    sound_tree = sound.build(PACK_DEPTH - character_depth, random.Random(sound.SEED))

    def measure(sounds):
        return pack_document(sounds, packs)
    if max(map(len, measure(sound_tree))) > PACK_LONGEST_LINE:
        fit.fit_longest(sound_tree, measure, PACK_LONGEST_LINE, lambda rel: rel.count('/') >= 3)
    keep = ("null.wav", "asian_chimes1", "asian_chanting1", "vine-stretch")
    fit.pad_files(sound_tree, measure, PACK_TEXT_SIZE,
                  lambda rel, name: (not name.startswith(keep) and ' ' not in name
                                     and not name.endswith(".wav.wav")
                                     and rel not in ("", "area/chinatown/", "area/chinatown/fu_syndicate/",
                                                     "area/chinatown/temple/")),
                  random.Random(fit.PAD_SEED))
    write(os.path.join(source, "character-listing.manifest"), listing.manifest(tree))
    write(os.path.join(source, "pack", "pack000.manifest"), listing.manifest(sound_tree, "sound/"))
    for index, pack in enumerate(packs):
        write(os.path.join(source, "pack", f"pack00{index + 1}.manifest"),
              listing.manifest(pack, "materials/models/character/"))
    return tree, sound_tree, packs
