#pragma once

#include "documents/DocumentCatalogue.h"
#include "search/AllDocumentsSearch.h"

#include <cstdint>

namespace tvt {

// How the search over every document shows a hit: the viewer of its document opened (or brought
// to the front) with the hit selected and in view, and its find dialog set to the search, so
// that F2 goes on from there as after a hit of its own.
class HitOpener {
public:
    virtual ~HitOpener() = default;
    virtual void openHit(DocumentId document, std::int32_t position, std::int32_t length,
                         SearchOptions options) = 0;
};

} // namespace tvt
