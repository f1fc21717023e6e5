#pragma once

#include <QWidget>

namespace tvt {

// Placeholder until its contents are built: an empty window with its caption.
class WebsitesWindow final : public QWidget {
    Q_OBJECT

public:
    WebsitesWindow();
};

} // namespace tvt
