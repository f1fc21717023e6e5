/*
 * Takes a search hit to its viewer, either at once or when the game's documents are in place. A
 * hit that must wait is held in a single slot, which the loader's ready signal empties. Both ways
 * end in the same showing step, which finds the viewer by document, selects the hit and hands the
 * search to the find dialog.
 */
#include "app/HitOpening.h"

#include "app/GameLoader.h"
#include "app/WindowInstances.h"
#include "core/WindowInstance.h"
#include "find/FindDialogInstance.h"
#include "viewers/DocumentView.h"
#include "viewers/ViewerKind.h"
#include "viewers/ViewerWindow.h"

#include <algorithm>
#include <utility>

namespace tvt {

HitOpening::HitOpening(WindowInstances& windows) : m_windows(windows)
{
    if (GameLoader* game = m_windows.game())
        connect(game, &GameLoader::ready, this, &HitOpening::gameReady);
}

void HitOpening::openHit(DocumentId document, std::int32_t position, std::int32_t length,
                         SearchOptions options)
{
    const Hit hit{document, position, length, options};
    const GameLoader* game = m_windows.game();
    // Holds only until the first read is done; during a later read the hit is shown in the text at
    // hand.
    if (game != nullptr && game->isReading() && game->replaces(document)) {
        m_waiting = hit;
        return;
    }
    show(hit);
}

void HitOpening::show(const Hit& hit)
{
    const auto kinds = viewerKinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                   [&](const ViewerKind& k) { return k.document == hit.document; });
    if (kind == kinds.end())
        return; // no viewer shows the document (the help is not searched)
    WindowInstance& instance = m_windows.viewer(kind->id);
    instance.show();
    auto* viewer = static_cast<ViewerWindow*>(instance.widget());
    // Setting the length after the start shows the selection and scrolls it into view.
    viewer->Text1()->setSelStart(hit.position);
    viewer->Text1()->setSelLength(hit.length);
    m_windows.findDialog(kind->findDialog)
        .state()
        .takeSearch(*viewer, hit.options.WholeWord, hit.options.MatchCase);
}

void HitOpening::gameReady()
{
    // The slot is emptied as it is read, because ready comes after every read and would otherwise
    // show the old hit again.
    if (const std::optional<Hit> hit = std::exchange(m_waiting, std::nullopt))
        show(*hit);
}

} // namespace tvt
