#pragma once

#include "documents/DocumentSource.h"
#include "find/FindOwner.h"
#include "viewers/ViewerKind.h"

#include <QWidget>

class QPushButton;

namespace tvt {

class FindDialogInstance;
class DocumentView;

// A reference viewer: a document below a "Search" button, F2 to search again (Shift+F3 backward),
// and the binding of its find dialog. The five viewers are this one class, configured by their
// ViewerKind; each is given the one find dialog instance it uses and where its document comes from.
class ViewerWindow final : public QWidget, public FindOwner {
    Q_OBJECT

public:
    ViewerWindow(ViewerId id, FindDialogInstance& findDialog, const DocumentSource& documents);
    ~ViewerWindow() override;

    const ViewerKind& kind() const { return m_kind; }
    DocumentView* Text1() const { return m_text1; }
    QPushButton* Command1() const { return m_command1; }

    void Form_Load();
    // Takes the document anew from where it came from, as the window was built: after the game
    // is read again. The first visible line and the selection (anchor and caret, each by its line
    // and its column in the line) stay where the new text still has them, and go to the nearest
    // place that it has (the end of a shorter line, the end of the text) where it does not. A
    // document read again the same is left as it is.
    void documentChanged();

    // What the find dialog bound to this viewer uses of it.
    TwipsRect outerGeometryTwips() const override;
    TextView& documentView() override;
    void returnToDocument() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Resize();
    void Form_Unload();
    void Command1_Click();
    void Text1_KeyDown(std::int16_t& keyCode, Qt::KeyboardModifiers shift);

    const ViewerKind& m_kind;
    FindDialogInstance& m_findDialog;
    const DocumentSource& m_documents;
    SharedText m_shown; // the text Text1 shows
    DocumentView* m_text1 = nullptr;
    QPushButton* m_command1 = nullptr;
};

} // namespace tvt
