// The card table: set-up, filter, column widths, and the card-model calls
// that the other concerns make.
//
// Until the card-table classes exist, these calls work on the shown lesson's
// card list directly and the table shows nothing.

#include "cmxusermenu.h"

#include "cmxlection.h"
#include "cmxtreeitem.h"

#include <QHeaderView>
#include <QScrollBar>

void CMXUserMenu::setupCardTable()
{
    QTableView *table = ui.tableViewSelectedLection;
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSectionsMovable(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setHighlightSections(false);
    table->setCornerButtonEnabled(false);
    table->horizontalScrollBar()->hide();
}

void CMXUserMenu::fillFilterCombo() {}

void CMXUserMenu::showLectionCards(CMXLection *) {}

void CMXUserMenu::resetCardModel() {}

CMXVocable *CMXUserMenu::cardAtRow(int row) const
{
    const CMXLection *lesson = shownLection();
    if (!lesson || row < 0 || row >= lesson->cards.size())
        return nullptr;
    return lesson->cards.at(row);
}

void CMXUserMenu::removeCardFromTable(CMXVocable *card)
{
    CMXLection *lesson = shownLection();
    if (!lesson || !card || !lesson->cards.contains(card))
        return;
    lesson->cards.removeAll(card);
    delete card;
}

bool CMXUserMenu::cardsModified() const
{
    return false;
}

void CMXUserMenu::setCardsModified(bool) {}

void CMXUserMenu::RealignTableColumns() {}

void CMXUserMenu::FilterTableView(const QString &)
{
    RealignTableColumns();
}

void CMXUserMenu::UpdateFilter(int)
{
    RealignTableColumns();
}
