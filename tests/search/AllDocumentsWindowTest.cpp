// The search over every document: typing lists the hits by document as they are found, beside
// the window; each hit's row tells what its line is; Enter opens a hit, Ctrl+C copies hits, Esc
// closes the window. Ctrl+Shift+F in any window and a viewer's context menu bring it up.
#include "search/AllDocumentsWindow.h"

#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "documents/DocumentIndex.h"
#include "documents/DocumentSource.h"
#include "documents/FileCopies.h"
#include "documents/StoredFormWriter.h"
#include "find/FindDialog.h"
#include "find/FindDialogInstance.h"
#include "platform/widgets/QtStrings.h"
#include "search/HitListModel.h"
#include "search/HitOpener.h"
#include "support/TestDesktop.h"
#include "support/WindowTesting.h"
#include "viewers/DocumentView.h"
#include "viewers/HelpWindow.h"
#include "viewers/ViewerWindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tvt {
namespace {

// One recorded openHit call. The two search options are held as plain fields, so the defaulted
// comparison covers the whole call and the tests can write an expected call as a flat list:
// document, position, length, wholeWord, matchCase.
struct OpenedHit {
    DocumentId document;
    std::int32_t position;
    std::int32_t length;
    std::int16_t wholeWord;
    std::int16_t matchCase;
    friend bool operator==(const OpenedHit&, const OpenedHit&) = default;
};

// Stands in for the real opener: a call opens nothing and is appended to a list. The list keeps
// call order and repeats, so comparing it whole also shows that no extra call was made.
class FakeHitOpener final : public HitOpener {
public:
    void openHit(DocumentId document, std::int32_t position, std::int32_t length,
                 SearchOptions options) override
    {
        opened.push_back({document, position, length, options.WholeWord, options.MatchCase});
    }
    std::vector<OpenedHit> opened;
};

// Gives the zero-based position of a string in a built-in document, at or after from, so that the
// expected positions follow the text rather than being written out. A string that isn't there
// fails the test but doesn't stop it, and the result is then -1.
std::int32_t positionIn(DocumentId id, std::u16string_view what, std::size_t from = 0)
{
    const std::size_t at = builtInDocuments().text(id)->text.find(what, from);
    EXPECT_NE(at, std::u16string::npos);
    return static_cast<std::int32_t>(at);
}

// The window alone, over documents of the test's own and an opener that records what it is asked.
class AllDocumentsWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // QPointer doesn't own the window, so a window that a test leaves open is freed here,
        // while documents and opener still exist. Where the test has already closed or deleted it,
        // the pointer is null and the delete does nothing.
        delete window.data();
        flushDeletes();
    }

    // Makes a new window and overwrites the pointer to the last one. A test that calls this in a
    // loop must therefore have the previous window deleted first, either directly or by closing
    // it, which WA_DeleteOnClose turns into a deletion.
    void open()
    {
        window = new AllDocumentsWindow(documents, opener);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        field()->setFocus();
    }
    QLineEdit* field() const { return window->findChild<QLineEdit*>(QStringLiteral("SearchText")); }
    QCheckBox* box(const char* name) const
    {
        return window->findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    QLabel* counts() const { return window->findChild<QLabel*>(QStringLiteral("Counts")); }
    QTreeView* hits() const { return window->findChild<QTreeView*>(QStringLiteral("Hits")); }
    QAbstractItemModel* model() const { return hits()->model(); }

    // Puts the text in the field and waits until the search for it has ended.
    bool type(const QString& text)
    {
        // QLineEdit signals a change when the text differs from what it holds. Setting the same
        // text again starts nothing by itself, and the wait then rests on whatever else was
        // changed, such as an option box.
        field()->setText(text);
        return waitForCounts();
    }
    // Takes the search as ended once the label is neither empty nor starts with "Searching", and
    // gives false after ten seconds. This works because the label turns to "Searching…" at the
    // keystroke itself. If it changed later, the counts of the previous search would still be
    // there and the wait would end at once.
    bool waitForCounts()
    {
        return QTest::qWaitFor(
            [this] {
                const QString shown = counts()->text();
                return !shown.isEmpty() && !shown.startsWith(QStringLiteral("Searching"));
            },
            10000);
    }
    // The row's texts from the first column to the last. A cell without data gives an empty
    // string, which compares equal to a null QString, so the tests can write either for an empty
    // cell.
    QStringList cells(const QModelIndex& row) const
    {
        QStringList out;
        for (int c = 0; c < model()->columnCount(); ++c)
            out << row.siblingAtColumn(c).data().toString();
        return out;
    }
    // The model has two levels: documents at the top and their hits below. The document number
    // counts the rows shown, not DocumentId values, and a document without hits has no row. The
    // same document can thus be row 0 for one search and row 1 for another.
    QModelIndex hit(int document, int row) const
    {
        return model()->index(row, 0, model()->index(document, 0));
    }

    // Declared before the window that is built over it and the opener, and still alive when
    // TearDown deletes that window.
    DocumentSource documents; // the built-in ones
    FakeHitOpener opener;
    QPointer<AllDocumentsWindow> window;
};

