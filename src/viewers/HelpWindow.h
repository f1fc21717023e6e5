#pragma once

#include <QWidget>

namespace tvt {

class RichTextView;

// The help window: the help document in a fixed-size window. It has no code of its own.
class HelpWindow final : public QWidget {
    Q_OBJECT

public:
    HelpWindow();

    RichTextView* RichTextBox1() const { return m_richTextBox1; }

private:
    RichTextView* m_richTextBox1 = nullptr;
};

} // namespace tvt
