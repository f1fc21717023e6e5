"""Helpers that bring a reconstructed tree to the counts its document holds."""
from common.checks import require, require_equal


def fill_folders(paths, want, candidates):
    """Adds candidate folder paths (parents first) until there are `want` paths."""
    have = list(paths)
    seen = set(have)
    for candidate in candidates:
        if len(have) >= want:
            break
        if candidate not in seen:
            have.append(candidate)
            seen.add(candidate)
    require_equal("the number of folders the fillers give", len(have), want)
    return have


def depth(path):
    return path.count('/') + 1


def leaf_paths(paths):
    """The paths no other path lies below, in their order."""
    path_set = set(paths)
    return [path for path in paths if not any(other.startswith(path + '/') for other in path_set)]


def with_parents(paths):
    """The set of the paths and every folder above them."""
    out = set()
    for path in paths:
        parts = path.split('/')
        for length in range(1, len(parts) + 1):
            out.add('/'.join(parts[:length]))
    return out


def fix_depth(paths, target, movable, rng, protect=lambda path: False):
    """Moves filler leaves one level deeper (under a sibling) or shallower (to their
    grandparent) until the depth sum of paths is target. Returns the new paths."""
    paths = list(paths)

    def total():
        return sum(depth(path) for path in paths)
    attempts = 0
    while total() != target:
        attempts += 1
        require(attempts < 10000, f"cannot reach the depth sum {target} (at {total()})")
        path_set = set(paths)
        leaves = [path for path in leaf_paths(paths) if path in movable]
        rng.shuffle(leaves)
        moved = False
        for leaf in leaves:
            parent, name = leaf.rsplit('/', 1)
            if total() < target and depth(leaf) < 5:
                siblings = [other for other in paths
                            if other.rsplit('/', 1)[0] == parent and other != leaf
                            and depth(other) == depth(leaf) and not protect(other)]
                if siblings:
                    deeper = rng.choice(siblings) + '/' + name
                    if deeper not in path_set:
                        paths[paths.index(leaf)] = deeper
                        moved = True
                        break
            elif total() > target and depth(leaf) > 3:
                grandparent = parent.rsplit('/', 1)[0]
                shallower = grandparent + '/' + name
                if shallower not in path_set:
                    paths[paths.index(leaf)] = shallower
                    moved = True
                    break
        require(moved, f"no filler leaf can move to bring the depth sum {total()} to {target}")
    return paths


def split_sizes(count, total, rng, weights=None):
    """count positive integers summing to total, in proportion to weights (random if none)."""
    if weights is None:
        weights = [rng.uniform(0.3, 1.7) for _ in range(count)]
    weight_sum = sum(weights)
    sizes = [max(1, int(total * weight / weight_sum)) for weight in weights]
    largest = max(range(count), key=lambda index: sizes[index])
    sizes[largest] += total - sum(sizes)
    require(sizes[largest] > 0, f"{count} sizes cannot sum to {total}")
    return sizes


def balance(cells, row_totals, column_totals, rounds):
    """Iterative proportional fitting: scales the cells of a (row, column) table, rows and then
    columns in turn for the given rounds, towards each row and each column summing to its total."""
    for _ in range(rounds):
        for row, total in row_totals.items():
            row_sum = sum(value for (cell_row, _), value in cells.items() if cell_row == row)
            for key in cells:
                if key[0] == row:
                    cells[key] *= total / row_sum
        for column, total in column_totals.items():
            column_sum = sum(value for (_, cell_column), value in cells.items() if cell_column == column)
            for key in cells:
                if key[1] == column:
                    cells[key] *= total / column_sum
