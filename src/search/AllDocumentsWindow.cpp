#include "search/AllDocumentsWindow.h"

#include "core/ApplicationIcon.h"
#include "documents/DocumentIndex.h"
#include "documents/DocumentSource.h"
#include "documents/ListingNumber.h"
#include "platform/widgets/ContainerAccessible.h"
#include "platform/widgets/QtStrings.h"
#include "platform/widgets/ScreenTwips.h"
#include "search/HitListModel.h"
#include "search/HitOpener.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

namespace tvt {

namespace {

constexpr int kWidthTwips = 13500;
constexpr int kHeightTwips = 6300;
// What the window's width makes room for beside the short columns: the path column, the help,
// the margins, in characters of the desktop's font.
constexpr int kPathCharacters = 80;

QString number(std::uint64_t value) { return QString::fromStdString(formatListingNumber(value)); }

QString counted(std::uint64_t count, const QString& one, const QString& many)
{
    return count == 1 ? QStringLiteral("1 ") + one : number(count) + u' ' + many;
}

// A long path keeps its end in view, cut at its start: its file name and the folders above it,
// not the game's folder that every row of a listing starts with. A line of text (no kind) and a
// document's row are cut at their end, as usual.
class PathDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto kind = static_cast<int>(HitListModel::Column::Kind);
        if (index.parent().isValid() && !index.siblingAtColumn(kind).data().toString().isEmpty())
            option->textElideMode = Qt::ElideLeft;
    }
};

QString countsText(const AllDocumentsHits& hits)
{
    if (hits.total == 0)
        return QStringLiteral("No hits");
    QString text =
        counted(hits.total, QStringLiteral("hit"), QStringLiteral("hits")) +
        QStringLiteral(" in ") +
        counted(hits.documents.size(), QStringLiteral("document"), QStringLiteral("documents"));
    if (hits.listed < hits.total)
        text += QStringLiteral(" (the first ") + number(hits.listed) + QStringLiteral(" listed)");
    return text;
}

} // namespace

// The documents as they were when the search first needed them, read on the window's thread
// (a DocumentSource is used from one thread) and then only read by the searcher's.
struct AllDocumentsWindow::DocumentSet {
    DocumentIndex::Inputs inputs;
    std::vector<SearchedText> searched;
};

// What the searcher tells of one search: its hits so far (or in all), or what stopped it.
struct AllDocumentsWindow::Report {
    std::uint64_t generation = 0;
    AllDocumentsHits hits;
    std::shared_ptr<const DocumentIndex> index;
    QString failure;
};

// The one thread that searches for the window. A new search stops the one under way, which looks
// at its stop flag every few thousand characters; only the newest waiting search is run. The
// documents' index is built here too, once for each set of documents.
class AllDocumentsWindow::Searcher {
public:
    struct Job {
        std::uint64_t generation = 0;
        std::u16string searchText;
        SearchOptions options;
        std::shared_ptr<const DocumentSet> documents;
    };
    using Reporter = std::function<void(Report)>;

    explicit Searcher(Reporter reporter)
        : m_reporter(std::move(reporter)), m_thread([this] { run(); })
    {
    }

    ~Searcher()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_quit = true;
            if (m_stop)
                *m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;

    void search(Job job)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_stop)
                *m_stop = true;
            m_stop = std::make_shared<std::atomic<bool>>(false);
            m_next = Waiting{std::move(job), m_stop};
        }
        m_wake.notify_one();
    }

    void stop()
    {
        const std::lock_guard lock(m_mutex);
        if (m_stop)
            *m_stop = true;
        m_next.reset();
    }

private:
    struct Waiting {
        Job job;
        std::shared_ptr<const std::atomic<bool>> stop;
    };

    void run()
    {
        for (;;) {
            Waiting next;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_quit || m_next.has_value(); });
                if (m_quit)
                    return;
                next = std::move(*m_next);
                m_next.reset();
            }
            const Job& job = next.job;
            try {
                if (job.documents != m_indexed) {
                    // The old index goes before the new one is built.
                    m_indexed.reset();
                    m_index.reset();
                    m_index = std::make_shared<const DocumentIndex>(job.documents->inputs);
                    m_indexed = job.documents;
                }
                searchAllDocuments(job.documents->searched, job.searchText, job.options, *next.stop,
                                   [&](const AllDocumentsHits& hits) {
                                       m_reporter({job.generation, hits, m_index, {}});
                                   });
            } catch (const std::exception& error) {
                m_reporter({job.generation, {}, nullptr, QString::fromLocal8Bit(error.what())});
            }
        }
    }

    Reporter m_reporter;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Waiting> m_next;
    std::shared_ptr<std::atomic<bool>> m_stop; // the latest search's, given or under way
    bool m_quit = false;
    // Touched by the searcher's thread only.
    std::shared_ptr<const DocumentSet> m_indexed;
    std::shared_ptr<const DocumentIndex> m_index;
    std::thread m_thread; // last: it starts once everything above is in place
};

