"""Brings a tree's document to its exact longest line and text size by renaming."""
from listing import rows, name_key


def rename_folder(parent, old, new):
    f = parent.folders.pop(old)
    f.name = new
    parent.folders[new] = f


def parents(tree):
    out = {}
    for rel, f in tree.walk():
        for name, sub in f.folders.items():
            out[rel + name + '/'] = (f, name, sub)
    return out



def leaf_rows(tree, lines):
    """(row length, parent, name) of every leaf folder, from its folder row."""
    out = []
    byrel = {}
    for l in lines:
        if '\t-------\t' in l:
            path = l.split('\t-------')[0]
            byrel[path] = max(byrel.get(path, 0), len(l))
    for rel, (parent, name, sub) in parents(tree).items():
        if sub.folders:
            continue
        key = rel.replace('/', '\\')
        row = max(v for k, v in byrel.items() if k.endswith('\\' + key) or k.endswith(key) and k[-len(key)-1:-len(key)] in ('\\', '\t'))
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
        rows_ = [x for x in leaf_rows(tree, lines) if x[0] > target]
        assert rows_, f"an inner folder's row is too long ({longest})"
        for row, parent, name, rel in rows_:
            assert may_rename(rel), f"{rel} is too long ({row}) and may not be renamed"
            cut = row - target
            new = name[: max(2, len(name) - cut - 1)] + name[-1]
            assert new not in parent.folders, new
            rename_folder(parent, name, new)
    lines = measure(tree)
    longest = max(map(len, lines))
    if longest < target:
        cands = sorted((x for x in leaf_rows(tree, lines) if may_rename(x[3])), key=lambda x: -x[0])
        row, parent, name, rel = cands[0]
        extra = target - row
        new = (name + "_hires_variant_edit")[: len(name) + extra]
        rename_folder(parent, name, new)
    lines = measure(tree)
    assert max(map(len, lines)) == target, max(map(len, lines))


SUFFIXES = ["_damaged", "_bloody", "_burned", "_dirty", "_hires", "_torn", "_wet", "_alt", "_lo", "_b", "2"]


def pad_files(tree, measure, target, movable):
    """Lengthens file stems (all files of a stem alike) until the text size is target.
    movable(rel, name) tells whether a file may be renamed."""
    lines = measure(tree)
    deficit = target - sum(map(len, lines))
    assert deficit >= 0, f"the text is {-deficit} characters too long"
    stems = {}
    for rel, f in tree.walk():
        for name in f.files:
            if movable(rel, name):
                stem, ext = name.split('.', 1)
                stems.setdefault((rel, stem), []).append(ext)
    folders = dict(tree.walk())
    groups = sorted(stems.items(), key=lambda kv: (-len(kv[1]), kv[0]))
    import random
    r = random.Random(7)
    big = [g for g in groups if len(g[1]) > 1]
    r.shuffle(big)
    groups = big + [g for g in groups if len(g[1]) == 1]
    for (rel, stem), exts in groups:
        if deficit == 0:
            break
        n = len(exts)
        f = folders[rel]
        for suffix in SUFFIXES:
            if n * len(suffix) <= deficit and all((stem + suffix + '.' + e) not in f.files for e in exts):
                for e in exts:
                    f.files[stem + suffix + '.' + e] = f.files.pop(stem + '.' + e)
                    if stem + '.' + e in f.tags:
                        f.tags[stem + suffix + '.' + e] = f.tags.pop(stem + '.' + e)
                deficit -= n * len(suffix)
                break
    assert deficit == 0, f"{deficit} characters left"
