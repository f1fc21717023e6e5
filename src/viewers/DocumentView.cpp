/*
 * Shows a read-only text with a caret and a selection, laying lines out one at a time as they are
 * painted or asked about. Replacing the text renews its line table and width measures with it, as
 * positions, lines and widths all refer to that one text. Keys and mouse go through setSelection,
 * which clamps, repaints and tells accessibility. Widths are measured for the lines on the screen
 * first and for the rest in timer slices after a paint, and the sideways scroll range grows as
 * wider lines turn up. A very long line is split into chunks, and geometry and painting then work
 * on one chunk at a time.
 */
#include "viewers/DocumentView.h"

#include "documents/DocumentCatalogue.h"
#include "platform/widgets/LayoutFont.h"
#include "platform/widgets/QtInput.h"
#include "platform/widgets/QtStrings.h"
#include "platform/widgets/ScreenTwips.h"
#include "viewers/DocumentViewAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tvt {

namespace {

// Half an inch, at 1440 twips to the inch.
constexpr double kDefaultTabTwips = 720;
constexpr double kDocumentPoints = 8.5; // the documents' one size, in the layout face
constexpr int kMargin = 4;              // between the frame and the text, on every side
constexpr int kDragScrollMs = 50;       // how often a drag past the edge scrolls on
// However narrow its characters, a line paints no more chunks than this.
constexpr std::int32_t kMostChunksPainted = 64;

// A position across the content as a scroll bar value; a content wider than a scroll bar can
// reach ends where the bar does.
int toScrollValue(qreal x)
{
    // Clamped while still floating point, because converting a value beyond the range of int would
    // be undefined.
    return static_cast<int>(
        std::clamp<qreal>(std::round(x), 0, qreal(std::numeric_limits<int>::max())));
}

} // namespace

DocumentView::DocumentView(QWidget* parent) : QAbstractScrollArea(parent)
{
    DocumentViewAccessible::install();

    setFont(layoutFont(kDocumentPoints));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);

    // Without wrapping, a line of the text is one row on the screen, which lineOrigin and the
    // vertical scroll bar count on.
    m_option.setWrapMode(QTextOption::NoWrap);
    m_option.setTabStopDistance(screenTwips(this).toPixelsX(kDefaultTabTwips));

    // Show a selection made from code in full colour even when the window is not active.
    QPalette pal = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setBrush(QPalette::Inactive, role, pal.brush(QPalette::Active, role));
    setPalette(pal);

    // Comes last, as it reads the font and the tab distance set above.
    startMeasuring();
}

void DocumentView::setDocument(DocumentId id, const DocumentSource& source)
{
    SharedText shared = source.text(id);
    // The text is shown where it is, not copied: the view keeps its share of it for as long as
    // it shows it.
    const std::u16string& text = shared->text;
    // fromRawData makes a string that points into the shared text, so the share is handed over in
    // the same call. Moving the pointer does not move the text it refers to, so the order in which
    // the arguments are evaluated does not matter.
    setText(QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                 static_cast<qsizetype>(text.size())),
            std::move(shared));
    setAccessibleName(QString::fromUtf8(catalogueEntry(id).title));
}

void DocumentView::setPlainText(const QString& text) { setText(text, nullptr); }

void DocumentView::setText(const QString& text, SharedText shared)
{
    m_text = text; // before the text it may point into is let go
    m_sharedText = std::move(shared);
    m_textRevision = newTextRevision();
    // Line starts that come with a shared text are used instead of being found again. The table is
    // needed by m_widths on the next line, so the two must stay in this order.
    m_lines = m_sharedText ? TextLines(chars(), m_sharedText->lineStarts) : TextLines(chars());
    m_widths.setText(chars(), m_lines);
    // Set directly, as setSelection returns early when both ends stay at 0 and would then announce
    // nothing, although the text under them is new. The announcement is made outright at the end.
    m_anchor = 0;
    m_caret = 0;
    m_goalX = -1;
    // Back to the top before startMeasuring, which measures the lines at the current scroll
    // position.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    startMeasuring();
    viewport()->update();
    notifySelectionChanged();
}

// ---- The selection, as the logic sees it ----

std::u16string DocumentView::Text() const { return std::u16string(chars()); }

// Lends the text without copying it and leaves the caller's buffer unused; the result must not be
// kept beyond the next change of text.
std::u16string_view DocumentView::peekText(std::u16string&) const { return chars(); }

