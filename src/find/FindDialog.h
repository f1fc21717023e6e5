#pragma once

#include <QWidget>

namespace tvt {

class FindDialogInstance;

// The find dialog window, captioned "Search". Its controls arrive with the find engine.
class FindDialog final : public QWidget {
    Q_OBJECT

public:
    explicit FindDialog(FindDialogInstance& instance);

    void Form_Load();

private:
    FindDialogInstance& m_instance;
};

} // namespace tvt
