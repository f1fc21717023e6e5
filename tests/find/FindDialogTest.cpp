#include "find/FindDialog.h"

#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "find/FindDialogInstance.h"
#include "platform/ColourContrast.h"
#include "platform/qt/QtMessageBoxService.h"
#include "platform/widgets/QtStrings.h"
#include "support/DarkPalette.h"
#include "support/FocusContrast.h"
#include "support/TestDesktop.h"
#include "support/WindowTesting.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerWindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string_view>

#ifdef _WIN32
#include "platform/windows/WindowsApi.h"
#endif

#include <gtest/gtest.h>

namespace tvt {
namespace {

const QString kCvarText = QStringLiteral("sv_cheats 0\nsv_gravity 800\nfog_enable 1\n"
                                         "Fog_Color 0\nsv_cheats_locked 1\n");

class FindDialogTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (ViewerId id : {ViewerId::CharacterList, ViewerId::ModelList, ViewerId::PackList,
                            ViewerId::CvarList, ViewerId::CommandList})
            windows.viewer(id).unload();
        flushDeletes();
    }

    ViewerWindow* open(ViewerId id, const QString& text = kCvarText)
    {
        windows.viewer(id).show();
        auto* viewer = static_cast<ViewerWindow*>(windows.viewer(id).widget());
        viewer->Text1()->setPlainText(text);
        return viewer;
    }

    // Selects the n-th (from 0) occurrence of a word in the viewer, as the user would.
    static void selectWord(ViewerWindow* viewer, const QString& word, int n = 0)
    {
        const QString text = viewer->Text1()->toPlainText();
        qsizetype at = -1;
        for (int i = 0; i <= n; ++i)
            at = text.indexOf(word, at + 1);
        ASSERT_GE(at, 0);
        viewer->Text1()->setSelStart(static_cast<std::int32_t>(at));
        viewer->Text1()->setSelLength(static_cast<std::int32_t>(word.size()));
    }

    // The Search button, and the dialog once it has become the active window.
    FindDialog* pressSearch(ViewerWindow* viewer, FindDialogId id = FindDialogId::Shared)
    {
        QTest::mouseClick(viewer->Command1(), Qt::LeftButton);
        FindDialog* dialog = windows.findDialog(id).dialog();
        if (dialog && !QTest::qWaitForWindowActive(dialog))
            ADD_FAILURE() << "the dialog did not become active";
        return dialog;
    }

    // Back into the viewer and into the dialog again: activates it anew.
    void reactivate(ViewerWindow* viewer, FindDialog* dialog)
    {
        viewer->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(viewer));
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    }

    template <typename T> static T* control(QWidget* dialog, const char* name)
    {
        auto* found = dialog->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            ADD_FAILURE() << "no control " << name;
        return found;
    }

    static std::u16string selection(ViewerWindow* viewer) { return viewer->Text1()->SelText(); }

    TestDesktop desktop;
    WindowInstances windows{desktop.services()};
};

TEST_F(FindDialogTest, HasItsCaptionControlsAndPlaces)
{
    ViewerWindow* viewer = open(ViewerId::CvarList);
    FindDialog* dialog = pressSearch(viewer);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("Form2"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Search"));
    EXPECT_FALSE(dialog->windowIcon().isNull());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);

    struct Expected {
        const char* name;
        QRect geometry; // pixels at 96 dpi: 15 twips each
        const char* caption;
        bool visible;
    };
    const Expected controls[] = {
        {"Text1", {8, 8, 185, 25}, nullptr, true},
        {"Text2", {8, 40, 185, 25}, nullptr, false},
        {"Check1", {8, 72, 113, 17}, "Whole word only", true},
        {"Check2", {128, 72, 105, 17}, "Match case", true},
        {"Command1", {200, 8, 57, 25}, "Find", true},
        {"Command2", {200, 40, 57, 25}, "Replace", false},
    };
    for (const Expected& e : controls) {
        auto* widget = control<QWidget>(dialog, e.name);
        ASSERT_NE(widget, nullptr);
        // A check box whose caption the platform's face makes wider grows to the right only.
        QRect expected = e.geometry;
        if (qobject_cast<QCheckBox*>(widget) && widget->sizeHint().width() > expected.width())
            expected.setWidth(widget->width());
        EXPECT_EQ(widget->geometry(), expected) << e.name;
        EXPECT_EQ(widget->isVisible(), e.visible) << e.name;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text(), QString::fromLatin1(e.caption)) << e.name;
        }
    }
    EXPECT_LT(control<QWidget>(dialog, "Check1")->geometry().right(),
              control<QWidget>(dialog, "Check2")->x());
    EXPECT_TRUE(control<QPushButton>(dialog, "Command1")->isDefault());
    EXPECT_FALSE(control<QCheckBox>(dialog, "Check1")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(dialog, "Check2")->isChecked());

    // Tab order: Text1, then (past the hidden Text2) the boxes, then Find.
    QStringList order;
    QWidget* next = control<QWidget>(dialog, "Text1");
    for (int i = 0; i < 4; ++i) {
        order << next->objectName();
        do {
            next = next->nextInFocusChain();
        } while (!next->isVisible() || !(next->focusPolicy() & Qt::TabFocus));
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("Text1"), QStringLiteral("Check1"),
                                  QStringLiteral("Check2"), QStringLiteral("Command1")}));
}

