#include "about/AboutBox.h"

#include "app/WindowInstances.h"
#include "core/ApplicationIcon.h"
#include "core/WindowInstance.h"
#include "platform/ColourContrast.h"
#include "platform/widgets/PaletteContrast.h"
#include "platform/widgets/ScreenTwips.h"
#include "platform/widgets/TaskbarButton.h"
#include "support/DarkPalette.h"
#include "support/FocusContrast.h"
#include "support/TestDesktop.h"
#include "support/WindowTesting.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include <string_view>

namespace tvt {
namespace {

// The registry value names just the folder; the program's file name is joined to it, so the
// expected start path is the two together.
const std::string kFolder = "C:\\Common\\MSInfo";
const std::string kFolderProgram = kFolder + "\\MSINFO32.EXE";

// Each test gets a fresh desktop and a box that is already shown and active.
class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windows.about().show();
        box = static_cast<AboutBox*>(windows.about().widget());
        // Keys are sent to QApplication::focusWidget(), which is null until a window of the
        // program is active, so no test body may run before this holds.
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    }
    void TearDown() override
    {
        windows.about().unload();
        flushDeletes();
    }

    // Finds a child at any depth by object name and type. EXPECT records a missing or differently
    // typed control by name but does not end the test, and the null is returned to the caller.
    template <typename Control> Control* control(const char* name) const
    {
        auto* found = box->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton* cmdOK() const { return control<QPushButton>("cmdOK"); }
    QPushButton* cmdSysInfo() const { return control<QPushButton>("cmdSysInfo"); }

    // The program must be known in three places: the registry value leads to the folder, the file
    // check must find the file, and the process service must agree to start it.
    void installFolderProgram()
    {
        desktop.registry.setText(std::string(SystemInfoLauncher::kLocationKey), "MSINFO", kFolder);
        desktop.files.files.insert(kFolderProgram);
        desktop.processes.programs.insert(kFolderProgram);
    }

    // Declared before windows, which is built from its services and must be destroyed first.
    TestDesktop desktop;
    WindowInstances windows{desktop.services()};
    AboutBox* box = nullptr;
};

// The space at the end of the caption and title belongs to the expected text. The ampersand in the
// button's text makes S its access key and is not drawn as a character.
TEST_F(AboutBoxTest, LoadSetsTheCaptionTitleAndVersion)
{
    EXPECT_EQ(box->objectName(), QStringLiteral("frmAbout"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About TarnwickVelmoraTool "));
    EXPECT_EQ(control<QLabel>("lblTitle")->text(), QStringLiteral("TarnwickVelmoraTool "));
    EXPECT_EQ(control<QLabel>("lblVersion")->text(), QStringLiteral("Version 1.0.0"));
    EXPECT_EQ(control<QLabel>("lblDescription")->text(),
              QStringLiteral("Tarnwick Velmora Reference Tool"));
    EXPECT_EQ(control<QLabel>("lblDisclaimer")->text(), QStringLiteral("Warning: ..."));
    EXPECT_EQ(cmdOK()->text(), QStringLiteral("OK"));
    EXPECT_EQ(cmdSysInfo()->text(), QStringLiteral("&System Info..."));
}

// Left, top, width and height are converted one by one. At 96 dots per inch, where a pixel is 15
// twips, cmdOK is expected at 283, 175 with a size of 84 by 23 pixels.
TEST_F(AboutBoxTest, ControlsStandAtTheirPlacesInTwips)
{
    struct Place {
        const char* name;
        int left, top, width, height;
    };
    const Place places[] = {
        {"picIcon", 240, 240, 540, 540},         {"lblTitle", 1050, 240, 3885, 480},
        {"lblVersion", 1050, 780, 3885, 225},    {"lblDescription", 1050, 1125, 3885, 1170},
        {"lblDisclaimer", 255, 2625, 3870, 825}, {"cmdOK", 4245, 2625, 1260, 345},
        {"cmdSysInfo", 4260, 3075, 1245, 345},
    };
    const TwipsScale twips = screenTwips(box);
    for (const Place& p : places) {
        const QWidget* widget = control<QWidget>(p.name);
        ASSERT_NE(widget, nullptr);
        QRect expected(twips.toPixelsX(p.left), twips.toPixelsY(p.top), twips.toPixelsX(p.width),
                       twips.toPixelsY(p.height));
        // A caption wider than its button widens System Info... to the left, short of the
        // disclaimer; its right edge stays.
        if (std::string_view(p.name) == "cmdSysInfo") {
            EXPECT_LE(widget->x(), expected.x());
            EXPECT_GT(widget->x(), control<QWidget>("lblDisclaimer")->geometry().right());
            // QRect::setLeft moves the left edge and keeps the right one, so the comparison below
            // still checks the right edge, the top and the height exactly.
            expected.setLeft(widget->x());
        }
        EXPECT_EQ(widget->geometry(), expected) << p.name;
    }
}

TEST_F(AboutBoxTest, AFixedDialogFrameAtItsFixedPlaceOnTheScreen)
{
    const TwipsScale twips = screenTwips(box);
    // At 15 twips to the pixel this is 382 by 237. Minimum and maximum both equal to it are what
    // keep the user from resizing the box.
    const QSize client(twips.toPixelsX(5730), twips.toPixelsY(3555));
    EXPECT_EQ(box->size(), client);
    EXPECT_EQ(box->minimumSize(), client);
    EXPECT_EQ(box->maximumSize(), client);
    // Measured from the corner of the box's own screen, because that screen need not begin at 0, 0
    // of the whole desktop.
    EXPECT_EQ(box->geometry().topLeft() - box->screen()->geometry().topLeft(),
              QPoint(twips.toPixelsX(2340), twips.toPixelsY(1935)));
    const Qt::WindowFlags flags = box->windowFlags();
    // Qt::Dialog includes the bit of Qt::Window, so the type is masked out and compared whole;
    // testing single bits would not tell the two apart.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->parentWidget(), nullptr);
}

TEST_F(AboutBoxTest, ShowsItsOwnSixteenColourIcon)
{
    const QImage icon = control<QLabel>("picIcon")->pixmap().toImage();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    // At most 16 colours shows the icon's limited palette, and more than two shows that a picture
    // was drawn and not a blank or a plain shape.
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));
    EXPECT_LE(colours.size(), 16);
    EXPECT_GT(colours.size(), 2);
    // QImages of different formats compare as unequal whatever they show. Both are converted first
    // so that only their pixels can make the difference.
    EXPECT_NE(icon.convertToFormat(QImage::Format_ARGB32),
              applicationIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32));
}