AllDocumentsWindow::AllDocumentsWindow(const DocumentSource& documents, HitOpener& opener)
    : QWidget(nullptr), m_documents(documents), m_opener(opener)
{
    installContainerAccessible<AllDocumentsWindow, QAccessible::Window>();
    setObjectName(toQString(kName));
    setWindowTitle(
        QStringLiteral("Find in All Documents - Tarnwick Velmora Tool V1.0 - Made By Zembrik"));
    setWindowIcon(applicationIcon());

    auto* findLabel = new QLabel(QStringLiteral("Find:"), this);
    m_searchText = new QLineEdit(this);
    m_searchText->setObjectName(QStringLiteral("SearchText"));
    m_searchText->setAccessibleName(QStringLiteral("Find in all documents"));
    m_searchText->setClearButtonEnabled(true);
    // A viewer's selection of any length is taken whole, not cut at the field's usual 32767.
    m_searchText->setMaxLength(std::numeric_limits<int>::max());
    findLabel->setBuddy(m_searchText);
    m_matchCase = new QCheckBox(QStringLiteral("Match case"), this);
    m_matchCase->setObjectName(QStringLiteral("MatchCase"));
    m_wholeWord = new QCheckBox(QStringLiteral("Whole word only"), this);
    m_wholeWord->setObjectName(QStringLiteral("WholeWord"));
    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("Counts"));
    m_counts->setTextInteractionFlags(Qt::NoTextInteraction);

    m_model = new HitListModel(this);
    m_hits = new QTreeView(this);
    m_hits->setObjectName(QStringLiteral("Hits"));
    m_hits->setAccessibleName(QStringLiteral("Hits"));
    m_hits->setModel(m_model);
    m_hits->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_hits->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_hits->setUniformRowHeights(true);
    m_hits->setAllColumnsShowFocus(true);
    // A document's row opens and closes on Enter and on a double click alike, by openHit.
    m_hits->setExpandsOnDoubleClick(false);
    m_hits->setItemDelegateForColumn(static_cast<int>(HitListModel::Column::PathOrName),
                                     new PathDelegate(m_hits));
    m_hits->header()->setStretchLastSection(true);

    auto* copy = new QAction(QStringLiteral("&Copy"), m_hits);
    copy->setObjectName(QStringLiteral("CopyHits"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    m_hits->addAction(copy);
    m_hits->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy, &QAction::triggered, this, &AllDocumentsWindow::copyHits);

    // The current hit whole: its path, every copy and its help, which the columns may cut.
    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("HitDetails"));
    m_details->setAccessibleName(QStringLiteral("Hit details"));
    m_details->setWordWrap(true);
    m_details->setTextFormat(Qt::PlainText);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_details->setMinimumHeight(fontMetrics().lineSpacing() * 5);

    auto* layout = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(findLabel);
    searchRow->addWidget(m_searchText, 1);
    searchRow->addWidget(m_matchCase);
    searchRow->addWidget(m_wholeWord);
    layout->addLayout(searchRow);
    layout->addWidget(m_counts);
    layout->addWidget(m_hits, 1);
    layout->addWidget(m_details);

    setTabOrder(m_searchText, m_matchCase);
    setTabOrder(m_matchCase, m_wholeWord);
    setTabOrder(m_wholeWord, m_hits);
    m_searchText->setFocus();
    m_searchText->installEventFilter(this);
    m_hits->installEventFilter(this);

    connect(m_searchText, &QLineEdit::textChanged, this, &AllDocumentsWindow::startSearch);
    connect(m_matchCase, &QCheckBox::toggled, this, &AllDocumentsWindow::startSearch);
    connect(m_wholeWord, &QCheckBox::toggled, this, &AllDocumentsWindow::startSearch);
    connect(m_hits, &QTreeView::activated, this, &AllDocumentsWindow::openHit);
    connect(m_hits->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &AllDocumentsWindow::showDetails);
    connect(m_model, &QAbstractItemModel::modelReset, this, &AllDocumentsWindow::showDetails);

    // The searcher's reports come to this thread as events; a stale one is dropped there.
    m_searcher = std::make_unique<Searcher>([this](Report report) {
        QMetaObject::invokeMethod(
            this, [this, report = std::move(report)] { takeReport(report); }, Qt::QueuedConnection);
    });

    // The stored size, or wider where the desktop's font needs it beside the short columns (for
    // the path, the help and the margins), as far as the screen has room.
    const TwipsScale twips = screenTwips(this);
    int width = std::max(twips.toPixelsX(kWidthTwips),
                         fitShortColumns() + kPathCharacters * fontMetrics().averageCharWidth());
    if (const PixelRect screen = availableScreenArea(this, {}); screen.width > 0)
        width = std::min(width, screen.width * 9 / 10);
    resize(width, twips.toPixelsY(kHeightTwips));
    fitColumns();
    showCounts({});
}

