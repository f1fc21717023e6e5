#include "documents/EntryTree.h"

#include "FolderFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvt {
namespace {

enum class Add { File, Folder, Replace };

struct Entry {
    std::string path;
    std::uint64_t size = 0;
    Add how = Add::File;
};

// How the first entry of a pair is named: by its number, or by the pack it came from.
enum class First { ByNumber, ByPack };

// The entries added in turn, numbered from 1, as a pack's entries: "pack.vpk: entry N".
// ByPack names the first of a pair by a pack of its own ("in pack00N.vpk", N its number).
FolderTree build(const std::vector<Entry>& entries, First first = First::ByNumber)
{
    EntryTree::Describe placeOfFirst;
    if (first == First::ByPack)
        placeOfFirst = [](std::size_t number) {
            return "in pack00" + std::to_string(number) + ".vpk";
        };
    EntryTree tree([](std::size_t number) { return "pack.vpk: entry " + std::to_string(number); },
                   "in entry", placeOfFirst);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.how == Add::Replace)
            tree.addOrReplace(entry.path, entry.size, i + 1);
        else
            tree.add(entry.path, entry.size, entry.how == Add::Folder, i + 1);
    }
    return tree.finish();
}

TEST(EntryTree, NamesTheEntryOfEveryFaultAndTheFirstOfAPair)
{
    struct Case {
        First first;
        std::vector<Entry> entries;
        std::string error;
    };
    const std::vector<Case> cases = {
        {First::ByNumber,
         {{"x/a", 1}, {"x\\a", 2}},
         "pack.vpk: entry 2: \"x/a\" is listed again (first in entry 1)"},
        {First::ByNumber,
         {{"x", 1}, {"x/a", 1}},
         "pack.vpk: entry 2: \"x\" is a file (entry 1) and a folder here"},
        {First::ByNumber,
         {{"x/a", 1}, {"x", 1}},
         "pack.vpk: entry 2: \"x\" is a folder (entry 1) and a file here"},
        {First::ByNumber,
         {{"e", 0, Add::Folder}, {"e", 0, Add::Folder}},
         "pack.vpk: entry 2: \"e\" is listed again (first in entry 1)"},
        {First::ByNumber,
         {{"a", UINT64_MAX}, {"b", 1}},
         "pack.vpk: entry 2: the sizes add up past 18446744073709551615 bytes, more than a total can hold"},
        // Where entries come from several packs, the first of a pair is named by its pack.
        {First::ByPack,
         {{"x/a", 1}, {"x/a", 2}},
         "pack.vpk: entry 2: \"x/a\" is listed again (first in pack001.vpk)"},
        {First::ByPack,
         {{"x", 1}, {"x/a", 1}},
         "pack.vpk: entry 2: \"x\" is a file (in pack001.vpk) and a folder here"},
        // A later copy of a file takes the place of the first, never of a folder, and its size
        // still counts.
        {First::ByNumber,
         {{"x/a", 1}, {"x", 1, Add::Replace}},
         "pack.vpk: entry 2: \"x\" is a folder (entry 1) and a file here"},
        {First::ByNumber,
         {{"a", UINT64_MAX}, {"a", UINT64_MAX, Add::Replace}, {"b", 1, Add::Replace}},
         "pack.vpk: entry 3: the sizes add up past 18446744073709551615 bytes, more than a total can hold"},
    };
    for (const Case& c : cases) {
        try {
            build(c.entries, c.first);
            ADD_FAILURE() << "accepted, where it should say: " << c.error;
        } catch (const TreeError& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

// A later copy of a file takes the place of the first, and only its size counts in the total:
// the largest size a total holds, replaced by itself, leaves room for a file of size 0.
TEST(EntryTree, AReplacedFileTakesItsNewSizeAndCountsOnce)
{
    const FolderTree tree = build({{"m/a.mdl", 7},
                                   {"m/b.mdl", UINT64_MAX - 7},
                                   {"m/a.mdl", 7, Add::Replace},
                                   {"m/b.mdl", UINT64_MAX - 9, Add::Replace},
                                   {"m/c.mdl", 2, Add::Replace},
                                   {"m/d.mdl", 0}});
    ASSERT_TRUE(tree.find("m"));
    EXPECT_EQ(filesOf(*tree.find("m")),
              (Files{{"a.mdl", 7}, {"b.mdl", UINT64_MAX - 9}, {"c.mdl", 2}, {"d.mdl", 0}}));
}

// However deep and long the paths, a tree keeps each name once, not each path: new paths 250
// folders deep (each a tree of its own) give a node a name and no more.
TEST(EntryTree, KeepsEachNameOnceHoweverDeepThePaths)
{
    std::vector<Entry> entries;
    std::size_t names = 0;
    constexpr std::size_t kPaths = 40;
    for (std::size_t line = 0; line < kPaths; ++line) {
        const std::string top = "top" + std::to_string(line);
        std::string path = top + "/";
        names += top.size();
        for (int depth = 1; depth < 250; ++depth) {
            path += "folder/";
            names += 6;
        }
        entries.push_back({path + "file.vmt", 1});
        names += 8;
    }
    const FolderTree tree = build(entries);
    EXPECT_EQ(tree.entryCount(), kPaths * 251);
    EXPECT_EQ(tree.nameBytes(), names);
    std::optional<FolderTree::Folder> deepest = tree.find("top7");
    for (int depth = 1; deepest && depth < 250; ++depth)
        deepest = deepest->find("folder");
    ASSERT_TRUE(deepest);
    EXPECT_EQ(filesOf(*deepest), (Files{{"file.vmt", 1}}));
}

} // namespace
} // namespace tvt