// At 15 twips to the pixel the grey row is 163 and the white rows are 164 and 165. Row 161 must
// not be grey, which leaves one row of leeway above the line.
TEST_F(AboutBoxTest, TheEtchedSeparatorIsGreyAboveWhite)
{
    const QImage shot = box->grab().toImage();
    const TwipsScale twips = screenTwips(box);
    const int grey = twips.toPixelsY(2445);
    const int white = twips.toPixelsY(2460);
    // One column near each end and one in the middle show that the line runs across the box.
    for (const int x : {twips.toPixelsX(110), twips.toPixelsX(2800), twips.toPixelsX(5640)}) {
        EXPECT_EQ(QColor(shot.pixel(x, grey)), QColor(0x80, 0x80, 0x80)) << x;
        EXPECT_EQ(QColor(shot.pixel(x, white)), QColor(Qt::white)) << x;
        EXPECT_EQ(QColor(shot.pixel(x, white + 1)), QColor(Qt::white)) << x;
        EXPECT_NE(QColor(shot.pixel(x, grey - 2)), QColor(0x80, 0x80, 0x80)) << x;
    }
}

TEST_F(AboutBoxTest, TheDisclaimerFitsItsBoxAtTheBoxsOwnType)
{
    const QLabel* disclaimer = control<QLabel>("lblDisclaimer");
    // The same font as the box's rules out a fit reached by shrinking the text.
    EXPECT_EQ(disclaimer->font(), box->font());
    // Lays the text out with word wrap inside the label's own area. Too many lines show in the
    // height, and a single word too long to wrap shows in the width.
    const QRect needed = disclaimer->fontMetrics().boundingRect(
        disclaimer->contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        disclaimer->text());
    EXPECT_LE(needed.height(), disclaimer->contentsRect().height());
    EXPECT_LE(needed.width(), disclaimer->contentsRect().width());
}

