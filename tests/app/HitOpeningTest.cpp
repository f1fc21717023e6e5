// A hit of the search over every document shown in its viewer: selected and in view, the
// viewer's find dialog going on from it with the search's options; a hit in the user's game's
// documents waits for the game to be read.
#include "app/HitOpening.h"

#include "app/GameLoader.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "docgen/ScratchFolder.h"
#include "documents/DocumentSource.h"
#include "find/FindDialogInstance.h"
#include "platform/widgets/QtStrings.h"
#include "search/AllDocumentsWindow.h"
#include "support/TestDesktop.h"
#include "support/TestPacks.h"
#include "support/WindowTesting.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerWindow.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <optional>

namespace tvt {
namespace {

// Each member is built from the one before it and destroyed in reverse, so the windows outlive the
// opening that was given them.
class HitOpeningTest : public ::testing::Test {
protected:
    void TearDown() override { flushDeletes(); }

    // Null for a viewer that is not loaded or is hidden. isLoaded() is asked first, so widget() is
    // used only on a loaded viewer; the cast relies on every viewer instance holding a
    // ViewerWindow.
    ViewerWindow* shown(ViewerId id)
    {
        WindowInstance& viewer = windows.viewer(id);
        return viewer.isLoaded() && viewer.widget()->isVisible()
                   ? static_cast<ViewerWindow*>(viewer.widget())
                   : nullptr;
    }

    TestDesktop desktop;
    WindowInstances windows{desktop.services()};
    HitOpening opening{windows};
};

TEST_F(HitOpeningTest, ShowsTheHitSelectedAndInViewInTheViewerOfItsDocument)
{
    for (const ViewerKind& kind : viewerKinds()) {
        const SharedText document = builtInDocuments().text(kind.document);
        const std::u16string& text = document->text;
        // The search starts three quarters of the way in, at 750 in a text of 1000 characters, so
        // the hit lies far below the top and the view has to scroll to it. Each document needs an
        // "e" in its last quarter, as npos would be cast to -1.
        const auto position = static_cast<std::int32_t>(text.find(u'e', text.size() * 3 / 4));
        opening.openHit(kind.document, position, 3, {});
        ViewerWindow* viewer = shown(kind.id);
        ASSERT_NE(viewer, nullptr) << kind.name;
        EXPECT_TRUE(QTest::qWaitForWindowActive(viewer)) << kind.name;
        EXPECT_EQ(viewer->Text1()->SelStart(), position) << kind.name;
        EXPECT_EQ(viewer->Text1()->SelLength(), 3) << kind.name;
        EXPECT_TRUE(viewer->Text1()->viewport()->rect().contains(viewer->Text1()->cursorRect()))
            << kind.name << ": the hit is scrolled into view";
        // Read inside the loop, while this viewer's hit is the latest one opened: the state has to
        // name this viewer and its text box as the place where the search goes on.
        const FindDialogState& dialog = windows.findDialog(kind.findDialog).state();
        EXPECT_EQ(dialog.Owner(), viewer) << kind.name;
        EXPECT_EQ(dialog.OwnerTxtBox(), viewer->Text1()) << kind.name;
    }
}

// From the hit "fog" at the start of "fog Fog fogs fog", F2 selects the next one by the search's
// rules.
TEST_F(HitOpeningTest, F2InTheViewerGoesOnFromTheHitWithTheSearchsOptions)
{
    struct Case {
        SearchOptions options;
        std::int32_t next;
    };
    // The options are whole word, then match case. The words start at 0, 4, 8 and 13: with neither
    // option "Fog" at 4 is next; match case skips it for the "fog" in "fogs" at 8; whole word
    // alone takes "Fog" at 4; both together leave only the last "fog" at 13.
    for (const Case c : {Case{{0, 0}, 4}, Case{{0, 1}, 8}, Case{{1, 0}, 4}, Case{{1, 1}, 13}}) {
        windows.viewer(ViewerId::CvarList).show();
        auto* viewer = static_cast<ViewerWindow*>(windows.viewer(ViewerId::CvarList).widget());
        // Replaced before the hit is opened, so openHit has to use the viewer already loaded:
        // loading it anew would bring back the real document and the offsets would not fit.
        viewer->Text1()->setPlainText(QStringLiteral("fog Fog fogs fog"));
        opening.openHit(DocumentId::CvarList, 0, 3, c.options);
        QTest::keyClick(viewer->Text1(), Qt::Key_F2);
        EXPECT_EQ(viewer->Text1()->SelStart(), c.next)
            << "whole word " << c.options.WholeWord << ", match case " << c.options.MatchCase;
        EXPECT_EQ(viewer->Text1()->SelLength(), 3);
        EXPECT_TRUE(desktop.messages.shown.empty());
        // Unloaded so that the next case starts from a viewer of its own, with no selection left
        // over.
        windows.viewer(ViewerId::CvarList).unload();
        flushDeletes();
    }
}

// The whole way: typed in the search window, Enter on a hit, F2 in the viewer.
TEST_F(HitOpeningTest, EnterOnAHitOfTheSearchWindowShowsItAndF2GoesOnFromIt)
{
    windows.findInAllDocuments(u"fog_");
    auto* window = static_cast<AllDocumentsWindow*>(windows.allDocuments().widget());
    auto* counts = window->findChild<QLabel*>(QStringLiteral("Counts"));
    // The result comes in while the event loop runs, so the label is polled for up to ten seconds;
    // on a timeout the message shows the text it had got to.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return counts->text() == QStringLiteral("9 hits in 2 documents"); }, 10000))
        << counts->text().toStdString();
    auto* hits = window->findChild<QTreeView*>(QStringLiteral("Hits"));
    hits->setFocus();
    // Top-level rows are documents and the hits are their children, so this is the first hit of
    // the first document; without the parent index it would be the document's own row.
    hits->setCurrentIndex(hits->model()->index(0, 0, hits->model()->index(0, 0)));
    QTest::keyClick(hits, Qt::Key_Return);

    ViewerWindow* viewer = shown(ViewerId::CvarList);
    ASSERT_NE(viewer, nullptr);
    const SharedText cvars = builtInDocuments().text(DocumentId::CvarList);
    const std::u16string& text = cvars->text;
    const auto first = static_cast<std::int32_t>(text.find(u"fog_"));
    EXPECT_EQ(viewer->Text1()->SelStart(), first);
    EXPECT_EQ(viewer->Text1()->SelLength(), 4);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer->Text1(), Qt::Key_F2);
    EXPECT_EQ(viewer->Text1()->SelStart(),
              static_cast<std::int32_t>(text.find(u"fog_", first + 1)));
    EXPECT_EQ(viewer->Text1()->SelLength(), 4);
}

class HitOpeningGameTest : public docgen::ScratchFolder {
protected:
    HitOpeningGameTest() : ScratchFolder("tvt-hit-opening-") {}

