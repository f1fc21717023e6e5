/*
 * Checks that manifest text becomes the right folder tree, that faulty text is refused with an
 * exact message, and that written text reads back. The reader is given a name along with the text,
 * and its errors begin with that name and a line number. Since whole messages are compared,
 * changing any wording in the reader means changing the table here. The round trip ties the two
 * halves together: what the writer emits must be valid input for the reader.
 */
#include "documents/Manifest.h"

#include "FolderFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvt {
namespace {

// One text mixes the accepted forms: both slashes, both line endings, a blank line, names with
// spaces and a last line without a newline. The sizes 1200, 0, 18446744073709550410 and 5 add up
// to exactly 18446744073709551615, so the limit itself is accepted.
TEST(Manifest, ReadsFilesAndEmptyFoldersIntoATree)
{
    // A byte order mark first, as Windows editors write one, and sizes whose total is the
    // largest that 64 bits hold.
    const FolderTree tree =
        readManifest("\xEF\xBB\xBFnpc/common/guard.mdl\t1200\r\n"
                     "\n"
                     "npc\\common\\guard.phy\t0\n"
                     "npc/unique/\n"
                     "a b/c d.vmt\t18446744073709550410\n" // the total: 2^64 - 1
                     "top.txt\t5",
                     "m");
    ASSERT_EQ(filesOf(tree.root()), (Files{{"top.txt", 5}}));
    // Stops the test here if the count is wrong, since the next lines index into the folders. "a
    // b" is expected first although the text names npc earlier, so folders don't follow the order
    // of the text.
    ASSERT_EQ(tree.root().folderCount(), 2u);
    EXPECT_EQ(tree.root().folder(0).name(), "a b");
    EXPECT_EQ(filesOf(tree.root().folder(0)), (Files{{"c d.vmt", 18446744073709550410ull}}));
    const std::optional<FolderTree::Folder> common = tree.find("npc/common");
    ASSERT_TRUE(common);
    EXPECT_EQ(filesOf(*common), (Files{{"guard.mdl", 1200}, {"guard.phy", 0}}));
    // Lookups take either slash, whichever one the manifest used.
    const std::optional<FolderTree::Folder> unique = tree.find("npc\\unique");
    ASSERT_TRUE(unique);
    EXPECT_TRUE(unique->empty());
    // A path must match whole names; the beginning of one is not enough.
    EXPECT_FALSE(tree.find("npc/commo"));
    EXPECT_FALSE(tree.find("top.txt")); // a file, not a folder
}

// "d/d/d/...": count folders of one letter, each followed by "/".
std::string deepPath(std::size_t count)
{
    // Each folder adds two characters, so 30000 of them make 60000. The message expected below
    // says 59999, as the closing slash isn't counted, and it shows that the length is checked
    // before the depth.
    std::string path;
    for (std::size_t i = 0; i < count; ++i)
        path += "d/";
    return path;
}

TEST(Manifest, NamesTheFileAndLineOfEveryFault)
{
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a.vmt\t-3\n", "pack.manifest:1: the size \"-3\" is not a whole number of bytes"},
        {"ok\t1\na.vmt\t12kb\n",
         "pack.manifest:2: the size \"12kb\" is not a whole number of bytes"},
        {"a.vmt\t\n", "pack.manifest:1: the size \"\" is not a whole number of bytes"},
        {"a.vmt\t99999999999999999999\n",
         "pack.manifest:1: the size \"99999999999999999999\" is not a whole number of bytes"},
        {"a.vmt 12\n",
         "pack.manifest:1: expected \"PATH<TAB>SIZE\" for a file or \"PATH/\" for an empty folder"},
        {"x/a.vmt\t1\n\nx\\a.vmt\t2\n",
         "pack.manifest:3: \"x/a.vmt\" is listed again (first on line 1)"},
        {"../a.vmt\t1\n",
         "pack.manifest:1: the path \"../a.vmt\" leaves its folder through \"..\""},
        {"x/./a.vmt\t1\n",
         "pack.manifest:1: the path \"x/./a.vmt\" leaves its folder through \".\""},
        {"/etc/a\t1\n", "pack.manifest:1: the path \"/etc/a\" is absolute"},
        {"C:/a\t1\n", "pack.manifest:1: the path \"C:/a\" starts with a drive"},
        {"x//a\t1\n", "pack.manifest:1: the path \"x//a\" holds an empty name"},
        // A control character is quoted as \xHH: a NUL byte does not end the message.
        {"x/\x01\t1\n", "pack.manifest:1: the path \"x/\\x01\" holds control character code 1"},
        {std::string("x/\0y\t1\n", 7),
         "pack.manifest:1: the path \"x/\\x00y\" holds control character code 0"},
        // A long field is quoted only in part.
        {"a.vmt\t" + std::string(100, '9') + "\n",
         "pack.manifest:1: the size \"" + std::string(80, '9') +
             "\"... (100 bytes in all) is not a whole number of bytes"},
        {std::string(100, 'x') + "/../a.vmt\t1\n",
         "pack.manifest:1: the path \"" + std::string(80, 'x') +
             "\"... (109 bytes in all) leaves its folder through \"..\""},
        {"x\t1\nx/a\t1\n", "pack.manifest:2: \"x\" is a file (line 1) and a folder here"},
        {"x/a\t1\nx\t1\n", "pack.manifest:2: \"x\" is a folder (line 1) and a file here"},
        {"\t1\n", "pack.manifest:1: the path is empty"},
        {"ok\t1\n\xc3\xa4rger.vmt\t1\nx\xff.vmt\t2\n",
         "pack.manifest:3: the line is not UTF-8 text (byte 255 at column 2)"},
        // Past what a real tree reaches: sizes that add up past 64 bits, a path too long or
        // too deep.
        {"a\t18446744073709551615\nb\t0\nc\t1\n",
         "pack.manifest:3: the sizes add up past 18446744073709551615 bytes, more than a total can hold"},
        {std::string(4097, 'x') + "\t1\n",
         "pack.manifest:1: the path is 4097 characters long, more than the 4096 of any real tree"},
        {deepPath(257) + "a\t1\n",
         "pack.manifest:1: the path is 257 folders deep, more than the 256 of any real tree"},
        {deepPath(30000) + "\n",
         "pack.manifest:1: the path is 59999 characters long, more than the 4096 of any real tree"},
    };
    for (const Case& c : cases) {
        try {
            readManifest(c.text, "pack.manifest");
            // Doesn't end the test, so the remaining cases still run. An exception of another type
            // isn't caught here and fails the test.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ManifestError& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

TEST(Manifest, WritesEntriesSortedAndReadsThemBack)
{
    // Given out of order and with a backslash on purpose: the writer must sort, write forward
    // slashes and mark an empty folder by a closing slash with no size.
    const std::string text = writeManifest({
        {"b/x y.wav", 7, ManifestEntryKind::File},
        {"a/empty", 0, ManifestEntryKind::EmptyFolder},
        {"a\\z.vmt", 1234567, ManifestEntryKind::File},
    });
    EXPECT_EQ(text, "a/empty/\na/z.vmt\t1234567\nb/x y.wav\t7\n");
    const FolderTree tree = readManifest(text, "m");
    ASSERT_TRUE(tree.find("a/empty"));
    // The empty folder inside "a" must not turn up among its files.
    EXPECT_EQ(filesOf(*tree.find("a")), (Files{{"z.vmt", 1234567}}));
    EXPECT_EQ(filesOf(*tree.find("b")), (Files{{"x y.wav", 7}}));
}

} // namespace
} // namespace tvt