// A click anywhere in a check box's box toggles it, past the end of its caption and in its
// corners too, and the option follows; a click beside the box toggles nothing.
TEST_F(FindDialogTest, ACheckBoxTogglesOnAClickAnywhereInItsBox)
{
    ViewerWindow* viewer = open(ViewerId::CvarList);
    FindDialog* dialog = pressSearch(viewer);
    ASSERT_NE(dialog, nullptr);
    const FindDialogState& state = windows.findDialog(FindDialogId::Shared).state();
    struct Box {
        const char* name;
        std::function<std::int16_t()> option;
    };
    const Box boxes[] = {{"Check1", [&] { return state.WholeWord(); }},
                         {"Check2", [&] { return state.MatchCase(); }}};
    for (const Box& b : boxes) {
        auto* box = control<QCheckBox>(dialog, b.name);
        ASSERT_NE(box, nullptr);
        const QRect area = box->rect();
        for (const QPoint at : {QPoint(area.right(), area.center().y()), area.topLeft(),
                                area.topRight(), area.bottomLeft(), area.bottomRight()}) {
            const bool before = box->isChecked();
            QTest::mouseClick(box, Qt::LeftButton, {}, at);
            EXPECT_NE(box->isChecked(), before) << b.name << " at " << at.x() << ", " << at.y();
            EXPECT_EQ(b.option(), box->isChecked() ? 1 : 0) << b.name;
        }
        const bool before = box->isChecked();
        QTest::mouseClick(dialog, Qt::LeftButton, {}, box->geometry().bottomRight() + QPoint(1, 1));
        EXPECT_EQ(box->isChecked(), before) << b.name << ": beside the box";
    }
}

// A screen reader announces a dialog named by its caption, reads the search field by name and
// sees only the controls that are shown: the hidden second row is not there for it.
TEST_F(FindDialogTest, IsADialogToAssistiveTechnologyWithANamedFieldAndNoHiddenControls)
{
    FindDialog* dialog = pressSearch(open(ViewerId::CvarList));
    ASSERT_NE(dialog, nullptr);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Search"));

    QStringList children;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        EXPECT_EQ(window->indexOfChild(child), i);
        children << child->object()->objectName() + QLatin1Char('=') +
                        child->text(QAccessible::Name);
    }
    EXPECT_EQ(children,
              (QStringList{QStringLiteral("Text1=Find"), QStringLiteral("Check1=Whole word only"),
                           QStringLiteral("Check2=Match case"), QStringLiteral("Command1=Find")}));
    EXPECT_EQ(window->indexOfChild(
                  QAccessible::queryAccessibleInterface(control<QWidget>(dialog, "Text2"))),
              -1);
    EXPECT_EQ(window->child(4), nullptr);

    // Tab goes round the shown controls only.
    QStringList reached;
    for (int i = 0; i < 5; ++i) {
        reached << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(reached, (QStringList{QStringLiteral("Text1"), QStringLiteral("Check1"),
                                    QStringLiteral("Check2"), QStringLiteral("Command1"),
                                    QStringLiteral("Text1")}));
}

