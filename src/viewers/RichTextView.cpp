#include "viewers/RichTextView.h"

#include "documents/StoredFormReader.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/ScreenTwips.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace tvt {

namespace {

constexpr double kDefaultTabTwips = 720;

// The Windows virtual-key code of a Qt key, or 0 for a key without one.
std::int16_t virtualKeyCode(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<std::int16_t>(112 + (key - Qt::Key_F1));
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<std::int16_t>(key);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

} // namespace

RichTextView::RichTextView(QWidget* parent) : QPlainTextEdit(parent)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.5);
    setFont(font);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabStopDistance(screenTwips(this).toPixelsX(kDefaultTabTwips));
    setUndoRedoEnabled(false);

    // Show a selection made from code in full colour even when the window is not active.
    QPalette pal = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setBrush(QPalette::Inactive, role, pal.brush(QPalette::Active, role));
    setPalette(pal);

    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        m_plainTextCurrent = false;
        m_plainText.clear();
    });
}

void RichTextView::setDocument(DocumentId id)
{
    std::u16string text;
    const std::string error = readStoredFormText(storedForm(id), text);
    // The documents are compiled in and checked by the tests; a failure here is a build fault.
    Q_ASSERT_X(error.empty(), "RichTextView::setDocument", error.c_str());
    setPlainText(toQString(text));
    moveCursor(QTextCursor::Start);
}

std::u16string RichTextView::Text() const { return toU16String(toPlainText()); }

std::u16string_view RichTextView::peekText(std::u16string&) const
{
    if (!m_plainTextCurrent) {
        m_plainText = toPlainText();
        m_plainTextCurrent = true;
    }
    return {reinterpret_cast<const char16_t*>(m_plainText.utf16()),
            static_cast<std::size_t>(m_plainText.size())};
}

bool RichTextView::isTextEmpty() const { return document()->isEmpty(); }

std::int32_t RichTextView::documentEnd() const
{
    return std::max(0, document()->characterCount() - 1);
}

std::int32_t RichTextView::SelStart() const { return textCursor().selectionStart(); }

void RichTextView::setSelStart(std::int32_t position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(position, 0, documentEnd()));
    setTextCursor(cursor);
}

std::int32_t RichTextView::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextView::setSelLength(std::int32_t length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + std::max(0, length), start, documentEnd()),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    viewport()->update();
}

std::u16string RichTextView::SelText() const
{
    // A selection holds paragraph separators where the plain text holds line breaks.
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return toU16String(text);
}

void RichTextView::Move(double left, double top, double width, double height)
{
    const TwipsScale twips = screenTwips(this);
    setGeometry(twips.toPixelsX(left), twips.toPixelsY(top), twips.toPixelsX(width),
                twips.toPixelsY(height));
}

void RichTextView::keyPressEvent(QKeyEvent* event)
{
    std::int16_t keyCode = virtualKeyCode(event->key());
    if (keyCode != 0) {
        Q_EMIT KeyDown(keyCode, event->modifiers());
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace tvt