TEST_F(AllDocumentsWindowTest, IsANormalWindowWithItsCaptionAndControlsInTabOrder)
{
    open();
    EXPECT_EQ(window->objectName(), QStringLiteral("AllDocuments"));
    EXPECT_EQ(
        window->windowTitle(),
        QStringLiteral("Find in All Documents - Tarnwick Velmora Tool V1.0 - Made By Zembrik"));
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(box("MatchCase")->text(), QStringLiteral("Match case"));
    EXPECT_EQ(box("WholeWord")->text(), QStringLiteral("Whole word only"));
    EXPECT_EQ(window->font(), QApplication::font()) << "the desktop's font, not the layout's";

    // The expected Tab order. From each control the focus chain is followed to the next widget
    // that accepts Tab, passing over those that don't, such as labels. The chain is a ring, so the
    // inner loop comes to an end even if the order is wrong, and the comparison then fails.
    const std::vector<QWidget*> order = {field(), box("MatchCase"), box("WholeWord"), hits()};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        while (next && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i + 1]) << order[i]->objectName().toStdString();
    }
}

TEST_F(AllDocumentsWindowTest, TypingListsTheHitsByDocumentWithTheirCounts)
{
    open();
    // Sends real key events, one for each character, so this goes the way a user's typing goes.
    // The label is read straight afterwards, with no wait between, which is the behaviour that
    // waitForCounts depends on.
    QTest::keyClicks(field(), QStringLiteral("fog_"));
    EXPECT_EQ(counts()->text(), QStringLiteral("Searching\u2026")) << "typing waits for no search";
    ASSERT_TRUE(waitForCounts());
    EXPECT_EQ(counts()->text(), QStringLiteral("9 hits in 2 documents"));
    ASSERT_EQ(model()->rowCount(), 2);
    EXPECT_EQ(model()->index(0, 0).data().toString(), QStringLiteral("Cvar list \u2014 8 hits"));
    EXPECT_EQ(model()->index(1, 0).data().toString(), QStringLiteral("Command list \u2014 1 hit"));
    // The rows under the two documents add up to the total in the label: 8 + 1 = 9.
    EXPECT_EQ(model()->rowCount(model()->index(0, 0)), 8);
    EXPECT_EQ(model()->rowCount(model()->index(1, 0)), 1);
    EXPECT_TRUE(hits()->isExpanded(model()->index(0, 0)));
    EXPECT_TRUE(hits()->isExpanded(model()->index(1, 0)));
    // The second hit of the first document, its cells in column order: name, kind, value, flags
    // and help text.
    EXPECT_EQ(
        cells(hit(0, 1)),
        (QStringList{QStringLiteral("fog_end_time"), QStringLiteral("cvar"), QStringLiteral("0"),
                     QStringLiteral("a"),
                     QStringLiteral("Length of end, in seconds. Higher values cost speed.")}));
}

// What the counts say, the options as the find dialog's.
TEST_F(AllDocumentsWindowTest, CountsEveryHitWithTheOptions)
{
    struct Case {
        const char* text;
        bool matchCase;
        bool wholeWord;
        const char* counts;
    };
    // The cases cover the label's wordings: plural and singular for hits and for documents, no
    // hits at all, digit grouping, and the addition when the list is cut short. "fog" comes twice
    // in a row with different options, so the second case passes only if ticking the box starts a
    // new search, as the field's text doesn't change.
    const Case cases[] = {
        {"fog", false, false, "19 hits in 2 documents"},
        {"fog", false, true, "2 hits in 2 documents"},
        {"Fog", false, false, "19 hits in 2 documents"},
        {"FOG", true, false, "No hits"},
        {"working Directory", false, false, "1 hit in 1 document"},
        {"e", false, false, "46,017 hits in 5 documents (the first 10,000 listed)"},
    };
    open();
    for (const Case& c : cases) {
        box("MatchCase")->setChecked(c.matchCase);
        box("WholeWord")->setChecked(c.wholeWord);
        ASSERT_TRUE(type(QString::fromLatin1(c.text))) << c.text;
        EXPECT_EQ(counts()->text(), QString::fromLatin1(c.counts)) << c.text;
        EXPECT_EQ(counts()->accessibleName(), counts()->text()) << "announced as it changes";
    }
}

