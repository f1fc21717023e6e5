#include "viewers/DocumentViewAccessible.h"

#include "platform/qt/AccessibleFactory.h"
#include "viewers/DocumentView.h"

#include <algorithm>

namespace tvt {

DocumentViewAccessible::DocumentViewAccessible(DocumentView* view)
    : QAccessibleWidget(view, QAccessible::EditableText)
{
}

void DocumentViewAccessible::install()
{
    installAccessibleFactory<DocumentView, DocumentViewAccessible>();
}

DocumentView* DocumentViewAccessible::view() const { return static_cast<DocumentView*>(widget()); }

QAccessible::State DocumentViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString DocumentViewAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return view()->toPlainText();
    return QAccessibleWidget::text(t);
}

void* DocumentViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void DocumentViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex == 0 && view()->SelLength() > 0) {
        *startOffset = view()->SelStart();
        *endOffset = view()->SelStart() + view()->SelLength();
    }
}

int DocumentViewAccessible::selectionCount() const { return view()->SelLength() > 0 ? 1 : 0; }

void DocumentViewAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void DocumentViewAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        view()->setSelection(view()->caret(), view()->caret());
}

void DocumentViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    view()->setSelection(startOffset, endOffset);
    view()->scrollToShow(startOffset, endOffset);
}

int DocumentViewAccessible::cursorPosition() const { return view()->caret(); }

void DocumentViewAccessible::setCursorPosition(int position) { view()->setSelStart(position); }

QString DocumentViewAccessible::text(int startOffset, int endOffset) const
{
    const QString& text = view()->toPlainText();
    startOffset = std::clamp<int>(startOffset, 0, int(text.size()));
    endOffset = std::clamp<int>(endOffset, startOffset, int(text.size()));
    return text.mid(startOffset, endOffset - startOffset);
}

int DocumentViewAccessible::characterCount() const { return int(view()->toPlainText().size()); }

QRect DocumentViewAccessible::characterRect(int offset) const
{
    const QRect local = view()->characterRect(offset);
    return {view()->viewport()->mapToGlobal(local.topLeft()), local.size()};
}

int DocumentViewAccessible::offsetAtPoint(const QPoint& point) const
{
    const QWidget* viewport = view()->viewport();
    const QPoint local = viewport->mapFromGlobal(point);
    if (!viewport->rect().contains(local))
        return -1;
    return view()->positionAt(local);
}

void DocumentViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    view()->scrollToShow(startIndex, endIndex);
}

QString DocumentViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One font and colour throughout: the whole text is one run without attributes.
    *startOffset = offset < 0 ? -1 : 0;
    *endOffset = offset < 0 ? -1 : characterCount();
    return {};
}

} // namespace tvt