// Under a dark palette the search field and the boxes show the focus as a frame that stands out
// from them and the window: every pixel the focus changes stands at least 3:1 from what was there.
// Under a light palette they look, focused, as the style draws them. (The Find button draws its
// own frame: FindButtonTest.)
TEST_F(FindDialogTest, TheFocusOfTheFieldAndBoxesStandsOutUnderADarkPaletteAsUnderALight)
{
    FindDialog* dialog = pressSearch(open(ViewerId::CvarList));
    ASSERT_NE(dialog, nullptr);
    // An empty field: what the focus adds is not hidden in its selected text.
    ASSERT_TRUE(control<QLineEdit>(dialog, "Text1")->text().isEmpty());
    const char* const names[] = {"Text1", "Check1", "Check2"};
    for (const char* name : names) {
        QWidget* widget = control<QWidget>(dialog, name);
        const FocusIndicator indicator = focusIndicatorByTab(widget);
        ASSERT_TRUE(widget->hasFocus()) << name;
        EXPECT_GT(indicator.pixels, 0) << name;
        EXPECT_TRUE(looksAsTheApplicationStyleDrawsIt(widget)) << name;
    }
    ApplicationPalette dark(darkerPalette());
    for (const char* name : names) {
        QWidget* widget = control<QWidget>(dialog, name);
        const FocusIndicator indicator = focusIndicatorByTab(widget);
        ASSERT_TRUE(widget->hasFocus()) << name;
        // A frame all round: along the field's edge, round a box's caption.
        const int around = std::string_view(name) == "Text1"
                               ? 2 * (widget->width() + widget->height()) - 4
                               : 2 * (widget->height() + 10);
        EXPECT_GE(indicator.standingOut, around) << name;
        EXPECT_GE(indicator.lowestContrast, kIndicatorContrast) << name;
    }
}

// As the dialog opens, and as it opens again, the focus is on the search field, which a screen
// reader announces by the caption of the Find button beside it: text the dialog shows.
TEST_F(FindDialogTest, OpensWithTheFocusOnTheFieldNamedByTheCaptionBesideIt)
{
    ViewerWindow* viewer = open(ViewerId::CvarList);
    for (int opening = 0; opening < 2; ++opening) {
        FindDialog* dialog = pressSearch(viewer);
        ASSERT_NE(dialog, nullptr);
        auto* text1 = control<QLineEdit>(dialog, "Text1");
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dialog);
        ASSERT_NE(window, nullptr);
        QAccessibleInterface* focused = window->focusChild();
        ASSERT_NE(focused, nullptr) << "opening " << opening;
        EXPECT_EQ(focused->object(), text1) << "opening " << opening;
        EXPECT_TRUE(focused->state().focused) << "opening " << opening;
        EXPECT_EQ(focused->role(), QAccessible::EditableText);
        EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("Find"));
        EXPECT_EQ(focused->text(QAccessible::Name),
                  control<QPushButton>(dialog, "Command1")->text());
        EXPECT_TRUE(control<QPushButton>(dialog, "Command1")->isVisible());
        dialog->close();
        flushDeletes();
    }
}

TEST_F(FindDialogTest, SearchTakesTheSelectedWordAndEnterFindsTheNextOne)
{
    ViewerWindow* viewer = open(ViewerId::CvarList);
    selectWord(viewer, QStringLiteral("sv_cheats"));
    FindDialog* dialog = pressSearch(viewer);
    auto* text1 = control<QLineEdit>(dialog, "Text1");
    EXPECT_EQ(text1->text(), QStringLiteral("sv_cheats"));
    EXPECT_EQ(dialog->focusWidget(), text1);
    EXPECT_EQ(text1->selectedText(), text1->text()) << "the field selects all its text";

    QTest::keyClick(text1, Qt::Key_Return);
    const qsizetype second = kCvarText.indexOf(QStringLiteral("sv_cheats"), 1);
    EXPECT_EQ(viewer->Text1()->SelStart(), second);
    EXPECT_EQ(selection(viewer), u"sv_cheats");
    EXPECT_EQ(dialog->focusWidget(), text1) << "the focus stays in the dialog";
    EXPECT_TRUE(desktop.messages.shown.empty());

    // F2 in the viewer continues, wrapping round to the first.
    QTest::keyClick(viewer->Text1(), Qt::Key_F2);
    EXPECT_EQ(viewer->Text1()->SelStart(), 0);
    EXPECT_EQ(selection(viewer), u"sv_cheats");
}

