// Card editors and the rich-text toolbar.

#include "cmxusermenu.h"

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "cardtext/cardhtml.h"
#include "cardtextdocument.h"
#include "cmxcardsortfilterproxymodel.h"
#include "cmxtableview.h"
#include "cmxtreeitem.h"
#include "cmxusermenuhost.h"
#include "cmxvocablemodel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

namespace {

QString placeholderText()
{
    return QObject::tr("Neuer Eintrag");
}

} // namespace

// ---------------------------------------------------------------------------
// Set-up and enabling

void CMXUserMenu::setupFormatToolbar()
{
    // Card text may name any file; the editors load only the program's own.
    // Tab walks from the question through the answer to the save button,
    // where it stores the card (see keyReleaseEvent).
    for (QTextEdit *editor : {ui.textEditLeft, ui.textEditRight, ui.textEditVocableDescription}) {
        CMXCardTextDocument::guard(editor);
        // Without this the editors would insert a tab character, and Tab would never move focus on
        // to the answer or the save button.
        editor->setTabChangesFocus(true);
    }

    // The controls are handed to the toolbar in this order: family, size, bold, italic, underline,
    // colour, list style, then left, centre and right alignment.
    formatToolbar = CMXFormatToolbar({ui.Font_ComboBox, ui.FontSize_comboBox, ui.FontBold_Button,
                                      ui.FontItalic_Button, ui.FontUnderline_Button,
                                      ui.Color_Button, ui.Style_comboBox, ui.TextLeft_Button,
                                      ui.TextCenter_Button, ui.TextRight_Button});
    // Checkable, so the buttons can stay pressed to show bold, italic, underline and the alignment
    // at the cursor.
    for (QToolButton *button : {ui.FontBold_Button, ui.FontItalic_Button, ui.FontUnderline_Button,
                                ui.TextLeft_Button, ui.TextCenter_Button, ui.TextRight_Button})
        button->setCheckable(true);

    // textActivated is emitted only for a choice the user makes, so when the toolbar shows the
    // cursor's font in these combo boxes, no text is reformatted.
    connect(ui.Font_ComboBox, &QComboBox::textActivated, this, &CMXUserMenu::TextFamily);
    connect(ui.FontSize_comboBox, &QComboBox::textActivated, this, &CMXUserMenu::TextSize);
    connect(ui.FontBold_Button, &QToolButton::clicked, this, &CMXUserMenu::TextBold);
    connect(ui.FontItalic_Button, &QToolButton::clicked, this, &CMXUserMenu::TextItalic);
    connect(ui.FontUnderline_Button, &QToolButton::clicked, this, &CMXUserMenu::TextUnderline);
    connect(ui.Color_Button, &QToolButton::clicked, this, &CMXUserMenu::TextColor);
    connect(ui.TextLeft_Button, &QToolButton::clicked, this, &CMXUserMenu::TextAlignLeft);
    connect(ui.TextCenter_Button, &QToolButton::clicked, this, &CMXUserMenu::TextAlignCenter);
    connect(ui.TextRight_Button, &QToolButton::clicked, this, &CMXUserMenu::TextAlignRight);
    // UniqueConnection keeps TextStyle from running twice for one choice if this set-up runs
    // again.
    connect(ui.Style_comboBox, &QComboBox::activated, this, &CMXUserMenu::TextStyle,
            Qt::UniqueConnection);

    // The item index is what TextStyle receives: 0 is the plain paragraph, and 1 to 6 are passed
    // on to applyListStyle.
    formatToolbar.fill({tr("Standard"), tr("Bullet List (Punkt)"), tr("Bullet List (Kreis)"),
                        tr("Bullet List (Quadrat)"), tr("Ordered List (Decimal)"),
                        tr("Ordered List (Alpha lower)"), tr("Ordered List (Alpha upper)")});
    // Before any card is loaded, the toolbar is brought in line with the start of the question
    // editor.
    updateFormatToolbar();
}

void CMXUserMenu::enableEditorArea(bool on)
{
    // The description editor is not in this list; TableValueChangedTo and clearEditor switch it on
    // their own, depending on its checkbox.
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui.textEditLeft, ui.textEditRight, ui.checkBoxVocDesc,
                                          ui.widget_2, ui.widget_3, ui.widget_4, ui.widget_5})
        w->setEnabled(on);
    formatToolbar.setEnabled(on);
}

