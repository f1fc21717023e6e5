#include "platform/qt/QtMessageBoxService.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#ifdef _WIN32
#include "platform/windows/WindowsApi.h"
#endif

#include <gtest/gtest.h>

namespace tvt {
namespace {

// The box is modal: what the user sees of it is read while it is open, then OK is pressed.
void showAndLook(std::u16string_view text, std::u16string_view title,
                 const std::function<void(QMessageBox&)>& look)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        look(*box);
        box->button(QMessageBox::Ok)->click();
    });
    QtMessageBoxService messages;
    messages.show(text, title);
    EXPECT_TRUE(seen) << "no message box was open";
}

TEST(QtMessageBoxService, ShowsTheTextUnderItsTitleAsAnAlertWithOneOkButton)
{
    QAccessible::Role role = QAccessible::NoRole;
    QString title;
    QString name;
    QString text;
    int buttons = 0;
    showAndLook(u"Your Search Has Returned 0 Results", u"Tarnwick Velmora Tool",
                [&](QMessageBox& box) {
                    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
                    role = accessible->role();
                    name = accessible->text(QAccessible::Name);
                    title = box.windowTitle();
                    text = box.text();
                    buttons = int(box.buttons().size());
                });
    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_EQ(title, QStringLiteral("Tarnwick Velmora Tool"));
    EXPECT_EQ(name, title);
    EXPECT_EQ(text, QStringLiteral("Your Search Has Returned 0 Results"));
    EXPECT_EQ(buttons, 1);
}

// A desktop theme that puts an icon on the buttons of dialogs (a tick on OK).
class ButtonIconsStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

TEST(QtMessageBoxService, ItsButtonHasNoIconWhereTheThemeGivesButtonsIcons)
{
    const QString styleName = QApplication::style()->name();
    QApplication::setStyle(new ButtonIconsStyle(QStyleFactory::create(styleName)));
    ASSERT_FALSE(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton).isNull())
        << "the theme has an icon to give";
    bool iconShown = true;
    QString caption;
    showAndLook(u"System Information Is Unavailable At This Time", u"TarnwickVelmoraTool ",
                [&](QMessageBox& box) {
                    QAbstractButton* ok = box.button(QMessageBox::Ok);
                    iconShown = !ok->icon().isNull();
                    caption = ok->text();
                });
    QApplication::setStyle(styleName);
    EXPECT_FALSE(iconShown);
    EXPECT_EQ(caption.remove(QLatin1Char('&')), QStringLiteral("OK"));
}

// The box belongs to the window the user is in: it is centred on it (its parent) and stands
// above it and above every window of the program that stays on top of others, shown or active.
TEST(QtMessageBoxService, StandsAboveTheActiveWindowAndEveryWindowThatStaysOnTop)
{
    enum class OnTop { None, Hidden, Shown, Active };
    struct Case {
        const char* name;
        OnTop onTop;
        bool boxOnTop;
    };
    const Case cases[] = {
        {"no window stays on top", OnTop::None, false},
        {"the window that stays on top is hidden", OnTop::Hidden, false},
        {"a window that stays on top is shown over the active one", OnTop::Shown, true},
        {"the active window stays on top", OnTop::Active, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget viewer;
        viewer.show();
        std::unique_ptr<QWidget> dialog;
        if (c.onTop != OnTop::None) {
            dialog = std::make_unique<QWidget>();
            dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
            if (c.onTop != OnTop::Hidden)
                dialog->show();
        }
        QWidget* active = c.onTop == OnTop::Active ? dialog.get() : &viewer;
        active->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(active));
        QWidget* parent = nullptr;
        bool modal = false;
        bool onTop = !c.boxOnTop;
        showAndLook(u"Your Search Has Returned 0 Results", u"TarnwickVelmoraTool ",
                    [&](QMessageBox& box) {
                        parent = box.parentWidget();
                        modal = box.windowModality() == Qt::ApplicationModal;
                        onTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                    });
        EXPECT_EQ(parent, active);
        EXPECT_TRUE(modal);
        EXPECT_EQ(onTop, c.boxOnTop);
    }
}

// The box cannot be resized: its size is fixed, and on Windows it has no sizing border, which a
// window manager would otherwise offer to drag (wine's does).
TEST(QtMessageBoxService, IsFixedInSize)
{
    bool fixedHint = false;
    QSize size;
    QSize minimum;
    QSize maximum;
    bool sizingBorder = true;
    showAndLook(u"Your Search Has Returned 0 Results", u"TarnwickVelmoraTool ",
                [&](QMessageBox& box) {
                    fixedHint = box.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
                    size = box.size();
                    minimum = box.minimumSize();
                    maximum = box.maximumSize();
#ifdef _WIN32
                    const LONG_PTR style =
                        GetWindowLongPtrW(reinterpret_cast<HWND>(box.winId()), GWL_STYLE);
                    sizingBorder = (style & WS_THICKFRAME) != 0;
#else
                    sizingBorder = false;
#endif
                });
    EXPECT_TRUE(fixedHint);
    EXPECT_EQ(minimum, size);
    EXPECT_EQ(maximum, size);
    EXPECT_FALSE(sizingBorder);
}

} // namespace
} // namespace tvt
