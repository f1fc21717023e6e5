#pragma once

#include <QAccessibleWidget>

namespace tvt {

class DocumentView;

// What assistive technology sees of a document area: read-only multi-line text whose
// characters, caret and selection it can read, and whose caret and selection it can set. A word
// runs from a place where moving by words stops (Ctrl+Right, isWordStop) to the next one, its
// trailing blanks included; only a word as Unicode has it ("don't", "3.14") stays whole, where
// the caret stops inside it. So the word at the caret after Ctrl+Right or Ctrl+Left is the one
// the next Ctrl+Right passes over, and a line break, an empty line or a run of punctuation is a
// word of its own, never the end of the word before it.
class DocumentViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DocumentViewAccessible(DocumentView* view);

    // Registers the interface for every document area; once is enough, later calls do nothing.
    static void install();

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;

private:
    DocumentView* view() const;
    // Offset as assistive technology gives it (-2 the caret, -1 the end) as a place in the text,
    // or -1 where it lies outside.
    int textOffset(int offset) const;
};

} // namespace tvt
