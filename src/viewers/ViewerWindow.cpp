#include "viewers/ViewerWindow.h"

#include "core/ApplicationIcon.h"
#include "find/FindDialogInstance.h"
#include "platform/widgets/ContainerAccessible.h"
#include "platform/widgets/LayoutFont.h"
#include "platform/widgets/QtStrings.h"
#include "platform/widgets/ScreenTwips.h"
#include "viewers/DocumentView.h"
#include "viewers/TextLines.h"
#include "viewers/ViewerBehaviour.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace tvt {

ViewerWindow::ViewerWindow(ViewerId id, FindDialogInstance& findDialog,
                           const DocumentSource& documents)
    : QWidget(nullptr), m_kind(viewerKind(id)), m_findDialog(findDialog), m_documents(documents)
{
    installContainerAccessible<ViewerWindow, QAccessible::Window>();
    setObjectName(toQString(m_kind.name));
    setWindowTitle(toQString(m_kind.caption));
    setWindowIcon(applicationIcon());
    // The Search button in the face the layout was drawn in; the text has its own size.
    setFont(layoutFont());

    m_text1 = new DocumentView(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // The view takes the same text from the source, which hands out one text while it is shown.
    m_shown = documents.text(m_kind.document);
    m_text1->setDocument(m_kind.document, documents);
    m_command1 = new QPushButton(QStringLiteral("Command1"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setAutoDefault(false);
    setTabOrder(m_text1, m_command1);
    m_text1->setFocus();

    connect(m_command1, &QPushButton::clicked, this, &ViewerWindow::Command1_Click);
    // Ctrl+F does what the Search button does, wherever the focus is in the viewer.
    auto* find = new QAction(this);
    find->setObjectName(QStringLiteral("FindShortcut"));
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    find->setShortcutContext(Qt::WindowShortcut);
    addAction(find);
    connect(find, &QAction::triggered, this, &ViewerWindow::Command1_Click);
    connect(m_text1, &DocumentView::KeyDown, this, &ViewerWindow::Text1_KeyDown);

    const TwipsScale twips = screenTwips(this);
    resize(twips.toPixelsX(m_kind.clientWidthTwips), twips.toPixelsY(m_kind.clientHeightTwips));
}

// A viewer deleted without being closed (at the end of the run) gives up its binding too.
ViewerWindow::~ViewerWindow() { m_findDialog.state().ownerClosed(this); }

TwipsRect ViewerWindow::outerGeometryTwips() const
{
    const QRect frame = frameGeometry();
    const TwipsScale twips = screenTwips(this);
    return {twips.toTwipsX(frame.x()), twips.toTwipsY(frame.y()), twips.toTwipsX(frame.width()),
            twips.toTwipsY(frame.height())};
}

TextView& ViewerWindow::documentView() { return *m_text1; }

void ViewerWindow::returnToDocument()
{
    activateWindow();
    m_text1->setFocus(Qt::OtherFocusReason);
}

void ViewerWindow::Form_Load()
{
    m_command1->setText(QStringLiteral("Search"));
    m_findDialog.state().setOwner(this);
    m_findDialog.state().setOwnerTxtBox(m_text1);
}

void ViewerWindow::documentChanged()
{
    SharedText text = m_documents.text(m_kind.document);
    if (text == m_shown)
        return;
    const TextLines before(m_shown->text, m_shown->lineStarts);
    const TextPlace anchor = textPlaceOf(before, m_text1->anchor());
    const TextPlace caret = textPlaceOf(before, m_text1->caret());
    const int firstLine = m_text1->verticalScrollBar()->value();
    const int across = m_text1->horizontalScrollBar()->value();
    m_shown = std::move(text);
    m_text1->setDocument(m_kind.document, m_documents);
    const TextLines after(m_shown->text, m_shown->lineStarts);
    m_text1->setSelection(positionOfPlace(after, anchor), positionOfPlace(after, caret));
    m_text1->verticalScrollBar()->setValue(firstLine); // each clamped to the new text's range
    m_text1->horizontalScrollBar()->setValue(across);
}

void ViewerWindow::Form_Resize()
{
    const WindowShowState state = isMinimized()   ? WindowShowState::Minimized
                                  : isMaximized() ? WindowShowState::Maximized
                                                  : WindowShowState::Normal;
    const TwipsScale twips = screenTwips(this);
    const auto placement = viewerLayout(state, twips.toTwipsX(width()), twips.toTwipsY(height()));
    if (!placement)
        return;
    m_command1->setGeometry(toPixels(twips, placement->command1));
    const TwipsRect& text = placement->text1;
    m_text1->Move(text.left, text.top, text.width, text.height);
}

void ViewerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void ViewerWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void ViewerWindow::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void ViewerWindow::Form_Unload()
{
    // From now on the dialog must not touch this viewer, even while it stays bound to nothing.
    m_findDialog.state().ownerClosed(this);
    m_findDialog.unload();
}

void ViewerWindow::Command1_Click() { m_findDialog.state().show(*this); }

void ViewerWindow::Text1_KeyDown(std::int16_t& keyCode, Qt::KeyboardModifiers shift)
{
    // Shift tells Shift+F3 from F3; F2 does not look at it: Shift+F2 acts as F2 does.
    const ShiftKey shiftKey = shift & Qt::ShiftModifier ? ShiftKey::Held : ShiftKey::Released;
    switch (viewerKeyDown(keyCode, shiftKey, m_text1->isTextEmpty())) {
    case ViewerKeyAction::SwallowAndSearch: m_findDialog.state().NoShow(*this); break;
    case ViewerKeyAction::SwallowAndSearchBack: m_findDialog.state().NoShowBack(*this); break;
    case ViewerKeyAction::PassOn:
    case ViewerKeyAction::Swallow: break;
    }
}

} // namespace tvt