// ---------------------------------------------------------------------------
// Loading and storing cards

CMXVocable *CMXUserMenu::currentCard() const
{
    // Callers must handle null: there may be no model, or cardAt may give no card for
    // currentCardRow, which is -1 while no card is loaded.
    return vocableModel ? vocableModel->cardAt(currentCardRow) : nullptr;
}

void CMXUserMenu::TableValueChangedTo(const QModelIndex &index)
{
    // The editor signals stay disconnected until the end, so filling the editors below is not
    // taken as an edit by the user.
    connectEditorSignals(false);
    EnableDisableMenuItems();
    if (mainWindow)
        mainWindow->EnableDisableMenuItems();

    QModelIndex source;
    CMXVocable *card = nullptr;
    if (cardFilterModel) {
        // currentCardRow still names the previous card here, so its pending table text and any
        // confirmed editor changes go to that card before the row changes.
        commitCurrentCard(currentCardRow);
        // The view index is mapped through the filter proxy, so the row and column used below
        // address the model, where column 0 is the question side.
        source = cardIndex(index);
        card = vocableModel->cardAt(source.row());
    }
    if (card) {
        enableEditorArea(true);
        ui.textEditLeft->setText(card->question());
        ui.textEditVocableDescription->setText(card->mnemonic());
        loadAnswerIntoEditor(*card);
        pendingQuestionText = false;
        pendingAnswerText = false;
        editorsModified = false;
        updateFormatToolbar();
        // Which box is marked depends on the side that was clicked: column 0 uses box, and any
        // other column uses reverseBox.
        markCurrentBoxAction(source.column() == 0 ? card->box : card->reverseBox);
        ui.checkBoxMultipleChoice->setEnabled(true);
        editorHasCard = true;
        if (mainWindow)
            mainWindow->EnableDisableMenuItems();
        // Unchecked too: a flag left from the previous card would be stored
        // into this one.
        ui.checkBoxMultipleChoice->setChecked(card->multipleChoice);
    }
    // Set to -1 when the index maps to nothing, so later commits and saves find no card.
    currentCardRow = source.isValid() ? source.row() : -1;
    // enableEditorArea leaves the description editor out, so it is enabled here only while its
    // checkbox is set.
    if (ui.checkBoxVocDesc->isChecked())
        ui.textEditVocableDescription->setEnabled(true);
    connectEditorSignals(true);
}

void CMXUserMenu::loadAnswerIntoEditor(const CMXVocable &card)
{
    // hasPlainTextAnswer decides which loader is used. storeEditorsIntoCard writes plain text for
    // multiple-choice cards, and setPlainText keeps such characters literal instead of parsing
    // them as HTML.
    if (hasPlainTextAnswer(card))
        ui.textEditRight->setPlainText(card.answer());
    else
        ui.textEditRight->setHtml(card.answer());
}

void CMXUserMenu::storeEditorsIntoCard(CMXVocable *card)
{
    // The question and the mnemonic are always stored as HTML. The answer's form follows the
    // checkbox, so the checkbox is read first.
    card->setMnemonic(ui.textEditVocableDescription->toHtml());
    card->setQuestion(ui.textEditLeft->toHtml());
    card->multipleChoice = ui.checkBoxMultipleChoice->isChecked();
    // Example: with multiple choice checked, an answer typed in bold is stored without its bold
    // formatting.
    card->setAnswer(card->multipleChoice ? ui.textEditRight->toPlainText()
                                         : ui.textEditRight->toHtml());
}

void CMXUserMenu::commitCurrentCard(int row)
{
    // If the row gives no card (a stale row or -1), nothing is committed, and the flags and the
    // save button are left as they are.
    CMXVocable *card = vocableModel ? vocableModel->cardAt(row) : nullptr;
    if (!card)
        return;
    // pendingTableText is one buffer shared by both sides, so only the side flagged by
    // MiscVocDataSurelyChanged receives it.
    if (pendingQuestionText) {
        card->setQuestion(pendingTableText);
        pendingQuestionText = false;
    }
    if (pendingAnswerText) {
        card->setAnswer(pendingTableText);
        pendingAnswerText = false;
    }
    // The editors are stored only when the reply equals the same translated label that was offered
    // as the first button; any other reply drops them.
    if (editorsModified) {
        const QString yes = tr("Ja");
        const QString answer = CMXMessenger::instance()->show(
            this, tr("Änderungen übernehmen"),
            tr("Die von Ihnen vorgenommen Änderungen an den Karten gehen verloren, wenn sie nicht "
               "gespeichert werden. Möchten Sie die Änderungen sichern?\n\n"),
            CMXMessenger::Icon::Warning, {yes, tr("Nein")});
        if (answer == yes) {
            changesAccepted = true;
            storeEditorsIntoCard(card);
            ui.buttonSaveMisc->setEnabled(false);
            card->active = true;
            vocableModel->markModified();
            vocableModel->refreshRow(row);
            ui.tableViewSelectedLection->reset();
            if (mainWindow)
                mainWindow->SaveUserToProfile();
        }
    }
    // The flags are cleared whatever the answer was, so a declined change is discarded and is not
    // asked about again for the next card.
    pendingQuestionText = false;
    pendingAnswerText = false;
    ui.buttonSaveMisc->setEnabled(false);
    editorsModified = false;
}

