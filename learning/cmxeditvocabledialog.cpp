/*
 * Connects three rich-text editors (question, answer and mnemonic) to one shared format tool bar,
 * and writes their texts back into the card on save. The constructor builds the tool bar from the
 * designer widgets before setupFormatControls uses it. It then connects the editors and buttons
 * and adds Ctrl+B/I/U shortcuts that click the same buttons. Every format action goes to
 * activeTextEdit, and each cursor move or format change in an editor updates the tool bar to show
 * that editor's format. loadVocable must be called after vocable is set; SaveVocable stores the
 * texts and accepts, while CancelEdit rejects.
 */
#include "cmxeditvocabledialog.h"

#include "app/cmxdataholder.h"
#include "cardtext/cardhtml.h"
#include "cardtextdocument.h"
#include "records/cmxvocable.h"

#include <QColorDialog>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QTextBlockFormat>
#include <QTextCursor>

#include <algorithm>

CMXEditVocableDialog::CMXEditVocableDialog(QWidget *parent)
    : QDialog(parent)
    , chooseColor([](const QColor &initial, QWidget *owner) {
        // Default colour picker; a test can replace it through the protected chooseColor member.
        return QColorDialog::getColor(initial, owner);
    })
{
    ui.setupUi(this);
    // The editors' headers are at most 16 pixels high unless the font needs
    // more.
    for (QLabel *header : {ui.label_4, ui.label_3}) {
        header->ensurePolished();
        // Only raises the maximum, never lowers it, so a font taller than the designer's limit
        // still fits.
        header->setMaximumHeight(std::max(header->maximumHeight(), header->sizeHint().height()));
    }
    // Card text may name any file; only the program's own resources load.
    for (QTextEdit *edit : {ui.textEditLeft, ui.textEditRight, ui.textEditVocableDescription})
        CMXCardTextDocument::guard(edit);

    CMXFormatToolbarWidgets widgets;
    widgets.family = ui.Font_ComboBox;
    widgets.size = ui.FontSize_comboBox;
    widgets.bold = ui.FontBold_Button;
    widgets.italic = ui.FontItalic_Button;
    widgets.underline = ui.FontUnderline_Button;
    widgets.color = ui.Color_Button;
    widgets.listStyle = ui.Style_comboBox;
    widgets.alignLeft = ui.TextLeft_Button;
    widgets.alignCenter = ui.TextCenter_Button;
    widgets.alignRight = ui.TextRight_Button;
    // Must come before setupFormatControls, which already shows a colour on the tool bar.
    m_toolbar = CMXFormatToolbar(widgets);

    setupFormatControls();
    connectEditorSignals();
    createFormatShortcuts();
}

CMXEditVocableDialog::~CMXEditVocableDialog() = default;

void CMXEditVocableDialog::setupFormatControls()
{
    ui.textEditLeft->setAcceptDrops(true);
    ui.textEditRight->setAcceptDrops(true);
    // Drops are taken by the question and answer editors only; the mnemonic editor refuses them.
    ui.textEditVocableDescription->setAcceptDrops(false);
    for (QTextEdit *edit : {ui.textEditLeft, ui.textEditRight, ui.textEditVocableDescription})
        edit->setFocusPolicy(Qt::StrongFocus);
    ui.labelVocDescription->setFocusPolicy(Qt::NoFocus);
    m_toolbar.showColor(Qt::black);

    const CardFont font = standardCardFont();
    // The size and family boxes start at the standard card font.
    ui.FontSize_comboBox->setEditText(QString::number(font.pointSize));
    ui.Font_ComboBox->setEditText(font.family);
}

