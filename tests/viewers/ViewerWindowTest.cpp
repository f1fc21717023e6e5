/*
 * Drives real viewer windows with key presses, clicks, resizes and closes, then reads back their
 * widgets, the find dialogs' state and the accessibility tree. WindowInstances hands out viewers
 * and find dialogs by id; showing a viewer loads its window, and closing or unloading it drops
 * that window, while the instance lives on and counts its loads. Opening a viewer binds a find
 * dialog to it before that dialog is loaded, and closing the bound viewer clears the binding. A
 * window pointer is therefore good only until its viewer closes, and tests that reopen a viewer
 * fetch it again.
 */
#include "viewers/ViewerWindow.h"

#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "documents/DocumentSource.h"
#include "documents/StoredFormReader.h"
#include "documents/StoredFormWriter.h"
#include "find/FindDialog.h"
#include "find/FindDialogInstance.h"
#include "platform/widgets/QtStrings.h"
#include "support/TestDesktop.h"
#include "support/WindowTesting.h"
#include "viewers/DocumentView.h"

#include <QAccessible>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace tvt {
namespace {

// Reads the built-in form directly, not through a viewer, so the expected length is independent of
// the window under test. It counts UTF-16 units, as the text's own size does.
std::size_t builtInCommandListLength()
{
    std::u16string text;
    readStoredFormText(storedForm(DocumentId::CommandList), text);
    return text.size();
}

// The desktop is declared before the windows because they are built from its services: members are
// constructed in this order and destroyed in reverse, so the services outlive their users.
class ViewerWindowTest : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so deletions still pending are
    // carried out while the desktop and the window instances exist.
    void TearDown() override { flushDeletes(); }

    // Shows the viewer first, so that there is a window to return. The pointer is not owned by the
    // caller and must not be used once the viewer has been closed and its deletion flushed.
    ViewerWindow* open(ViewerId id)
    {
        windows.viewer(id).show();
        return static_cast<ViewerWindow*>(windows.viewer(id).widget());
    }

    TestDesktop desktop;
    WindowInstances windows{desktop.services()};
};

// Started with --documents, a viewer shows the user's own document in place of the built-in one.
TEST(ViewerWindowDocuments, ShowTheUsersOwnDocumentWhereThereIsOne)
{
    // The folder holds a file for the cvar list only, so one viewer has a document of the user's
    // own and the other has to fall back to the built-in one.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "tvt-viewer-own-documents";
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the folder is read.
    std::ofstream(folder / "cvar-list.rtf", std::ios::binary)
        << writeStoredForm({{"my_cvar : 1 : : mine"}});
    std::vector<std::string> problems;
    const DocumentSource own = DocumentSource::fromFolder(folder, problems);
    // Removed before a viewer opens: whatever the viewers show later has to come from memory, not
    // from the disk.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(problems.empty());

    TestDesktop desktop;
    WindowInstances windows{desktop.services(), own};
    windows.viewer(ViewerId::CvarList).show();
    windows.viewer(ViewerId::CommandList).show();
    // Looks the widget up on each call, because the unload below destroys the window and the next
    // show makes another.
    const auto shownText = [&] {
        return static_cast<ViewerWindow*>(windows.viewer(ViewerId::CvarList).widget())
            ->Text1()
            ->toPlainText();
    };
    EXPECT_EQ(shownText(), QStringLiteral("my_cvar : 1 : : mine\n"));
    // The text read as the folder was checked, itself: not read again, nor copied, each time
    // the viewer opens.
    const auto* checked =
        reinterpret_cast<const QChar*>(own.text(DocumentId::CvarList)->text.data());
    // Compares addresses, not characters: equal text in a buffer of its own would fail here.
    EXPECT_EQ(shownText().constData(), checked);
    windows.viewer(ViewerId::CvarList).unload();
    // Gets rid of the first window before the second is shown, so the check after it is about a
    // newly loaded viewer.
    flushDeletes();
    windows.viewer(ViewerId::CvarList).show();
    EXPECT_EQ(shownText().constData(), checked);
    EXPECT_EQ(static_cast<ViewerWindow*>(windows.viewer(ViewerId::CommandList).widget())
                  ->Text1()
                  ->Text()
                  .size(),
              builtInCommandListLength())
        << "the command list stays built in";
    flushDeletes();
}

