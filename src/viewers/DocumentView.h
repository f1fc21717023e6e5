#pragma once

#include "documents/DocumentSource.h"
#include "platform/TextView.h"
#include "viewers/DragScroll.h"
#include "viewers/LineChunks.h"
#include "viewers/LineWidths.h"
#include "viewers/TextLines.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QFont>
#include <QString>
#include <QTextOption>

#include <cstdint>

class QPainter;
class QTextLayout;

namespace tvt {

// The document area of the viewers and the help window: a read-only plain text view that the
// user moves through with keys and mouse, selects from and copies from, with tab stops every
// 720 twips. Selections made from code are shown and scrolled into view, also while another
// window has the focus.
//
// It keeps the text in one string with an index of its line starts, and lays out only the
// lines it paints, so a document of 300,000 characters costs little more than its text. The
// widths of the lines (LineWidths) are measured as they come into view, and the rest between
// events once the view has painted, so that opening a document of millions of lines costs what
// opening a short one does; the room to scroll sideways grows as wider lines are found. A very
// long line is measured once from the advances of its characters and laid out a chunk at a
// time, only where it is painted or asked about, so that one line of millions of characters
// costs no more to show, move through or click in than a short one.
class DocumentView final : public QAbstractScrollArea, public TextView {
    Q_OBJECT

public:
    explicit DocumentView(QWidget* parent = nullptr);

    // Puts a document in place, as the window is built; the caret at its start.
    void setDocument(DocumentId id, const DocumentSource& source = builtInDocuments());
    // Replaces the text; the caret goes to its start and the view to its top.
    void setPlainText(const QString& text);
    // The view's text; one given by a DocumentSource is that source's own text, not a copy.
    const QString& toPlainText() const { return m_text; }
    bool isTextEmpty() const { return m_text.isEmpty(); }

    std::u16string Text() const override;
    std::int32_t SelStart() const override;
    void setSelStart(std::int32_t position) override;
    std::int32_t SelLength() const override;
    void setSelLength(std::int32_t length) override;
    std::u16string SelText() const override;
    std::u16string_view peekText(std::u16string& buffer) const override;
    std::uint64_t textRevision() const override { return m_textRevision; }

    // The selection as anchor (where it began) and caret; both in 0..size of the text.
    void setSelection(std::int32_t anchor, std::int32_t caret);
    std::int32_t anchor() const { return m_anchor; }
    std::int32_t caret() const { return m_caret; }
    void selectAll();
    // Puts the selected text on the clipboard; nothing happens without a selection.
    void copy() const;

    qreal tabStopDistance() const { return m_option.tabStopDistance(); }
    // The caret, in the coordinates of the viewport.
    QRect cursorRect() const;
    // The rectangle of the character at the position, in the coordinates of the viewport.
    QRect characterRect(std::int32_t position) const;
    // The text position nearest to a point of the viewport.
    std::int32_t positionAt(QPointF point) const;
    // Scrolls as little as it takes to show the range, its end (the caret side) first.
    void scrollToShow(std::int32_t start, std::int32_t end);

    // Places the view in its window; all four in twips of the window's client area.
    void Move(double left, double top, double width, double height);

    // How many characters the view has laid out since it was made. Painting, the caret and the
    // mouse lay out only the part of a line they need, so this grows with what is shown and
    // asked about, not with the length of the lines.
    std::int64_t charactersLaidOut() const { return m_charactersLaidOut; }
    // How many characters the view has measured (added up the advances of) since it was made.
    // Before the first paint only what is on the screen is measured, and the line with the most
    // characters; the rest once the view has painted, a slice at a time between events.
    std::int64_t charactersMeasured() const { return m_widths.charactersMeasured(); }
    // Whether every line has been measured, so that the room to scroll sideways is the whole
    // text's.
    bool isWidthMeasured() const { return m_widths.isMeasured(); }

Q_SIGNALS:
    // A key went down. keyCode is the Windows virtual-key code (F2 is 113); a handler that sets
    // it to 0 cancels the key. Keys without such a code are not reported. The handler changes
    // keyCode in place and the view reads it back once the signal returns, so the connection
    // must be a direct one (as the default is within the view's thread): a queued one hands its
    // handler a copy, and cancels nothing.
    void KeyDown(std::int16_t& keyCode, Qt::KeyboardModifiers shift);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    enum class Motion {
        NextChar,
        PreviousChar,
        NextWord,
        PreviousWord,
        NextLine,
        PreviousLine,
        StartOfLine,
        EndOfLine,
        StartOfDocument,
        EndOfDocument,
        NextPage,
        PreviousPage
    };
    enum class Extend { No, Yes };

    bool handleMotionKey(QKeyEvent* event);
    void moveCaret(Motion motion, Extend extend);
    std::int32_t verticalTarget(std::int32_t lines);

    // The columns of a line laid out together (the whole of a short line, a chunk of a long
    // one) and where they begin and end across the line.
    struct Piece {
        std::int32_t from = 0;
        std::int32_t to = 0;
        qreal left = 0;
        qreal right = 0;
    };
    static Piece chunkPiece(const LineChunks& chunks, std::int32_t chunk);
    // The piece that holds the column (a line's end belongs to its last piece).
    Piece pieceOf(std::int32_t line, std::int32_t column) const;
    // The piece across which x lies.
    Piece pieceAt(std::int32_t line, qreal x) const;
    void layOut(QTextLayout& layout, std::int32_t line, const Piece& piece) const;
    void paintLongLine(QPainter& painter, std::int32_t line, const LineChunks& chunks,
                       QRect area) const;
    qreal xOf(std::int32_t position) const;
    // The position in the line nearest to x, which counts from the line's left end.
    std::int32_t positionInLine(std::int32_t line, qreal x) const;
    QPointF lineOrigin(std::int32_t line) const;
    std::int32_t fullyVisibleLines() const;
    void setText(const QString& text, SharedText shared);
    // The text as the logic reads it. Not through QString::utf16(), which would copy a text the
    // view shares, to end it in a 0.
    std::u16string_view chars() const
    {
        return {reinterpret_cast<const char16_t*>(m_text.constData()), std::size_t(m_text.size())};
    }
    // Measures the text anew (for a new text or font): what is shown now, the rest later.
    void startMeasuring();
    void measureShown();
    void measureSlice();
    void updateScrollBars();
    void restartCaretBlink();
    void dragTo(QPointF point);
    void notifySelectionChanged();

    QString m_text;
    SharedText m_sharedText;          // the source's text that m_text shows, or null for its own
    std::uint64_t m_textRevision = 0; // new with each text set
    TextLines m_lines;
    QTextOption m_option;
    QFont m_longLineFont; // the font without kerning or shaping, whose advances simply add up
    LineWidths m_widths;  // of m_text's lines, from the font's advances
    QBasicTimer m_measureTimer;
    mutable std::int64_t m_charactersLaidOut = 0;
    std::int32_t m_anchor = 0;
    std::int32_t m_caret = 0;
    qreal m_goalX = -1; // the column an Up or Down keeps to, or -1 when none is kept
    int m_lineHeight = 1;
    bool m_caretShown = false;
    bool m_selectingByMouse = false;
    QPointF m_lastMousePoint;
    QBasicTimer m_caretBlink;
    QBasicTimer m_dragScroll;
    DragScroll m_dragLines;
    QElapsedTimer m_sinceDoubleClick; // a third click within a double-click interval takes the line
    QPointF m_doubleClickPoint;
};

} // namespace tvt
