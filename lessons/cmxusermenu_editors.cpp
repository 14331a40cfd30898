// Card editors and the rich-text toolbar.

#include "cmxusermenu.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextEdit>

void CMXUserMenu::setupFormatToolbar() {}

void CMXUserMenu::commitCurrentCard(int) {}

void CMXUserMenu::loadCardIntoEditor(CMXVocable *) {}

void CMXUserMenu::saveEditorToCard() {}

void CMXUserMenu::selectTableRow(int) {}

void CMXUserMenu::clearEditor()
{
    connectEditorSignals(false);
    ui.textEditLeft->clear();
    ui.textEditRight->clear();
    ui.textEditVocableDescription->clear();
    currentCardRow = -1;
    editorsModified = false;
    editorHasCard = false;
    connectEditorSignals(true);
}

void CMXUserMenu::disableEditor()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui.textEditLeft, ui.textEditRight, ui.textEditVocableDescription, ui.checkBoxVocDesc,
             ui.Font_ComboBox, ui.FontSize_comboBox, ui.FontBold_Button, ui.FontItalic_Button,
             ui.FontUnderline_Button, ui.Color_Button, ui.Style_comboBox, ui.TextLeft_Button,
             ui.TextCenter_Button, ui.TextRight_Button, ui.widget_2, ui.widget_3, ui.widget_4,
             ui.widget_5})
        w->setEnabled(false);
}

QTextEdit *CMXUserMenu::currentEditor() const
{
    return lastCursorEditor;
}

void CMXUserMenu::mergeFormatOnWordOrSelection(const QTextCharFormat &) {}

void CMXUserMenu::updateFormatToolbar() {}

void CMXUserMenu::updateToolbarFromCursor(QTextEdit *) {}

void CMXUserMenu::fontChanged(const QFont &) {}

void CMXUserMenu::colorChanged(const QColor &) {}

void CMXUserMenu::alignmentChanged(Qt::Alignment) {}

void CMXUserMenu::moveCursorToEndOfBlock(QTextEdit *) {}

void CMXUserMenu::keyReleaseEvent(QKeyEvent *event)
{
    QWidget::keyReleaseEvent(event);
}

void CMXUserMenu::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
}

void CMXUserMenu::TextBoldShortCut() {}
void CMXUserMenu::TextItalicShortCut() {}
void CMXUserMenu::TextUnderlineShortCut() {}
void CMXUserMenu::TextBold() {}
void CMXUserMenu::TextUnderline() {}
void CMXUserMenu::TextItalic() {}
void CMXUserMenu::TextFamily(const QString &) {}
void CMXUserMenu::TextSize(const QString &) {}
void CMXUserMenu::TextStyle(int) {}
void CMXUserMenu::TextColor() {}
void CMXUserMenu::TextAlignLeft() {}
void CMXUserMenu::TextAlignCenter() {}
void CMXUserMenu::TextAlignRight() {}
void CMXUserMenu::LeftText_cursorPositionChanged() {}
void CMXUserMenu::RightText_cursorPositionChanged() {}
void CMXUserMenu::BridgeText_cursorPositionChanged() {}
void CMXUserMenu::Text_currentCharFormatChanged(const QTextCharFormat &) {}

void CMXUserMenu::on_buttonSaveMisc_clicked() {}

void CMXUserMenu::TableValueChangedTo(const QModelIndex &) {}

void CMXUserMenu::cardWasModified() {}

void CMXUserMenu::MiscVocDataSurelyChanged(const QString &) {}

void CMXUserMenu::clearTextEditWhenCursorPositionChanges(QTextEdit *, QTextEdit *, QTextEdit *) {}