// The caret may stand before the anchor: a selection dragged back from 9 to 4 has its start at 4
// and a length of 5.
std::int32_t DocumentView::SelStart() const { return std::min(m_anchor, m_caret); }

// Drops any selection, so a range is set by its start first and its length after. The scroll uses
// m_caret, which has been clamped, rather than the position given.
void DocumentView::setSelStart(std::int32_t position)
{
    setSelection(position, position);
    scrollToShow(m_caret, m_caret);
}

std::int32_t DocumentView::SelLength() const { return std::abs(m_caret - m_anchor); }

void DocumentView::setSelLength(std::int32_t length)
{
    const std::int32_t start = SelStart();
    // Added in 64 bits, since a start plus a very large length would overflow 32, then cut to the
    // text's end. In a text of 10, start 8 with length 5 ends at 10; a negative length counts as
    // 0.
    const auto end =
        std::min<std::int64_t>(m_text.size(), std::int64_t(start) + std::max(0, length));
    setSelection(start, static_cast<std::int32_t>(end));
    scrollToShow(start, m_caret);
}

std::u16string DocumentView::SelText() const
{
    return std::u16string(chars().substr(std::size_t(SelStart()), std::size_t(SelLength())));
}

// Takes the fixed end and the moving end, in either order, and clamps both to the text. The goal
// column is forgotten here, so moveCaret has to put it back after a vertical move.
void DocumentView::setSelection(std::int32_t anchor, std::int32_t caret)
{
    const auto size = static_cast<std::int32_t>(m_text.size());
    anchor = std::clamp(anchor, 0, size);
    caret = std::clamp(caret, 0, size);
    m_goalX = -1;
    // Done even when nothing changes, so the caret shows at once after a key at the text's end.
    // m_caret is still the old one here; the full update below covers the new place.
    restartCaretBlink();
    if (anchor == m_anchor && caret == m_caret)
        return;
    m_anchor = anchor;
    m_caret = caret;
    viewport()->update();
    notifySelectionChanged();
}

void DocumentView::selectAll() { setSelection(0, static_cast<std::int32_t>(m_text.size())); }

void DocumentView::copy() const
{
    // With nothing selected the clipboard keeps what it has.
    if (SelLength() > 0)
        QGuiApplication::clipboard()->setText(toQString(SelText()));
}

void DocumentView::notifySelectionChanged()
{
    // Skips building the events while no assistive tool is listening.
    if (!QAccessible::isActive())
        return;
    QAccessibleTextCursorEvent cursorEvent(this, m_caret);
    QAccessible::updateAccessibility(&cursorEvent);
    QAccessibleTextSelectionEvent selectionEvent(this, SelStart(), SelStart() + SelLength());
    QAccessible::updateAccessibility(&selectionEvent);
}

// ---- Geometry: lines are laid out one at a time, when they are painted or asked about ----

DocumentView::Piece DocumentView::chunkPiece(const LineChunks& chunks, std::int32_t chunk)
{
    // from and to count characters from the line's start; left and right are distances across the
    // content.
    return {chunks.start(chunk), chunks.end(chunk), chunks.left(chunk), chunks.right(chunk)};
}

// The piece of a line that holds a column: a chunk of a long line, otherwise the whole line.
DocumentView::Piece DocumentView::pieceOf(std::int32_t line, std::int32_t column) const
{
    if (const LineChunks* chunks = m_widths.chunksOf(line))
        return chunkPiece(*chunks, chunks->chunkOf(column));
    // right is the widest width known so far, not this line's own; layOut reads it for chunked
    // lines alone.
    return {0, m_lines.length(line), 0, m_widths.widest()};
}

// As pieceOf, but chosen by a distance across the content, without margin or scrolling.
DocumentView::Piece DocumentView::pieceAt(std::int32_t line, qreal x) const
{
    if (const LineChunks* chunks = m_widths.chunksOf(line))
        return chunkPiece(*chunks, chunks->chunkAt(x));
    return {0, m_lines.length(line), 0, m_widths.widest()};
}

