#include "viewers/DocumentViewAccessible.h"

#include "platform/widgets/AccessibleFactory.h"
#include "viewers/DocumentView.h"
#include "viewers/TextLines.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace tvt {

namespace {

// How far from an offset the words are looked for at first; each further look goes twice as far.
constexpr qsizetype kFirstReach = 256;

bool isSpace(QChar c) { return c.isSpace(); }

// Where a stretch of the text may be cut for finding its words: just after a space or line
// break, which no word spans; no farther back than limit, as a line without one may be long.
qsizetype cutBefore(const QString& text, qsizetype position, qsizetype limit)
{
    while (position > limit && !isSpace(text[position - 1]))
        --position;
    return position;
}

qsizetype cutAfter(const QString& text, qsizetype position, qsizetype limit)
{
    while (position < limit && !isSpace(text[position]))
        ++position;
    return position;
}

// The starts of the words that lie in [from, to], in order. A word starts where moving by words
// stops (isWordStop), unless the place lies inside a word as Unicode has it, which stays whole;
// those words are found in a stretch of the text around [from, to] cut where no word is cut.
QList<qsizetype> wordStarts(const QString& text, qsizetype from, qsizetype to)
{
    const qsizetype begin = cutBefore(text, from, std::max<qsizetype>(0, from - kFirstReach));
    const qsizetype end = cutAfter(text, to, std::min<qsizetype>(text.size(), to + kFirstReach));
    const QString stretch = text.mid(begin, end - begin);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, stretch);
    std::vector<std::pair<qsizetype, qsizetype>> unicodeWords; // [start, end) in the text
    qsizetype unicodeStart = -1;
    for (qsizetype at = 0; at >= 0 && at <= stretch.size(); at = finder.toNextBoundary()) {
        const QTextBoundaryFinder::BoundaryReasons reasons = finder.boundaryReasons();
        if (unicodeStart >= 0 && (reasons & QTextBoundaryFinder::EndOfItem)) {
            unicodeWords.emplace_back(begin + unicodeStart, begin + at);
            unicodeStart = -1;
        }
        if (reasons & QTextBoundaryFinder::StartOfItem)
            unicodeStart = at;
    }
    const std::u16string_view chars(reinterpret_cast<const char16_t*>(text.constData()),
                                    std::size_t(text.size()));
    QList<qsizetype> starts;
    auto word = unicodeWords.cbegin();
    for (qsizetype position = from; position <= to; ++position) {
        if (!isWordStop(chars, std::int32_t(position)))
            continue;
        while (word != unicodeWords.cend() && word->second <= position)
            ++word;
        if (word == unicodeWords.cend() || position <= word->first)
            starts << position;
    }
    return starts;
}

// The last word start at or before offset; 0 where no word starts before it.
qsizetype wordStartAtOrBefore(const QString& text, qsizetype offset)
{
    for (qsizetype reach = kFirstReach;; reach *= 2) {
        const qsizetype from = std::max<qsizetype>(0, offset - reach);
        const QList<qsizetype> starts = wordStarts(text, from, offset);
        if (!starts.isEmpty())
            return starts.back();
        if (from == 0)
            return 0;
    }
}

// The first word start after offset; the end of the text where no word starts after it.
qsizetype wordStartAfter(const QString& text, qsizetype offset)
{
    if (offset >= text.size())
        return text.size();
    for (qsizetype reach = kFirstReach;; reach *= 2) {
        const qsizetype to = std::min<qsizetype>(text.size(), offset + reach);
        const QList<qsizetype> starts = wordStarts(text, offset + 1, to);
        if (!starts.isEmpty())
            return starts.front();
        if (to == text.size())
            return text.size();
    }
}

// The word that holds offset, from its start to the next word's start; at the end of the text,
// the last word. The text must not be empty.
std::pair<qsizetype, qsizetype> wordAt(const QString& text, qsizetype offset)
{
    const qsizetype at = offset == text.size() ? offset - 1 : offset;
    return {wordStartAtOrBefore(text, at), wordStartAfter(text, at)};
}

QString rangeOf(const QString& text, qsizetype start, qsizetype end, int* startOffset,
                int* endOffset)
{
    *startOffset = int(start);
    *endOffset = int(end);
    return text.mid(start, end - start);
}

} // namespace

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
    if (t == QAccessible::Value) {
        // A copy of its own: the view's text may be a document's, shared with its source, and
        // what is handed out here may be kept longer than the view.
        const QString& text = view()->toPlainText();
        return QString(text.constData(), text.size());
    }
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

namespace tvt {

int DocumentViewAccessible::textOffset(int offset) const
{
    const int count = characterCount();
    if (offset == -2)
        return cursorPosition();
    if (offset == -1)
        return count;
    return offset >= 0 && offset <= count ? offset : -1;
}

QString DocumentViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    if (boundaryType != QAccessible::WordBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    const QString& text = view()->toPlainText();
    const int at = textOffset(offset);
    if (at < 0 || text.isEmpty())
        return rangeOf(text, at < 0 ? -1 : 0, at < 0 ? -1 : 0, startOffset, endOffset);
    const auto [start, end] = wordAt(text, at);
    return rangeOf(text, start, end, startOffset, endOffset);
}

QString DocumentViewAccessible::textBeforeOffset(int offset,
                                                 QAccessible::TextBoundaryType boundaryType,
                                                 int* startOffset, int* endOffset) const
{
    if (boundaryType != QAccessible::WordBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    const QString& text = view()->toPlainText();
    const int at = textOffset(offset);
    if (at < 0 || text.isEmpty())
        return rangeOf(text, at < 0 ? -1 : 0, at < 0 ? -1 : 0, startOffset, endOffset);
    const qsizetype end = wordAt(text, at).first;
    if (end == 0)
        return rangeOf(text, 0, 0, startOffset, endOffset);
    return rangeOf(text, wordStartAtOrBefore(text, end - 1), end, startOffset, endOffset);
}

QString DocumentViewAccessible::textAfterOffset(int offset,
                                                QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const
{
    if (boundaryType != QAccessible::WordBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    const QString& text = view()->toPlainText();
    const int at = textOffset(offset);
    if (at < 0 || text.isEmpty())
        return rangeOf(text, at < 0 ? -1 : 0, at < 0 ? -1 : 0, startOffset, endOffset);
    const qsizetype start = wordAt(text, at).second;
    if (start >= text.size())
        return rangeOf(text, text.size(), text.size(), startOffset, endOffset);
    return rangeOf(text, start, wordStartAfter(text, start), startOffset, endOffset);
}

} // namespace tvt
