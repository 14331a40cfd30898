// Card commands: new, delete, swap, boxes, multiple-choice templates, moves.

#include "cmxusermenu.h"

#include "app/messenger.h"
#include "cmxcardsortfilterproxymodel.h"
#include "cmxmovetoboxaction.h"
#include "cmxtableview.h"
#include "cmxtreeitem.h"
#include "cmxvocablemodel.h"
#include "learning/dayclock.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

const char *const rightOptionTemplate =
    QT_TRANSLATE_NOOP("CMXUserMenu", "\n\n(*Hier richtige Multiple Choice Antwort einfügen*)");
const char *const wrongOptionTemplate =
    QT_TRANSLATE_NOOP("CMXUserMenu", "\n\n(#Hier falsche Multiple Choice Antwort einfügen#)");

// Both sides of one kind of attachment change places.
template <typename T> void swapSides(T &question, T &answer)
{
    std::swap(question, answer);
}

} // namespace

// The card rows of the wholly selected table rows, highest first, so that
// removing them one by one does not shift the rows still to come.
static QList<int> selectedCardRowsDescending(const CMXUserMenu *view)
{
    QList<int> rows;
    const QItemSelectionModel *selection = view->ui.tableViewSelectedLection->selectionModel();
    if (!selection)
        return rows;
    for (const QModelIndex &index : selection->selectedRows()) {
        const int row = view->cardIndex(index).row();
        if (row >= 0 && !rows.contains(row))
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    return rows;
}

void CMXUserMenu::markCurrentBoxAction(int box)
{
    for (CMXMoveToBoxAction *action : boxActions)
        if (action)
            action->setChecked(false);
    if (box >= 0 && box < boxActions.size() && boxActions.at(box))
        boxActions.at(box)->setChecked(true);
}

bool CMXUserMenu::NewVocable()
{
    if (!clickedLectionItem)
        return false;
    const int before = vocableModel->cardCount();
    vocableModel->insertRows(before, 1);

    CMXTableView *table = ui.tableViewSelectedLection;
    table->clearSelection();
    table->scrollToBottom();
    // The last card: the new one or the placeholder that refused it. Shown in
    // the editors even while the filter hides it.
    const int last = vocableModel->cardCount() - 1;
    const QModelIndex shown = tableIndexOfCard(last);
    if (shown.isValid()) {
        table->selectRow(shown.row());
        TableValueChangedTo(table->currentIndex());
    } else {
        TableValueChangedTo(vocableModel->index(last, 0));
    }

    if (!ui.textEditLeft->hasFocus()) {
        ui.textEditLeft->setFocus();
        moveCursorToEndOfBlock(ui.textEditLeft);
    }
    RealignTableColumns();
    return vocableModel->cardCount() > before;
}

void CMXUserMenu::RemoveSelectedVocableInTable()
{
    const QList<int> rows = selectedCardRowsDescending(this);
    const int shown = cardFilterModel->rowCount();
    if (shown - int(rows.size()) < 1) {
        CMXMessenger::instance()->show(
            this, tr("Karten löschen"),
            tr("Eine Lektion darf nicht leer sein. Es muss mindestens<br> <i>eine</i> Karte in "
               "ihr enthalten sein.<br>"),
            CMXMessenger::Icon::Information, {tr("OK")});
    } else {
        if (rows.isEmpty()) {
            if (currentCardRow != -1)
                vocableModel->removeCard(currentCardRow);
        } else {
            for (int row : rows)
                vocableModel->removeCard(row);
        }
        currentCardRow = -1;
        clearEditor();
    }
    rebuildLearnSelectionTree();
}

void CMXUserMenu::slotDeleteLastNewVocable(bool within)
{
    if (within)
        return;
    const int count = vocableModel->cardCount();
    const CMXVocable *last = vocableModel->cardAt(count - 1);
    if (count > 1 && last && !last->active) {
        vocableModel->removeCard(count - 1);
        currentCardRow = -1;
        clearEditor();
    }
}

void CMXUserMenu::SwapVoc()
{
    for (int row : selectedCardRowsDescending(this)) {
        currentCardRow = row;
        CMXVocable *card = vocableModel->cardAt(row);
        if (!card || card->multipleChoice)
            continue;
        swapSides(card->questionText, card->answerText);

        swapSides(card->hasQuestionImage, card->hasAnswerImage);
        swapSides(card->questionImageData, card->answerImageData);
        swapSides(card->questionImageNameText, card->answerImageNameText);
        swapSides(card->questionImageEncoded, card->answerImageEncoded);
        swapSides(card->questionImageEncodedKey, card->answerImageEncodedKey);

        swapSides(card->hasQuestionAudio, card->hasAnswerAudio);
        swapSides(card->questionAudio, card->answerAudio);
        swapSides(card->questionAudioSize, card->answerAudioSize);
        swapSides(card->questionAudioNameText, card->answerAudioNameText);

        swapSides(card->hasQuestionMindMap, card->hasAnswerMindMap);
        swapSides(card->questionMindMap, card->answerMindMap);
        swapSides(card->questionMindMapSize, card->answerMindMapSize);
        swapSides(card->questionMindMapNameText, card->answerMindMapNameText);

        card->active = true;
        vocableModel->markModified();
        vocableModel->refreshRow(row);
        ui.tableViewSelectedLection->reset();

        connectEditorSignals(false);
        ui.textEditLeft->setText(card->question());
        ui.textEditRight->setHtml(card->answer());
        updateFormatToolbar();
        connectEditorSignals(true);
    }
}

void CMXUserMenu::slotMoveSelectedCardToNewCase(uint box)
{
    const int yesterday = currentDayNumber() - 1;
    for (const QModelIndex &index : ui.tableViewSelectedLection->selectedIndexesPublic()) {
        const QModelIndex source = cardIndex(index);
        CMXVocable *card = vocableModel->cardAt(source.row());
        if (!card)
            continue;
        if (source.column() == 0) {
            card->box = int8_t(box);
            vocableModel->markModified();
        } else if (source.column() == 1) {
            card->reverseBox = int8_t(box);
            vocableModel->markModified();
        }
        card->wrongCountToday = 0;
        card->wrongDay = 0;
        card->lastLearnDay = yesterday;
    }
    rebuildLearnSelectionTree();
}

static void appendOptionTemplate(CMXUserMenu *view, QTextEdit *editor, const char *text)
{
    if (!view->cardFilterModel)
        return;
    const QModelIndex current = view->ui.tableViewSelectedLection->currentIndex();
    if (!view->vocableModel->cardAt(view->cardIndex(current).row()))
        return;
    // Plain text on purpose: the options are read from the plain answer.
    // The editor gives the new text the format at its cursor; of that only
    // the font stays, so that no bold, italic, underline or colour of the
    // word under the cursor spreads over the whole text.
    QTextCursor cursor = editor->textCursor();
    if (cursor.hasSelection()) {
        cursor.clearSelection();
        editor->setTextCursor(cursor);
    }
    const QTextCharFormat at = cursor.charFormat();
    QTextCharFormat plain;
    for (const int property : {int(QTextFormat::FontFamilies), int(QTextFormat::FontPointSize)})
        if (at.hasProperty(property))
            plain.setProperty(property, at.property(property));
    editor->setCurrentCharFormat(plain);
    editor->setPlainText(editor->toPlainText() + CMXUserMenu::tr(text));
}

void CMXUserMenu::AddTrueMCLeft()
{
    appendOptionTemplate(this, ui.textEditLeft, rightOptionTemplate);
}

void CMXUserMenu::AddTrueMCRight()
{
    appendOptionTemplate(this, ui.textEditRight, rightOptionTemplate);
}

void CMXUserMenu::AddFakeMCLeft()
{
    appendOptionTemplate(this, ui.textEditLeft, wrongOptionTemplate);
}

void CMXUserMenu::AddFakeMCRight()
{
    appendOptionTemplate(this, ui.textEditRight, wrongOptionTemplate);
}

void CMXUserMenu::slotExchangeVocables(CMXVocable *, CMXVocable *second, int firstRow,
                                       int secondRow)
{
    CMXLection *lesson = shownLection();
    if (!lesson || firstRow < 0 || firstRow >= lesson->cards.size() || secondRow < 0
        || secondRow >= lesson->cards.size())
        return;
    // Only as an exchange of the two rows: any other card put in at firstRow
    // would stand in the lesson twice or come from elsewhere, and the card
    // at secondRow would be lost.
    if (lesson->cards.at(secondRow) != second)
        return;
    lesson->cards.swapItemsAt(firstRow, secondRow);
}

void CMXUserMenu::slotInternallyMoveVocables(std::vector<CMXVocable *>::iterator,
                                             std::vector<CMXVocable *>)
{
    // The card model reorders the shown lesson itself when cards are dropped
    // on a row (it keeps the filter and the selection in step); a lesson's
    // cards are a QList, which an iterator into a std::vector cannot name.
}
