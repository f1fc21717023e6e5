#pragma once

#include "documents/DocumentCatalogue.h"
#include "find/FindDialogId.h"

#include <span>
#include <string_view>

namespace tvt {

// The five viewers, by the document each shows.
enum class ViewerId { CharacterList, ModelList, PackList, CvarList, CommandList };

// The five reference viewers are one design; they differ only in what this table holds.
struct ViewerKind {
    ViewerId id;
    std::string_view name; // window kind and objectName
    std::u16string_view caption;
    int clientWidthTwips; // initial client size
    int clientHeightTwips;
    DocumentId document;
    FindDialogId findDialog;
};

std::span<const ViewerKind> viewerKinds();
const ViewerKind& viewerKind(ViewerId id);

} // namespace tvt