void DocumentView::layOut(QTextLayout& layout, std::int32_t line, const Piece& piece) const
{
    const QString text = m_text.mid(m_lines.start(line) + piece.from, piece.to - piece.from);
    m_charactersLaidOut += text.size();
    layout.setText(text);
    if (!m_widths.chunksOf(line)) {
        layout.setFont(font());
        layout.setTextOption(m_option);
    } else {
        // Chunk edges come from added-up advances, so a chunk must be set in this font to meet its
        // neighbours.
        layout.setFont(m_longLineFont);
        QTextOption option = m_option;
        // The chunk's tabs go to the line's tab stops, not to stops counted from the chunk.
        const qreal tab = m_option.tabStopDistance();
        if (tab > 0 && text.contains(QLatin1Char('\t'))) {
            // With tabs every 48 pixels and a chunk starting at 100, the offset is 4 and the stops
            // fall at 44, 92 and so on, which are 144 and 192 in the line. The loop runs a tab
            // past the chunk's width, so a tab at its very end still finds a stop.
            const qreal offset = std::fmod(piece.left, tab);
            QList<qreal> stops;
            for (int k = 1; k * tab - offset <= piece.right - piece.left + tab; ++k)
                stops.append(k * tab - offset);
            option.setTabArray(stops);
        }
        layout.setTextOption(option);
    }
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    textLine.setLineWidth(1e6); // wider than any piece, so the whole piece is laid out at once
    textLine.setPosition(QPointF(0, 0));
    layout.endLayout();
}

// The result is measured across the content; lineOrigin adds the margin and the scrolling. Just
// the piece holding the position is laid out, so the cost does not grow with a long line's length.
qreal DocumentView::xOf(std::int32_t position) const
{
    const std::int32_t line = m_lines.lineOf(position);
    const std::int32_t column = position - m_lines.start(line);
    const Piece piece = pieceOf(line, column);
    QTextLayout layout;
    layOut(layout, line, piece);
    return piece.left + layout.lineAt(0).cursorToX(column - piece.from);
}

QPointF DocumentView::lineOrigin(std::int32_t line) const
{
    return {qreal(kMargin - horizontalScrollBar()->value()),
            qreal(kMargin + (line - verticalScrollBar()->value()) * m_lineHeight)};
}

std::int32_t DocumentView::fullyVisibleLines() const
{
    return std::max(1, (viewport()->height() - kMargin) / m_lineHeight);
}

QRect DocumentView::cursorRect() const
{
    const QPointF origin = lineOrigin(m_lines.lineOf(m_caret));
    return {qRound(origin.x() + xOf(m_caret)), qRound(origin.y()), 1, m_lineHeight};
}

QRect DocumentView::characterRect(std::int32_t position) const
{
    const auto size = static_cast<std::int32_t>(m_text.size());
    position = std::clamp(position, 0, size);
    const std::int32_t line = m_lines.lineOf(position);
    const QPointF origin = lineOrigin(line);
    const std::int32_t column = position - m_lines.start(line);
    const Piece piece = pieceOf(line, column);
    QTextLayout layout;
    layOut(layout, line, piece);
    const QTextLine textLine = layout.lineAt(0);
    const qreal left = piece.left + textLine.cursorToX(column - piece.from);
    // The line's end has no character to measure, so a space's width stands for it.
    const qreal right = position < m_lines.end(line)
                            ? piece.left + textLine.cursorToX(column + 1 - piece.from)
                            : left + QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
    return QRectF(origin.x() + left, origin.y(), right - left, m_lineHeight).toAlignedRect();
}

std::int32_t DocumentView::positionAt(QPointF point) const
{
    // floor, not a plain cast, which would round towards zero: a point at y 1, above the text's
    // margin, belongs to row -1 and not to row 0.
    const int row = static_cast<int>(std::floor((point.y() - kMargin) / m_lineHeight));
    // Points above or below the text take its first or last line, which lets a drag go on outside
    // the viewport. The clamp needs a line count of at least 1.
    const std::int32_t line =
        std::clamp(verticalScrollBar()->value() + row, 0, m_lines.count() - 1);
    return positionInLine(line, point.x() - lineOrigin(line).x());
}

// x is measured across the content, as xOf gives it. xToCursor answers within the piece, so both
// the piece's and the line's start are added to get a position in the text.
std::int32_t DocumentView::positionInLine(std::int32_t line, qreal x) const
{
    const Piece piece = pieceAt(line, x);
    QTextLayout layout;
    layOut(layout, line, piece);
    return m_lines.start(line) + piece.from + layout.lineAt(0).xToCursor(x - piece.left);
}

