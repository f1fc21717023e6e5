#include "viewers/RichTextViewAccessible.h"

#include "platform/qt/AccessibleFactory.h"
#include "viewers/RichTextView.h"

#include <algorithm>

namespace tvt {

RichTextViewAccessible::RichTextViewAccessible(RichTextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText)
{
}

void RichTextViewAccessible::install()
{
    installAccessibleFactory<RichTextView, RichTextViewAccessible>();
}

RichTextView* RichTextViewAccessible::view() const { return static_cast<RichTextView*>(widget()); }

QAccessible::State RichTextViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString RichTextViewAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return view()->toPlainText();
    return QAccessibleWidget::text(t);
}

void* RichTextViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void RichTextViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex == 0 && view()->SelLength() > 0) {
        *startOffset = view()->SelStart();
        *endOffset = view()->SelStart() + view()->SelLength();
    }
}

int RichTextViewAccessible::selectionCount() const { return view()->SelLength() > 0 ? 1 : 0; }

void RichTextViewAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void RichTextViewAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        view()->setSelection(view()->caret(), view()->caret());
}

void RichTextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    view()->setSelection(startOffset, endOffset);
    view()->scrollToShow(startOffset, endOffset);
}

int RichTextViewAccessible::cursorPosition() const { return view()->caret(); }

void RichTextViewAccessible::setCursorPosition(int position) { view()->setSelStart(position); }

QString RichTextViewAccessible::text(int startOffset, int endOffset) const
{
    const QString& text = view()->toPlainText();
    startOffset = std::clamp<int>(startOffset, 0, int(text.size()));
    endOffset = std::clamp<int>(endOffset, startOffset, int(text.size()));
    return text.mid(startOffset, endOffset - startOffset);
}

int RichTextViewAccessible::characterCount() const { return int(view()->toPlainText().size()); }

QRect RichTextViewAccessible::characterRect(int offset) const
{
    const QRect local = view()->characterRect(offset);
    return {view()->viewport()->mapToGlobal(local.topLeft()), local.size()};
}

int RichTextViewAccessible::offsetAtPoint(const QPoint& point) const
{
    const QWidget* viewport = view()->viewport();
    const QPoint local = viewport->mapFromGlobal(point);
    if (!viewport->rect().contains(local))
        return -1;
    return view()->positionAt(local);
}

void RichTextViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    view()->scrollToShow(startIndex, endIndex);
}

QString RichTextViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One font and colour throughout: the whole text is one run without attributes.
    *startOffset = offset < 0 ? -1 : 0;
    *endOffset = offset < 0 ? -1 : characterCount();
    return {};
}

} // namespace tvt
