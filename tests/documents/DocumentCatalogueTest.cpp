/*
 * Checks the catalogue of built-in documents against the files in the source tree, against the
 * stored form, and against the numbering of DocumentId. The first two tests walk the catalogue and
 * compare whole texts, so one changed byte fails them; the last tries the order check on small
 * tables before asking it about the real one.
 */
#include "documents/DocumentCatalogue.h"

#include "core/RowsInIdOrder.h"
#include "documents/StoredFormReader.h"
#include "documents/StoredFormWriter.h"

#include <gtest/gtest.h>

#include <vector>

#include <fstream>
#include <iterator>

namespace tvt {
namespace {

std::string readFile(const std::string& path)
{
    // Binary, so line ends come through unchanged and the comparison is byte for byte.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DocumentCatalogue, EachDocumentIsCompiledInAsStoredInTheTree)
{
    for (const CatalogueEntry& entry : documentCatalogue()) {
        const std::string onDisk =
            readFile(std::string(TVT_SOURCE_DIR) + "/documents/" + std::string(entry.fileName));
        // A file that can't be opened reads as empty, so a wrong path stops here.
        ASSERT_FALSE(onDisk.empty()) << entry.fileName;
        EXPECT_EQ(storedForm(entry.id), onDisk) << entry.fileName;
    }
}

TEST(DocumentCatalogue, EachDocumentIsInTheStoredForm)
{
    for (const CatalogueEntry& entry : documentCatalogue()) {
        const StoredFormReadResult read = readStoredForm(storedForm(entry.id));
        ASSERT_TRUE(read.ok()) << entry.fileName << ": " << read.error;
        ASSERT_FALSE(read.lines.empty());
        EXPECT_EQ(writeStoredForm(read.lines), storedForm(entry.id)) << entry.fileName;
    }
}

// The check that holds every table found by its ids' numbers (the catalogue among them, at
// compile time): a row out of its place, or an id left out, is caught.
TEST(DocumentCatalogue, ATableFoundByItsIdsHoldsRowIAtIdI)
{
    struct Row {
        DocumentId id;
    };
    struct Case {
        std::vector<Row> rows;
        bool inOrder;
    };
    // CharacterListing is 0 and ModelListing 1, so PackListing in place 1 means an id was left
    // out.
    const Case cases[] = {
        {{}, true},
        {{{DocumentId::CharacterListing}, {DocumentId::ModelListing}}, true},
        {{{DocumentId::ModelListing}, {DocumentId::CharacterListing}}, false},
        {{{DocumentId::CharacterListing}, {DocumentId::PackListing}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowsInIdOrder(c.rows), c.inOrder) << c.rows.size();
    EXPECT_TRUE(rowsInIdOrder(documentCatalogue()));
    // Addresses are compared: the lookup has to return the table's own row, not an equal copy.
    for (const CatalogueEntry& entry : documentCatalogue())
        EXPECT_EQ(&catalogueEntry(entry.id), &entry) << entry.fileName;
}

} // namespace
} // namespace tvt
