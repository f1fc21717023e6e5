/*
 * Presents search hits as a two-level tree: documents at the top, their listed hits below. One
 * call replaces the whole list, another grows it in place while the same search goes on, and both
 * put hits in console names ahead of the rest. The positions in m_documents and the worded rows in
 * m_rows run in parallel, so whatever grows or reorders one must do the same to the other. Words
 * are made in row() when a view, the details pane or a copy first needs them, and are then kept.
 * The internalId of an index carries the tree's shape: 0 for a document's row, the document's row
 * plus one for a hit.
 */
#include "search/HitListModel.h"

#include "documents/ListingNumber.h"
#include "platform/widgets/QtStrings.h"

#include <QFont>
#include <QPersistentModelIndex>
#include <QStringList>

#include <algorithm>
#include <set>
#include <utility>

namespace tvt {

namespace {

// Numbers as the documents write them, whatever the desktop's locale: "1,234".
QString number(std::uint64_t value) { return QString::fromStdString(formatListingNumber(value)); }

// Just the count 1 takes the singular: 1 gives "1 hit", 1234 gives "1,234 hits", and zero takes
// the plural as well.
QString counted(std::uint64_t count, const QString& one, const QString& many)
{
    return count == 1 ? QStringLiteral("1 ") + one : number(count) + u' ' + many;
}

// A cell is one line of one column: a tab or line break in it would split it when copied.
QString cell(std::u16string_view text)
{
    QString out = toQString(text);
    // Replaced one for one, so the text keeps its length; a CR LF pair becomes two spaces.
    for (QChar& c : out)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return out;
}

QString documentTitle(DocumentId id) { return toQString(catalogueEntry(id).title); }

// Joins a part for each copy, then the verdict on them, with middle dots. A winning copy of 1234
// bytes in pack001.vpk reads "pack001.vpk 1,234 ◀ game gets it"; a copy without a size shows none
// rather than 0.
QString copiesCell(const FileCopies& copies)
{
    QStringList parts;
    for (const FileCopy& copy : copies.copies) {
        QString part = QString::fromStdString(copy.source);
        if (copy.size)
            part += u' ' + number(*copy.size);
        if (copy.wins)
            part += QStringLiteral(" \u25C0 game gets it");
        parts << part;
    }
    // Single and NotCompared add no part, as there is no result to tell.
    switch (copies.comparison) {
    case CopyComparison::Single:
    case CopyComparison::NotCompared: break;
    case CopyComparison::Identical: parts << QStringLiteral("identical copy"); break;
    case CopyComparison::Differs: parts << QStringLiteral("differs"); break;
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

// The copies as they are read out: "pack001.vpk, 1,234 bytes, pack003.vpk, game gets it".
QString spokenCopies(const FileCopies& copies)
{
    QStringList parts;
    for (const FileCopy& copy : copies.copies) {
        parts << QString::fromStdString(copy.source);
        if (copy.size)
            parts << counted(*copy.size, QStringLiteral("byte"), QStringLiteral("bytes"));
        if (copy.wins)
            parts << QStringLiteral("game gets it");
    }
    if (copies.comparison == CopyComparison::Identical)
        parts << QStringLiteral("identical copy");
    if (copies.comparison == CopyComparison::Differs)
        parts << QStringLiteral("differs");
    return parts.join(QStringLiteral(", "));
}

// ", a, sv" as the console writes the flags after the value: "a, sv".
QString flagsCell(std::u16string_view flags)
{
    // An empty text, or one of commas and spaces alone, ends as an empty cell, which consoleWords
    // then leaves out of the sentence.
    while (!flags.empty() && (flags.front() == u',' || flags.front() == u' '))
        flags.remove_prefix(1);
    return cell(flags);
}

// What row() builds a Row from: the cells by column, and the phrases it joins with commas. Cells
// that are not set stay empty strings, which details() and the tool tips pass over.
struct RowWords {
    std::array<QString, HitListModel::kColumnCount> cells;
    QStringList spoken; // after the document's name
};

// Words a row of a file listing. The fourth column tells either the file's copies or the pack it
// is in, not both, and the help column stays empty.
RowWords listingWords(const ListingRowDetails& row)
{
    RowWords words;
    // total is asked first, so a row marked both total and folder is called a folder total.
    const QString kind = row.total    ? QStringLiteral("folder total")
                         : row.folder ? QStringLiteral("folder")
                                      : QStringLiteral("file");
    const QString path = cell(row.wholePath);
    words.cells[0] = path;
    words.cells[1] = kind;
    // A missing size shows as a dash in its cell but is left out of the sentence.
    words.cells[2] = row.size ? number(*row.size) : QStringLiteral("\u2014");
    words.spoken << kind << path;
    // A file's copies tell their own sizes.
    if (!row.copies.copies.empty()) {
        // The size cell is already set; returning here keeps the row's own size out of the
        // sentence and the pack out of both.
        words.cells[3] = copiesCell(row.copies);
        words.spoken << spokenCopies(row.copies);
        return words;
    }
    if (row.size)
        words.spoken << counted(*row.size, QStringLiteral("byte"), QStringLiteral("bytes"));
    if (!row.pack.empty()) {
        words.cells[3] = QStringLiteral("in ") + cell(row.pack);
        words.spoken << words.cells[3];
    }
    return words;
}

// Words a row of a console list. A value of exactly "cmd" marks a command, whose value is not read
// out; any other value makes the row a cvar.
RowWords consoleWords(const ConsoleRowDetails& row)
{
    RowWords words;
    const bool command = row.value == u"cmd";
    const QString kind = command ? QStringLiteral("command") : QStringLiteral("cvar");
    QString value = cell(row.value);
    words.spoken << kind << cell(row.name);
    if (!command)
        words.spoken << QStringLiteral("value ") + value;
    if (row.builtInValue) {
        const QString builtIn = cell(*row.builtInValue);
        // The notes are added to the cell's text alone, the spoken value having been taken before
        // them. A value of 1 with a built-in 0 shows as "1 · built-in: 0" and is read as "value 1,
        // built-in value 0".
        value += QStringLiteral(" \u00B7 built-in: ") + builtIn;
        words.spoken << QStringLiteral("built-in value ") + builtIn;
    }
    if (row.notBuiltIn) {
        value += QStringLiteral(" \u00B7 not in the built-in list");
        words.spoken << QStringLiteral("not in the built-in list");
    }
    // Filled once the notes on the value are complete, and in the order of Column. Flags and help
    // are then read out from the finished cells, so empty ones add no phrase.
    words.cells = {cell(row.name), kind, value, flagsCell(row.flags), cell(row.help)};
    if (!words.cells[3].isEmpty())
        words.spoken << QStringLiteral("flags ") + words.cells[3];
    if (!words.cells[4].isEmpty())
        words.spoken << words.cells[4];
    return words;
}

} // namespace

HitListModel::HitListModel(QObject* parent) : QAbstractItemModel(parent) {}

HitListModel::~HitListModel() = default;

// Resets the model, so indexes that views hold become invalid. Names are put first before any row
// is worded, so there are no slots to move along. A null index is allowed: the hits then stay in
// the order given.
void HitListModel::setHits(const AllDocumentsHits& hits, std::shared_ptr<const DocumentIndex> index)
{
    beginResetModel();
    m_documents = hits.documents;
    m_index = std::move(index);
    // Cleared before the resize, which on its own would keep the words of the former search in the
    // slots that remain.
    m_rows.clear();
    m_rows.resize(m_documents.size());
    for (std::size_t d = 0; d < m_documents.size(); ++d) {
        if (m_index)
            m_index->putNameHitsFirst(m_documents[d].id, m_documents[d].positions);
        m_rows[d].resize(m_documents[d].positions.size());
    }
    endResetModel();
}

// Works out the new order as a permutation, then carries positions, worded rows and persistent
// indexes through it. With names at rows 1 and 3 of four hits, order is {1, 3, 0, 2} and rowOf is
// {2, 0, 3, 1}, so a current row 3 becomes row 1.
void HitListModel::putNameHitsFirst(std::size_t document)
{
    DocumentHits& listed = m_documents[document];
    if (!m_index)
        return;
    const auto inName = [&](std::size_t hit) {
        return m_index->inConsoleName(listed.id, listed.positions[hit]);
    };
    std::vector<std::size_t> order(listed.positions.size()); // new row -> old row
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Also true when there are no hits, or none in a name; views are then spared a layout change.
    if (std::is_partitioned(order.begin(), order.end(), inName))
        return;
    // Stable, so names and other hits each keep their order. Just the local list is sorted here:
    // the model must not change before layoutAboutToBeChanged has been sent.
    std::stable_partition(order.begin(), order.end(), inName);
    const QModelIndex group = index(static_cast<int>(document), 0);
    Q_EMIT layoutAboutToBeChanged({QPersistentModelIndex(group)});
    std::vector<int> rowOf(order.size()); // old row -> new row
    for (std::size_t i = 0; i < order.size(); ++i)
        rowOf[order[i]] = static_cast<int>(i);
    // Read after the signal, since views may take persistent indexes in answer to it.
    const QModelIndexList held = persistentIndexList();
    std::vector<std::int32_t> positions(order.size());
    std::vector<std::unique_ptr<const Row>> rows(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        positions[i] = listed.positions[order[i]];
        rows[i] = std::move(m_rows[document][order[i]]);
    }
    listed.positions = std::move(positions);
    m_rows[document] = std::move(rows);
    // Hits of other documents are passed over, as their internalId differs. Each index held is
    // replaced by one for the row its hit now has, in the same column.
    for (const QModelIndex& old : held)
        if (old.isValid() && old.internalId() == document + 1)
            changePersistentIndex(
                old, index(rowOf[static_cast<std::size_t>(old.row())], old.column(), group));
    Q_EMIT layoutChanged({QPersistentModelIndex(group)});
}

// Grows the tree without a reset, so that views keep their current row and open branches. With 3
// hits listed and 5 now found, entries 3 and 4 are inserted as rows 3 and 4.
void HitListModel::addHits(const AllDocumentsHits& hits)
{
    // The hits listed are where the search's hits begin, unless they are another search's.
    bool continues = hits.documents.size() >= m_documents.size();
    // Compares ids and numbers of positions, not the positions themselves, which may stand in
    // another order here than in the search's list.
    for (std::size_t d = 0; continues && d < m_documents.size(); ++d)
        continues = hits.documents[d].id == m_documents[d].id &&
                    hits.documents[d].positions.size() >= m_documents[d].positions.size();
    if (!continues) {
        // Starts over with the index already held, so the rows are still worded from the same
        // documents.
        setHits(hits, m_index);
        return;
    }
    for (std::size_t d = 0; d < m_documents.size(); ++d) {
        DocumentHits& listed = m_documents[d];
        const DocumentHits& now = hits.documents[d];
        const QModelIndex group = index(static_cast<int>(d), 0);
        if (now.positions.size() > listed.positions.size()) {
            // The new hits go below the listed ones (which may stand in another order), then
            // the names move up.
            beginInsertRows(group, static_cast<int>(listed.positions.size()),
                            static_cast<int>(now.positions.size()) - 1);
            // The first entries, as many as are listed, are known already, so copying starts after
            // them. m_rows gets its empty slots before endInsertRows lets views ask for the new
            // rows.
            listed.positions.insert(listed.positions.end(),
                                    now.positions.begin() +
                                        static_cast<std::ptrdiff_t>(listed.positions.size()),
                                    now.positions.end());
            m_rows[d].resize(listed.positions.size());
            endInsertRows();
            putNameHitsFirst(d);
        }
        // The count can grow while the list does not, when more hits are found than listed. A
        // document's words sit in column 0, so the signal covers that one cell.
        if (now.count != listed.count) {
            listed.count = now.count;
            Q_EMIT dataChanged(group, group);
        }
    }
    // Documents new to the list go in with their hits already ordered, so no layout change has to
    // follow. Each gets as many empty slots as it has positions.
    if (hits.documents.size() > m_documents.size()) {
        beginInsertRows({}, static_cast<int>(m_documents.size()),
                        static_cast<int>(hits.documents.size()) - 1);
        for (std::size_t d = m_documents.size(); d < hits.documents.size(); ++d) {
            m_documents.push_back(hits.documents[d]);
            if (m_index)
                m_index->putNameHitsFirst(m_documents.back().id, m_documents.back().positions);
            m_rows.emplace_back(m_documents.back().positions.size());
        }
        endInsertRows();
    }
}

// Also lets go of the model's share of the index.
void HitListModel::clear() { setHits({}, nullptr); }

// The column does not matter. An internalId of 2 with row 0 is the first hit listed under document
// row 1.
std::optional<HitListModel::Hit> HitListModel::hitAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() == 0)
        return std::nullopt;
    const DocumentHits& document = m_documents[index.internalId() - 1];
    return Hit{document.id, document.positions[static_cast<std::size_t>(index.row())]};
}

bool HitListModel::isDocumentRow(const QModelIndex& index) const
{
    return index.isValid() && index.internalId() == 0;
}

// The set also drops duplicates: a hit picked by itself, in several columns and through its
// document's row is copied once.
QString HitListModel::tabSeparated(const QModelIndexList& rows) const
{
    std::set<std::pair<std::size_t, std::size_t>> hits; // by document and hit: in listed order
    for (const QModelIndex& at : rows) {
        if (!at.isValid())
            continue;
        if (at.internalId() == 0) {
            const auto d = static_cast<std::size_t>(at.row());
            for (std::size_t h = 0; h < m_documents[d].positions.size(); ++h)
                hits.emplace(d, h);
        } else {
            hits.emplace(at.internalId() - 1, static_cast<std::size_t>(at.row()));
        }
    }
    QString text;
    for (const auto& [d, h] : hits) {
        // Words the row if no view has shown it yet, so copying a document's row may word every
        // hit listed below it.
        const Row& shown = row(d, h);
        for (int c = 0; c < kColumnCount; ++c) {
            if (c > 0)
                text += u'\t';
            text += shown.cells[static_cast<std::size_t>(c)];
        }
        text += u'\n';
    }
    return text;
}

// hasIndex turns down rows and columns out of range, so callers get an invalid index rather than
// one past the lists. Adding one to the parent's row keeps 0 free for the documents' own rows.
QModelIndex HitListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row()) + 1 : 0);
}