void AllDocumentsWindow::showDetails()
{
    const QString text = m_model->details(m_hits->currentIndex());
    m_details->setText(text);
    m_details->setAccessibleDescription(text);
}

// The searcher goes first: from then on nothing reports to this window.
AllDocumentsWindow::~AllDocumentsWindow() { m_searcher.reset(); }

void AllDocumentsWindow::focusSearchText()
{
    m_searchText->setFocus(Qt::ShortcutFocusReason);
    m_searchText->selectAll();
}

void AllDocumentsWindow::searchFor(const QString& text) { m_searchText->setText(text); }

void AllDocumentsWindow::setDocumentsToCome(std::vector<DocumentId> documents)
{
    m_documentsToCome = std::move(documents);
    m_documentSet.reset();
    startSearch();
}

void AllDocumentsWindow::documentsChanged()
{
    // The hits listed are positions in texts no longer shown.
    m_documentsToCome.clear();
    m_documentSet.reset();
    m_model->clear();
    startSearch();
}

void AllDocumentsWindow::startSearch()
{
    ++m_generation;
    const QString text = m_searchText->text();
    if (text.isEmpty()) {
        m_searcher->stop();
        m_model->clear();
        m_listedGeneration = m_generation;
        showCounts({});
        return;
    }
    if (!m_documentSet) {
        auto set = std::make_shared<DocumentSet>();
        bool ownConsoleList = false;
        for (const CatalogueEntry& entry : documentCatalogue()) {
            if (entry.id == DocumentId::Help ||
                std::find(m_documentsToCome.begin(), m_documentsToCome.end(), entry.id) !=
                    m_documentsToCome.end())
                continue;
            const auto slot = static_cast<std::size_t>(entry.id);
            set->inputs.texts[slot] = m_documents.text(entry.id);
            set->inputs.own[slot] = m_documents.isOwn(entry.id);
            set->searched.push_back({entry.id, set->inputs.texts[slot]});
            if (entry.id == DocumentId::CvarList || entry.id == DocumentId::CommandList)
                ownConsoleList = ownConsoleList || set->inputs.own[slot];
        }
        set->inputs.gameCopies = m_documents.gameCopies();
        // The built-in console lists, which the index reads beside a user's own, taken here too.
        if (ownConsoleList)
            for (const DocumentId id : {DocumentId::CvarList, DocumentId::CommandList})
                set->inputs.builtIn[static_cast<std::size_t>(id)] = builtInDocuments().text(id);
        m_documentSet = std::move(set);
    }
    const SearchOptions options{static_cast<std::int16_t>(m_wholeWord->isChecked() ? 1 : 0),
                                static_cast<std::int16_t>(m_matchCase->isChecked() ? 1 : 0)};
    m_searcher->search({m_generation, toU16String(text), options, m_documentSet});
    m_searchingText = toU16String(text);
    m_searchingOptions = options;
    showCounts(QStringLiteral("Searching\u2026"));
}

void AllDocumentsWindow::takeReport(const Report& report)
{
    if (report.generation != m_generation)
        return; // a search that a newer one has replaced
    if (!report.failure.isEmpty()) {
        m_model->clear();
        m_listedGeneration = report.generation;
        showCounts(QStringLiteral("The search stopped: ") + report.failure);
        return;
    }
    if (report.generation != m_listedGeneration) {
        m_model->setHits(report.hits, report.index);
        m_listedGeneration = report.generation;
        m_listedText = m_searchingText;
        m_listedOptions = m_searchingOptions;
    } else {
        m_model->addHits(report.hits);
    }
    expandDocuments();
    if (report.hits.complete)
        showCounts(countsText(report.hits));
}

