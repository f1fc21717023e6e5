#pragma once

#include "documents/DocumentCatalogue.h"
#include "platform/TextView.h"

#include <QPlainTextEdit>

#include <cstdint>

namespace tvt {

// The document area of the viewers and the help window: a read-only plain text view that the
// user can move through with keys and mouse, with tab stops every 720 twips. Selections made
// from code are shown and scrolled into view, also while another window has the focus.
class RichTextView final : public QPlainTextEdit, public TextView {
    Q_OBJECT

public:
    explicit RichTextView(QWidget* parent = nullptr);

    // Puts a constant document in place, as the window is built; the caret at its start.
    void setDocument(DocumentId id);

    std::u16string Text() const override;
    std::int32_t SelStart() const override;
    void setSelStart(std::int32_t position) override;
    std::int32_t SelLength() const override;
    void setSelLength(std::int32_t length) override;
    std::u16string SelText() const override;
    // The plain text kept from its last change, so that a find dialog copies it in one pass.
    std::u16string_view peekText(std::u16string& buffer) const override;

    bool isTextEmpty() const;

    // Places the view in its window; all four in twips of the window's client area.
    void Move(double left, double top, double width, double height);

Q_SIGNALS:
    // A key went down. keyCode is the Windows virtual-key code (F2 is 113); a handler that sets
    // it to 0 cancels the key. Keys without such a code are not reported.
    void KeyDown(std::int16_t& keyCode, Qt::KeyboardModifiers shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::int32_t documentEnd() const;

    mutable QString m_plainText; // toPlainText() as of the last change, once asked for
    mutable bool m_plainTextCurrent = false;
};

} // namespace tvt