void DocumentView::startMeasuring()
{
    // Laying out every line would cost more than the rest of opening a document together, so
    // the widest line is found from the advances of single characters; shaping only ever makes
    // a line a little narrower, and painting widens the room should a line need more. A long
    // line keeps these measures: it is laid out in chunks, with a font whose advances add up.
    const QFontMetricsF metrics(font());
    // Rounded up and kept at 1 or more, because fullyVisibleLines, positionAt and paintEvent
    // divide by it.
    m_lineHeight = std::max(1, static_cast<int>(std::ceil(metrics.height())));
    m_longLineFont = font();
    // Without kerning and shaping a character's width does not depend on its neighbours.
    m_longLineFont.setKerning(false);
    m_longLineFont.setStyleStrategy(QFont::PreferNoShaping);
    CharacterAdvances advances;
    for (std::size_t c = 0; c < advances.latin1.size(); ++c)
        advances.latin1[c] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    advances.tabStop = m_option.tabStopDistance();
    // The metrics are captured by value because the function is still called from later slices,
    // long after this method has returned. A character above 0xFFFF takes two UTF-16 units, so it
    // is measured as a string.
    advances.other = [metrics](char32_t c) -> double {
        if (c > 0xFFFF)
            return metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
        return metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    };

    // Only what is on the screen is measured before it is painted, and the line with the most
    // characters; the rest is measured once the view has painted, a slice at a time between
    // events, and the room to scroll sideways grows as wider lines are found.
    m_measureTimer.stop();
    // Begins the measures anew with these advances. The timer stays stopped until paintEvent has
    // put the shown lines up.
    m_widths.start(std::move(advances));
    measureShown();
    // measureShown updates the bars just when it found a wider line; the line height or the number
    // of lines may have changed without that.
    updateScrollBars();
}

void DocumentView::measureShown()
{
    const std::int32_t first = verticalScrollBar()->value();
    // Reaches one line past those fully visible, where a partly shown line may stand.
    if (m_widths.widenToLines(first, first + fullyVisibleLines()))
        updateScrollBars();
}

void DocumentView::measureSlice()
{
    // About a millisecond of measuring at a time, so that keys and paints go on between slices;
    // a long line is measured across as many slices as it takes.
    constexpr std::int32_t kSliceCharacters = 256 * 1024;
    // The timer has no delay, so it fires again once waiting events are dealt with. It is stopped
    // after the slice that completes the measure, and the bars are touched just when the slice
    // found a wider line.
    const bool widened = m_widths.measureMore(kSliceCharacters);
    if (isWidthMeasured())
        m_measureTimer.stop();
    if (widened)
        updateScrollBars();
}

void DocumentView::updateScrollBars()
{
    const int visibleLines = fullyVisibleLines();
    QScrollBar* vertical = verticalScrollBar();
    // Ends where the last line stands at the bottom: 100 lines with 30 visible give a range of 0
    // to 70.
    vertical->setRange(0, std::max(0, m_lines.count() - visibleLines));
    vertical->setPageStep(visibleLines);
    vertical->setSingleStep(1);

    // A margin on each side and one pixel more, room for a caret after the widest line.
    const int contentWidth = toScrollValue(std::ceil(m_widths.widest()) + 2 * kMargin + 1);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
}

void DocumentView::scrollToShow(std::int32_t start, std::int32_t end)
{
    const std::int32_t endLine = m_lines.lineOf(end);
    const std::int32_t startLine = m_lines.lineOf(start);
    const std::int32_t visibleLines = fullyVisibleLines();
    QScrollBar* vertical = verticalScrollBar();
    std::int32_t first = vertical->value();
    if (endLine < first)
        first = endLine;
    else if (endLine >= first + visibleLines)
        first = endLine - visibleLines + 1;
    if (startLine < first && endLine - startLine < visibleLines)
        first = startLine;
    vertical->setValue(first);

    // The room to scroll sideways must hold the lines brought into view before they are shown.
    const bool startWider = m_widths.widenTo(startLine);
    // The start line's result was taken beforehand, so that || cannot skip measuring either line.
    if (m_widths.widenTo(endLine) || startWider)
        updateScrollBars();
    // Takes off the same margins and pixel that updateScrollBars adds.
    const int room = std::max(1, viewport()->width() - 2 * kMargin - 1);
    const int endX = toScrollValue(xOf(end));
    QScrollBar* horizontal = horizontalScrollBar();
    // Leaves the bar alone while end is in view. With a room of 500 and end at 620, values from
    // 120 to 620 are kept, so a view at 0 moves to 120.
    int left = std::clamp(horizontal->value(), endX - room, endX);
    if (startLine == endLine) {
        const int startX = toScrollValue(xOf(start));
        // The start is brought in just when the whole range fits, so that end does not leave the
        // view for it.
        if (startX < left && endX - startX <= room)
            left = startX;
    }
    horizontal->setValue(left);
}