// Unlike TableValueChangedTo, this neither disconnects the editor signals nor resets
// editorsModified; saveEditorToCard clears that flag itself after calling it.
void CMXUserMenu::loadCardIntoEditor(CMXVocable *card)
{
    if (!card)
        return;
    ui.textEditLeft->setText(card->question());
    loadAnswerIntoEditor(*card);
    updateFormatToolbar();
    ui.textEditVocableDescription->setText(card->mnemonic());
    ui.checkBoxMultipleChoice->setEnabled(true);
    editorHasCard = true;
    if (mainWindow)
        mainWindow->EnableDisableMenuItems();
    ui.checkBoxMultipleChoice->setChecked(card->multipleChoice);
}

void CMXUserMenu::saveEditorToCard()
{
    // The count is taken before NewVocable can append a card, so a row equal to this count means
    // the edited card was the last one.
    const int count = vocableModel->cardCount();
    if (CMXVocable *card = currentCard()) {
        storeEditorsIntoCard(card);
        pendingQuestionText = false;
        pendingAnswerText = false;
        card->active = true;
        // Stored, but not saved: the save question at log-out must know.
        vocableModel->markModified();
        vocableModel->refreshRow(currentCardRow);
        ui.tableViewSelectedLection->reset();
    }
    // The row advances whether or not a card was stored, so the editor moves on like a data-entry
    // form.
    ++currentCardRow;
    editorsModified = false;
    // Example: with 5 cards and row 4 edited, the row becomes 5, which is not below 5, so
    // NewVocable is asked for a card at row 5. If that fails, currentCardRow stays 5 with no card,
    // and the editors keep their text.
    if (currentCardRow < count) {
        selectTableRow(currentCardRow);
        loadCardIntoEditor(currentCard());
    } else if (NewVocable()) {
        selectTableRow(currentCardRow);
        loadCardIntoEditor(currentCard());
    }
    ui.textEditLeft->setFocus();
    // Cleared again because loading the next card with its signals connected can run
    // cardWasModified and set the flag.
    editorsModified = false;
    // The learn-selection tree shows each lesson's count of due cards, so it is rebuilt after
    // every stored card.
    rebuildLearnSelectionTree();
}

void CMXUserMenu::on_buttonSaveMisc_clicked()
{
    saveEditorToCard();
    // Loading the next card can enable the button again through the change handler, so it is
    // disabled after the save.
    ui.buttonSaveMisc->setEnabled(false);
    selectTableRow(currentCardRow);
    // saveEditorToCard only marks the model as modified; writing the user's profile here makes the
    // save button persist the card.
    if (mainWindow)
        mainWindow->SaveUserToProfile();
}

// The row is a model row. When tableIndexOfCard gives no valid view index for it, the selection is
// cleared rather than left on another card.
void CMXUserMenu::selectTableRow(int row)
{
    currentCardRow = row;
    const QModelIndex index = tableIndexOfCard(row);
    if (index.isValid())
        ui.tableViewSelectedLection->selectRow(index.row());
    else
        ui.tableViewSelectedLection->clearSelection();
}

// ---------------------------------------------------------------------------
// Noticing edits

void CMXUserMenu::cardWasModified()
{
    // skipNextModification is set when the placeholder is removed, so that removal is not taken as
    // an edit. It covers only one notification and is reset below either way.
    if (!skipNextModification) {
        editorsModified = true;
        ui.buttonSaveMisc->setEnabled(true);
    }
    // An emptied editor gets the standard card font shown in the toolbar again.
    if (lastCursorEditor && lastCursorEditor->toPlainText().isEmpty())
        updateFormatToolbar();
    skipNextModification = false;
}

