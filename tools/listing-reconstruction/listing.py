"""The listing grammar in Python, the same as the program's builder, to measure a tree."""

# The rank of each character in the name order: a space, then ".", then the other punctuation,
# then digits, then letters with case ignored.
RANKS = {}


def _ranks():
    punctuation = [chr(code) for code in range(128)
                   if chr(code) not in ' .' and not chr(code).isdigit() and not chr(code).isalpha()]
    order = [' ', '.'] + punctuation + list('0123456789')
    for rank, character in enumerate(order):
        RANKS[character] = rank
    for rank, letter in enumerate('abcdefghijklmnopqrstuvwxyz', start=len(order)):
        RANKS[letter] = RANKS[letter.upper()] = rank


_ranks()


def name_key(name):
    return (tuple(RANKS[character] for character in name), name)


def with_commas(number):
    return f"{number:,}"


class Folder:
    def __init__(self, name):
        self.name = name
        self.files = {}    # name -> size
        self.folders = {}  # name -> Folder
        self.tags = {}     # file name -> what the generator tied to it (its pack)

    def folder(self, path):
        """The folder at the path below this one ('/' between names), made where missing."""
        folder = self
        for part in [part for part in path.split('/') if part]:
            folder = folder.folders.setdefault(part, Folder(part))
        return folder

    def walk(self, rel=''):
        """(path below the root with a trailing '/', folder) of this folder and every one below
        it, in listing order."""
        yield rel, self
        for name in sorted(self.folders, key=name_key):
            yield from self.folders[name].walk(rel + name + '/')

    def totals(self):
        """(folders, files, bytes) of the whole subtree."""
        folders, files, size = len(self.folders), len(self.files), sum(self.files.values())
        for sub in self.folders.values():
            sub_folders, sub_files, sub_size = sub.totals()
            folders += sub_folders
            files += sub_files
            size += sub_size
        return folders, files, size


def rows(tree, root, labels=False, blanks=()):
    """blanks: (folder rel with '\\', place, file, count) like the program's table."""
    out = []

    def labelled(label, text):
        return f"{label}\t{text}" if labels else text

    def add_blanks(rel, place, file=None):
        for blank_folder, blank_place, blank_file, count in blanks:
            if blank_folder == rel and blank_place == place and (place != 'file' or blank_file == file):
                out.extend([''] * count)

    def block(folder, rel):
        own = (len(folder.folders), len(folder.files), sum(folder.files.values()))
        path = root + rel

        def row(label, counts):
            folders, files, size = counts
            return labelled(label, f"{path}\t-------\t{with_commas(folders)}\t{with_commas(files)}"
                                   f"\t{with_commas(size)}\t{with_commas(size)}")
        out.append(row('FOLDER', own))
        add_blanks(rel, 'folder')
        for name in sorted(folder.files, key=name_key):
            out.append(labelled('FILE', name))
            add_blanks(rel, 'file', name)
        for name in sorted(folder.folders, key=name_key):
            block(folder.folders[name], rel + name + '\\')
        out.append(row('TOTAL', folder.totals()))
        add_blanks(rel, 'total')

    block(tree, '')
    return out


def manifest(tree, prefix=''):
    lines = []
    for rel, folder in tree.walk():
        for name, size in folder.files.items():
            lines.append(f"{prefix}{rel}{name}\t{size}")
        if not folder.files and not folder.folders and rel:
            lines.append(f"{prefix}{rel}")
    return ''.join(sorted(line + '\n' for line in lines))
