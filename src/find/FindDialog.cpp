#include "find/FindDialog.h"

#include "core/ApplicationIcon.h"
#include "find/FindButton.h"
#include "find/FindDialogState.h"
#include "find/FindOwner.h"
#include "platform/widgets/CaptionFit.h"
#include "platform/widgets/ContainerAccessible.h"
#include "platform/widgets/LayoutFont.h"
#include "platform/widgets/PaletteContrast.h"
#include "platform/widgets/ScreenTwips.h"
#include "platform/widgets/WindowFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <initializer_list>
#include <limits>

namespace tvt {

namespace {

// The window's stored client size; every activation sets the whole window anew.
constexpr double kStoredClientWidthTwips = 5745;
constexpr double kStoredClientHeightTwips = 3090;

// A check box whose whole box takes the click, as a Windows check box does, not only its square
// and caption.
class WholeBoxCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

FindDialog::FindDialog(FindDialogState& state) : QWidget(nullptr), m_state(state)
{
    installContainerAccessible<FindDialog, QAccessible::Dialog>();
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowIcon(applicationIcon());
    // The face and size the layout was drawn for.
    setFont(layoutFont());

    // Created in tab order, with their stored captions, which the load step replaces.
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text2 = new QLineEdit(this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_check1 = new WholeBoxCheckBox(QStringLiteral("Check1"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check2 = new WholeBoxCheckBox(QStringLiteral("Check2"), this);
    m_check2->setObjectName(QStringLiteral("Check2"));
    // Under a dark palette the style's focus marks can be faint: the field and the boxes show
    // the focus in a frame that stands out (Find draws its own).
    for (QWidget* control : std::initializer_list<QWidget*>{m_text1, m_check1, m_check2})
        showFocusInContrast(control);
    m_command1 = new FindButton(QStringLiteral("Command1"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2 = new QPushButton(QStringLiteral("Command2"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    // No replace action is offered: the second row stays hidden.
    m_text2->hide();
    m_command2->hide();
    setTabOrder(m_text1, m_text2);
    setTabOrder(m_text2, m_check1);
    setTabOrder(m_check1, m_check2);
    setTabOrder(m_check2, m_command1);
    setTabOrder(m_command1, m_command2);
    m_text1->setFocus();
    m_text1->installEventFilter(this);

    // A selection of any length is taken over whole, not cut at the field's usual 32767.
    m_text1->setMaxLength(std::numeric_limits<int>::max());
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window && !isOwnWindow(window))
            m_activationDue = true;
    });
    connect(m_text1, &QLineEdit::textChanged, this, [this] { m_state.Text1_Change(); });
    connect(m_check1, &QCheckBox::toggled, this, [this] { m_state.Check1_Click(); });
    connect(m_check2, &QCheckBox::toggled, this, [this] { m_state.Check2_Click(); });
    connect(m_command1, &QPushButton::clicked, this, [this] { m_state.Command1_Click(); });

    const TwipsScale twips = screenTwips(this);
    resize(twips.toPixelsX(kStoredClientWidthTwips), twips.toPixelsY(kStoredClientHeightTwips));
}

void FindDialog::Form_Load()
{
    const TwipsScale twips = screenTwips(this);
    m_text1->setGeometry(toPixels(twips, {120, 120, 2775, 375}));
    m_text2->setGeometry(toPixels(twips, {120, 600, 2775, 375}));
    m_check1->setGeometry(toPixels(twips, {120, 1080, 1695, 255}));
    m_check2->setGeometry(toPixels(twips, {1920, 1080, 1575, 255}));
    m_command1->setGeometry(toPixels(twips, {3000, 120, 855, 375}));
    m_command2->setGeometry(toPixels(twips, {3000, 600, 855, 375}));
    m_command1->setText(QStringLiteral("Find"));
    m_command2->setText(QStringLiteral("Replace"));
    m_check1->setText(QStringLiteral("Whole word only"));
    m_check2->setText(QStringLiteral("Match case"));
    // The field has no label of its own: a screen reader names it by the caption of the button
    // beside it, which searches for what it holds, as the dialog shows it.
    m_text1->setAccessibleName(m_command1->text());
    widenToCaption(m_check1, m_check2->x());
    widenToCaption(m_check2, width());
    // Drawn as the default button; Enter anywhere in the dialog presses it (keyPressEvent).
    m_command1->setDefault(true);
    setWindowTitle(QStringLiteral("Search"));
}

void FindDialog::place(const FindDialogPlacement& placement)
{
    // Qt sizes a window by its client area, so the client area is the outer size less the whole
    // frame. On Windows that frame includes the sizing borders that Windows 10 and wine keep
    // out of Qt's frame geometry; there the whole window, as the platform sizes it, is the size
    // asked for, as on Linux.
    const QSize shownFrame = frameGeometry().size() - size();
    const QSize client = QSize(placement.width, placement.height) - wholeFrameOf(*this);
    resize(client);
    // At its viewer's upper right, or as near as the screen's available area allows: the right
    // edge of what Qt calls the frame on its viewer's.
    const QSize shown = client + shownFrame;
    moveOntoScreen(this, {placement.x + placement.width - shown.width(), placement.y, shown.width(),
                          shown.height()});
}

bool FindDialog::isOwnWindow(const QWindow* window) const
{
    const QWindow* own = windowHandle();
    for (; window; window = window->transientParent())
        if (window == own)
            return true;
    return false;
}

bool FindDialog::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        m_activationDue = true;
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && m_activationDue) {
        m_activationDue = false;
        Form_Activate();
    }
    return handled;
}

bool FindDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text1 && event->type() == QEvent::FocusIn)
        Text1_GotFocus();
    return QWidget::eventFilter(watched, event);
}

void FindDialog::keyPressEvent(QKeyEvent* event)
{
    // Keys that the focused control leaves alone arrive here, whichever control has the focus.
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        m_command1->click();
        return;
    default: QWidget::keyPressEvent(event);
    }
}

void FindDialog::closeEvent(QCloseEvent* event)
{
    // Closed by Esc, its close box or its viewer: the user goes on in the viewer's document.
    if (FindOwner* owner = m_state.Owner(); owner && isVisible())
        owner->returnToDocument();
    QWidget::closeEvent(event);
}

void FindDialog::Form_Activate() { m_state.Form_Activate(screenTwips(this)); }

void FindDialog::Text1_GotFocus() { m_text1->selectAll(); }

} // namespace tvt