// The reverse of index(): an internalId of 3 leads to document row 2. The parent is given in
// column 0, the one column that rowCount gives children.
QModelIndex HitListModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr(0));
}

// Hits have no children, and neither do a document's cells beyond column 0.
int HitListModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_documents.size());
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return static_cast<int>(m_documents[static_cast<std::size_t>(parent.row())].positions.size());
}

int HitListModel::columnCount(const QModelIndex&) const { return kColumnCount; }

QVariant HitListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto column = static_cast<std::size_t>(index.column());
    if (index.internalId() == 0) {
        const auto d = static_cast<std::size_t>(index.row());
        if (column != 0)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return documentCaption(d);
        case Qt::AccessibleTextRole:
            // Tells the full count, without the caption's note on how many are listed.
            return documentTitle(m_documents[d].id) + QStringLiteral(", ") +
                   counted(m_documents[d].count, QStringLiteral("hit"), QStringLiteral("hits"));
        case Qt::FontRole: {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        default: return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const QString& text =
            row(index.internalId() - 1, static_cast<std::size_t>(index.row())).cells[column];
        // An empty cell gets no tool tip at all.
        if (role == Qt::ToolTipRole && text.isEmpty())
            return {};
        return text;
    }
    case Qt::AccessibleTextRole:
        // The sentence tells the whole row, so it is given once; on each column a screen reader
        // would repeat it.
        if (column != 0)
            return {};
        return row(index.internalId() - 1, static_cast<std::size_t>(index.row())).sentence;
    default: return {};
    }
}

