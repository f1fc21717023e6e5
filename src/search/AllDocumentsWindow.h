#pragma once

#include "documents/DocumentCatalogue.h"
#include "search/AllDocumentsSearch.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeView;

namespace tvt {

class DocumentIndex;
class DocumentSource;
class HitListModel;
class HitOpener;

// The search over every document, in a window of its own beside the reference windows: as the
// user types, the five documents are searched on a thread of the window's, and the hits are
// listed by document with what each hit's line is. Enter or a double click on a hit has it shown
// in its viewer. A newer keystroke stops the search under way; typing never waits for one.
class AllDocumentsWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr std::string_view kName = "AllDocuments"; // window kind and objectName

    AllDocumentsWindow(const DocumentSource& documents, HitOpener& opener);
    // Stops the search under way and waits for it (it looks at its stop flag often).
    ~AllDocumentsWindow() override;

    // Puts the focus in the search field, its text selected, as Ctrl+Shift+F leaves it.
    void focusSearchText();
    // Searches for the text, which takes the search field's place.
    void searchFor(const QString& text);
    // Documents that are still being read (the user's game) are left out of the search, and the
    // counts say so, until documentsChanged.
    void setDocumentsToCome(std::vector<DocumentId> documents);
    // The documents shown have changed (the user's game is read): they are taken and searched
    // anew.
    void documentsChanged();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Searcher;
    struct DocumentSet;
    struct Report;

    void startSearch();
    void takeReport(const Report& report);
    void showCounts(const QString& text);
    void openHit(const QModelIndex& index);
    void copyHits();
    void expandDocuments();
    int fitShortColumns();
    void fitColumns();
    void showDetails();

    const DocumentSource& m_documents;
    HitOpener& m_opener;
    std::vector<DocumentId> m_documentsToCome;
    std::shared_ptr<const DocumentSet> m_documentSet; // taken at the first search, null till then
    std::uint64_t m_generation = 0;                   // of the latest search started
    std::uint64_t m_listedGeneration = 0;             // of the search whose hits are listed
    // What the latest search looks for, and what the listed hits are hits of (for opening them:
    // their length and the rules they met).
    std::u16string m_searchingText;
    SearchOptions m_searchingOptions;
    std::u16string m_listedText;
    SearchOptions m_listedOptions;

    QLineEdit* m_searchText = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QCheckBox* m_wholeWord = nullptr;
    QLabel* m_counts = nullptr;
    QTreeView* m_hits = nullptr;
    QLabel* m_details = nullptr; // the current hit, whole
    HitListModel* m_model = nullptr;
    std::unique_ptr<Searcher> m_searcher;
};

} // namespace tvt
