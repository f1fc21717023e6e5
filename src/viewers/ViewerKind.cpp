#include "viewers/ViewerKind.h"

#include <array>

namespace tvt {

namespace {

constexpr std::array<ViewerKind, 5> kViewerKinds = {{
    {ViewerId::Form12, "Form12",
     u"Character Full List - Tarnwick Velmora Tool V1.0 - Made By Zembrik", 10230, 4695,
     DocumentId::CharacterListing, FindDialogId::Form2},
    {ViewerId::Form7, "Form7", u"Models Full List - Velmora Tool V1.0 - Made By Zembrik", 10395,
     5160, DocumentId::ModelListing, FindDialogId::Form8},
    {ViewerId::Form9, "Form9",
     u"VPK OneByOne Character Extraction - Tarnwick Velmora Tool V1.0 - Made By Zembrik", 9690,
     5310, DocumentId::PackListing, FindDialogId::Form2},
    {ViewerId::Form3, "Form3", u"Cvar Full List - Velmora Tool V1.0 - Made By Zembrik", 8790, 5400,
     DocumentId::CvarList, FindDialogId::Form2},
    {ViewerId::Form5, "Form5", u"Commands Full List - Velmora Tool V1.0 - Made By Zembrik", 8265,
     4920, DocumentId::CommandList, FindDialogId::Form6},
}};

} // namespace

std::span<const ViewerKind> viewerKinds() { return kViewerKinds; }

const ViewerKind& viewerKind(ViewerId id) { return kViewerKinds[static_cast<std::size_t>(id)]; }

} // namespace tvt
