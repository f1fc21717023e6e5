#pragma once

#include "documents/DocumentIndex.h"
#include "search/AllDocumentsSearch.h"

#include <QAbstractItemModel>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tvt {

// The hits of the search over every document as a tree: a row for each document with hits, and
// below it a row for each hit listed, in five columns that tell what the hit's line is (from the
// DocumentIndex the hits were found with), so that the user need not open the document. A hit's
// row is put into words only when it is first asked for: a view asks for the rows it shows. In the
// console lists a hit in a row's name comes before the hits in other rows' help texts.
class HitListModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    enum class Column { PathOrName, Kind, SizeOrValue, CopiesOrFlags, Help };
    static constexpr int kColumnCount = 5;

    struct Hit {
        DocumentId document = DocumentId::CharacterListing;
        std::int32_t position = 0; // in the document's text, from 0
    };

    explicit HitListModel(QObject* parent = nullptr);
    ~HitListModel() override;

    // The hits of another search in place of those listed; index tells what their lines are.
    void setHits(const AllDocumentsHits& hits, std::shared_ptr<const DocumentIndex> index);
    // The hits so far of the search listed, which begin with the hits listed: the rest are added
    // below them, and the documents' counts follow.
    void addHits(const AllDocumentsHits& hits);
    void clear();

    // The hit a row stands for; none for a document's row.
    std::optional<Hit> hitAt(const QModelIndex& index) const;
    bool isDocumentRow(const QModelIndex& index) const;
    // The hits of the rows as lines of tab-separated columns, one line a hit, in the order
    // listed; a document's row stands for every hit listed below it.
    QString tabSeparated(const QModelIndexList& rows) const;
    // The row whole, a line for each column that says something ("Copies or flags: ..."), for
    // the pane that shows the current hit without cutting its path or its help short.
    QString details(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Row {
        std::array<QString, kColumnCount> cells;
        QString sentence; // the whole row, as a screen reader reads it
    };
    const Row& row(std::size_t document, std::size_t hit) const;
    // Moves the hits of a console list that lie in a row's name before the others, keeping the
    // rows that views hold on to (the current one among them) on the same hits.
    void putNameHitsFirst(std::size_t document);
    QString documentCaption(std::size_t document) const;

    std::vector<DocumentHits> m_documents;
    std::shared_ptr<const DocumentIndex> m_index;
    // By document and hit, as they are first asked for.
    mutable std::vector<std::vector<std::unique_ptr<const Row>>> m_rows;
};

} // namespace tvt
