// Searching the listings in their running viewers, as a user finds a clan's or a place's files.
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "find/FindDialog.h"
#include "find/FindDialogInstance.h"
#include "support/TestDesktop.h"
#include "support/WindowTesting.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tvt {
namespace {

// Drives the real viewer and dialog windows with simulated clicks and keys, so the tests cover the
// wiring of the buttons as well as the search itself.
class ListingViewerSearch : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Unloads the viewers and flushes pending deletions while the fixture's members still
        // exist, so no window outlives the objects it was built from.
        for (ViewerId id : {ViewerId::CharacterList, ViewerId::ModelList, ViewerId::PackList})
            windows.viewer(id).unload();
        flushDeletes();
    }

    // Opens the viewer, presses Search and finds the word with the dialog's Find button.
    ViewerWindow* search(ViewerId viewerId, FindDialogId dialogId, const QString& word)
    {
        windows.viewer(viewerId).show();
        auto* viewer = static_cast<ViewerWindow*>(windows.viewer(viewerId).widget());
        QTest::mouseClick(viewer->Command1(), Qt::LeftButton);
        FindDialog* dialog = windows.findDialog(dialogId).dialog();
        // A plain failure is recorded because this function returns a value, where gtest's fatal
        // assertions can't be used. The caller still gets its viewer.
        if (dialog == nullptr) {
            ADD_FAILURE() << "the Search button opened no dialog";
            return viewer;
        }
        // The dialog takes its copy of the viewer's text as it becomes active.
        if (!QTest::qWaitForWindowActive(dialog))
            ADD_FAILURE() << "the dialog did not become active";
        auto* text1 = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        // Selecting first makes the typed word replace whatever the box already holds.
        text1->selectAll();
        QTest::keyClicks(text1, word);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        return viewer;
    }

    // The whole line of the viewer's text around its selection.
    static QString selectedLine(ViewerWindow* viewer)
    {
        const QString text = viewer->Text1()->toPlainText();
        const auto at = static_cast<qsizetype>(viewer->Text1()->SelStart());
        // The line starts just after the newline before the selection. In "ab\ncd\nef" with the
        // selection at 4, that newline is at 2 and the next at 5, so the result is the two
        // characters from 3, "cd".
        const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
        return text.mid(start, text.indexOf(QLatin1Char('\n'), at) - start);
    }

    // Declared before the windows because they are built from its services; members are destroyed
    // in reverse order, so it also outlives them.
    TestDesktop desktop;
    WindowInstances windows{desktop.services()};
};

TEST_F(ListingViewerSearch, TremereFirstSelectsTheGuardianFolderRowOfTheModelListing)
{
    ViewerWindow* viewer =
        search(ViewerId::ModelList, FindDialogId::ModelList, QStringLiteral("tremere"));
    EXPECT_EQ(viewer->Text1()->SelText(), u"tremere");
    EXPECT_EQ(
        selectedLine(viewer),
        QStringLiteral(
            "E:\\pc gaming\\TARNWICKREINSTALL\\Dovivuv\\models\\character\\npc\\unique\\santa_monica\\tremere_guardian\\\t-------\t1\t6\t1,901,551\t1,901,551"));
    const QString text = viewer->Text1()->toPlainText();
    // Looks for the first match independently of the dialog and ignores case, so an earlier row
    // with the word in capitals would also fail the test.
    EXPECT_EQ(text.indexOf(QStringLiteral("tremere"), 0, Qt::CaseInsensitive),
              viewer->Text1()->SelStart())
        << "an earlier line holds the word";
    EXPECT_TRUE(desktop.messages.shown.empty());
}

TEST_F(ListingViewerSearch, ThePackListingFindsARootPathInItsFolderRowFirst)
{
    ViewerWindow* viewer = search(ViewerId::PackList, FindDialogId::Shared,
                                  QStringLiteral("F:\\#tarnwick\\materials\\models\\character\\"));
    // The tab after the closing backslash pins the match to this folder's own row, since a deeper
    // folder would continue with a name.
    EXPECT_TRUE(selectedLine(viewer).startsWith(
        QStringLiteral("FOLDER\tF:\\#tarnwick\\materials\\models\\character\\\t")));
    const QString text = viewer->Text1()->toPlainText();
    EXPECT_EQ(text.left(viewer->Text1()->SelStart()).count(QLatin1Char('\n')), 2100) << "line 2101";
}

} // namespace
} // namespace tvt
