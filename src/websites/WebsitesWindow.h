#pragma once

#include <QWidget>

#include <string_view>

namespace tvt {

class UrlOpener;

// The websites window: 17 links in framed boxes under nine headings, in a window of fixed
// size. It has no code of its own; each link loads its stored settings as the window is built
// and does the rest itself.
class WebsitesWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr std::string_view kName = "Form11"; // window kind and objectName

    explicit WebsitesWindow(UrlOpener& urls);
};

} // namespace tvt