// The game read again after a change: a viewer takes the new text and keeps its first visible
// line and its selection by their line numbers (and columns), each moved to the nearest place
// the new text has where it has not that one.
TEST(ViewerWindowDocuments, ADocumentTakenAnewKeepsTheFirstLineAndTheSelectionByLine)
{
    DocumentLines lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back({"line " + std::to_string(i)});
    DocumentLines shortened = lines;
    shortened[60].text = "x";
    shortened[62].text = "yz";
    DocumentLines putInAtTop = lines;
    putInAtTop.insert(putInAtTop.begin(), {"a new first line"});
    const DocumentLines cut(lines.begin(), lines.begin() + 30);
    // Where line, column is in a text, the column kept within its line; a line past the last
    // is the text's end.
    const auto positionOf = [](const QString& text, int line, int column) {
        const QStringList shown = text.split(QLatin1Char('\n'));
        if (line >= shown.size())
            return int(text.size());
        int start = 0;
        // The extra 1 is the line break, which split() removed.
        for (int i = 0; i < line; ++i)
            start += int(shown[i].size()) + 1;
        return start + std::min(column, int(shown[line].size()));
    };
    struct Case {
        const char* change;
        DocumentLines lines;
    };
    for (const Case& c : {Case{"a line put in at the top", putInAtTop},
                          Case{"lines 60 and 62 made shorter than the columns", shortened},
                          Case{"the text cut to 30 lines", cut}}) {
        // Everything is built anew for each change, so scroll position, selection and document do
        // not carry over. The documents are declared first and so outlive the windows that were
        // given them.
        DocumentSource documents;
        documents.setOwn(DocumentId::PackListing, writeStoredForm(lines));
        TestDesktop desktop;
        WindowInstances windows{desktop.services(), documents};
        windows.viewer(ViewerId::PackList).show();
        auto* viewer = static_cast<ViewerWindow*>(windows.viewer(ViewerId::PackList).widget());
        DocumentView* text = viewer->Text1();
        text->verticalScrollBar()->setValue(50);
        // The anchor is given first and the caret second; they are checked separately below, so a
        // selection restored the wrong way round would fail.
        text->setSelection(positionOf(text->toPlainText(), 60, 2),
                           positionOf(text->toPlainText(), 62, 4));
        ASSERT_EQ(text->verticalScrollBar()->value(), 50) << "the test needs a view of fewer lines";

        documents.setOwn(DocumentId::PackListing, writeStoredForm(c.lines));
        // Replacing the document in the source is not enough for this test: the viewer is told
        // here to take it anew.
        viewer->documentChanged();
        const QString now = text->toPlainText();
        EXPECT_EQ(now, QString::fromStdU16String(plainText(c.lines))) << c.change;
        EXPECT_EQ(text->verticalScrollBar()->value(),
                  std::min(50, text->verticalScrollBar()->maximum()))
            << c.change;
        EXPECT_EQ(text->anchor(), positionOf(now, 60, 2)) << c.change;
        EXPECT_EQ(text->caret(), positionOf(now, 62, 4)) << c.change;

        // Read again the same, the document is left as it is.
        const std::uint64_t revision = text->textRevision();
        viewer->documentChanged();
        EXPECT_EQ(text->textRevision(), revision) << c.change;
        windows.viewer(ViewerId::PackList).unload();
        flushDeletes();
    }
}

// Records key presses that reach the window, i.e. that its text area let through.
class KeyRecorder final : public QObject {
public:
    // Key codes in the order the presses arrived.
    std::vector<int> keys;

protected:
    // Installed on the viewer, it sees a press in the text area only if that area ignored it and
    // Qt handed it on to the parent. Returning false lets the event continue, so recording does
    // not alter what the window does.
    bool eventFilter(QObject*, QEvent* event) override
    {
        const int key =
            event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
        // QTest also sends presses of Shift and Ctrl themselves when they are given as modifiers;
        // the range leaves these out, along with the 0 used for events that are not key presses.
        if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
            keys.push_back(key);
        return false;
    }
};

