// The fonts of every window, at the desktop's default font and at larger ones (a desktop set to
// 12 or 16 points, as qt6ct sets it): the windows drawn for the layout keep the layout's face
// and size and cut no caption; the main window's menu bar keeps the desktop's font and shows all
// eight commands.
#include "app/MainMenuBar.h"
#include "app/MainWindow.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "hyperlink/HyperLink.h"
#include "hyperlink/HyperLinkWidget.h"
#include "hyperlink/LinkFonts.h"
#include "platform/widgets/LayoutFont.h"
#include "platform/widgets/QtStrings.h"
#include "support/TestDesktop.h"
#include "support/WindowTesting.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerWindow.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace tvt {
namespace {

QString caption(QString text)
{
    // An access key's mark is drawn as an underline, not as a character.
    return text.remove(QLatin1Char('&'));
}

// Where a control's caption is cut, what is missing; nothing where it is shown whole.
std::optional<std::string> cutCaption(QWidget* control)
{
    const auto missing = [](int needed, int room) -> std::optional<std::string> {
        if (needed <= room)
            return std::nullopt;
        return std::to_string(needed) + " px needed, " + std::to_string(room) + " px there";
    };
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->text().isEmpty())
            return std::nullopt;
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            const QRect needed = label->fontMetrics().boundingRect(
                room, int(label->alignment()) | Qt::TextWordWrap, label->text());
            if (auto high = missing(needed.height(), room.height()))
                return "high: " + *high;
            return missing(needed.width(), room.width());
        }
        if (auto high = missing(label->fontMetrics().height(), room.height()))
            return "high: " + *high;
        return missing(label->fontMetrics().horizontalAdvance(label->text()), room.width());
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        if (auto high = missing(button->fontMetrics().height(), room.height()))
            return "high: " + *high;
        return missing(button->fontMetrics().horizontalAdvance(caption(button->text())),
                       room.width());
    }
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        if (auto high = missing(box->fontMetrics().height(), room.height()))
            return "high: " + *high;
        return missing(box->fontMetrics().horizontalAdvance(caption(box->text())), room.width());
    }
    if (auto* link = qobject_cast<HyperLinkWidget*>(control)) {
        // Drawn from the top-left of its box, which shows what of it lies inside the box.
        const QFontMetrics metrics(toQFont(link->control().Font()));
        const QString text = toQString(link->control().UserText()).trimmed();
        const QWidget* box = link->parentWidget();
        if (auto high = missing(metrics.height(), box->height()))
            return "high: " + *high;
        return missing(metrics.horizontalAdvance(text), box->width());
    }
    return std::nullopt;
}

// The font a control draws its text in.
QFont drawnFont(QWidget* control)
{
    if (auto* link = qobject_cast<HyperLinkWidget*>(control))
        return toQFont(link->control().Font());
    return control->font();
}

// The desktop's font at the parameter's size (0: as the desktop has it) for one test.
class WindowFontsTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override
    {
        if (GetParam() > 0) {
            QFont larger = m_desktopFont;
            larger.setPointSizeF(GetParam());
            QApplication::setFont(larger);
        }
        windows.mainWindow().show();
        main = static_cast<MainWindow*>(windows.mainWindow().widget());
        bar = qobject_cast<MainMenuBar*>(main->menuBar());
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    }
    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        flushDeletes();
        QApplication::setFont(m_desktopFont);
    }

    // Every window drawn for the layout, open: the viewers' find dialog opened by Search.
    QList<QWidget*> openLayoutWindows()
    {
        windows.websites().show();
        windows.about().show();
        windows.help().show();
        for (ViewerId id : {ViewerId::CharacterList, ViewerId::ModelList, ViewerId::PackList,
                            ViewerId::CvarList, ViewerId::CommandList})
            windows.viewer(id).show();
        auto* viewer = static_cast<ViewerWindow*>(windows.viewer(ViewerId::CvarList).widget());
        viewer->Command1()->click();
        QList<QWidget*> open;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != main)
                open << window;
        return open;
    }

    const QFont m_desktopFont = QApplication::font();
    TestDesktop desktop;
    WindowInstances windows{desktop.services()};
    MainWindow* main = nullptr;
    MainMenuBar* bar = nullptr;
};

