/*
 * Builds a fixed-size top-level window around one document view, which it fills, places and
 * focuses in its constructor.
 */
#include "viewers/HelpWindow.h"

#include "core/ApplicationIcon.h"
#include "platform/widgets/ContainerAccessible.h"
#include "platform/widgets/QtStrings.h"
#include "platform/widgets/ScreenTwips.h"
#include "viewers/DocumentView.h"

namespace tvt {

HelpWindow::HelpWindow()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    installContainerAccessible<HelpWindow, QAccessible::Window>();
    setObjectName(toQString(kName));
    setWindowTitle(QStringLiteral("Help - Velmora Tool V1.0 - Made By Zembrik"));
    setWindowIcon(applicationIcon());

    const TwipsScale twips = screenTwips(this);
    // Both sizes are in twips, converted for each axis on its own; fixing the size also keeps the
    // user from resizing the window.
    setFixedSize(twips.toPixelsX(8820), twips.toPixelsY(4410));

    // Wider and higher than the client area: its right and bottom edges are never seen.
    m_richTextBox1 = new DocumentView(this);
    m_richTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    m_richTextBox1->setDocument(DocumentId::Help);
    m_richTextBox1->Move(0, 0, 8895, 4575);
    // The window is not shown yet, so Qt remembers this as the child that gets the keys once the
    // window becomes active.
    m_richTextBox1->setFocus();
}

} // namespace tvt
