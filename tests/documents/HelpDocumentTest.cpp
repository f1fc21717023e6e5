#include "documents/DocumentCatalogue.h"
#include "documents/StoredFormReader.h"

#include <gtest/gtest.h>

#include <map>

namespace tvt {
namespace {

DocumentLines helpLines()
{
    const StoredFormReadResult read = readStoredForm(storedForm(DocumentId::Help));
    EXPECT_TRUE(read.ok()) << read.error;
    return read.lines;
}

TEST(HelpDocument, HoldsItsFixedLinesExactly)
{
    const DocumentLines lines = helpLines();
    ASSERT_EQ(lines.size(), 51u);
    const std::map<int, std::string> fixed = {
        {1, "Tarnwick Velmora Tool v1.0 Help file - Made by Zembrik Jan 2005"},
        {2, "*Note always assume /dovivuv/ as your Working!!!!... Directory*"},
        {4, "[Introduction]"},
        {5, std::string(14, '.')},
        {10,
         "1.)After loading the program you will see the full character filelist after extraction already loaded."},
        {11,
         "Click Search and search for What character you would like to find:tremere, brujah, nosferatu, gangrel, toreador, "},
        {13,
         "npc, pc , monster,female, male, characters or abreviations, tre, nos, gan, tor, ven, mal, bru and santa_monica, downtown, hollywood "},
        {17,
         "2.)Cvars and console commands lists available to search, all has been expalained concerning this and activating The console."},
        {21, "4.)Full Materials search refer to point 1 above"},
        {23,
         "5.)Vpk one by one extraction Search, is a search concerning each vpk file being extracted and documenting "},
        {26, "6.)Websites provided for information purposes only."},
        {28, "Installation"},
        {29, "Windows xp"},
        {30, std::string(133, '.')},
        {33, "or from the main website hosting this program then proceed with setup."},
        {34, std::string(128, '.')},
        {36, "windows 98/me"},
        {37, std::string(129, '.')},
        {41,
         "then proceed with setup i can not guarantee that this program works on these operating systems as i have not been able to test it"},
        {46, "Use at own risk! "},
        {48, "Zembrik "},
        {50, "\"\""},
    };
    for (const auto& [number, text] : fixed)
        EXPECT_EQ(lines[number - 1].text, text) << "line " << number;
}

TEST(HelpDocument, EmptyLinesStandWhereTheyBelong)
{
    const DocumentLines lines = helpLines();
    ASSERT_EQ(lines.size(), 51u);
    for (int number : {3, 6, 9, 15, 16, 18, 20, 22, 25, 27, 35, 38, 43, 45, 47, 49, 51})
        EXPECT_EQ(lines[number - 1].text, "") << "line " << number;
    // Lines 15 and 16 are the only two empty lines in a row.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].text.empty() && lines[i - 1].text.empty()) {
            EXPECT_EQ(i, 15u);
        }
    }
}

TEST(HelpDocument, InstallationNotesNameTheRuntimeAndWhereToGetIt)
{
    const DocumentLines lines = helpLines();
    ASSERT_EQ(lines.size(), 51u);
    const std::string runtime = "Qt 6 (Core, Gui, Widgets)";
    const std::string address = "https://doc.qt.io/qt-6/get-and-install-qt.html";
    EXPECT_EQ(
        lines[30].text,
        "Installation should be straight forward but, if you experience any problems you will have to install the " +
            runtime + " ");
    EXPECT_EQ(lines[31].text, "Runtime from " + address);
    EXPECT_EQ(lines[38].text, "It is Recommended that you download the " + runtime +
                                  " runtime files before installation from");
    EXPECT_EQ(lines[39].text, address);
    EXPECT_EQ(lines[41].text, "but that is why i suggest the Qt 6 runtime update.");
    EXPECT_TRUE(lines[43].text.starts_with("Any problems let me know on "));
    EXPECT_TRUE(lines[43].text.ends_with(" forums or even suggestions!"));
    for (const DocumentLine& line : lines)
        EXPECT_LE(line.text.size(), 133u);
}

} // namespace
} // namespace tvt