QString HitListModel::details(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    if (isDocumentRow(index))
        return documentCaption(static_cast<std::size_t>(index.row()));
    const Row& shown = row(index.internalId() - 1, static_cast<std::size_t>(index.row()));
    QStringList lines;
    for (int column = 0; column < kColumnCount; ++column)
        if (!shown.cells[column].isEmpty())
            lines << headerData(column, Qt::Horizontal).toString() + QStringLiteral(": ") +
                         shown.cells[column];
    return lines.join(u'\n');
}

QVariant HitListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Relies on the enumerators of Column standing in column order from 0; a section outside them
    // matches no case and gets an empty value.
    switch (static_cast<Column>(section)) {
    case Column::PathOrName: return QStringLiteral("Path or name");
    case Column::Kind: return QStringLiteral("Kind");
    case Column::SizeOrValue: return QStringLiteral("Size or value");
    case Column::CopiesOrFlags: return QStringLiteral("Copies or flags");
    case Column::Help: return QStringLiteral("Help");
    }
    return {};
}

// Const for its callers, yet it fills the mutable slot on first use. The reference outlives a
// reordering, which moves the pointer and not the row, but not setHits, which destroys the rows.
// Both arguments must be in range.
const HitListModel::Row& HitListModel::row(std::size_t document, std::size_t hit) const
{
    std::unique_ptr<const Row>& slot = m_rows[document][hit];
    if (slot)
        return *slot;
    const DocumentId id = m_documents[document].id;
    const HitDetails details =
        m_index ? m_index->details(id, m_documents[document].positions[hit]) : HitDetails{};
    RowWords words;
    if (const auto* listing = std::get_if<ListingRowDetails>(&details.row)) {
        words = listingWords(*listing);
    } else if (const auto* console = std::get_if<ConsoleRowDetails>(&details.row)) {
        words = consoleWords(*console);
    } else {
        words.cells[0] = cell(details.lineText);
        words.spoken << QStringLiteral("line ") + number(std::uint64_t(details.line) + 1)
                     << words.cells[0];
    }
    auto made = std::make_unique<Row>();
    made->cells = std::move(words.cells);
    made->sentence = (documentTitle(id).toLower() + QStringLiteral(", ") +
                      words.spoken.join(QStringLiteral(", ")));
    slot = std::move(made);
    return *slot;
}

// With 1,500 hits of which 1,000 are listed, the caption ends "1,500 hits, the first 1,000
// listed"; when all are listed it stops at the count.
QString HitListModel::documentCaption(std::size_t document) const
{
    const DocumentHits& hits = m_documents[document];
    QString caption = documentTitle(hits.id) + QStringLiteral(" \u2014 ") +
                      counted(hits.count, QStringLiteral("hit"), QStringLiteral("hits"));
    if (hits.positions.empty())
        caption += QStringLiteral(", none listed");
    else if (hits.positions.size() < hits.count)
        caption += QStringLiteral(", the first ") + number(hits.positions.size()) +
                   QStringLiteral(" listed");
    return caption;
}

} // namespace tvt