TEST_F(AllDocumentsWindowTest, ListsTheFirstHitsOnlyAndSaysSo)
{
    open();
    ASSERT_TRUE(type(QStringLiteral("e")));
    // Documents past the listing bound keep their rows, so that their counts can still be seen.
    // That gives five rows here, though the list is already full at the second.
    ASSERT_EQ(model()->rowCount(), 5);
    int listed = 0;
    for (int d = 0; d < model()->rowCount(); ++d)
        listed += model()->rowCount(model()->index(d, 0));
    // The bound is shared by the documents in their order: 9,738 hits of the first and 262 of the
    // second make 10,000, and the third gets none. The three captions checked below are the three
    // forms this leads to: all listed, some listed, none listed.
    EXPECT_EQ(listed, int(kMostHitsListed));
    // The character listing's 9,738 hits and the model listing's first ones fill the list.
    EXPECT_EQ(model()->index(0, 0).data().toString(),
              QStringLiteral("Character listing \u2014 9,738 hits"));
    EXPECT_EQ(model()->index(1, 0).data().toString(),
              QStringLiteral("Model listing \u2014 6,306 hits, the first 262 listed"));
    EXPECT_EQ(model()->index(2, 0).data().toString(),
              QStringLiteral("Pack listing \u2014 19,798 hits, none listed"));
}

// Typed on before the search for "e" is done, the field's "ex" is searched for and only that.
TEST_F(AllDocumentsWindowTest, ANewerKeystrokeReplacesTheSearchUnderWay)
{
    open();
    ASSERT_TRUE(type(QStringLiteral("w"))); // the documents' index is built, searches start at once
    // Cleared before the signals are connected, so that taking away the hits for "w" isn't
    // recorded as part of the search under test.
    field()->clear();
    std::vector<QString> listedLines;
    // Notes the spoken text of every row in the list each time the model changes. Looking at the
    // end alone would miss hits for "e" that were shown for a moment and then replaced. Such rows
    // would stay in listedLines and fail the check for "ex" below.
    const auto look = [&] {
        for (int d = 0; d < model()->rowCount(); ++d)
            for (int h = 0; h < model()->rowCount(model()->index(d, 0)); ++h)
                listedLines.push_back(hit(d, h).data(Qt::AccessibleTextRole).toString());
    };
    // Both signals are needed, as hits can arrive by a reset of the whole model or by rows added
    // to it. Each is emitted after the change, so the new rows can already be read.
    QObject::connect(model(), &QAbstractItemModel::modelReset, window, look);
    QObject::connect(model(), &QAbstractItemModel::rowsInserted, window, look);
    // The second key follows at once, with no wait for counts between, so the search for "e" is
    // replaced before its result has been waited for.
    QTest::keyClick(field(), Qt::Key_E);
    QTest::keyClick(field(), Qt::Key_X);
    ASSERT_TRUE(waitForCounts());
    EXPECT_EQ(counts()->text(), QStringLiteral("145 hits in 4 documents"));
    ASSERT_FALSE(listedLines.empty());
    for (const QString& line : listedLines)
        EXPECT_TRUE(line.contains(QStringLiteral("ex"), Qt::CaseInsensitive)) << line.toStdString();
}

// What a hit's row says of its line, in each kind of document.
TEST_F(AllDocumentsWindowTest, EachHitsRowTellsWhatItsLineIs)
{
    struct Case {
        const char* text;
        int document; // among the documents with hits
        QStringList cells;
    };
    // Two different things to say: an empty cell where the line has nothing for that column, and a
    // dash where a file has a size but it isn't known.
    const QString none;
    const QString unknown = QStringLiteral("\u2014");
    const Case cases[] = {
        {"eyeball_tremere.vmt",
         0,
         {QStringLiteral("E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\materials\\models\\character\\"
                         "eyes\\eyeball_tremere.vmt"),
          QStringLiteral("file"), unknown, none, none}},
        {"tremere_guardian\\",
         1,
         {QStringLiteral(
              "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\models\\character\\npc\\unique\\"
              "santa_monica\\tremere_guardian\\"),
          QStringLiteral("folder"), QStringLiteral("1,901,551"), none, none}},
        {"TOTAL\tF:\\#tarnwick\\sound\\area\\chinatown\\fu_",
         0,
         {QStringLiteral("F:\\#tarnwick\\sound\\area\\chinatown\\fu_syndicate\\"),
          QStringLiteral("folder total"), QStringLiteral("177,990"),
          QStringLiteral("in pack000.vpk"), none}},
        {"tremere5_arms.vmt",
         1,
         {QStringLiteral("F:\\#tarnwick\\materials\\models\\character\\npc\\unique\\santa_monica\\"
                         "tremere_guardian\\tremere5\\tremere5_arms.vmt"),
          QStringLiteral("file"), unknown, QStringLiteral("pack001.vpk \u25C0 game gets it"),
          none}},
        {"working Directory",
         0,
         {QStringLiteral("*Dovivuv Is your working Directory"), none, none, none, none}},
        {"r_fog_test",
         1,
         {QStringLiteral("r_fog_test"), QStringLiteral("command"), QStringLiteral("cmd"), none,
          none}},
    };
    open();
    for (const Case& c : cases) {
        // The text is set rather than typed because one case holds a tab character, and a Tab key
        // press would move the focus instead. That case also shows that the search runs over the
        // raw line, while the row shows its parts: the hit begins at "TOTAL", the first cell at
        // the path.
        ASSERT_TRUE(type(QString::fromLatin1(c.text))) << c.text;
        // Stops here if the document's row is missing, as the index made from it would be invalid
        // and its cells would say nothing about the cause.
        ASSERT_GT(model()->rowCount(), c.document) << c.text;
        EXPECT_EQ(cells(hit(c.document, 0)), c.cells) << c.text;
    }
}

