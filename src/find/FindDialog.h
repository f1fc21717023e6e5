#pragma once

#include "find/FindDialogPlacement.h"

#include <QWidget>

class QCheckBox;
class QWindow;
class QLineEdit;
class QPushButton;

namespace tvt {

class FindDialogState;

// The find dialog window, captioned "Search": a search field, a Find button and the options
// "Whole word only" and "Match case", above every ordinary window. It forwards what the user
// does to its state; its instance sets its controls for the state. The three find dialogs are
// this class.
class FindDialog final : public QWidget {
    Q_OBJECT

public:
    explicit FindDialog(FindDialogState& state);

    void Form_Load();

    QLineEdit* Text1() const { return m_text1; }   // the search field
    QCheckBox* Check1() const { return m_check1; } // "Whole word only"
    QCheckBox* Check2() const { return m_check2; } // "Match case"

    // Moves and sizes the whole window, frame included, as the platform counts it.
    void place(const FindDialogPlacement& placement);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Activate();
    void Text1_GotFocus();
    // Whether the window is the dialog's own: the dialog, or a box or menu that stands for it.
    bool isOwnWindow(const QWindow* window) const;

    FindDialogState& m_state;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QCheckBox* m_check2 = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    // Activation is due on the next WindowActivate: the dialog has been shown, or the user has
    // gone to another window of the program since. Coming back from the dialog's own message
    // box or from another application is no activation.
    bool m_activationDue = false;
};

} // namespace tvt
