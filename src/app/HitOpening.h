#pragma once

#include "search/HitOpener.h"

#include <QObject>

#include <optional>

namespace tvt {

class WindowInstances;

// Shows a hit of the search over every document in the viewer of its document: the viewer opened
// or brought to the front, the hit selected and scrolled into view, and the viewer's find dialog
// bound to it with the search's options, so that F2 goes on from the hit. While the user's game
// is read, a hit in one of its documents waits for it, as the main window's commands do.
class HitOpening final : public QObject, public HitOpener {
    Q_OBJECT

public:
    explicit HitOpening(WindowInstances& windows);

    void openHit(DocumentId document, std::int32_t position, std::int32_t length,
                 SearchOptions options) override;

private:
    struct Hit {
        DocumentId document;
        std::int32_t position;
        std::int32_t length;
        SearchOptions options;
    };
    void show(const Hit& hit);
    void gameReady();

    WindowInstances& m_windows;
    std::optional<Hit> m_waiting; // the latest hit asked for while the game is read
};

} // namespace tvt