void CMXUserMenu::MiscVocDataSurelyChanged(const QString &text)
{
    // The text comes from the table's cell editor. The card is found through the table's current
    // index, mapped to the model.
    const QModelIndex index = ui.tableViewSelectedLection->currentIndex();
    const QModelIndex source = cardIndex(index);
    const CMXVocable *card = vocableModel->cardAt(source.row());
    // The buffer is refreshed even when both flags end up false, which is why commitCurrentCard
    // uses it only under a flag.
    pendingTableText = cardHtmlFromPlainText(text, standardCardFont());
    // Text equal to either side's plain text counts as unchanged and clears both flags. Example:
    // typing "house" into the question cell of a card whose answer is "house" also stores nothing.
    if (card
        && (text == CMXCardTextDocument::plainTextOf(card->question())
            || text == CMXCardTextDocument::plainTextOf(card->answer()))) {
        pendingQuestionText = false;
        pendingAnswerText = false;
        return;
    }
    // Column 0 flags the question and column 1 the answer; any other column flags nothing.
    if (source.column() == 0)
        pendingQuestionText = true;
    else if (source.column() == 1)
        pendingAnswerText = true;
}

void CMXUserMenu::clearTextEditWhenCursorPositionChanges(QTextEdit *current, QTextEdit *left,
                                                         QTextEdit *right)
{
    // This acts only when the editor still shows exactly the placeholder; a null editor or real
    // text leaves everything as it is.
    if (!current || current->toPlainText() != placeholderText())
        return;
    skipNextModification = true;
    connectEditorSignals(false);
    current->clear();
    // The placeholder moves to the other editor if that one is empty, so an unfilled side keeps
    // its hint.
    QTextEdit *other = current == left ? right : left;
    if (other && other->toPlainText().isEmpty())
        other->setText(placeholderText());
    connectEditorSignals(true);
}

void CMXUserMenu::LeftText_cursorPositionChanged()
{
    clearTextEditWhenCursorPositionChanges(ui.textEditLeft, ui.textEditLeft, ui.textEditRight);
    updateToolbarFromCursor(ui.textEditLeft);
}

void CMXUserMenu::RightText_cursorPositionChanged()
{
    clearTextEditWhenCursorPositionChanges(ui.textEditRight, ui.textEditLeft, ui.textEditRight);
    updateToolbarFromCursor(ui.textEditRight);
}

// The description editor has no placeholder handling; only the toolbar follows its cursor.
void CMXUserMenu::BridgeText_cursorPositionChanged()
{
    updateToolbarFromCursor(ui.textEditVocableDescription);
}

// ---------------------------------------------------------------------------
// The toolbar follows the cursor

void CMXUserMenu::updateToolbarFromCursor(QTextEdit *editor)
{
    if (!editor)
        return;
    // The toolbar mirrors the format at this editor's cursor: alignment, list style, font and
    // colour.
    alignmentChanged(editor->alignment());
    formatToolbar.showListStyle(editor->textCursor());
    Text_currentCharFormatChanged(editor->currentCharFormat());
    if (editor->toPlainText().isEmpty())
        updateFormatToolbar();
    // cardWasModified checks this editor for emptiness to decide whether the toolbar must be
    // reset.
    lastCursorEditor = editor;
}

void CMXUserMenu::Text_currentCharFormatChanged(const QTextCharFormat &format)
{
    fontChanged(format.font());
    // A format without a foreground gives a default brush, whose colour is black.
    colorChanged(format.foreground().color());
}

void CMXUserMenu::fontChanged(const QFont &font)
{
    formatToolbar.showFont(font);
}

void CMXUserMenu::colorChanged(const QColor &color)
{
    formatToolbar.showColor(color);
}

void CMXUserMenu::alignmentChanged(Qt::Alignment alignment)
{
    formatToolbar.showAlignment(alignment);
}

void CMXUserMenu::updateFormatToolbar()
{
    QTextEdit *left = ui.textEditLeft;
    // A cursor made on the document sits at position 0. Setting it moves the question editor's
    // caret to the start, so the toolbar shows the format of the first character.
    const QTextCursor cursor(left->document());
    left->setTextCursor(cursor);
    fontChanged(cursor.charFormat().font());
    // The colour is the editor's current typing colour, not the colour in the cursor's character
    // format.
    colorChanged(left->textColor());
    alignmentChanged(left->alignment());
    formatToolbar.showListStyle(cursor);
    const CardFont font = standardCardFont();
    formatToolbar.showStandardFont(font.family, font.pointSize,
                                   {left, ui.textEditRight, ui.textEditVocableDescription});
}