// The pane under the hits shows the current one whole, a line a column, so that neither a long
// path nor a help text is cut as the columns cut them; a document's row shows its caption.
TEST_F(AllDocumentsWindowTest, ThePaneBelowShowsTheCurrentHitWhole)
{
    open();
    auto* details = window->findChild<QLabel*>(QStringLiteral("HitDetails"));
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(type(QStringLiteral("fog_end_time")));
    // The expected pane text is put together from the row's own cells, so this test checks the
    // labels and their order, not the values. The help text must not be empty, or the last line
    // would prove nothing.
    const QModelIndex first = hit(0, 0);
    hits()->setCurrentIndex(first);
    const QStringList row = cells(first);
    ASSERT_FALSE(row[4].isEmpty()) << "the row has a help text";
    EXPECT_EQ(details->text(), QStringLiteral("Path or name: ") + row[0] +
                                   QStringLiteral("\nKind: ") + row[1] +
                                   QStringLiteral("\nSize or value: ") + row[2] +
                                   QStringLiteral("\nCopies or flags: ") + row[3] +
                                   QStringLiteral("\nHelp: ") + row[4]);
    hits()->setCurrentIndex(model()->index(0, 0));
    EXPECT_EQ(details->text(), model()->index(0, 0).data().toString());
    // A search without hits must empty the pane too, otherwise it would go on showing a hit that
    // is no longer in the list.
    ASSERT_TRUE(type(QStringLiteral("no such text anywhere")));
    EXPECT_EQ(details->text(), QString());
}

// "What is this variable?": in the console lists the row named so comes first, before the rows
// whose help texts mention it, and stays first as later hits come in below; the current row
// stays on its hit as the rows move.
TEST(HitListModelTest, PutsAConsoleRowsNameBeforeTheHelpTextsThatMentionIt)
{
    // Four lines with one occurrence each. In text order these are the help of cc_dump, the help
    // of noclip, the name sv_cheats itself and the help of god, so the row that should come first
    // is found third.
    const std::u16string cvars =
        u"cc_dump                                  : cmd      :                  : Needs sv_cheats.\n"
        u"noclip                                   : cmd      :                  : Needs sv_cheats.\n"
        u"sv_cheats                                : 0        : , nf             : Allow cheats\n"
        u"god                                      : cmd      :                  : Needs sv_cheats.\n";
    auto text = std::make_shared<DocumentText>();
    text->text = cvars;
    // The line starts must come from the very text they are stored with, since positions are
    // turned into lines through them.
    text->lineStarts = lineStarts(cvars);
    DocumentIndex::Inputs inputs;
    inputs.texts[static_cast<std::size_t>(DocumentId::CvarList)] = text;
    auto index = std::make_shared<const DocumentIndex>(inputs);
    std::vector<std::int32_t> found;
    forEachOccurrence(cvars, u"sv_cheats", {}, 0, [&](std::size_t at) {
        found.push_back(static_cast<std::int32_t>(at));
        return true;
    });
    ASSERT_EQ(found.size(), 4u);

    HitListModel model;
    AllDocumentsHits first;
    // A report from the middle of a search: four hits counted, but just the first two listed, both
    // from help texts. The row for the name itself isn't known yet.
    first.documents = {{DocumentId::CvarList, 4, {found[0], found[1]}}};
    model.setHits(first, index);
    const QModelIndex group = model.index(0, 0);
    // A persistent index follows its row when rows are inserted or moved, as a view's current row
    // does. It starts on row 1 and must end on row 2, because sv_cheats goes in above it.
    QPersistentModelIndex current = model.index(1, 0, group); // noclip's
    AllDocumentsHits all = first;
    // A later report holds the whole list again, not just the new hits: addHits gets the two
    // positions the model already has along with the two new ones, and none may appear twice.
    all.documents[0].positions = found;
    all.complete = true;
    model.addHits(all);
    const auto name = [&](int row) { return model.index(row, 0, group).data().toString(); };
    EXPECT_EQ(name(0), QStringLiteral("sv_cheats"));
    EXPECT_EQ(name(1), QStringLiteral("cc_dump"));
    EXPECT_EQ(name(2), QStringLiteral("noclip"));
    EXPECT_EQ(name(3), QStringLiteral("god"));
    EXPECT_EQ(current.data().toString(), QStringLiteral("noclip"));
    // Row order and text order now differ, so a row has to lead back to its own hit: row 0 must
    // give the third position found, not the first.
    EXPECT_EQ(model.hitAt(model.index(0, 0, group))->position, found[2]);
}