TEST_F(FindDialogTest, EnterFindsAndEscClosesFromEveryControl)
{
    ViewerWindow* viewer = open(ViewerId::CvarList);
    selectWord(viewer, QStringLiteral("fog"));
    FindDialog* dialog = pressSearch(viewer);
    std::vector<std::int32_t> hits;
    for (const char* name : {"Text1", "Check1", "Check2", "Command1"}) {
        QWidget* widget = control<QWidget>(dialog, name);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Enter);
        hits.push_back(viewer->Text1()->SelStart());
    }
    // Check2 is unchecked throughout: Fog_Color counts as an occurrence of fog.
    const auto fogColor = static_cast<std::int32_t>(kCvarText.indexOf(QStringLiteral("Fog_")));
    const auto fog = static_cast<std::int32_t>(kCvarText.indexOf(QStringLiteral("fog_")));
    EXPECT_EQ(hits, (std::vector<std::int32_t>{fogColor, fog, fogColor, fog}));

    for (const char* name : {"Text1", "Check1", "Check2", "Command1"}) {
        dialog = pressSearch(viewer);
        ASSERT_NE(dialog, nullptr);
        QWidget* widget = control<QWidget>(dialog, name);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Escape);
        EXPECT_FALSE(windows.findDialog(FindDialogId::Shared).isLoaded()) << name;
        flushDeletes();
    }
    EXPECT_TRUE(viewer->isVisible());
}

TEST_F(FindDialogTest, ReopeningShowsTheLastSearchTextAndOptions)
{
    ViewerWindow* viewer = open(ViewerId::CvarList);
    FindDialog* dialog = pressSearch(viewer);
    QTest::keyClicks(control<QLineEdit>(dialog, "Text1"), QStringLiteral("Fog"));
    QTest::mouseClick(control<QCheckBox>(dialog, "Check1"), Qt::LeftButton);
    QTest::mouseClick(control<QCheckBox>(dialog, "Check2"), Qt::LeftButton);
    EXPECT_EQ(windows.findDialog(FindDialogId::Shared).state().SearchText(), u"Fog");
    dialog->close();
    flushDeletes();

    viewer->Text1()->setSelStart(3); // nothing selected
    dialog = pressSearch(viewer);
    EXPECT_EQ(windows.findDialog(FindDialogId::Shared).loadCount(), 2);
    EXPECT_EQ(control<QLineEdit>(dialog, "Text1")->text(), QStringLiteral("Fog"));
    EXPECT_TRUE(control<QCheckBox>(dialog, "Check1")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, "Check2")->isChecked());

    // Match case and whole word: only "Fog_Color"... which is no whole word: nothing found.
    QTest::keyClick(control<QLineEdit>(dialog, "Text1"), Qt::Key_Return);
    ASSERT_EQ(desktop.messages.shown.size(), 1u);
    QTest::mouseClick(control<QCheckBox>(dialog, "Check1"), Qt::LeftButton);
    QTest::keyClick(control<QLineEdit>(dialog, "Text1"), Qt::Key_Return);
    EXPECT_EQ(selection(viewer), u"Fog");
    EXPECT_EQ(viewer->Text1()->SelStart(), kCvarText.indexOf(QStringLiteral("Fog_")));
}