void CMXUserMenu::keepCardFontForTyping(QTextEdit *editor)
{
    // Every move of the cursor in an empty document (a click, End, the Tab
    // handling) drops the typing format set by updateFormatToolbar, and the
    // text would be stored in the editor's own font. A family or size the
    // user picked for the empty editor stays.
    if (!editor->document()->isEmpty())
        return;
    // Example: if the user picked size 14 but no family, only the standard family is merged, and
    // size 14 stays.
    const QTextCharFormat typing = editor->currentCharFormat();
    const CardFont font = standardCardFont();
    QTextCharFormat missing;
    if (!typing.hasProperty(QTextFormat::FontFamilies))
        missing.setFontFamilies({font.family});
    if (!typing.hasProperty(QTextFormat::FontPointSize))
        missing.setFontPointSize(font.pointSize);
    if (missing.propertyCount() > 0)
        editor->mergeCurrentCharFormat(missing);
}

// ---------------------------------------------------------------------------
// Formatting

QTextEdit *CMXUserMenu::currentEditor() const
{
    // An editor with focus wins. If focus has moved to a toolbar control, the first editor with a
    // selection is used. Otherwise the result is null, which the Text* slots must expect.
    const std::initializer_list<QTextEdit *> editors{ui.textEditLeft, ui.textEditRight,
                                                     ui.textEditVocableDescription};
    for (QTextEdit *editor : editors)
        if (editor->hasFocus())
            return editor;
    for (QTextEdit *editor : editors)
        if (editor->textCursor().hasSelection())
            return editor;
    return nullptr;
}

void CMXUserMenu::mergeFormatOnWordOrSelection(const QTextCharFormat &format)
{
    CMXFormatToolbar::mergeFormatOnWordOrSelection(currentEditor(), format);
}

void CMXUserMenu::TextBoldShortCut()
{
    // click() toggles the checkable button and emits clicked, so a shortcut runs TextBold just
    // like a mouse click, and the pressed state stays in step.
    ui.FontBold_Button->click();
}

void CMXUserMenu::TextItalicShortCut()
{
    ui.FontItalic_Button->click();
}

void CMXUserMenu::TextUnderlineShortCut()
{
    ui.FontUnderline_Button->click();
}

void CMXUserMenu::TextBold()
{
    // currentEditor may give null; TextColor and TextStyle check for that themselves, while these
    // slots pass it on as it is.
    formatToolbar.applyBold(currentEditor());
}

void CMXUserMenu::TextUnderline()
{
    formatToolbar.applyUnderline(currentEditor());
}

void CMXUserMenu::TextItalic()
{
    formatToolbar.applyItalic(currentEditor());
}

void CMXUserMenu::TextFamily(const QString &family)
{
    CMXFormatToolbar::applyFamily(currentEditor(), family);
}

void CMXUserMenu::TextSize(const QString &size)
{
    CMXFormatToolbar::applySize(currentEditor(), size);
}

void CMXUserMenu::TextColor()
{
    QTextEdit *editor = currentEditor();
    if (!editor)
        return;
    // Without a chooseColor callback, an invalid QColor is passed to applyColor.
    const QColor color = chooseColor ? chooseColor(editor->textColor(), this) : QColor();
    formatToolbar.applyColor(editor, color);
}

void CMXUserMenu::TextAlignLeft()
{
    formatToolbar.applyAlignment(currentEditor(), Qt::AlignLeft);
}

void CMXUserMenu::TextAlignCenter()
{
    // AlignHCenter rather than AlignCenter, so only the horizontal alignment is set.
    formatToolbar.applyAlignment(currentEditor(), Qt::AlignHCenter);
}

void CMXUserMenu::TextAlignRight()
{
    formatToolbar.applyAlignment(currentEditor(), Qt::AlignRight);
}