// A file of the user's game: each copy with its size, the one the game gets marked, and how the
// copies compare; the size is that of the copy of the pack whose section the row is in.
TEST_F(AllDocumentsWindowTest, AFilesRowTellsEveryCopyOfIt)
{
    // Written with forward slashes and without the root, while the listing has the same path with
    // backslashes after F:\#tarnwick\. The copies are found only if the two spellings are matched.
    constexpr const char* kPath =
        "materials/models/character/npc/unique/santa_monica/tremere_guardian/tremere5/"
        "tremere5_arms.vmt";
    struct Copy {
        const char* source;
        // Empty when the copy's size isn't known. The copies cell then names the source alone, and
        // the size cell shows a dash.
        std::optional<std::uint64_t> size;
    };
    struct Case {
        std::vector<Copy> copies;
        CopyComparison comparison;
        QString size;
        QString copiesCell;
        QString sentenceEnd;
    };
    // In each case the copy listed last is the one the game gets. The size cell keeps to
    // pack001.vpk, whose section the row is in: in the second case it says 1,234, although the
    // game gets the loose copy of 1,300 bytes.
    const Case cases[] = {
        {{{"pack001.vpk", 1234}},
         CopyComparison::Single,
         QStringLiteral("1,234"),
         QStringLiteral("pack001.vpk 1,234 \u25C0 game gets it"),
         QStringLiteral("tremere5_arms.vmt, pack001.vpk, 1,234 bytes, game gets it")},
        {{{"pack001.vpk", 1234}, {"loose", 1300}},
         CopyComparison::Differs,
         QStringLiteral("1,234"),
         QStringLiteral("pack001.vpk 1,234 \u00B7 loose 1,300 \u25C0 game gets it \u00B7 differs"),
         QStringLiteral("pack001.vpk, 1,234 bytes, loose, 1,300 bytes, game gets it, differs")},
        {{{"pack001.vpk", 1300}, {"pack003.vpk", 1300}},
         CopyComparison::Identical,
         QStringLiteral("1,300"),
         QStringLiteral(
             "pack001.vpk 1,300 \u00B7 pack003.vpk 1,300 \u25C0 game gets it \u00B7 identical copy"),
         QStringLiteral("pack003.vpk, 1,300 bytes, game gets it, identical copy")},
        {{{"pack001.vpk", std::nullopt}, {"pack003.vpk", std::nullopt}},
         CopyComparison::NotCompared,
         QStringLiteral("\u2014"),
         QStringLiteral("pack001.vpk \u00B7 pack003.vpk \u25C0 game gets it"),
         QStringLiteral("pack001.vpk, pack003.vpk, game gets it")},
    };
    for (const Case& c : cases) {
        auto copies = std::make_shared<FileIndex>();
        // Packs are numbered in the order they are added, so pack003.vpk is source 2 below.
        // pack002.vpk never holds a copy; it is there to leave a gap in the numbers.
        for (const char* pack : {"pack001.vpk", "pack002.vpk", "pack003.vpk"})
            copies->addPack(pack);
        for (const Copy& copy : c.copies) {
            const std::string source = copy.source;
            copies->addCopy(kPath,
                            source == "loose"         ? FileIndex::kLoose
                            : source == "pack001.vpk" ? FileIndex::Source(0)
                                                      : FileIndex::Source(2),
                            copy.size);
        }
        // Noted only for a path with more than one copy, and before finish(). The comparison is
        // set after finish(), and the finished index is handed over before the window is opened.
        if (c.copies.size() > 1)
            copies->noteHeldAgain(kPath);
        copies->finish();
        copies->setComparison(kPath, c.comparison);
        documents.setGameCopies(copies);
        open();
        ASSERT_TRUE(type(QStringLiteral("tremere5_arms.vmt")));
        ASSERT_EQ(model()->index(1, 0).data().toString(),
                  QStringLiteral("Pack listing \u2014 1 hit"));
        const QStringList shown = cells(hit(1, 0));
        EXPECT_EQ(shown[2], c.size) << c.copiesCell.toStdString();
        EXPECT_EQ(shown[3], c.copiesCell);
        const QString sentence = hit(1, 0).data(Qt::AccessibleTextRole).toString();
        EXPECT_TRUE(sentence.startsWith(QStringLiteral("pack listing, file, F:\\#tarnwick\\")))
            << sentence.toStdString();
        EXPECT_TRUE(sentence.endsWith(c.sentenceEnd)) << sentence.toStdString();
        // Deleted before the next case, because open() would otherwise overwrite the pointer and
        // lose this window.
        delete window.data();
    }
}