// Opens each kind in turn and compares it with a table of what it should look like.
TEST_F(ViewerWindowTest, EachKindHasItsCaptionSizeAndDocument)
{
    struct Expected {
        ViewerId id;
        const char* caption;
        // In pixels and without the window frame, as QWidget::size() reports it.
        QSize client;
        DocumentId document;
    };
    const Expected cases[] = {
        {ViewerId::CharacterList,
         "Character Full List - Tarnwick Velmora Tool V1.0 - Made By Zembrik",
         {682, 313},
         DocumentId::CharacterListing},
        {ViewerId::ModelList,
         "Models Full List - Velmora Tool V1.0 - Made By Zembrik",
         {693, 344},
         DocumentId::ModelListing},
        {ViewerId::PackList,
         "VPK OneByOne Character Extraction - Tarnwick Velmora Tool V1.0 - Made By Zembrik",
         {646, 354},
         DocumentId::PackListing},
        {ViewerId::CvarList,
         "Cvar Full List - Velmora Tool V1.0 - Made By Zembrik",
         {586, 360},
         DocumentId::CvarList},
        {ViewerId::CommandList,
         "Commands Full List - Velmora Tool V1.0 - Made By Zembrik",
         {551, 328},
         DocumentId::CommandList},
    };
    for (const Expected& e : cases) {
        ViewerWindow* viewer = open(e.id);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->objectName(), toQString(viewerKind(e.id).name));
        EXPECT_EQ(viewer->windowTitle(), QString::fromLatin1(e.caption));
        EXPECT_EQ(viewer->size(), e.client) << e.caption;
        EXPECT_FALSE(viewer->windowIcon().isNull());
        const Qt::WindowFlags flags = viewer->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);

        // A bare view loaded with the same document supplies the expected text, so the test holds
        // no copy of it and stays valid when a document is edited.
        DocumentView reference;
        reference.setDocument(e.document);
        EXPECT_EQ(viewer->Text1()->Text(), reference.Text()) << e.caption;
        viewer->close();
    }
}

TEST_F(ViewerWindowTest, LoadsWithSearchCaptionFocusOnTextAndTheDocumentFromTheTop)
{
    ViewerWindow* viewer = open(ViewerId::CvarList);
    EXPECT_EQ(viewer->Command1()->text(), QStringLiteral("Search"));
    EXPECT_EQ(viewer->focusWidget(), viewer->Text1());
    // The focus chain may hold widgets that the Tab key passes over, so the walk skips them to
    // find where Tab would really go. The chain is circular, and the walk starts after the text
    // area.
    QWidget* next = viewer->Text1()->nextInFocusChain();
    while (next && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, viewer->Command1()) << "the Search button is not second in the tab order";
    EXPECT_EQ(viewer->Text1()->SelStart(), 0);
    EXPECT_EQ(viewer->Text1()->verticalScrollBar()->value(), 0);
}

TEST_F(ViewerWindowTest, LaysOutTheButtonStripAndTheTextOnEveryResize)
{
    ViewerWindow* viewer = open(ViewerId::CommandList);
    // The client area of this kind is 551 x 328, which leaves 328 - 21 = 307 for the text. The 21
    // pixels are the strip's 315 twips at 15 to a pixel.
    EXPECT_EQ(viewer->Command1()->geometry(), QRect(0, 0, 551, 21));
    EXPECT_EQ(viewer->Text1()->geometry(), QRect(0, 21, 551, 307));

    viewer->resize(800, 500);
    EXPECT_EQ(viewer->Command1()->geometry(), QRect(0, 0, 800, 21));
    EXPECT_EQ(viewer->Text1()->geometry(), QRect(0, 21, 800, 479));

    // 10 - 21 would be negative, so the text's height is held at 0.
    viewer->resize(300, 10); // lower than the strip
    EXPECT_EQ(viewer->Text1()->geometry().height(), 0);
    EXPECT_TRUE(viewer->isVisible());
}

