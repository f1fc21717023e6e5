#include "find/FindDialog.h"

#include "app/ApplicationIcon.h"
#include "find/FindDialogInstance.h"

namespace tvt {

FindDialog::FindDialog(FindDialogInstance& instance) : QWidget(nullptr), m_instance(instance)
{
    setWindowIcon(applicationIcon());
}

void FindDialog::Form_Load() { setWindowTitle(QStringLiteral("Search")); }

} // namespace tvt
