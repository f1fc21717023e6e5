#pragma once

#include <cstddef>

namespace tvt {

// Whether row i of a table holds the id whose number is i, for every row: a table that finds a
// row by its id's number (a window kind, a document, a dialog) states it where it is written,
// static_assert(rowsInIdOrder(kTable)), so that a row put out of order does not build.
template <typename Table> constexpr bool rowsInIdOrder(const Table& table)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].id) != i)
            return false;
    return true;
}

} // namespace tvt