void DocumentView::Move(double left, double top, double width, double height)
{
    const TwipsScale twips = screenTwips(this);
    setGeometry(toPixels(twips, {left, top, width, height}));
}

// ---- Painting ----

namespace {

QTextCharFormat selectedFormat(const QPalette& pal)
{
    QTextCharFormat selected;
    selected.setBackground(pal.brush(QPalette::Highlight));
    selected.setForeground(pal.brush(QPalette::HighlightedText));
    return selected;
}

// The part of the selection [selStart, selEnd) that lies in the text [from, to), as a range of
// the layout of that text.
QList<QTextLayout::FormatRange> selectedRange(std::int32_t selStart, std::int32_t selEnd,
                                              std::int32_t from, std::int32_t to,
                                              const QTextCharFormat& selected)
{
    QList<QTextLayout::FormatRange> ranges;
    // Both ranges leave out their end. A selection [5, 12) over the text [10, 20) gives a range at
    // 0 of length 2.
    if (selStart < to && selEnd > from) {
        const std::int32_t selectedFrom = std::max(selStart, from);
        ranges.append({selectedFrom - from, std::min(selEnd, to) - selectedFrom, selected});
    }
    return ranges;
}

} // namespace

void DocumentView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    const std::int32_t first = verticalScrollBar()->value();
    const std::int32_t from = first + std::max(0, (area.top() - kMargin) / m_lineHeight);
    const std::int32_t to = std::min(m_lines.count() - 1,
                                     first + std::max(0, (area.bottom() - kMargin) / m_lineHeight));
    const std::int32_t selStart = SelStart();
    const std::int32_t selEnd = selStart + SelLength();
    // -1 matches no line, so no caret is drawn without the focus or in the dark half of a blink.
    const std::int32_t caretLine = hasFocus() && m_caretShown ? m_lines.lineOf(m_caret) : -1;

    const QPalette& pal = palette();
    const QTextCharFormat selected = selectedFormat(pal);
    painter.setPen(pal.color(QPalette::Text));
    const qreal lineBreakWidth = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));

    // Gathered from the lines laid out whole. Should one exceed the measure, the scroll bars are
    // updated from the event queue, because a change of range in the middle of a paint could
    // scroll the content being painted.
    qreal widest = 0;
    for (std::int32_t line = from; line <= to; ++line) {
        if (const LineChunks* chunks = m_widths.chunksOf(line)) {
            // Does not count towards widest: the chunks are placed by the measure itself, so
            // painting them tells nothing new about the width.
            paintLongLine(painter, line, *chunks, area);
            continue;
        }
        QTextLayout layout;
        layOut(layout, line, pieceOf(line, 0));
        const std::int32_t start = m_lines.start(line);
        const std::int32_t end = m_lines.end(line);
        const QPointF origin = lineOrigin(line);
        layout.draw(&painter, origin, selectedRange(selStart, selEnd, start, end, selected));
        const QTextLine textLine = layout.lineAt(0);
        // m_lines.end leaves out the line break, so a selection reaching past it covers the break,
        // shown as a block one space wide. For a line from 0 to 5, a selection of 0 to 5 shows no
        // block and one of 0 to 6 does.
        if (selStart <= end && selEnd > end) // the line break is selected too
            painter.fillRect(QRectF(origin.x() + textLine.naturalTextWidth(), origin.y(),
                                    lineBreakWidth, m_lineHeight),
                             pal.brush(QPalette::Highlight));
        if (line == caretLine)
            layout.drawCursor(&painter, origin, m_caret - start, 1);
        widest = std::max(widest, textLine.naturalTextWidth());
    }
    // The measure at load is the font's; should shaping make a line wider, make room for it.
    if (m_widths.widenToLaidOut(widest))
        QMetaObject::invokeMethod(
            this, [this] { updateScrollBars(); }, Qt::QueuedConnection);
    // What is on the screen is up: the lines not shown are measured from now on.
    if (!isWidthMeasured() && !m_measureTimer.isActive())
        m_measureTimer.start(0, this);
}