void CMXEditVocableDialog::connectEditorSignals()
{
    for (QTextEdit *edit : {ui.textEditLeft, ui.textEditRight, ui.textEditVocableDescription}) {
        // Any change in any of the three editors enables the save button.
        connect(edit, &QTextEdit::textChanged, this, &CMXEditVocableDialog::cardWasModified);
        connect(edit, &QTextEdit::currentCharFormatChanged, this,
                &CMXEditVocableDialog::Text_currentCharFormatChanged);
    }
    connect(ui.textEditLeft, &QTextEdit::cursorPositionChanged, this,
            &CMXEditVocableDialog::LeftText_cursorPositionChanged);
    connect(ui.textEditRight, &QTextEdit::cursorPositionChanged, this,
            &CMXEditVocableDialog::RightText_cursorPositionChanged);
    connect(ui.textEditVocableDescription, &QTextEdit::cursorPositionChanged, this,
            &CMXEditVocableDialog::BridgeText_cursorPositionChanged);

    connect(ui.FontBold_Button, &QToolButton::clicked, this, &CMXEditVocableDialog::TextBold);
    connect(ui.FontItalic_Button, &QToolButton::clicked, this, &CMXEditVocableDialog::TextItalic);
    connect(ui.FontUnderline_Button, &QToolButton::clicked, this,
            &CMXEditVocableDialog::TextUnderline);
    connect(ui.TextLeft_Button, &QToolButton::clicked, this, &CMXEditVocableDialog::TextAlignLeft);
    connect(ui.TextCenter_Button, &QToolButton::clicked, this,
            &CMXEditVocableDialog::TextAlignCenter);
    connect(ui.TextRight_Button, &QToolButton::clicked, this,
            &CMXEditVocableDialog::TextAlignRight);
    connect(ui.Color_Button, &QToolButton::clicked, this, &CMXEditVocableDialog::TextColor);
    // activated passes the list style index; index 0, the plain paragraph, is handled in
    // TextStyle.
    connect(ui.Style_comboBox, &QComboBox::activated, this, &CMXEditVocableDialog::TextStyle);
    connect(ui.Font_ComboBox, &QComboBox::textActivated, this, &CMXEditVocableDialog::TextFamily);
    connect(ui.FontSize_comboBox, &QComboBox::textActivated, this,
            &CMXEditVocableDialog::TextSize);
    connect(ui.buttonSaveMisc, &QPushButton::clicked, this, &CMXEditVocableDialog::SaveVocable);
    connect(ui.buttonCancel, &QPushButton::clicked, this, &CMXEditVocableDialog::CancelEdit);
}

void CMXEditVocableDialog::createFormatShortcuts()
{
    // The shortcuts belong to the dialog, so they work whichever editor has the focus. Each one
    // only clicks its button, so the formatting takes the same path as a mouse click.
    auto *bold = new QShortcut(QKeySequence(QStringLiteral("Ctrl+B")), this);
    auto *italic = new QShortcut(QKeySequence(QStringLiteral("Ctrl+I")), this);
    auto *underline = new QShortcut(QKeySequence(QStringLiteral("Ctrl+U")), this);
    connect(bold, &QShortcut::activated, this, &CMXEditVocableDialog::TextBoldShortCut);
    connect(italic, &QShortcut::activated, this, &CMXEditVocableDialog::TextItalicShortCut);
    connect(underline, &QShortcut::activated, this, &CMXEditVocableDialog::TextUnderlineShortCut);
}

void CMXEditVocableDialog::loadVocable()
{
    // Without a card the editors keep their text, but the cursor and tool bar setup below still
    // runs.
    if (vocable) {
        ui.textEditLeft->setText(vocable->question());
        // A multiple-choice answer is plain text: taken for rich text, a
        // "<b>" or "&lt;" typed in an option would be lost at "Speichern".
        if (hasPlainTextAnswer(*vocable))
            ui.textEditRight->setPlainText(vocable->answer());
        else
            ui.textEditRight->setText(vocable->answer());
        ui.textEditVocableDescription->setText(vocable->mnemonic());
    }

    // Puts the cursor at the start of the question and shows the font, colour, alignment and list
    // style found there.
    QTextCursor start = ui.textEditLeft->textCursor();
    start.movePosition(QTextCursor::Start);
    ui.textEditLeft->setTextCursor(start);
    m_toolbar.showFont(start.charFormat().font());
    m_toolbar.showColor(ui.textEditLeft->textColor());
    m_toolbar.showAlignment(ui.textEditLeft->alignment());
    m_toolbar.showListStyle(start);

    const CardFont font = standardCardFont();
    // Passes the standard card font and all three editors to the tool bar.
    m_toolbar.showStandardFont(font.family, font.pointSize,
                             {ui.textEditLeft, ui.textEditRight, ui.textEditVocableDescription});
}

QTextEdit *CMXEditVocableDialog::activeTextEdit() const
{
    const QList<QTextEdit *> editors{ui.textEditLeft, ui.textEditRight,
                                     ui.textEditVocableDescription};
    // Focus wins: with the question focused and a selection left in the answer, bold goes to the
    // question.
    for (QTextEdit *edit : editors)
        if (edit->hasFocus())
            return edit;
    // Fallback when no editor has the focus: the first editor with a selection, checked in
    // question, answer, mnemonic order.
    for (QTextEdit *edit : editors)
        if (edit->textCursor().hasSelection())
            return edit;
    // No editor qualifies, so every format slot then does nothing.
    return nullptr;
}

// ---------------------------------------------------------------------------
// Formatting

void CMXEditVocableDialog::TextBoldShortCut()
{
    // click() emits clicked, which reaches TextBold just as a mouse click would.
    ui.FontBold_Button->click();
}

void CMXEditVocableDialog::TextItalicShortCut()
{
    ui.FontItalic_Button->click();
}