    void SetUp() override
    {
        ScratchFolder::SetUp();
        game = m_root / "game";
        // Both packs hold the same path with five bytes each, so only the contents can tell the
        // copies apart.
        docgen::writeFile(game / "pack000.vpk",
                          makePack({{"models/character/npc/zz_guard.mdl", "12345"}}));
        docgen::writeFile(game / "pack001.vpk",
                          makePack({{"models/character/npc/zz_guard.mdl", "54321"}}));
        // The loader is built but not started, which leaves each test to choose when reading
        // begins. It comes before the windows because they take a pointer to it.
        loader.emplace(GameInput{game, std::nullopt}, documents, desktop.messages);
        windows.emplace(desktop.services(), documents, &*loader);
    }
    void TearDown() override
    {
        // The windows go before the loader they point to, and both go before the scratch folder is
        // cleared up.
        windows.reset();
        loader.reset();
        flushDeletes();
        ScratchFolder::TearDown();
    }

    std::filesystem::path game;
    TestDesktop desktop;
    DocumentSource documents;
    std::optional<GameLoader> loader;
    std::optional<WindowInstances> windows;
};

// While the game is read, its documents are not searched, and a hit in one of them opens once
// the game is in; then the search takes the game's documents, with every copy of a file.
TEST_F(HitOpeningGameTest, WaitsForTheGameAndThenSearchesItsDocuments)
{
    // Local to the test, so it is gone before TearDown resets the windows it was given.
    HitOpening opening(*windows);
    windows->findInAllDocuments(u"zz_guard");
    auto* window = static_cast<AllDocumentsWindow*>(windows->allDocuments().widget());
    auto* counts = window->findChild<QLabel*>(QStringLiteral("Counts"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !counts->text().startsWith(QStringLiteral("Searching")); }, 10000));
    EXPECT_EQ(counts->text(),
              QStringLiteral("No hits \u00B7 your game's documents are searched once it is read"));

    opening.openHit(DocumentId::PackListing, 2, 4, {});
    EXPECT_FALSE(windows->viewer(ViewerId::PackList).isLoaded()) << "the game is still read";
    // The spy is in place before start(), so the signal cannot be missed.
    QSignalSpy ready(&*loader, &GameLoader::ready);
    loader->start();
    ASSERT_TRUE(ready.wait(10000));
    ASSERT_TRUE(windows->viewer(ViewerId::PackList).isLoaded());
    auto* viewer = static_cast<ViewerWindow*>(windows->viewer(ViewerId::PackList).widget());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->Text1()->SelStart(), 2);
    EXPECT_EQ(viewer->Text1()->SelLength(), 4);
    ASSERT_NE(documents.gameCopies(), nullptr) << "the game's copies are handed on";

    // No second findInAllDocuments call is made: the open search window has to take in the game's
    // documents by itself.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return counts->text() == QStringLiteral("3 hits in 2 documents"); }, 10000))
        << counts->text().toStdString();
    const QAbstractItemModel* hits = window->findChild<QTreeView*>(QStringLiteral("Hits"))->model();
    const QModelIndex model = hits->index(0, 0);
    ASSERT_EQ(model.data().toString(), QStringLiteral("Model listing \u2014 1 hit"));
    // The copies are listed in pack order and the mark stands after pack001.vpk, the later pack.
    // "differs" has to come from the bytes, since both sizes are 5.
    EXPECT_EQ(
        hits->index(0, 3, model).data().toString(),
        QStringLiteral("pack000.vpk 5 \u00B7 pack001.vpk 5 \u25C0 game gets it \u00B7 differs"));
    EXPECT_EQ(hits->index(0, 2, model).data().toString(), QStringLiteral("5"));
}

} // namespace
} // namespace tvt