TEST_F(FindDialogTest, AMissShowsTheMessageAlsoFromF2WithTheDialogHidden)
{
    ViewerWindow* viewer = open(ViewerId::CvarList);
    viewer->Text1()->setPlainText(QStringLiteral("gravity sv_gravity mist"));
    selectWord(viewer, QStringLiteral("mist"));
    viewer->Text1()->setPlainText(QStringLiteral("gravity sv_gravity"));
    viewer->Text1()->setSelStart(0);
    // Searched for once with nothing found: a search text exists, so F2 searches.
    FindDialog* dialog = pressSearch(viewer);
    QTest::keyClicks(control<QLineEdit>(dialog, "Text1"), QStringLiteral("mist"));
    QTest::keyClick(control<QLineEdit>(dialog, "Text1"), Qt::Key_Return);
    ASSERT_EQ(desktop.messages.shown.size(), 1u);
    EXPECT_EQ(desktop.messages.shown[0].text, u"Your Search Has Returned 0 Results");
    EXPECT_EQ(desktop.messages.shown[0].title, u"TarnwickVelmoraTool ");
    dialog->close();
    flushDeletes();

    viewer->Text1()->setSelStart(2);
    QTest::keyClick(viewer->Text1(), Qt::Key_F2);
    EXPECT_EQ(desktop.messages.shown.size(), 2u);
    EXPECT_TRUE(windows.findDialog(FindDialogId::Shared).isLoaded()) << "loaded, not shown";
    EXPECT_FALSE(windows.findDialog(FindDialogId::Shared).dialog()->isVisible());
    EXPECT_EQ(viewer->Text1()->SelStart(), 2);
    EXPECT_EQ(viewer->Text1()->SelLength(), 0);
}

// The whole window as the platform places and sizes it. On Windows that includes the sizing
// borders that Windows 10 and wine leave out of Qt's frame geometry.
QRect wholeWindow(QWidget* window)
{
#ifdef _WIN32
    RECT whole{};
    if (GetWindowRect(reinterpret_cast<HWND>(window->winId()), &whole)) {
        const qreal ratio = window->devicePixelRatioF();
        return {qRound(whole.left / ratio), qRound(whole.top / ratio),
                qRound((whole.right - whole.left) / ratio),
                qRound((whole.bottom - whole.top) / ratio)};
    }
#endif
    return window->frameGeometry();
}

// The whole window is 4095 x 1845 twips, at the viewer's upper right, on every platform.
TEST_F(FindDialogTest, EveryActivationPutsTheDialogAtTheViewersUpperRight)
{
    ViewerWindow* viewer = open(ViewerId::CvarList);
    viewer->move(100, 80);
    FindDialog* dialog = pressSearch(viewer);
    const QRect owner = wholeWindow(viewer);
    const QRect expected(owner.x() + owner.width() - 273, owner.y() + 123, 273, 123);
    EXPECT_EQ(wholeWindow(dialog), expected);

    dialog->move(500, 400);
    dialog->resize(400, 300);
    reactivate(viewer, dialog);
    EXPECT_EQ(wholeWindow(dialog), expected) << "moved back and its size reset";

    // A viewer whose right edge passes the screen's: the dialog stays at the same height and
    // moves left the least that keeps it on the screen's available area.
    viewer->move(viewer->screen()->availableGeometry().right() - 300, 80);
    reactivate(viewer, dialog);
    const QRect available = viewer->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(dialog->frameGeometry())) << "kept on the screen";
    EXPECT_EQ(dialog->frameGeometry().right(), available.right());
    EXPECT_EQ(dialog->frameGeometry().top(), viewer->frameGeometry().y() + 123);

    // The controls fit inside the client area the frame leaves.
    EXPECT_TRUE(dialog->rect().contains(control<QWidget>(dialog, "Command1")->geometry()));
    EXPECT_TRUE(dialog->rect().contains(control<QWidget>(dialog, "Check2")->geometry()));
}

// The whole of a long selection becomes the search text, past the line edit's usual limit.
TEST_F(FindDialogTest, TakesOverASelectionOfAnyLength)
{
    QString longText;
    for (int i = 0; longText.size() < 40000; ++i)
        longText += QStringLiteral("cvar_%1 : 0 : : a line of the list\n").arg(i);
    ViewerWindow* viewer = open(ViewerId::CvarList, longText);
    viewer->Text1()->setSelStart(0);
    viewer->Text1()->setSelLength(static_cast<std::int32_t>(longText.size()));
    FindDialog* dialog = pressSearch(viewer);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(control<QLineEdit>(dialog, "Text1")->text().size(), longText.size());
}

