"""The listing grammar in Python, the same as the program's builder, to measure a tree."""

RANKS = {}


def _ranks():
    nxt = 0
    RANKS[' '] = nxt; nxt += 1
    RANKS['.'] = nxt; nxt += 1
    for c in range(128):
        ch = chr(c)
        if ch not in ' .' and not ch.isdigit() and not (ch.isascii() and ch.isalpha()):
            RANKS[ch] = nxt; nxt += 1
    for ch in '0123456789':
        RANKS[ch] = nxt; nxt += 1
    for ch in 'abcdefghijklmnopqrstuvwxyz':
        RANKS[ch] = nxt; RANKS[ch.upper()] = nxt; nxt += 1


_ranks()


def name_key(name):
    return (tuple(RANKS[c] for c in name), name)


def num(n):
    return f"{n:,}"


class Folder:
    def __init__(self, name):
        self.name = name
        self.files = {}    # name -> size
        self.folders = {}  # name -> Folder
        self.tags = {}     # file name -> what the generator tied to it (its pack)

    def folder(self, path):
        f = self
        for part in [p for p in path.split('/') if p]:
            f = f.folders.setdefault(part, Folder(part))
        return f

    def walk(self, rel=''):
        yield rel, self
        for name in sorted(self.folders, key=name_key):
            yield from self.folders[name].walk(rel + name + '/')

    def totals(self):
        d, f, s = len(self.folders), len(self.files), sum(self.files.values())
        for sub in self.folders.values():
            a, b, c = sub.totals()
            d += a; f += b; s += c
        return d, f, s


def rows(tree, root, labels=False, blanks=()):
    """blanks: (folder rel with '\\', place, file, count) like the program's table."""
    out = []

    def lab(label, text):
        return f"{label}\t{text}" if labels else text

    def add_blanks(rel, place, file=None):
        for b in blanks:
            if b[0] == rel and b[1] == place and (place != 'file' or b[2] == file):
                out.extend([''] * b[3])

    def block(folder, rel):
        own = (len(folder.folders), len(folder.files), sum(folder.files.values()))
        path = root + rel
        def row(label, t):
            return lab(label, f"{path}\t-------\t{num(t[0])}\t{num(t[1])}\t{num(t[2])}\t{num(t[2])}")
        out.append(row('FOLDER', own))
        add_blanks(rel, 'folder')
        for name in sorted(folder.files, key=name_key):
            out.append(lab('FILE', name))
            add_blanks(rel, 'file', name)
        for name in sorted(folder.folders, key=name_key):
            block(folder.folders[name], rel + name + '\\')
        out.append(row('TOTAL', folder.totals()))
        add_blanks(rel, 'total')

    block(tree, '')
    return out


def manifest(tree, prefix=''):
    lines = []
    for rel, f in tree.walk():
        for name, size in f.files.items():
            lines.append(f"{prefix}{rel}{name}\t{size}")
        if not f.files and not f.folders and rel:
            lines.append(f"{prefix}{rel}")
    return ''.join(sorted(l + '\n' for l in lines))
