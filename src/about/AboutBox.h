#pragma once

#include "about/SystemInfoLauncher.h"

#include <QDialog>

#include <string_view>

class QLabel;
class QPushButton;

namespace tvt {

struct DesktopServices;

// The about box: the program's title, version, description and disclaimer, and a button that
// starts the system information program. A fixed dialog frame shown modelessly; OK is both the
// default and the cancel button.
class AboutBox final : public QDialog {
    Q_OBJECT

public:
    static constexpr std::string_view kName = "frmAbout"; // window kind and objectName

    explicit AboutBox(const DesktopServices& services);

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();

    // Escape and the close box end where OK does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The colours the layout fixes, as far as the palette lets them be read.
    void paintFixedColours();

    SystemInfoLauncher m_launcher;
    QLabel* m_picIcon = nullptr;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblVersion = nullptr;
    QLabel* m_lblDescription = nullptr;
    QLabel* m_lblDisclaimer = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdSysInfo = nullptr;
};

} // namespace tvt
