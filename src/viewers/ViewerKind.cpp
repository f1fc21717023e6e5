#include "viewers/ViewerKind.h"

#include "core/RowsInIdOrder.h"

#include <array>
#include <cstddef>

namespace tvt {

namespace {

constexpr auto kViewerKinds = std::to_array<ViewerKind>({
    {ViewerId::CharacterList, "Form12",
     u"Character Full List - Tarnwick Velmora Tool V1.0 - Made By Zembrik", 10230, 4695,
     DocumentId::CharacterListing, FindDialogId::Shared},
    {ViewerId::ModelList, "Form7", u"Models Full List - Velmora Tool V1.0 - Made By Zembrik", 10395,
     5160, DocumentId::ModelListing, FindDialogId::ModelList},
    {ViewerId::PackList, "Form9",
     u"VPK OneByOne Character Extraction - Tarnwick Velmora Tool V1.0 - Made By Zembrik", 9690,
     5310, DocumentId::PackListing, FindDialogId::Shared},
    {ViewerId::CvarList, "Form3", u"Cvar Full List - Velmora Tool V1.0 - Made By Zembrik", 8790,
     5400, DocumentId::CvarList, FindDialogId::Shared},
    {ViewerId::CommandList, "Form5", u"Commands Full List - Velmora Tool V1.0 - Made By Zembrik",
     8265, 4920, DocumentId::CommandList, FindDialogId::CommandList},
});

// viewerKind finds a viewer's row by its position.
static_assert(rowsInIdOrder(kViewerKinds));

} // namespace

std::span<const ViewerKind> viewerKinds() { return kViewerKinds; }

const ViewerKind& viewerKind(ViewerId id) { return kViewerKinds[static_cast<std::size_t>(id)]; }

} // namespace tvt