TEST_F(ViewerWindowTest, AMinimisedViewerKeepsItsLayout)
{
    ViewerWindow* viewer = open(ViewerId::ModelList);
    const QRect text = viewer->Text1()->geometry();
    viewer->setWindowState(Qt::WindowMinimized);
    // The size changes while the window is minimised, and the text must keep the geometry noted
    // before.
    viewer->resize(200, 100);
    EXPECT_EQ(viewer->Text1()->geometry(), text);
    // Restoring has to lay the window out for the size it was given in the meantime: 200 wide, and
    // 100 - 21 = 79 high for the text.
    viewer->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(viewer->Text1()->geometry(), QRect(0, 21, 200, 79));
}

TEST_F(ViewerWindowTest, F2WithAnyModifierNeverReachesTheTextArea)
{
    ViewerWindow* viewer = open(ViewerId::CvarList);
    KeyRecorder recorder;
    // The filter sits on the window, not on the text area, so it shows what the text area let
    // through rather than what was typed into it.
    viewer->installEventFilter(&recorder);
    viewer->Text1()->setFocus();
    for (auto modifiers : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier}) {
        // Unloaded before each press, so a dialog found loaded afterwards was opened by this press
        // and not by an earlier one.
        windows.findDialog(FindDialogId::Shared).unload();
        QTest::keyClick(viewer->Text1(), Qt::Key_F2, modifiers);
        // Nothing selected and nothing searched yet: F2 opens the dialog.
        EXPECT_TRUE(windows.findDialog(FindDialogId::Shared).isLoaded()) << modifiers;
    }
    // F3 is not consumed: the read-only text area passes it on to the window.
    QTest::keyClick(viewer->Text1(), Qt::Key_F3);
    // One entry for the whole test: the three F2 presses left no trace at the window, and F3 did.
    EXPECT_EQ(recorder.keys, std::vector<int>{Qt::Key_F3});
}

TEST_F(ViewerWindowTest, F2InAnEmptyTextOrOnTheButtonDoesNothing)
{
    ViewerWindow* viewer = open(ViewerId::CommandList);
    // The text still holds the command list here, so it is the focus on the button, not an empty
    // text, that keeps F2 from searching.
    QTest::keyClick(viewer->Command1(), Qt::Key_F2);
    EXPECT_FALSE(windows.findDialog(FindDialogId::CommandList).isLoaded());

    // Now the key goes to the text area itself, and only the missing text stops the search.
    viewer->Text1()->setPlainText(QString());
    QTest::keyClick(viewer->Text1(), Qt::Key_F2);
    EXPECT_FALSE(windows.findDialog(FindDialogId::CommandList).isLoaded());
}

// From the middle "fog" selected, each key goes down in the control that has the focus.
TEST_F(ViewerWindowTest, ShiftF3SelectsThePreviousHitWhereF3AloneChangesNothing)
{
    ViewerWindow* viewer = open(ViewerId::CvarList);
    // The hits start at 0, 8 and 16. Starting from the middle one, a search back lands on 0, a
    // search on lands on 16, and 8 means that nothing moved.
    viewer->Text1()->setPlainText(QStringLiteral("fog and fog and fog"));
    FindDialogInstance& instance = windows.findDialog(FindDialogId::Shared);
    QWidget* text = viewer->Text1();
    QWidget* button = viewer->Command1();
    struct Case {
        const char* name;
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Where the selection starts after the key; its length must remain 3, the length of "fog".
        std::int32_t selStart;
    };
    const Case cases[] = {
        {"Shift+F3 goes back", text, Qt::Key_F3, Qt::ShiftModifier, 0},
        {"Ctrl+Shift+F3 goes back", text, Qt::Key_F3, Qt::ShiftModifier | Qt::ControlModifier, 0},
        {"F3 alone", text, Qt::Key_F3, Qt::NoModifier, 8},
        {"Ctrl+F3", text, Qt::Key_F3, Qt::ControlModifier, 8},
        {"Shift+F3 on the Search button", button, Qt::Key_F3, Qt::ShiftModifier, 8},
        {"Shift+F2 goes on as F2 does", text, Qt::Key_F2, Qt::ShiftModifier, 16},
    };
    for (const Case& c : cases) {
        // Set again for each case, because a search that succeeds moves the selection and the next
        // case must start from the middle hit too.
        viewer->Text1()->setSelStart(8);
        viewer->Text1()->setSelLength(3);
        c.focus->setFocus();
        QTest::keyClick(c.focus, c.key, c.modifiers);
        EXPECT_EQ(viewer->Text1()->SelStart(), c.selStart) << c.name;
        EXPECT_EQ(viewer->Text1()->SelLength(), 3) << c.name;
        // The dialog pointer is tested first because there is none until a search has loaded it;
        // from then on it may exist but must stay hidden.
        EXPECT_FALSE(instance.dialog() && instance.dialog()->isVisible()) << c.name;
    }
    EXPECT_TRUE(instance.isLoaded()) << "searching without showing loads the dialog";
}