void CMXEditVocableDialog::TextUnderlineShortCut()
{
    ui.FontUnderline_Button->click();
}

void CMXEditVocableDialog::TextBold()
{
    if (QTextEdit *edit = activeTextEdit())
        m_toolbar.applyBold(edit);
}

void CMXEditVocableDialog::TextItalic()
{
    if (QTextEdit *edit = activeTextEdit())
        m_toolbar.applyItalic(edit);
}

void CMXEditVocableDialog::TextUnderline()
{
    if (QTextEdit *edit = activeTextEdit())
        m_toolbar.applyUnderline(edit);
}

void CMXEditVocableDialog::TextFamily(const QString &family)
{
    if (QTextEdit *edit = activeTextEdit())
        CMXFormatToolbar::applyFamily(edit, family);
}

void CMXEditVocableDialog::TextSize(const QString &size)
{
    if (QTextEdit *edit = activeTextEdit())
        CMXFormatToolbar::applySize(edit, size);
}

void CMXEditVocableDialog::TextStyle(int styleIndex)
{
    QTextEdit *edit = activeTextEdit();
    if (!edit)
        return;
    if (styleIndex == 0) {
        // A plain paragraph, which also leaves any list.
        QTextCursor cursor = edit->textCursor();
        QTextBlockFormat plain;
        plain.setIndent(0);
        // Indent 0 and object index -1 take the block out of any list object, so it becomes a
        // plain paragraph.
        plain.setObjectIndex(-1);
        cursor.setBlockFormat(plain);
    } else {
        CMXFormatToolbar::applyListStyle(edit, styleIndex);
    }
    // Gives the focus back to the editor, so later tool bar actions still find it through
    // activeTextEdit.
    edit->setFocus();
}

void CMXEditVocableDialog::TextColor()
{
    QTextEdit *edit = activeTextEdit();
    if (!edit)
        return;
    // An unset chooseColor counts as a cancelled choice, because the invalid QColor makes the
    // method return below.
    const QColor color = chooseColor ? chooseColor(edit->textColor(), this) : QColor();
    if (!color.isValid())
        return;
    m_toolbar.applyColor(edit, color);
}

void CMXEditVocableDialog::TextAlignLeft()
{
    if (QTextEdit *edit = activeTextEdit())
        m_toolbar.applyAlignment(edit, Qt::AlignLeft);
}

void CMXEditVocableDialog::TextAlignCenter()
{
    if (QTextEdit *edit = activeTextEdit())
        m_toolbar.applyAlignment(edit, Qt::AlignHCenter);
}

void CMXEditVocableDialog::TextAlignRight()
{
    if (QTextEdit *edit = activeTextEdit())
        m_toolbar.applyAlignment(edit, Qt::AlignRight);
}

void CMXEditVocableDialog::showEditorFormat(QTextEdit *editor)
{
    m_toolbar.showAlignment(editor->alignment());
    m_toolbar.showListStyle(editor->textCursor());
    // Font and colour go through the same slot as the editor's own char-format signal.
    Text_currentCharFormatChanged(editor->textCursor().charFormat());
}

void CMXEditVocableDialog::LeftText_cursorPositionChanged()
{
    showEditorFormat(ui.textEditLeft);
}

void CMXEditVocableDialog::RightText_cursorPositionChanged()
{
    showEditorFormat(ui.textEditRight);
}

void CMXEditVocableDialog::BridgeText_cursorPositionChanged()
{
    showEditorFormat(ui.textEditVocableDescription);
}

void CMXEditVocableDialog::Text_currentCharFormatChanged(const QTextCharFormat &format)
{
    m_toolbar.showFont(format.font());
    // The tool bar shows the colour of the character format's foreground brush.
    m_toolbar.showColor(format.foreground().color());
}

// ---------------------------------------------------------------------------
// Saving

void CMXEditVocableDialog::cardWasModified()
{
    ui.buttonSaveMisc->setEnabled(true);
}

void CMXEditVocableDialog::SaveVocable()
{
    if (vocable) {
        const QString mnemonic = ui.textEditVocableDescription->toHtml();
        const QString question = ui.textEditLeft->toHtml();
        // A multiple-choice answer is stored as plain text, so its "(*" and "(#" markers stay
        // literal; any other answer is stored as HTML.
        const QString answer = vocable->multipleChoice ? ui.textEditRight->toPlainText()
                                                       : ui.textEditRight->toHtml();
        vocable->setMnemonic(mnemonic);
        vocable->setQuestion(question);
        vocable->setAnswer(answer);
        // A saved card is always set active, even if it was inactive before.
        vocable->active = true;
    }
    // Accepts even without a card, so the caller sees Accepted either way.
    accept();
}

void CMXEditVocableDialog::CancelEdit()
{
    reject();
}