// The user's own cvar list beside the built-in one: a value of its own, and a name of its own.
TEST(AllDocumentsWindowOwnDocuments, ACvarsRowTellsTheBuiltInValueBesideTheUsersOwn)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "tvt-all-documents-own-cvars";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is closed at the end of this statement and is
    // complete when the folder is read below.
    std::ofstream(folder / "cvar-list.rtf", std::ios::binary)
        << writeStoredForm({{"fog_end : 6 : , a : mine"}, {"my_fog : 1 :  : mine too"}});
    std::vector<std::string> problems;
    const DocumentSource own = DocumentSource::fromFolder(folder, problems);
    // Removed before the assertion, so that a failure leaves no folder behind. It also means that
    // the window has to work from what was loaded, as the file is gone by then.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(problems.empty());

    FakeHitOpener opener;
    // Lives on the stack, so it must not get WA_DeleteOnClose. Being declared last, it is
    // destroyed before the opener and the documents it was given.
    AllDocumentsWindow window(own, opener);
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("SearchText"));
    auto* counts = window.findChild<QLabel*>(QStringLiteral("Counts"));
    const QAbstractItemModel* model = window.findChild<QTreeView*>(QStringLiteral("Hits"))->model();
    field->setText(QStringLiteral("fog"));
    // Two of the six hits are in the user's list, one for each of its lines. The built-in lists
    // give 19 hits for "fog", so the user's list takes the place of the built-in one in the
    // search, and the built-in one serves for the comparison of values.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return counts->text() == QStringLiteral("6 hits in 2 documents"); }, 10000))
        << counts->text().toStdString();
    const QModelIndex cvars = model->index(0, 0);
    ASSERT_EQ(cvars.data().toString(), QStringLiteral("Cvar list \u2014 2 hits"));
    EXPECT_EQ(model->index(0, 2, cvars).data().toString(), QStringLiteral("6 \u00B7 built-in: 0"));
    EXPECT_EQ(model->index(0, 3, cvars).data().toString(), QStringLiteral("a"));
    EXPECT_EQ(model->index(1, 2, cvars).data().toString(),
              QStringLiteral("1 \u00B7 not in the built-in list"));
    EXPECT_EQ(model->index(0, 0, cvars).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("cvar list, cvar, fog_end, value 6, built-in value 0, flags a, mine"));
}