TEST_P(WindowFontsTest, EveryControlOfTheLayoutsIsInTheLayoutFaceAndShowsItsCaptionWhole)
{
    const QList<QWidget*> open = openLayoutWindows();
    ASSERT_EQ(open.size(), 9)
        << "the websites window, the about box, the help, five viewers and the find dialog";
    const QString face = QFontInfo(layoutFont()).family();
    int controls = 0;
    for (QWidget* window : open) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const bool document = qobject_cast<DocumentView*>(control) != nullptr;
            if (!document && !qobject_cast<QLabel*>(control) &&
                !qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLineEdit*>(control) &&
                !qobject_cast<HyperLinkWidget*>(control))
                continue;
            if (!control->isVisibleTo(window))
                continue;
            ++controls;
            const std::string name =
                (window->objectName() + QLatin1Char('.') + control->objectName()).toStdString();
            const QFont font = drawnFont(control);
            EXPECT_EQ(QFontInfo(font).family(), face) << name;
            // The documents are set at 8.5 points, the controls at the layout's 8.25.
            EXPECT_DOUBLE_EQ(font.pointSizeF(), document ? 8.5 : kLayoutPointSize) << name;
            if (const auto cut = cutCaption(control))
                ADD_FAILURE() << name << " \"" << control->property("text").toString().toStdString()
                              << "\" is cut: " << *cut;
        }
    }
    EXPECT_GT(controls, 40);
}

TEST_P(WindowFontsTest, TheMenuBarKeepsTheDesktopsFontAndShowsEveryCommand)
{
    EXPECT_EQ(bar->font(), QApplication::font());
    const QList<QAction*> commands = bar->actions();
    ASSERT_EQ(commands.size(), 8);
    QRegion taken;
    for (QAction* command : commands) {
        const QRect place = bar->commandGeometry(command);
        const std::string name = command->objectName().toStdString();
        EXPECT_TRUE(bar->rect().contains(place)) << name << " lies outside the bar";
        EXPECT_FALSE(taken.intersects(place)) << name << " lies over another command";
        taken += place;
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(command->text()), place.width()) << name;
    }
    for (const QToolButton* extension : bar->findChildren<QToolButton*>())
        EXPECT_TRUE(extension->isHidden() || extension->size().isEmpty())
            << "an extension button shows, with commands behind it";
    // The client area keeps its size below the bar, however many rows it has.
    EXPECT_EQ(main->centralWidget()->y(), bar->height());
    EXPECT_EQ(main->centralWidget()->size(), QSize(692, 288));
}

// Wrapped (by a large font, or in a narrow window), the commands of the later rows answer the
// mouse and the keyboard where they are.
TEST_P(WindowFontsTest, TheCommandsOfAWrappedMenuBarAnswerTheMouseAndTheKeyboard)
{
    if (bar->rows() == 1) {
        main->resize(main->width() / 2, main->height());
        QCoreApplication::processEvents();
    }
    ASSERT_GT(bar->rows(), 1);
    QAction* about = bar->actions().last();
    QAction* help = bar->actions().at(6);
    const QRect aboutPlace = bar->commandGeometry(about);
    ASSERT_GT(aboutPlace.top(), bar->commandGeometry(bar->actions().first()).bottom())
        << "About is on a later row";

    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    const QImage resting = bar->grab(bar->commandGeometry(help)).toImage();
    QTest::keyClick(main, Qt::Key_F10);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_EQ(bar->activeAction(), help);
    EXPECT_NE(bar->grab(bar->commandGeometry(help)).toImage(), resting)
        << "the command the arrows are on is drawn selected on its row";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(windows.about().isLoaded()) << "Enter on About opened the about box";
    EXPECT_EQ(bar->grab(bar->commandGeometry(help)).toImage(), resting);
    windows.about().unload();
    flushDeletes();

    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, aboutPlace.center());
    EXPECT_TRUE(windows.about().isLoaded()) << "a click on About opened the about box";
}

// The bar wraps exactly where Qt's own would hide commands behind its extension button, and on
// one row its commands stand where Qt's bar puts them.
TEST_P(WindowFontsTest, WrapsWhereQtsMenuBarWouldOverflowAndNowhereElse)
{
    MainMenuBar alone;
    for (QAction* command : bar->actions())
        alone.addAction(command->text());
    alone.show();
    const QList<QToolButton*> extensions = alone.findChildren<QToolButton*>();
    ASSERT_EQ(extensions.size(), 1);
    int oneRow = 0;
    int wrapped = 0;
    for (int width = 150; width <= 1600; width += 7) {
        alone.resize(width, alone.heightForWidth(width));
        QCoreApplication::processEvents();
        const bool overflows = !extensions.front()->isHidden();
        ASSERT_EQ(alone.rows() > 1, overflows) << "at " << width << " px";
        (overflows ? wrapped : oneRow) += 1;
        if (overflows)
            continue;
        for (QAction* command : alone.actions())
            EXPECT_EQ(alone.commandGeometry(command), alone.actionGeometry(command));
        EXPECT_EQ(alone.heightForWidth(width), alone.QMenuBar::heightForWidth(width));
    }
    EXPECT_GT(oneRow, 0);
    EXPECT_GT(wrapped, 0);
}

INSTANTIATE_TEST_SUITE_P(DesktopFontSizes, WindowFontsTest, ::testing::Values(0.0, 12.0, 16.0),
                         [](const ::testing::TestParamInfo<double>& size) {
                             return size.param == 0 ? std::string("DesktopDefault")
                                                    : std::to_string(int(size.param)) + "pt";
                         });

} // namespace
} // namespace tvt