// Only the chunks across the painted area are laid out, each where the line's measure puts it.
void DocumentView::paintLongLine(QPainter& painter, std::int32_t line, const LineChunks& chunks,
                                 QRect area) const
{
    const std::int32_t start = m_lines.start(line);
    const std::int32_t end = m_lines.end(line);
    const std::int32_t selStart = SelStart();
    const std::int32_t selEnd = selStart + SelLength();
    // -1 lies before every chunk, so the test in the loop fails when the caret is hidden or on
    // another line.
    const std::int32_t caretColumn =
        hasFocus() && m_caretShown && m_lines.lineOf(m_caret) == line ? m_caret - start : -1;
    const QPalette& pal = palette();
    const QTextCharFormat selected = selectedFormat(pal);
    const QPointF origin = lineOrigin(line);
    // A glyph may reach a little past its advance: take in the chunks just outside the area too.
    const qreal overhang = m_lineHeight;
    // Subtracting the origin turns the area's edge into a distance across the line, which is what
    // chunkAt takes.
    const std::int32_t firstChunk = chunks.chunkAt(area.left() - origin.x() - overhang);
    // The cap counts from the first chunk: starting at chunk 10, no chunk after 73 is painted.
    const std::int32_t lastChunk =
        std::min(chunks.chunkAt(area.right() + 1 - origin.x() + overhang),
                 firstChunk + kMostChunksPainted - 1);
    for (std::int32_t chunk = firstChunk; chunk <= lastChunk; ++chunk) {
        const Piece piece = chunkPiece(chunks, chunk);
        QTextLayout layout;
        layOut(layout, line, piece);
        const QPointF at = origin + QPointF(piece.left, 0);
        layout.draw(
            &painter, at,
            selectedRange(selStart, selEnd, start + piece.from, start + piece.to, selected));
        // A caret between two chunks is drawn with the later one, or it would be drawn twice.
        // After the last chunk there is no later one, so that chunk takes it.
        if (caretColumn >= piece.from &&
            (caretColumn < piece.to || (caretColumn == piece.to && chunk + 1 == chunks.count())))
            layout.drawCursor(&painter, at, caretColumn - piece.from, 1);
    }
    // The line is not laid out whole, so its measured width tells where the break goes.
    if (selStart <= end && selEnd > end) // the line break is selected too
        painter.fillRect(QRectF(origin.x() + chunks.width(), origin.y(),
                                QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')),
                                m_lineHeight),
                         pal.brush(QPalette::Highlight));
}

void DocumentView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Ranges first: in a taller view the top line may have to move up, and measureShown starts
    // from the top line.
    updateScrollBars();
    measureShown();
}

void DocumentView::scrollContentsBy(int, int dy)
{
    // Sideways scrolling brings no new lines into view, so there is nothing to measure for it.
    if (dy != 0)
        measureShown();
    viewport()->update();
}

void DocumentView::restartCaretBlink()
{
    m_caretShown = true;
    // The flash time is a whole cycle of on and off, so the timer runs at half of it: 1000 ms
    // toggles the caret every 500. A time below 2, as when blinking is turned off, leaves the
    // caret steady.
    const int flashTime = QApplication::cursorFlashTime();
    if (hasFocus() && flashTime >= 2)
        m_caretBlink.start(flashTime / 2, this);
    else
        m_caretBlink.stop();
    // A pixel more on each side, since the caret's place is rounded.
    viewport()->update(cursorRect().adjusted(-1, 0, 1, 0));
}

void DocumentView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_measureTimer.timerId()) {
        measureSlice();
    } else if (event->timerId() == m_caretBlink.timerId()) {
        m_caretShown = !m_caretShown;
        viewport()->update(cursorRect().adjusted(-1, 0, 1, 0));
    } else if (event->timerId() == m_dragScroll.timerId()) {
        const QRect inside = viewport()->rect();
        // Faster the further the pointer is past the top or the bottom edge.
        const double above = inside.top() - m_lastMousePoint.y();
        const double below = m_lastMousePoint.y() - inside.bottom();
        // At most one of the two distances is positive. With the pointer 20 pixels above the top
        // edge, above is 20 and the view scrolls up; the sign is chosen below from above.
        const int lines = m_dragLines.step(std::max(above, below), kDragScrollMs);
        QScrollBar* vertical = verticalScrollBar();
        vertical->setValue(vertical->value() +
                           (above > 0 ? -lines : lines) * vertical->singleStep());
        if (m_lastMousePoint.x() < inside.left())
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (m_lastMousePoint.x() > inside.right())
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // The resting pointer now lies over other text, so the selection is stretched to it again
        // without a mouse move.
        dragTo(m_lastMousePoint);
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void DocumentView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartCaretBlink();
}