// Each Tab goes to whichever widget has the focus by then, so the test follows the real chain: OK,
// the icon, System Info.
TEST_F(AboutBoxTest, OkHasTheFocusAndTheTabOrderRunsToSystemInfo)
{
    EXPECT_TRUE(cmdOK()->isDefault());
    EXPECT_EQ(QApplication::focusWidget(), cmdOK());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("picIcon"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cmdSysInfo());
}

// The icon is a tab stop: a screen reader names it, and the box shows where the focus is.
TEST_F(AboutBoxTest, TheIconIsNamedAndShowsItsFocus)
{
    auto* icon = control<QLabel>("picIcon");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(icon);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("TarnwickVelmoraTool icon"));

    // Three pixels of margin on every side take in a focus frame that is drawn outside the label.
    const QRect around = icon->geometry().adjusted(-3, -3, 3, 3);
    // Taken while OK still has the focus; the Tab below moves it to the icon for the second
    // picture.
    const QImage unfocused = box->grab(around).toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), icon);
    // The pixels that changed between the two pictures must number at least the icon's perimeter:
    // for an icon of 36 by 36 that is 2 * (36 + 36) = 144.
    const FocusIndicator indicator = focusIndicator(unfocused, box->grab(around).toImage());
    // A frame all round the icon, standing out from the window.
    EXPECT_GE(indicator.pixels, 2 * (icon->width() + icon->height()));
    EXPECT_GE(indicator.lowestContrast, kIndicatorContrast);
}

// What a screen reader reads of the box as it opens: the caption, then the text of each label that
// is not part of the caption and has three words or more (shorter ones it takes for the captions
// of controls), as Orca does.
QStringList readLabels(QAccessibleInterface* box)
{
    const QString caption = box->text(QAccessible::Name);
    QStringList read;
    for (int i = 0; i < box->childCount(); ++i) {
        const QAccessibleInterface* child = box->child(i);
        if (child->role() != QAccessible::StaticText)
            continue;
        const QString name = child->text(QAccessible::Name);
        if (name.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3 && !caption.contains(name))
            read << name;
    }
    return read;
}

// The title, version, description and disclaimer are each read as the box opens, by names that
// hold the text the box shows.
TEST_F(AboutBoxTest, AScreenReaderReadsTheTitleVersionDescriptionAndDisclaimer)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Dialog);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("About TarnwickVelmoraTool "));
    EXPECT_EQ(readLabels(accessible),
              (QStringList{QStringLiteral("TarnwickVelmoraTool version 1.0.0"),
                           QStringLiteral("Tarnwick Velmora Reference Tool"),
                           QStringLiteral("Disclaimer: Warning: ...")}));
    for (const char* name : {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer"}) {
        auto* label = control<QLabel>(name);
        const QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_TRUE(
            read->text(QAccessible::Name).contains(label->text().trimmed(), Qt::CaseInsensitive))
            << name << ": " << read->text(QAccessible::Name).toStdString();
    }
}

// Under a dark palette each button shows the focus that comes by the keyboard as a frame that
// stands out from the button and the window: every pixel the focus changes stands at least 3:1
// from what was there. Under a light palette the buttons look, focused, as the style draws them.
TEST_F(AboutBoxTest, TheButtonsFocusStandsOutUnderADarkPaletteAndKeepsTheStylesLookUnderALight)
{
    for (QPushButton* button : {cmdSysInfo(), cmdOK()}) {
        const FocusIndicator indicator = focusIndicatorByTab(button);
        ASSERT_TRUE(button->hasFocus()) << button->objectName().toStdString();
        EXPECT_TRUE(looksAsTheApplicationStyleDrawsIt(button))
            << button->objectName().toStdString();
        EXPECT_GT(indicator.pixels, 0) << button->objectName().toStdString();
    }
    ApplicationPalette dark(darkerPalette());
    for (QPushButton* button : {cmdSysInfo(), cmdOK()}) {
        const FocusIndicator indicator = focusIndicatorByTab(button);
        const std::string name = button->objectName().toStdString();
        ASSERT_TRUE(button->hasFocus()) << name;
        // A frame all round inside the button.
        EXPECT_GE(indicator.standingOut, 2 * (button->width() + button->height()) - 24) << name;
        EXPECT_GE(indicator.lowestContrast, kIndicatorContrast) << name;
    }
}

