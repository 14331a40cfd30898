#pragma once

#include "formattoolbar.h"
#include "ui_cmxeditvocabledialog.h"

#include <QColor>
#include <QDialog>
#include <QTextCharFormat>

#include <functional>

class CMXVocable;
class QTextEdit;

// Edits the question, answer and mnemonic of the card on display in the
// quiz, with a small rich-text tool bar. "Speichern" writes the three texts
// into the card; "Abbrechen" leaves it as it was.
class CMXEditVocableDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CMXEditVocableDialog(QWidget *parent = nullptr);
    ~CMXEditVocableDialog() override;

    // Fills the editors from vocable and shows the format at the start of
    // the question.
    void loadVocable();
    // The editor the tool bar works on: the one with the focus, else the
    // first with a selection, else none.
    QTextEdit *activeTextEdit() const;

    Ui::CMXEditVocableDialogClass ui;
    // The card being edited; not owned.
    CMXVocable *vocable = nullptr;

public slots:
    void TextBoldShortCut();
    void TextItalicShortCut();
    void TextUnderlineShortCut();
    void TextBold();
    void TextUnderline();
    void TextItalic();
    void TextFamily(const QString &family);
    void TextSize(const QString &size);
    void TextStyle(int styleIndex);
    void TextColor();
    void TextAlignLeft();
    void TextAlignCenter();
    void TextAlignRight();
    void LeftText_cursorPositionChanged();
    void RightText_cursorPositionChanged();
    void BridgeText_cursorPositionChanged();
    void Text_currentCharFormatChanged(const QTextCharFormat &format);
    void cardWasModified();
    void SaveVocable();
    void CancelEdit();

protected:
    // Picks a text colour; Qt's colour dialog unless a test replaces it.
    // An invalid colour means the choice was cancelled.
    std::function<QColor(const QColor &initial, QWidget *parent)> chooseColor;

private:
    void setupFormatControls();
    void connectEditorSignals();
    void createFormatShortcuts();
    void showEditorFormat(QTextEdit *editor);

    CMXFormatToolbar m_toolbar;
};