void CMXUserMenu::TextStyle(int styleIndex)
{
    QTextEdit *editor = currentEditor();
    if (!editor)
        return;
    // Index 0 is the "Standard" entry filled in by setupFormatToolbar; every other index is a list
    // style.
    if (styleIndex != 0) {
        CMXFormatToolbar::applyListStyle(editor, styleIndex);
        return;
    }
    // "Standard": a plain paragraph again, out of any list.
    QTextCursor cursor = editor->textCursor();
    // One edit block makes leaving the list and resetting the indent a single undo step.
    cursor.beginEditBlock();
    // Taking the block out of its list keeps the text but can leave an indent on the block, so the
    // block format is read afterwards and its indent set to 0. Example: a bullet item becomes an
    // unindented paragraph.
    if (QTextList *list = cursor.currentList())
        list->remove(cursor.block());
    QTextBlockFormat format = cursor.blockFormat();
    format.setIndent(0);
    cursor.setBlockFormat(format);
    cursor.endEditBlock();
}

// ---------------------------------------------------------------------------
// Keys, mouse, clearing

void CMXUserMenu::moveCursorToEndOfBlock(QTextEdit *editor)
{
    if (!editor)
        return;
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::EndOfBlock);
    editor->setTextCursor(cursor);
}

void CMXUserMenu::keyReleaseEvent(QKeyEvent *event)
{
    // This runs on key release, when the tree or table has already moved its current index, so the
    // row reached by the arrow key is loaded.
    const int key = event->key();
    const bool upOrDown = key == Qt::Key_Up || key == Qt::Key_Down;
    if (ui.treeLections->hasFocus() && upOrDown) {
        slotTreeClicked(ui.treeLections->currentIndex());
        return;
    }
    // Up or Down in the table loads the card like a click; TableValueChangedTo commits the
    // previous card first.
    if (ui.tableViewSelectedLection->hasFocus() && upOrDown) {
        TableValueChangedTo(ui.tableViewSelectedLection->currentIndex());
        return;
    }
    if (key != Qt::Key_Tab)
        return;
    QTextEdit *left = ui.textEditLeft;
    QTextEdit *right = ui.textEditRight;
    // Tab arrives here after focus has moved on. Reaching the save button means the answer was
    // left. While that button is disabled, focus skips it and lands on the image checkbox, which
    // counts the same.
    if (ui.buttonSaveMisc->hasFocus()
        || (!ui.buttonSaveMisc->isEnabled() && ui.checkBoxShowImage->hasFocus())) {
        const auto unused = [](const QTextEdit *editor) {
            const QString text = editor->toPlainText();
            return text.isEmpty() || text == placeholderText();
        };
        // When both editors are empty or show only the placeholder, nothing is stored and focus
        // returns to the question. Otherwise the card is stored and the next one loaded.
        if (unused(left) && unused(right))
            left->setFocus();
        else
            saveEditorToCard();
        moveCursorToEndOfBlock(left);
    } else if (left->hasFocus()) {
        moveCursorToEndOfBlock(left);
    } else if (right->hasFocus()) {
        moveCursorToEndOfBlock(right);
    }
}

void CMXUserMenu::mousePressEvent(QMouseEvent *event)
{
    // A click on the widget's own area refreshes the profile-dependent widgets. Accepting the
    // event keeps it from reaching the parent widget.
    updateWidgetsForProfile();
    event->accept();
}

void CMXUserMenu::clearEditor()
{
    connectEditorSignals(false);
    ui.textEditVocableDescription->clear();
    ui.textEditLeft->clear();
    ui.textEditRight->clear();
    updateFormatToolbar();

    ui.checkBoxMultipleChoice->setChecked(false);
    ui.checkBoxMultipleChoice->setEnabled(false);
    editorHasCard = false;
    if (mainWindow)
        mainWindow->EnableDisableMenuItems();

    ui.buttonSaveMisc->setEnabled(false);
    // enableEditorArea does not cover the description editor, so that editor is disabled
    // separately below.
    enableEditorArea(false);
    ui.textEditVocableDescription->setEnabled(false);
    ui.checkBoxVocDesc->setChecked(false);

    // Nothing left in the editors can be stored into a card any more.
    currentCardRow = -1;
    editorsModified = false;
    pendingQuestionText = false;
    pendingAnswerText = false;
    connectEditorSignals(true);
}

// Unlike clearEditor, this keeps the text, the flags and currentCardRow, so the loaded card can
// still be committed later.
void CMXUserMenu::disableEditor()
{
    enableEditorArea(false);
    ui.textEditVocableDescription->setEnabled(false);
    ui.checkBoxVocDesc->setChecked(false);
}
