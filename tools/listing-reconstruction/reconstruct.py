"""Writes the shipped manifests under documents/source/: a reconstruction of the game's
extracted folder trees (the game is not at hand), shaped so that the documents docgen builds
from them carry the counts, sizes, telling rows and line figures the shipped documents hold.
Run once from this folder: python3 reconstruct.py. docgen never runs it."""
import os
import sys

import fit
import listing
import model

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "..", "documents", "source")


def model_tree():
    m, plan = model.make()
    model.files(m, plan, 0)
    model.sizes(m, m.r)
    measure = lambda t: listing.rows(t, model.ROOT, blanks=model.BLANKS) + ['']
    keep_folders = ("tremere_guardian/", "female_hunter/", "prostitute/", "security_guard_skinny/",
                    "undead/", "freshcorpses/", "chang1/", "chang2/", "raver/")
    fit.fit_longest(m.tree, measure, 139,
                    lambda rel: rel.startswith("npc/") and rel.count('/') >= 4
                    and not any(rel.endswith(p) for p in keep_folders))
    keep_files = ("chunk", "ghoul_male", "hangman3_upper", "security_guard_skinny", "female_hands")
    fit.pad_files(m.tree, measure, 106113,
                  lambda rel, name: not name.startswith(keep_files) and rel != "gibs/")
    return m.tree


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    write(os.path.join(SOURCE, "model-listing.manifest"), listing.manifest(model_tree()))
    if "--model-only" not in sys.argv:
        import character
        character.write_all(write, SOURCE)