// Ctrl+F does what the Search button does, from the text area and from the button: it opens the
// viewer's own dialog, and activates it again while it is open. F alone does nothing of the kind.
TEST_F(ViewerWindowTest, CtrlFOpensTheViewersFindDialogAsSearchDoes)
{
    struct Case {
        ViewerId viewer;
        FindDialogId dialog;
    };
    // One viewer uses the shared dialog and the other a dialog of its own, so both kinds of
    // pairing are covered.
    for (const Case c : {Case{ViewerId::CvarList, FindDialogId::Shared},
                         Case{ViewerId::ModelList, FindDialogId::ModelList}}) {
        ViewerWindow* viewer = open(c.viewer);
        FindDialogInstance& instance = windows.findDialog(c.dialog);
        viewer->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
        // Without Ctrl the letter must not load the dialog. This is checked first, while the
        // dialog is still unloaded.
        QTest::keyClick(viewer->Text1(), Qt::Key_F);
        EXPECT_FALSE(instance.isLoaded());
        for (QWidget* focus :
             {static_cast<QWidget*>(viewer->Text1()), static_cast<QWidget*>(viewer->Command1())}) {
            // The dialog opened in the first round has taken the activation, so the viewer must
            // get it back before the second key press, or the press would not stand for typing
            // into the viewer.
            viewer->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
            focus->setFocus(Qt::TabFocusReason);
            QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier);
            FindDialog* dialog = instance.dialog();
            ASSERT_NE(dialog, nullptr) << focus->objectName().toStdString();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog)) << focus->objectName().toStdString();
            EXPECT_EQ(instance.state().Owner(), viewer);
        }
        // Ctrl+F was pressed twice, once from each control, yet the dialog was loaded once.
        EXPECT_EQ(instance.loadCount(), 1) << "the open dialog is only activated";
        // Goes through the whole list of dialogs, so one opened by mistake is noticed as well as
        // the right one missing.
        for (const FindDialogKind& dialog : kFindDialogKinds)
            EXPECT_EQ(windows.findDialog(dialog.id).isLoaded(), dialog.id == c.dialog);
        viewer->close();
    }
}

TEST_F(ViewerWindowTest, EachViewerAddressesItsOwnDialog)
{
    struct Case {
        ViewerId viewer;
        FindDialogId dialog;
    };
    for (const Case c : {Case{ViewerId::ModelList, FindDialogId::ModelList},
                         Case{ViewerId::CommandList, FindDialogId::CommandList},
                         Case{ViewerId::PackList, FindDialogId::Shared}}) {
        ViewerWindow* viewer = open(c.viewer);
        // The owner and its text box are set as the viewer opens, before Search is clicked, so the
        // state has to be usable while the dialog itself is not loaded.
        EXPECT_EQ(windows.findDialog(c.dialog).state().Owner(), viewer);
        EXPECT_EQ(windows.findDialog(c.dialog).state().OwnerTxtBox(), viewer->Text1());
        QTest::mouseClick(viewer->Command1(), Qt::LeftButton);
        for (const FindDialogKind& dialog : kFindDialogKinds)
            EXPECT_EQ(windows.findDialog(dialog.id).isLoaded(), dialog.id == c.dialog);
        // Closing here also keeps the next case clean: its loop expects one dialog to be loaded,
        // and this one would count as a second.
        viewer->close();
        EXPECT_FALSE(windows.findDialog(c.dialog).isLoaded())
            << "closing a viewer unloads its dialog";
    }
}