// The layout draws the title, description and disclaimer black: under a light palette they stay
// so; under a dark one they take a colour that reads on its window, also when the palette changes
// while the box is open.
TEST_F(AboutBoxTest, FixedBlackTextReadsUnderEveryPalette)
{
    const char* const names[] = {"lblTitle", "lblDescription", "lblDisclaimer"};
    for (const char* name : names)
        EXPECT_EQ(control<QLabel>(name)->palette().color(QPalette::WindowText), QColor(Qt::black))
            << name;
    // Reaches the box through the fixture, so the second call checks the reloaded box. It first
    // makes sure the box has taken the dark window colour, without which the contrast would be
    // measured against the wrong background.
    const auto readsOnItsWindow = [this, &names] {
        EXPECT_EQ(box->palette().color(QPalette::Window), darkerPalette().color(QPalette::Window));
        for (const char* name : names) {
            const QPalette palette = control<QLabel>(name)->palette();
            EXPECT_GE(contrastRatio(toRgb(palette.color(QPalette::WindowText)),
                                    toRgb(box->palette().color(QPalette::Window))),
                      kTextContrast)
                << name;
        }
    };
    // The palette changes under the open box first; then the box is unloaded and loaded again
    // under it, so both ways of meeting a dark palette are covered.
    ApplicationPalette dark(darkerPalette());
    readsOnItsWindow();
    windows.about().unload();
    flushDeletes();
    windows.about().show();
    box = static_cast<AboutBox*>(windows.about().widget());
    readsOnItsWindow();
}

