// The card table: set-up, filter, column widths, and the card-model calls
// that the other concerns make.

#include "cmxusermenu.h"

#include "cmxcardsortfilterproxymodel.h"
#include "cmxtableitemdelegate.h"
#include "cmxtableview.h"
#include "cmxvocablemodel.h"
#include "records/cmxlection.h"

#include <QHeaderView>
#include <QScrollBar>

// Creates the card model, the filter proxy between it and the table, and the cell delegate. Every
// other method here uses vocableModel, and most use cardFilterModel, without checking for null, so
// this must run first.
void CMXUserMenu::setupCardTable()
{
    CMXTableView *table = ui.tableViewSelectedLection;

    vocableModel = new CMXVocableModel(this);
    cardFilterModel = new CMXCardSortFilterProxyModel(this);
    cardFilterModel->setSourceModel(vocableModel);
    table->setModel(cardFilterModel);
    // The model gets back-pointers to the table and to this menu, and the delegate gets one to the
    // menu.
    vocableModel->tableView = table;
    vocableModel->userMenu = this;
    tableDelegate = new CMXTableItemDelegate(this);
    tableDelegate->userMenu = this;
    table->setItemDelegate(tableDelegate);

    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setMouseTracking(true);
    table->setDragEnabled(true);
    table->setAcceptDrops(true);
    table->setDragDropMode(QAbstractItemView::InternalMove);
    table->setDropIndicatorShown(false);
    // All columns start at a fixed width; RealignTableColumns later gives each section its own
    // resize mode.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSectionsMovable(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setHighlightSections(false);
    table->setCornerButtonEnabled(false);
    table->horizontalScrollBar()->hide();
    table->setColumnWidth(0, 20);

    // The slot returns at once when the flag is true. When it is false, a trailing inactive card
    // is dropped if it is not the only card.
    connect(table, &CMXTableView::MouseWithin, this, &CMXUserMenu::slotDeleteLastNewVocable);
    connect(vocableModel, &CMXVocableModel::cardsEdited, this,
            &CMXUserMenu::rebuildLearnSelectionTree);
    connect(tableDelegate, &CMXTableItemDelegate::cellTextChanged, this,
            &CMXUserMenu::MiscVocDataSurelyChanged);
    connect(tableDelegate, &CMXTableItemDelegate::cellStored, this, &CMXUserMenu::tableCellStored);
}

void CMXUserMenu::fillFilterCombo()
{
    ui.filterComboBox->addItems({tr("Alle"), tr("Frage"), tr("Antwort")});
    // Disconnecting first keeps repeated calls from stacking connections, which would run
    // UpdateFilter several times per change.
    disconnect(ui.filterComboBox, &QComboBox::currentIndexChanged, this,
               &CMXUserMenu::UpdateFilter);
    connect(ui.filterComboBox, &QComboBox::currentIndexChanged, this, &CMXUserMenu::UpdateFilter);
}

void CMXUserMenu::showLectionCards(CMXLection *lesson)
{
    // A null lesson empties the table instead of showing stale cards.
    if (lesson)
        vocableModel->setLection(lesson);
    else
        vocableModel->resetModel();
}

void CMXUserMenu::resetCardModel()
{
    vocableModel->resetModel();
}

CMXVocable *CMXUserMenu::cardAtRow(int row) const
{
    return vocableModel->cardAt(row);
}

void CMXUserMenu::removeCardsFromTable(const QList<CMXVocable *> &cards)
{
    vocableModel->removeCardRows(cards);
}

bool CMXUserMenu::cardsModified() const
{
    return vocableModel->hasUnsavedChanges();
}

void CMXUserMenu::setCardsModified(bool on)
{
    if (on)
        vocableModel->markModified();
    else
        vocableModel->clearUnsavedChanges();
}

// Table indexes belong to the proxy and are mapped back to card rows; source indexes pass through
// unchanged. An index of any other model, or an invalid one, gives an invalid index with row -1,
// which callers such as selectedCardRowsDescending skip.
QModelIndex CMXUserMenu::cardIndex(const QModelIndex &index) const
{
    if (index.model() == cardFilterModel)
        return cardFilterModel->mapToSource(index);
    return index.model() == vocableModel ? index : QModelIndex();
}

// The result is invalid when the filter hides the card, so callers must check isValid.
QModelIndex CMXUserMenu::tableIndexOfCard(int row, int column) const
{
    return cardFilterModel->mapFromSource(vocableModel->index(row, column));
}

void CMXUserMenu::tableCellStored(const QModelIndex &index)
{
    TableValueChangedTo(index);
    // Only a stored answer, column 1, moves the selection.
    if (index.column() != 1)
        return;
    if (vocableModel->newRowAdded) {
        // The answer of the last row opened a new row: go on there.
        selectTableRow(currentCardRow + 1);
        TableValueChangedTo(tableIndexOfCard(currentCardRow, 1));
    } else {
        selectTableRow(currentCardRow);
    }
}

void CMXUserMenu::RealignTableColumns()
{
    QHeaderView *header = ui.tableViewSelectedLection->horizontalHeader();
    // Question and answer columns share the spare width; column 2 keeps just the width of its
    // contents.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
}

void CMXUserMenu::FilterTableView(const QString &text)
{
    // The combo index is shifted down by one, so "Alle" at 0 is passed as -1, and "Frage" and
    // "Antwort" as 0 and 1.
    if (cardFilterModel)
        cardFilterModel->setCardFilter(ui.filterComboBox->currentIndex() - 1, text,
                                       ui.tableViewSelectedLection->selectionModel());
    RealignTableColumns();
}

void CMXUserMenu::UpdateFilter(int index)
{
    if (cardFilterModel)
        cardFilterModel->setCardFilterColumn(index - 1,
                                             ui.tableViewSelectedLection->selectionModel());
    RealignTableColumns();
}