void AllDocumentsWindow::showCounts(const QString& text)
{
    QString shown = text;
    if (!m_documentsToCome.empty() && !text.isEmpty())
        shown += QStringLiteral(" \u00B7 your game's documents are searched once it is read");
    m_counts->setText(shown);
    // A screen reader announces the counts as they change: the name is the text.
    m_counts->setAccessibleName(shown);
}

void AllDocumentsWindow::expandDocuments()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        m_hits->setFirstColumnSpanned(row, {}, true);
        m_hits->expand(m_model->index(row, 0));
    }
}

int AllDocumentsWindow::fitShortColumns()
{
    // As wide as what they hold at their widest, in the font they are shown in.
    const QFontMetrics metrics = m_hits->fontMetrics();
    const int padding = metrics.horizontalAdvance(u'M');
    const auto fit = [&](HitListModel::Column column, std::initializer_list<QString> widest) {
        int width = m_hits->header()->sectionSizeHint(static_cast<int>(column));
        for (const QString& text : widest)
            width = std::max(width, metrics.horizontalAdvance(text) + padding);
        m_hits->setColumnWidth(static_cast<int>(column), width);
        return width;
    };
    return fit(HitListModel::Column::Kind,
               {QStringLiteral("folder total"), QStringLiteral("command")}) +
           fit(HitListModel::Column::SizeOrValue, {QStringLiteral("999,999,999")}) +
           // A mod over a pack's copy, the answer the column is most often asked for, in full.
           fit(HitListModel::Column::CopiesOrFlags,
               {QStringLiteral("pack001.vpk 999,999 \u00B7 loose 999,999 \u25C0 game gets it "
                               "\u00B7 identical copy")});
}

void AllDocumentsWindow::fitColumns()
{
    const int fixed = fitShortColumns();
    // Of the rest the path or name gets the most, the help what is left (at least what its
    // header needs). The tree's width as the layout gives it, also before the window is shown.
    layout()->activate();
    const int room = m_hits->width() - 2 * m_hits->frameWidth() -
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_hits) - fixed;
    // A letter to spare, against a style that draws its frame or scroll bar a little wider.
    const int letter = m_hits->fontMetrics().horizontalAdvance(u'M');
    const int help = std::max(room / 4, m_hits->header()->minimumSectionSize());
    m_hits->setColumnWidth(static_cast<int>(HitListModel::Column::PathOrName),
                           std::max(room - help - letter, 6 * letter));
    // The last column stretches to fill the rest, but never below the width it is given.
    m_hits->setColumnWidth(static_cast<int>(HitListModel::Column::Help), help);
}

void AllDocumentsWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitColumns();
}

void AllDocumentsWindow::openHit(const QModelIndex& index)
{
    if (m_model->isDocumentRow(index)) {
        const QModelIndex group = index.siblingAtColumn(0);
        m_hits->setExpanded(group, !m_hits->isExpanded(group));
        return;
    }
    if (const std::optional<HitListModel::Hit> hit = m_model->hitAt(index))
        m_opener.openHit(hit->document, hit->position,
                         static_cast<std::int32_t>(m_listedText.size()), m_listedOptions);
}

void AllDocumentsWindow::copyHits()
{
    QModelIndexList rows = m_hits->selectionModel()->selectedRows();
    if (rows.isEmpty() && m_hits->currentIndex().isValid())
        rows << m_hits->currentIndex();
    if (!rows.isEmpty())
        QGuiApplication::clipboard()->setText(m_model->tabSeparated(rows));
}

void AllDocumentsWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys the focused control leaves alone arrive here, whichever control has the focus.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AllDocumentsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Down from the search field goes on into the hits, as from a combo box's field.
    if (watched == m_searchText && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && m_model->rowCount() > 0) {
        if (!m_hits->currentIndex().isValid()) {
            const QModelIndex first = m_model->index(0, 0, m_model->index(0, 0));
            m_hits->setCurrentIndex(first.isValid() ? first : m_model->index(0, 0));
        }
        m_hits->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Ctrl+C in the hits copies them also while the window is not the active one, when no
    // shortcut reaches it (a key sent to it from outside, as a test or an accessibility tool does).
    if (watched == m_hits && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copyHits();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tvt