TEST_F(AboutBoxTest, OkEscapeEnterAndTheCloseBoxCloseIt)
{
    // A failure names the closer by its place counted from 0, so closer 3 is Escape on System
    // Info. Return is the main key and Enter the one on the keypad.
    const std::function<void(AboutBox*)> closers[] = {
        [this](AboutBox*) { QTest::mouseClick(cmdOK(), Qt::LeftButton); },
        [](AboutBox*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
        [](AboutBox*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
        [this](AboutBox*) { // Escape with the focus on System Info
            cmdSysInfo()->setFocus();
            QTest::keyClick(cmdSysInfo(), Qt::Key_Escape);
        },
        [this](AboutBox*) { // Enter with the focus on the picture
            control<QWidget>("picIcon")->setFocus();
            QTest::keyClick(control<QWidget>("picIcon"), Qt::Key_Enter);
        },
        [](AboutBox* shown) { shown->close(); },
    };
    int index = 0;
    for (const auto& close : closers) {
        close(box);
        // Asked before flushDeletes, so the box must count as unloaded as soon as it is closed.
        EXPECT_FALSE(windows.about().isLoaded()) << "closer " << index;
        flushDeletes();
        windows.about().show();
        // The old pointer is of no use after the unload. The new box must be active too, as the
        // next closer may send its key to the focused widget.
        box = static_cast<AboutBox*>(windows.about().widget());
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        ++index;
    }
    // One load in SetUp and one after each of the six closers.
    EXPECT_EQ(windows.about().loadCount(), 7);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("About TarnwickVelmoraTool "));
    // Escape or Enter away from OK must close the box without pressing System Info, which would
    // show a message here because no program is installed.
    EXPECT_TRUE(desktop.messages.shown.empty());
}

// A focused button takes Return ahead of the default button, so OK does not close the box. With
// nothing installed, the message is the proof of the press.
TEST_F(AboutBoxTest, EnterOnSystemInfoPressesItAndTheBoxStaysOpen)
{
    cmdSysInfo()->setFocus();
    QTest::keyClick(cmdSysInfo(), Qt::Key_Return);
    ASSERT_EQ(desktop.messages.shown.size(), 1u);
    EXPECT_EQ(desktop.messages.shown[0].text, u"System Information Is Unavailable At This Time");
    EXPECT_EQ(desktop.messages.shown[0].title, u"TarnwickVelmoraTool ");
    EXPECT_TRUE(windows.about().isLoaded());
    EXPECT_TRUE(box->isVisible());
}

TEST_F(AboutBoxTest, AltSPressesSystemInfo)
{
    // With the program in place, a press leaves a start attempt that the test can wait for.
    installFolderProgram();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    // A mnemonic presses its button the way a click looks: a moment later.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !desktop.processes.attempts.empty(); }, 2000));
    EXPECT_EQ(desktop.processes.started, std::vector<std::string>{kFolderProgram});
    EXPECT_TRUE(desktop.messages.shown.empty());
    EXPECT_TRUE(box->isVisible());
}

// While Alt is held the button shows its access key: the S of "System Info..." is underlined.
// The button is drawn beside a twin whose caption has no access key; only the underline differs.
TEST_F(AboutBoxTest, AltHeldUnderlinesTheAccessKeyOfSystemInfo)
{
    QPushButton twin(QStringLiteral("System Info..."), box);
    twin.setGeometry(cmdSysInfo()->geometry());
    // The twin must neither take the focus nor cover the real button. It is never shown, but grab
    // draws it all the same.
    twin.setFocusPolicy(Qt::NoFocus);
    twin.lower();
    // Alt stays down for both pictures, so the key's state cannot be what makes them differ.
    QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
    const QImage held = cmdSysInfo()->grab().toImage();
    const QImage plain = twin.grab().toImage();
    QTest::keyRelease(box, Qt::Key_Alt);
    // The loop reads both pictures by the same coordinates, so their sizes must agree first.
    ASSERT_EQ(held.size(), plain.size());
    // The underline is a row of dark pixels below the S, near the caption's left end.
    int differing = 0;
    for (int y = 0; y < held.height(); ++y)
        for (int x = 0; x < held.width(); ++x)
            differing += held.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
    EXPECT_GT(differing, 3);
}

TEST_F(AboutBoxTest, EachClickWithNoProgramShowsTheMessageOnce)
{
    QTest::mouseClick(cmdSysInfo(), Qt::LeftButton);
    EXPECT_EQ(desktop.messages.shown.size(), 1u);
    QTest::mouseClick(cmdSysInfo(), Qt::LeftButton);
    EXPECT_EQ(desktop.messages.shown.size(), 2u);
    // With neither registry value present there is no path to try, so the message comes without a
    // start.
    EXPECT_TRUE(desktop.processes.attempts.empty());
    EXPECT_TRUE(box->isVisible());
}

#ifdef _WIN32
// No taskbar button: the box has an owner, a window that is never shown. (On X11 the window
// manager is asked instead; scripts/screenshots checks that on a real X server.)
TEST_F(AboutBoxTest, HasNoTaskbarButton)
{
    EXPECT_TRUE(isKeptOffTaskbar(box));
    windows.mainWindow().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.mainWindow().widget()));
    // Windows destroys owned windows together with their owner, so a box that survives this does
    // not belong to the main window.
    windows.mainWindow().unload();
    flushDeletes();
    EXPECT_TRUE(box->isVisible()) << "the owner is not the main window";
    EXPECT_TRUE(isKeptOffTaskbar(box));
}
#endif

TEST_F(AboutBoxTest, OutlivesTheMainWindowAndKeepsTheProgramRunning)
{
    windows.mainWindow().show();
    windows.about().show();
    bool aboutOpenAfterMain = false;
    bool timedOut = false;
    // Only this test runs an event loop that should end with the last window. The setting is
    // turned off again after exec returns.
    QApplication::setQuitOnLastWindowClosed(true);
    QTimer::singleShot(0, qApp, [this] { windows.mainWindow().unload(); });
    // Runs well after the main window's unload, notes whether the box is still there, then closes
    // it as the last window.
    QTimer::singleShot(50, qApp, [&] {
        aboutOpenAfterMain = windows.about().isLoaded() && box->isVisible();
        windows.about().unload(); // the last window: the event loop ends by itself
    });
    // Without this a program that never quits would hang the test run. After five seconds it ends
    // the loop with code 1, while a normal end gives 0.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(5000);
    const int exitCode = QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(false);
    EXPECT_TRUE(aboutOpenAfterMain) << "the program ended with the main window";
    EXPECT_FALSE(timedOut) << "the program kept running with no window open";
    EXPECT_EQ(exitCode, 0);
}

} // namespace
} // namespace tvt