void DocumentView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_caretBlink.stop();
    // The blink timer is stopped as well, so nothing shows the caret again until the focus
    // returns; the selection stays.
    m_caretShown = false;
    viewport()->update(cursorRect().adjusted(-1, 0, 1, 0));
}

void DocumentView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // The line height, the advances and both scroll ranges rest on the font, so all are worked out
    // again.
    if (event->type() == QEvent::FontChange)
        startMeasuring();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::EnabledChange)
        viewport()->update();
}

// ---- Keys ----

void DocumentView::keyPressEvent(QKeyEvent* event)
{
    std::int16_t keyCode = virtualKeyCode(event->key());
    if (keyCode != 0) {
        // Listeners see the key before the view acts on it. One that sets keyCode to 0 has dealt
        // with the key, and the view does nothing more; a key that has no code to begin with is
        // not announced.
        Q_EMIT KeyDown(keyCode, event->modifiers());
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (event->matches(QKeySequence::Copy))
        copy();
    else if (!handleMotionKey(event)) {
        event->ignore(); // read-only: typing changes nothing and goes on to the window
        return;
    }
    event->accept();
}

// Returns true for a motion key even when the caret cannot move, so that such a key at the text's
// end is still taken and does not go on to the window.
bool DocumentView::handleMotionKey(QKeyEvent* event)
{
    struct MotionKey {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
        Motion motion;
    };
    // Each entry pairs the key that moves with the one that extends the selection. matches() goes
    // by the platform's own bindings, so one entry may answer to several keys.
    static constexpr MotionKey kMotionKeys[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Motion::NextChar},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Motion::PreviousChar},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Motion::NextWord},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Motion::PreviousWord},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Motion::NextLine},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Motion::PreviousLine},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Motion::StartOfLine},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Motion::EndOfLine},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument,
         Motion::StartOfDocument},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument,
         Motion::EndOfDocument},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Motion::NextPage},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Motion::PreviousPage},
    };
    for (const MotionKey& key : kMotionKeys) {
        if (event->matches(key.move)) {
            moveCaret(key.motion, Extend::No);
            return true;
        }
        if (event->matches(key.select)) {
            moveCaret(key.motion, Extend::Yes);
            return true;
        }
    }
    return false;
}

bool DocumentView::event(QEvent* event)
{
    // Keys the view uses are its own, ahead of any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            // Accepting the override makes Qt deliver the key as an ordinary key press, which
            // keyPressEvent handles, instead of setting off a shortcut.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

std::int32_t DocumentView::verticalTarget(std::int32_t lines)
{
    if (m_goalX < 0)
        m_goalX = xOf(m_caret);
    const std::int32_t line = std::clamp(m_lines.lineOf(m_caret) + lines, 0, m_lines.count() - 1);
    return positionInLine(line, m_goalX);
}

void DocumentView::moveCaret(Motion motion, Extend extend)
{
    const std::u16string_view text = chars();
    const auto size = static_cast<std::int32_t>(text.size());
    // Without extending, a step to the next or previous character just drops the selection at that
    // side: from a selection of 4 to 9, next goes to 9 and previous to 4. The other motions start
    // from the caret.
    const bool collapse = extend == Extend::No && m_anchor != m_caret;
    const std::int32_t page = fullyVisibleLines();
    std::int32_t target = m_caret;
    bool keepsColumn = false;
    switch (motion) {
    case Motion::NextChar:
        target = collapse ? std::max(m_anchor, m_caret) : std::min(size, m_caret + 1);
        break;
    case Motion::PreviousChar:
        target = collapse ? std::min(m_anchor, m_caret) : std::max(0, m_caret - 1);
        break;
    case Motion::NextWord: target = nextWordStart(text, m_caret); break;
    case Motion::PreviousWord: target = previousWordStart(text, m_caret); break;
    case Motion::NextLine:
    case Motion::PreviousLine:
        target = verticalTarget(motion == Motion::NextLine ? 1 : -1);
        keepsColumn = true;
        break;
    case Motion::NextPage:
    case Motion::PreviousPage: {
        const std::int32_t lines = motion == Motion::NextPage ? page : -page;
        target = verticalTarget(lines);
        // The view moves by the same number of lines as the caret, which so keeps its height in
        // the window as far as the text allows.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + lines);
        keepsColumn = true;
        break;
    }
    case Motion::StartOfLine: target = m_lines.start(m_lines.lineOf(m_caret)); break;
    case Motion::EndOfLine: target = m_lines.end(m_lines.lineOf(m_caret)); break;
    case Motion::StartOfDocument: target = 0; break;
    case Motion::EndOfDocument: target = size; break;
    }
    // Saved because setSelection clears it; without it the next vertical move would aim at the
    // column of a shorter line passed on the way.
    const qreal goalX = m_goalX;
    // A plain move puts both ends at the target; extending leaves the anchor where it was.
    setSelection(extend == Extend::Yes ? m_anchor : target, target);
    if (keepsColumn)
        m_goalX = goalX;
    scrollToShow(target, target);
}

// ---- Mouse ----

void DocumentView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_selectingByMouse = true;
    m_lastMousePoint = event->position();
    const std::int32_t position = positionAt(event->position());
    // A third click soon after a double click, where it was, takes the whole line.
    if (m_sinceDoubleClick.isValid() &&
        !m_sinceDoubleClick.hasExpired(QApplication::doubleClickInterval()) &&
        (event->position() - m_doubleClickPoint).manhattanLength() <
            QApplication::startDragDistance()) {
        // Used up, so that a fourth quick click counts as a plain one. The line is selected
        // without its break, and as the anchor is at its start, a drag goes on from there.
        m_sinceDoubleClick.invalidate();
        const std::int32_t line = m_lines.lineOf(position);
        setSelection(m_lines.start(line), m_lines.end(line));
        return;
    }
    // With Shift held the anchor stays, so the click extends the selection to where it falls.
    setSelection(event->modifiers() & Qt::ShiftModifier ? m_anchor : position, position);
    scrollToShow(position, position);
}

