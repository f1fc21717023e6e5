"""Helpers that bring a reconstructed tree to the counts its document holds."""
import random


def fill_folders(paths, want, candidates):
    """Adds candidate folder paths (parents first) until there are `want` paths."""
    have = list(paths)
    seen = set(have)
    for c in candidates:
        if len(have) >= want:
            break
        if c not in seen:
            have.append(c); seen.add(c)
    assert len(have) == want, (len(have), want)
    return have


def depth(path):
    return path.count('/') + 1


def fix_depth(paths, target, movable, r, protect=lambda s: False):
    """Moves filler leaves one level deeper (under a sibling) or shallower (to their
    grandparent) until the depth sum of paths is target. Returns the new paths."""
    paths = list(paths)
    def total():
        return sum(depth(p) for p in paths)
    guard = 0
    while total() != target:
        guard += 1
        assert guard < 10000, "cannot reach depth sum"
        s = set(paths)
        leaves = [p for p in paths if p in movable and not any(q.startswith(p + '/') for q in s)]
        r.shuffle(leaves)
        moved = False
        for p in leaves:
            parent, name = p.rsplit('/', 1)
            if total() < target and depth(p) < 5:
                sibs = [q for q in paths if q.rsplit('/', 1)[0] == parent and q != p and depth(q) == depth(p)
                        and not protect(q)]
                if sibs:
                    new = r.choice(sibs) + '/' + name
                    if new not in s:
                        paths[paths.index(p)] = new; moved = True; break
            elif total() > target and depth(p) > 3:
                gp = parent.rsplit('/', 1)[0]
                new = gp + '/' + name
                if new not in s:
                    paths[paths.index(p)] = new; moved = True; break
        assert moved, "no leaf can move"
    return paths


def split_sizes(count, total, r, weights=None):
    """count positive integers summing to total, in proportion to weights (random if none)."""
    if weights is None:
        weights = [r.uniform(0.3, 1.7) for _ in range(count)]
    s = sum(weights)
    sizes = [max(1, int(total * w / s)) for w in weights]
    diff = total - sum(sizes)
    i = max(range(count), key=lambda k: sizes[k])
    sizes[i] += diff
    assert sizes[i] > 0 and sum(sizes) == total
    return sizes