TEST_F(ViewerWindowTest, TheSharedDialogFollowsTheViewerThatLoadedLast)
{
    // Both of these viewers use the shared dialog, so the order of opening decides the owner: the
    // character list, opened second, takes over from the cvar list.
    ViewerWindow* cvars = open(ViewerId::CvarList);
    ViewerWindow* characters = open(ViewerId::CharacterList);
    FindDialogInstance& shared = windows.findDialog(FindDialogId::Shared);
    EXPECT_EQ(shared.state().Owner(), characters);

    windows.viewer(ViewerId::CvarList).show(); // activating only: no new binding
    EXPECT_EQ(shared.state().Owner(), characters);

    // The binding survives the dialog; closing the bound viewer leaves none that is usable.
    QTest::mouseClick(cvars->Command1(), Qt::LeftButton);
    EXPECT_TRUE(shared.isLoaded());
    // The dialog was opened from the cvar viewer but is still bound to the character viewer, so it
    // goes when that one closes, although the viewer that opened it remains.
    characters->close();
    EXPECT_FALSE(shared.isLoaded());
    EXPECT_EQ(shared.state().Owner(), nullptr);
    EXPECT_EQ(shared.state().OwnerTxtBox(), nullptr);

    // Search in the cvar viewer then binds the dialog to it.
    QTest::mouseClick(cvars->Command1(), Qt::LeftButton);
    // A click takes over the dialog when it has no owner. While the character viewer was open, the
    // same click left the binding as it was.
    EXPECT_EQ(shared.state().Owner(), cvars);
    EXPECT_EQ(shared.state().OwnerTxtBox(), cvars->Text1());
}

TEST_F(ViewerWindowTest, ReopensFromTheTopWithItsLoadStepRunAgain)
{
    ViewerWindow* first = open(ViewerId::PackList);
    // Moves the selection away from the start, so a position or length carried over to the next
    // window would show up below.
    first->Text1()->setSelStart(500);
    first->Text1()->setSelLength(3);
    first->close();
    EXPECT_FALSE(windows.viewer(ViewerId::PackList).isLoaded());
    // The old window is really destroyed here, so the first pointer must not be used from this
    // point on.
    flushDeletes();

    ViewerWindow* second = open(ViewerId::PackList);
    // The count belongs to the instance, not to the window, so it goes on from the first load.
    EXPECT_EQ(windows.viewer(ViewerId::PackList).loadCount(), 2);
    EXPECT_EQ(second->Command1()->text(), QStringLiteral("Search"));
    EXPECT_EQ(second->Text1()->SelStart(), 0);
    EXPECT_EQ(second->Text1()->SelLength(), 0);
    // The binding was cleared when the first window closed, and loading the second has to set it
    // again.
    EXPECT_EQ(windows.findDialog(FindDialogId::Shared).state().Owner(), second);
}

// A screen reader announces each viewer as a window (a frame) by its caption, and reads its
// document area by the document's name.
TEST_F(ViewerWindowTest, IsAWindowToAssistiveTechnologyWithANamedDocumentAndButton)
{
    const std::pair<ViewerId, const char*> documentNames[] = {
        {ViewerId::CharacterList, "Character listing"}, {ViewerId::ModelList, "Model listing"},
        {ViewerId::PackList, "Pack listing"},           {ViewerId::CvarList, "Cvar list"},
        {ViewerId::CommandList, "Command list"},
    };
    for (const auto& [id, documentName] : documentNames) {
        ViewerWindow* viewer = open(id);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(viewer);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->role(), QAccessible::Window) << documentName;
        EXPECT_EQ(window->text(QAccessible::Name), viewer->windowTitle());
        EXPECT_FALSE(viewer->windowIcon().isNull());
        // Exactly two children, with the document before the button: this is the order in which a
        // screen reader walks the window.
        ASSERT_EQ(window->childCount(), 2);
        QAccessibleInterface* text = window->child(0);
        // Compares the object behind the interface, which ties the name checked next to the real
        // text area.
        EXPECT_EQ(text->object(), viewer->Text1());
        EXPECT_EQ(text->text(QAccessible::Name), QString::fromLatin1(documentName));
        QAccessibleInterface* button = window->child(1);
        EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Search"));
        EXPECT_EQ(button->role(), QAccessible::PushButton);
        windows.viewer(id).unload();
    }
}

} // namespace
} // namespace tvt