TEST_F(AllDocumentsWindowTest, EnterOrADoubleClickOpensAHitAndEnterFoldsADocument)
{
    open();
    box("MatchCase")->setChecked(true);
    ASSERT_TRUE(type(QStringLiteral("fog_end")));
    ASSERT_EQ(counts()->text(), QStringLiteral("2 hits in 1 document"));
    hits()->setFocus();
    hits()->setCurrentIndex(hit(0, 0));
    QTest::keyClick(hits(), Qt::Key_Return);
    const QPoint second = hits()->visualRect(hit(0, 1)).center();
    // A single click comes first and must open nothing. If it did, the list of opened hits would
    // have a third entry and the comparison below would fail.
    QTest::mouseClick(hits()->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(hits()->viewport(), Qt::LeftButton, {}, second);
    // The second hit is looked for from one past the first. The length of 7 is that of "fog_end",
    // and the last two numbers are the options as searched: not whole word, case matched.
    const std::int32_t first = positionIn(DocumentId::CvarList, u"fog_end");
    EXPECT_EQ(opener.opened,
              (std::vector<OpenedHit>{{DocumentId::CvarList, first, 7, 0, 1},
                                      {DocumentId::CvarList,
                                       positionIn(DocumentId::CvarList, u"fog_end", first + 1), 7,
                                       0, 1}}));

    hits()->setCurrentIndex(model()->index(0, 0));
    QTest::keyClick(hits(), Qt::Key_Return);
    EXPECT_FALSE(hits()->isExpanded(model()->index(0, 0)));
    // The keypad's Enter is a key of its own in Qt, apart from Return, so both are tried: Return
    // folds the document and Enter unfolds it.
    QTest::keyClick(hits(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(hits()->isExpanded(model()->index(0, 0)));
    EXPECT_EQ(opener.opened.size(), 2u) << "a document's row opens nothing";
}

// The hits listed are those of the search that found them, whatever the field holds now.
TEST_F(AllDocumentsWindowTest, AHitOpensAsTheSearchThatFoundItLooked)
{
    open();
    ASSERT_TRUE(type(QStringLiteral("r_fog_test")));
    box("WholeWord")->setChecked(true);
    QTest::keyClick(field(), Qt::Key_Backspace); // "r_fog_tes": whole word, no hit
    // Done without waiting, while the list still holds the hits of the first search. The hit must
    // open with that search's values: length 10 for "r_fog_test", where the field now holds 9
    // characters, and whole word off, though the box is now ticked.
    hits()->setCurrentIndex(hit(0, 0));
    QTest::keyClick(hits(), Qt::Key_Return);
    ASSERT_TRUE(waitForCounts());
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].length, 10);
    EXPECT_EQ(opener.opened[0].wholeWord, 0);
}

TEST_F(AllDocumentsWindowTest, CtrlCCopiesTheSelectedHitsAsTabSeparatedLines)
{
    open();
    ASSERT_TRUE(type(QStringLiteral("tremere5_arms.vmt")));
    hits()->setFocus();
    // Selects whole rows without making them current, and adds to what is already selected. The
    // copied text therefore has to come from the selection, here across two documents.
    hits()->selectionModel()->select(hit(0, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    hits()->selectionModel()->select(hit(1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(hits(), Qt::Key_C, Qt::ControlModifier);
    // Each hit is one line of five cells with four tabs between them, ended by a line break. The
    // help cell is empty here, which is why a tab stands right before the break.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral(
                  "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\materials\\models\\character\\npc\\"
                  "unique\\santa_monica\\tremere_guardian\\tremere5\\tremere5_arms.vmt\tfile\t"
                  "\u2014\tpack001.vpk \u25C0 game gets it\t\n"
                  "F:\\#tarnwick\\materials\\models\\character\\npc\\unique\\santa_monica\\"
                  "tremere_guardian\\tremere5\\tremere5_arms.vmt\tfile\t\u2014\t"
                  "pack001.vpk \u25C0 game gets it\t\n"));

    // A document's row stands for its hits.
    hits()->clearSelection();
    hits()->selectionModel()->select(model()->index(0, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(hits(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("E:\\pc gaming")));
    // One line break means one line: the document's single hit was copied, and its caption was
    // not.
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(u'\n'), 1);
}

TEST_F(AllDocumentsWindowTest, EscapeClosesTheWindowFromEveryControl)
{
    for (const char* control : {"SearchText", "MatchCase", "WholeWord", "Hits"}) {
        // A new window for each control, since the one before was closed and deleted. A key press
        // goes to the control that has the focus, and some controls could keep Escape for
        // themselves, so each is tried.
        open();
        ASSERT_TRUE(type(QStringLiteral("fog")));
        auto* focus = window->findChild<QWidget*>(QString::fromLatin1(control));
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        // On Windows the window is hidden once the close has gone through the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 2000))
            << control;
        // Closing only schedules the deletion, so pending deletions are carried out before the
        // pointer is checked.
        flushDeletes();
        EXPECT_TRUE(window.isNull()) << control << ": closed, the window is deleted";
    }
}

TEST_F(AllDocumentsWindowTest, ItsControlsAreNamedForAssistiveTechnology)
{
    open();
    ASSERT_TRUE(type(QStringLiteral("r_fog_test")));
    struct Case {
        QWidget* control;
        QString name;
    };
    for (const Case& c : {Case{field(), QStringLiteral("Find in all documents")},
                          Case{box("MatchCase"), QStringLiteral("Match case")},
                          Case{box("WholeWord"), QStringLiteral("Whole word only")},
                          Case{counts(), QStringLiteral("2 hits in 2 documents")},
                          Case{hits(), QStringLiteral("Hits")}}) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->text(QAccessible::Name), c.name);
    }
    // The spoken sentence begins with the document's name and leaves out cells that are empty,
    // rather than reading out a gap for each.
    EXPECT_EQ(hit(0, 0).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("cvar list, command, r_fog_test"));
    EXPECT_EQ(model()->index(0, 0).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Cvar list, 1 hit"));
}

// The program's windows around the search: its one instance, the shortcut, the viewers' menus.
class AllDocumentsWindowInstanceTest : public ::testing::Test {
protected:
    void TearDown() override { flushDeletes(); }

    // Looked up anew on each call, as the window doesn't exist until something opens it and a kept
    // pointer could outlive it. The cast is unchecked and relies on this instance holding an
    // AllDocumentsWindow.
    AllDocumentsWindow* search()
    {
        return static_cast<AllDocumentsWindow*>(windows.allDocuments().widget());
    }
    QLineEdit* field() { return search()->findChild<QLineEdit*>(QStringLiteral("SearchText")); }
    ViewerWindow* viewer(ViewerId id)
    {
        windows.viewer(id).show();
        return static_cast<ViewerWindow*>(windows.viewer(id).widget());
    }

    // The items of the view's context menu, as it shows them ("" for a separator: the menu's
    // actions go with it); runs the one named (if any).
    QStringList contextMenu(DocumentView* view, const QString& run = {})
    {
        QStringList shown;
        // Queued before the event is sent, because sendEvent doesn't return until the menu is
        // closed. The function runs while the menu is open, reads its items and then ends it with
        // a key: Return for the item to run, Escape if there is none.
        QTimer::singleShot(0, view, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                shown << (action->isSeparator() ? QString() : action->text());
                if (!run.isEmpty() && action->text() == run)
                    menu->setActiveAction(action);
            }
            QTest::keyClick(menu, run.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                view->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(view, &event);
        return shown;
    }

    // Declared before the windows, which are built from its services, and so destroyed after them.
    TestDesktop desktop;
    WindowInstances windows{desktop.services()};
};

// Ctrl+Shift+F in every window of the program brings up the search, the field's text selected.
TEST_F(AllDocumentsWindowInstanceTest, CtrlShiftFInAnyWindowOpensOrRaisesTheSearch)
{
    windows.mainWindow().show();
    ViewerWindow* cvars = viewer(ViewerId::CvarList);
    cvars->Command1()->click();
    windows.help().show();
    windows.websites().show();
    windows.about().show();
    QWidget* findDialog = windows.findDialog(FindDialogId::Shared).widget();
    struct Case {
        const char* name;
        QWidget* window;
        QWidget* focus;
    };
    // The last case is left null and filled in within the loop: the search window doesn't exist
    // until the first case has opened it.
    const Case cases[] = {
        {"main window", windows.mainWindow().widget(), windows.mainWindow().widget()},
        {"viewer's text", cvars, cvars->Text1()},
        {"viewer's button", cvars, cvars->Command1()},
        {"find dialog", findDialog, findDialog->findChild<QLineEdit*>(QStringLiteral("Text1"))},
        {"help", windows.help().widget(), windows.help().widget()},
        {"websites", windows.websites().widget(), windows.websites().widget()},
        {"about box", windows.about().widget(), windows.about().widget()},
        {"the search itself", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        QWidget* window = c.window ? c.window : search();
        // For the search window itself the focus is put on the hits first. Were it already in the
        // field, the check that the shortcut moves it there would prove nothing.
        QWidget* focus = c.focus ? c.focus : search()->findChild<QWidget*>(QStringLiteral("Hits"));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << c.name;
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(windows.allDocuments().isLoaded()) << c.name;
        EXPECT_TRUE(QTest::qWaitForWindowActive(search())) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), field()) << c.name;
        EXPECT_EQ(field()->selectedText(), field()->text()) << c.name;
        // The field is empty the first time, so comparing its selection with its text proves
        // nothing yet. With a text in it, the later cases show that the shortcut selects it.
        if (field()->text().isEmpty())
            field()->setText(QStringLiteral("fog")); // to be selected from now on
    }
    EXPECT_EQ(windows.allDocuments().loadCount(), 1) << "the open window is only raised";
}

TEST_F(AllDocumentsWindowInstanceTest, CtrlShiftFLeavesAModalBoxAlone)
{
    windows.mainWindow().show();
    QDialog box;
    box.setModal(true);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QTest::keyClick(&box, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(windows.allDocuments().isLoaded());
    box.close();
    // The same keys work once the box is closed, which shows that it was the box that held them
    // back and not a shortcut that fails altogether.
    QTest::keyClick(windows.mainWindow().widget(), Qt::Key_F,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(windows.allDocuments().isLoaded());
}

// Each viewer's context menu ends with the search, for the text selected; the help's does not.
TEST_F(AllDocumentsWindowInstanceTest, AViewersContextMenuSearchesEveryDocumentForTheSelection)
{
    const QString item = QStringLiteral("Find in all documents...");
    for (const ViewerKind& kind : viewerKinds()) {
        ViewerWindow* shown = viewer(kind.id);
        DocumentView* text = shown->Text1();
        const QString document = text->toPlainText();
        // Starts from the middle of the document, so that the selection isn't at its very
        // beginning. It takes four characters, from two before the "e" to one after it.
        const qsizetype at = document.indexOf(QStringLiteral("e"), document.size() / 2);
        ASSERT_GE(at, 0);
        text->setSelStart(static_cast<std::int32_t>(at - 2));
        text->setSelLength(4);
        const QString selected = toQString(text->SelText());
        const QStringList items = contextMenu(text, item);
        ASSERT_GE(items.size(), 2) << kind.name;
        EXPECT_TRUE(items[items.size() - 2].isEmpty()) << kind.name << ": a separator before it";
        EXPECT_EQ(items.back(), item) << kind.name;
        ASSERT_TRUE(windows.allDocuments().isLoaded()) << kind.name;
        EXPECT_EQ(field()->text(), selected) << kind.name;
        auto* counts = search()->findChild<QLabel*>(QStringLiteral("Counts"));
        // Waits for " in ", which stands in a label such as "3 hits in 1 document" but not in
        // "Searching…" or "No hits". The selected text must thus really be found, as it should be,
        // having come from one of the documents.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return counts->text().contains(QStringLiteral(" in ")); }, 10000))
            << kind.name << ": " << counts->text().toStdString();
        // The viewer goes, but the search window stays open for the next kind. From the second
        // viewer on, this checks that the new selection replaces the text already in the field.
        windows.viewer(kind.id).unload();
    }

    // The help's document area has the menu of its own alone. (Looked at without opening its menu:
    // under wine, this test program did not end once it had opened the help's menu as well.)
    windows.help().show();
    auto* help = static_cast<HelpWindow*>(windows.help().widget());
    EXPECT_TRUE(help->RichTextBox1()->actions().isEmpty());
}

} // namespace
} // namespace tvt
