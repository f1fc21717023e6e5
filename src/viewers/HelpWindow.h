#pragma once

#include <QWidget>

#include <string_view>

namespace tvt {

class DocumentView;

// The help window: the help document in a fixed-size window. It has no code of its own.
class HelpWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr std::string_view kName = "Form10"; // window kind and objectName

    HelpWindow();

    DocumentView* RichTextBox1() const { return m_richTextBox1; }

private:
    DocumentView* m_richTextBox1 = nullptr;
};

} // namespace tvt
