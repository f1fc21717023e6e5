"""Writes the shipped manifests under documents/source/: a reconstruction of the game's
extracted folder trees (the game is not at hand), shaped so that the documents docgen builds
from them carry the counts, sizes, telling rows and line figures the shipped documents hold.
Run once from this folder: python3 reconstruct.py. docgen never runs it.
With --model-only it writes the model listing's manifest alone."""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "..", "documents", "source")

# The modules the generators share are in tools/common/; no __pycache__ folders in the tree.
sys.path.insert(0, os.path.dirname(HERE))
sys.dont_write_bytecode = True
from common.checks import GenerationError

import character
import fit
import listing
import model

MODEL_LONGEST_LINE = 139
MODEL_TEXT_SIZE = 106113


def model_tree():
    models, plan = model.make(random.Random(model.SEED))
    model.files(models, plan)
    model.assign_sizes(models)

    def measure(tree):
        return listing.rows(tree, model.ROOT, blanks=model.BLANKS) + ['']
    keep_folders = ("tremere_guardian/", "female_hunter/", "prostitute/", "security_guard_skinny/",
                    "undead/", "freshcorpses/", "chang1/", "chang2/", "raver/")
    fit.fit_longest(models.tree, measure, MODEL_LONGEST_LINE,
                    lambda rel: (rel.startswith("npc/") and rel.count('/') >= 4
                                 and not any(rel.endswith(folder) for folder in keep_folders)))
    keep_files = ("chunk", "ghoul_male", "hangman3_upper", "security_guard_skinny", "female_hands")
    fit.pad_files(models.tree, measure, MODEL_TEXT_SIZE,
                  lambda rel, name: not name.startswith(keep_files) and rel != "gibs/",
                  random.Random(fit.PAD_SEED))
    return models.tree


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as out:
        out.write(text)


def main():
    unknown = [argument for argument in sys.argv[1:] if argument != "--model-only"]
    if unknown:
        sys.exit(f"usage: python3 reconstruct.py [--model-only]   (unknown argument {unknown[0]!r})")
    write(os.path.join(SOURCE, "model-listing.manifest"), listing.manifest(model_tree()))
    if "--model-only" not in sys.argv:
        character.write_all(write, SOURCE)


if __name__ == "__main__":
    try:
        main()
    except GenerationError as error:
        sys.exit(f"reconstruct.py: a manifest misses its figures: {error}")
    except OSError as error:
        sys.exit(f"reconstruct.py: cannot write {error.filename}: {error.strerror}")