void DocumentView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // Leaves the anchor at the word's start; a drag that follows goes on from there character by
    // character.
    const TextRange word = wordAt(chars(), positionAt(event->position()));
    setSelection(word.start, word.end);
    m_selectingByMouse = true;
    m_lastMousePoint = event->position();
    m_doubleClickPoint = event->position();
    // Starts the time within which mousePressEvent takes another click at this point as the third.
    m_sinceDoubleClick.start();
}

void DocumentView::mouseMoveEvent(QMouseEvent* event)
{
    // The drag must have begun in this view and the button still be held; other moves are left to
    // the base class.
    if (!m_selectingByMouse || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // Kept for timerEvent, which goes on scrolling and selecting towards this point while the
    // pointer rests outside the viewport. Back inside, the moves alone are enough and the timer
    // stops.
    m_lastMousePoint = event->position();
    dragTo(m_lastMousePoint);
    if (viewport()->rect().contains(m_lastMousePoint.toPoint()))
        m_dragScroll.stop();
    else if (!m_dragScroll.isActive())
        m_dragScroll.start(kDragScrollMs, this);
}

void DocumentView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_selectingByMouse) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_selectingByMouse = false;
    // The release may come with the pointer still outside, where mouseMoveEvent has left the timer
    // running.
    m_dragScroll.stop();
    m_dragLines.reset();
    // Where the desktop has a selection clipboard, a selection made with the mouse goes there.
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A plain click selects nothing and so leaves the selection clipboard as it is.
    if (SelLength() > 0 && clipboard->supportsSelection())
        clipboard->setText(toQString(SelText()), QClipboard::Selection);
}

// The anchor stays put; points outside the text are allowed, as positionAt brings them to the
// nearest line.
void DocumentView::dragTo(QPointF point) { setSelection(m_anchor, positionAt(point)); }

void DocumentView::contextMenuEvent(QContextMenuEvent* event)
{
    // Lives on the stack because exec returns after the menu has closed. The window's actions
    // added to it are not owned by it and stay when it goes.
    QMenu menu(this);
    QAction* copyAction = menu.addAction(tr("&Copy"), this, [this] { copy(); });
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(SelLength() > 0);
    menu.addSeparator();
    QAction* selectAllAction = menu.addAction(tr("Select &All"), this, [this] { selectAll(); });
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    selectAllAction->setEnabled(!m_text.isEmpty());
    // The commands its window gives the view (QWidget::addAction) follow its own.
    if (!actions().isEmpty()) {
        menu.addSeparator();
        menu.addActions(actions());
    }
    menu.exec(event->globalPos());
}

} // namespace tvt
