"""Brings a tree's document to its exact longest line and text size by renaming."""
from common.checks import GenerationError, require, require_equal

# Each pad_files call draws from a generator of its own with this seed.
PAD_SEED = 7


def rename_folder(parent, old, new):
    folder = parent.folders.pop(old)
    folder.name = new
    parent.folders[new] = folder


def parents(tree):
    """path -> (parent folder, name, folder) of every folder below the root."""
    out = {}
    for rel, folder in tree.walk():
        for name, sub in folder.folders.items():
            out[rel + name + '/'] = (folder, name, sub)
    return out


def leaf_rows(tree, lines):
    """(row length, parent, name, path) of every leaf folder, from its folder row."""
    out = []
    longest_row_of = {}  # the path column of a folder or total row -> its longest row
    for line in lines:
        if '\t-------\t' in line:
            path = line.split('\t-------')[0]
            longest_row_of[path] = max(longest_row_of.get(path, 0), len(line))
    for rel, (parent, name, sub) in parents(tree).items():
        if sub.folders:
            continue
        key = rel.replace('/', '\\')
        row = max(length for path, length in longest_row_of.items()
                  if path.endswith('\\' + key)
                  or (path.endswith(key) and path[-len(key) - 1:-len(key)] in ('\\', '\t')))
        out.append((row, parent, name, rel))
    return out


def fit_longest(tree, measure, target, may_rename):
    """Shortens filler leaves whose rows are too long, then lengthens the leaf with the longest
    row so that the longest line is exactly target. measure(tree) -> lines."""
    for _ in range(200):
        lines = measure(tree)
        longest = max(map(len, lines))
        if longest <= target:
            break
        too_long = [leaf for leaf in leaf_rows(tree, lines) if leaf[0] > target]
        require(too_long, f"an inner folder's row is too long ({longest} characters, not {target})")
        for row, parent, name, rel in too_long:
            require(may_rename(rel), f"{rel} is too long ({row} characters) and may not be renamed")
            cut = row - target
            shortened = name[: max(2, len(name) - cut - 1)] + name[-1]
            if shortened in parent.folders:
                raise GenerationError(f"{rel} cannot be shortened to {shortened}, which is taken")
            rename_folder(parent, name, shortened)
    lines = measure(tree)
    longest = max(map(len, lines))
    if longest < target:
        candidates = sorted((leaf for leaf in leaf_rows(tree, lines) if may_rename(leaf[3])),
                            key=lambda leaf: -leaf[0])
        row, parent, name, rel = candidates[0]
        extra = target - row
        lengthened = (name + "_hires_variant_edit")[: len(name) + extra]
        rename_folder(parent, name, lengthened)
    lines = measure(tree)
    require_equal("the longest line", max(map(len, lines)), target)


SUFFIXES = ["_damaged", "_bloody", "_burned", "_dirty", "_hires", "_torn", "_wet", "_alt", "_lo", "_b", "2"]


def pad_files(tree, measure, target, movable, rng):
    """Lengthens file stems (all files of a stem alike) until the text size is target.
    movable(rel, name) tells whether a file may be renamed."""
    lines = measure(tree)
    deficit = target - sum(map(len, lines))
    require(deficit >= 0, f"the text is {-deficit} characters too long")
    stems = {}
    for rel, folder in tree.walk():
        for name in folder.files:
            if movable(rel, name):
                stem, extension = name.split('.', 1)
                stems.setdefault((rel, stem), []).append(extension)
    folders = dict(tree.walk())
    groups = sorted(stems.items(), key=lambda group: (-len(group[1]), group[0]))
    # stems of several files first, in random order, then the single files in name order
    several = [group for group in groups if len(group[1]) > 1]
    rng.shuffle(several)
    groups = several + [group for group in groups if len(group[1]) == 1]
    for (rel, stem), extensions in groups:
        if deficit == 0:
            break
        files = len(extensions)
        folder = folders[rel]
        for suffix in SUFFIXES:
            if files * len(suffix) <= deficit and all((stem + suffix + '.' + extension) not in folder.files
                                                      for extension in extensions):
                for extension in extensions:
                    old, new = stem + '.' + extension, stem + suffix + '.' + extension
                    folder.files[new] = folder.files.pop(old)
                    if old in folder.tags:
                        folder.tags[new] = folder.tags.pop(old)
                deficit -= files * len(suffix)
                break
    require(deficit == 0, f"{deficit} characters left after renaming every file that may be renamed")