TEST_F(FindDialogTest, ActivationTakesOverAWordSelectedMeanwhile)
{
    ViewerWindow* viewer = open(ViewerId::CvarList);
    selectWord(viewer, QStringLiteral("sv_gravity"));
    FindDialog* dialog = pressSearch(viewer);
    selectWord(viewer, QStringLiteral("sv_cheats"));
    reactivate(viewer, dialog);
    EXPECT_EQ(control<QLineEdit>(dialog, "Text1")->text(), QStringLiteral("sv_cheats"));
    QTest::mouseClick(control<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    EXPECT_EQ(viewer->Text1()->SelStart(), kCvarText.indexOf(QStringLiteral("sv_cheats_")));
}

TEST_F(FindDialogTest, TheCopyFollowsAChangedDocument)
{
    ViewerWindow* viewer = open(ViewerId::CommandList, QStringLiteral("alpha beta"));
    FindDialog* dialog = pressSearch(viewer, FindDialogId::CommandList);
    EXPECT_EQ(windows.findDialog(FindDialogId::CommandList).state().OwnerText(), u"alpha beta");
    viewer->Text1()->setPlainText(QStringLiteral("Gamma Delta"));
    reactivate(viewer, dialog);
    EXPECT_EQ(windows.findDialog(FindDialogId::CommandList).state().OwnerText(), u"gamma delta");
}

// Search pressed (the button takes the focus), then Esc: the user is back in the document, so
// Page Down moves it at once.
TEST_F(FindDialogTest, EscBringsTheUserBackToTheDocumentForPageDown)
{
    QString many;
    for (int i = 0; i < 500; ++i)
        many += QStringLiteral("sv_line_%1 : 0 : , sv : a cvar\n").arg(i);
    ViewerWindow* viewer = open(ViewerId::CvarList, many);
    FindDialog* dialog = pressSearch(viewer);
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    flushDeletes();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    EXPECT_EQ(QApplication::focusWidget(), viewer->Text1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_GT(viewer->Text1()->SelStart(), 0) << "Page Down moved the caret";
    EXPECT_GT(viewer->Text1()->verticalScrollBar()->value(), 0) << "and the view";
}

TEST_F(FindDialogTest, ViewersAndTheirDialogsAreBoundAsTheyLoad)
{
    ViewerWindow* cvars = open(ViewerId::CvarList, QStringLiteral("cvar list: sv_cheats"));
    cvars->move(50, 50);
    ViewerWindow* characters =
        open(ViewerId::CharacterList, QStringLiteral("sv_cheats, and sv_cheats again"));
    characters->move(20, 200); // wholly on the offscreen platform's 800-pixel-wide screen
    FindDialogInstance& shared = windows.findDialog(FindDialogId::Shared);

    // The cvar viewer's Search addresses the character listing, which loaded last.
    selectWord(characters, QStringLiteral("sv_cheats"));
    FindDialog* dialog = pressSearch(cvars);
    EXPECT_EQ(shared.state().Owner(), characters);
    EXPECT_EQ(control<QLineEdit>(dialog, "Text1")->text(), QStringLiteral("sv_cheats"));
    const QRect owner = characters->frameGeometry();
    EXPECT_EQ(dialog->frameGeometry().topRight(), QPoint(owner.right(), owner.y() + 123));
    QTest::keyClick(cvars->Text1(), Qt::Key_F2);
    EXPECT_EQ(characters->Text1()->SelStart(), 15) << "the next one in the character listing";
    EXPECT_EQ(cvars->Text1()->SelLength(), 0);

    // Closing the character viewer closes the shared dialog; the cvar viewer's F2 then binds
    // the dialog to the cvar viewer instead of reaching into the closed one.
    characters->close();
    EXPECT_FALSE(shared.isLoaded());
    flushDeletes();
    cvars->Text1()->setSelStart(0);
    QTest::keyClick(cvars->Text1(), Qt::Key_F2);
    EXPECT_EQ(shared.state().Owner(), cvars);
    EXPECT_EQ(cvars->Text1()->SelStart(), 11);
    EXPECT_EQ(selection(cvars), u"sv_cheats");
    EXPECT_TRUE(desktop.messages.shown.empty());

    // The other two viewers have their own dialogs.
    ViewerWindow* models = open(ViewerId::ModelList, QStringLiteral("model listing"));
    ViewerWindow* commands = open(ViewerId::CommandList, QStringLiteral("command list"));
    EXPECT_EQ(windows.findDialog(FindDialogId::ModelList).state().Owner(), models);
    EXPECT_EQ(windows.findDialog(FindDialogId::CommandList).state().Owner(), commands);
    EXPECT_EQ(shared.state().Owner(), cvars);
    for (const auto& [viewer, id] : {std::pair{models, FindDialogId::ModelList},
                                     std::pair{commands, FindDialogId::CommandList}}) {
        FindDialog* own = pressSearch(viewer, id);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->objectName(), toQString(findDialogName(id)));
        EXPECT_EQ(own->windowTitle(), QStringLiteral("Search"));
        EXPECT_EQ(own->frameGeometry().topRight(),
                  QPoint(viewer->frameGeometry().right(), viewer->frameGeometry().y() + 123));
    }
}

// The real message box over the real dialog.
class FindDialogMessageBox : public ::testing::Test {
protected:
    TestDesktop desktop;
    QtMessageBoxService messages;
    const DesktopServices fakes = desktop.services();
    WindowInstances windows{
        DesktopServices{messages, fakes.registry, fakes.files, fakes.processes, fakes.urls}};
};

// A miss shows its box above the dialog; once it is closed, the dialog, the viewer and every
// field are as they were, the typed search text included.
TEST_F(FindDialogMessageBox, StandsAboveTheDialogAndLeavesItAsItWas)
{
    windows.viewer(ViewerId::CvarList).show();
    auto* viewer = static_cast<ViewerWindow*>(windows.viewer(ViewerId::CvarList).widget());
    viewer->Text1()->setPlainText(kCvarText);
    viewer->Text1()->setSelStart(4);
    viewer->Text1()->setSelLength(6);
    QTest::mouseClick(viewer->Command1(), Qt::LeftButton);
    FindDialog* dialog = windows.findDialog(FindDialogId::Shared).dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // A desktop may pass the activation back and forth a moment longer as the dialog opens.
    QTest::qWait(300);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->move(dialog->x() - 40, dialog->y() + 30);
    const QPoint moved = dialog->pos();
    auto* text1 = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
    text1->setText(QStringLiteral("mist"));

    QWidget* boxParent = nullptr;
    QString boxText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxParent = box->parentWidget();
        boxText = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(boxText, QStringLiteral("Your Search Has Returned 0 Results"));
    EXPECT_EQ(boxParent, dialog);
    // The desktop gives the activation back to the box's window (offscreen nothing does).
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(dialog->pos(), moved);
    EXPECT_EQ(text1->text(), QStringLiteral("mist"));
    EXPECT_EQ(viewer->Text1()->SelStart(), 4);
    EXPECT_EQ(viewer->Text1()->SelLength(), 6);
    windows.viewer(ViewerId::CvarList).unload();
    flushDeletes();
}

// The user clicks the viewer under the open dialog and presses F2 on a miss: the box is the
// viewer's, centred on it, and stands above the dialog, which stays on top of the viewer.
TEST_F(FindDialogMessageBox, F2InTheViewerShowsItsBoxAboveTheOpenDialog)
{
    windows.viewer(ViewerId::CvarList).show();
    auto* viewer = static_cast<ViewerWindow*>(windows.viewer(ViewerId::CvarList).widget());
    viewer->Text1()->setPlainText(kCvarText);
    QTest::mouseClick(viewer->Command1(), Qt::LeftButton);
    FindDialog* dialog = windows.findDialog(FindDialogId::Shared).dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("mist"));
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));

    QWidget* boxParent = nullptr;
    bool boxOnTop = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxParent = box->parentWidget();
        boxOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(viewer->Text1(), Qt::Key_F2);
    EXPECT_EQ(boxParent, viewer);
    EXPECT_TRUE(boxOnTop);
    EXPECT_TRUE(dialog->isVisible());
    windows.viewer(ViewerId::CvarList).unload();
    flushDeletes();
}

} // namespace
} // namespace tvt
