#pragma once

#include "cardplaintext.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

class CMXLection;
class CMXTableView;
class CMXUserMenu;
class CMXVocable;

// The card table's model: row r is card r of the shown lesson, column 0 the
// first line of its question, column 1 of its answer, column 2 a short code
// of its attachments. The cards belong to the lesson; the model deletes a card
// only when the user removes it from the table.
class CMXVocableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CMXVocableModel(QObject *parent = nullptr);

    CMXLection *lection = nullptr;
    CMXTableView *tableView = nullptr;
    CMXUserMenu *userMenu = nullptr;
    // A card of the shown lesson changed since the last lesson change.
    bool modified = false;
    // A placeholder row was appended.
    bool newRowAdded = false;

    // Card changes that are not yet saved. Unlike `modified` this survives a
    // lesson switch and a refused new row; only a save or a discard clears it.
    bool hasUnsavedChanges() const { return modified || m_unsavedChanges; }
    void clearUnsavedChanges();
    // Marks a change of a shown card (sets both marks).
    void markModified();

    void setLection(CMXLection *lesson);
    void resetModel();
    int cardCount() const;
    CMXVocable *cardAt(int row) const;
    CMXVocable *cardAtChecked(int row) const { return cardAt(row); }
    void removeCard(int row);
    void removeCardRow(CMXVocable *card);
    // removeCardRow for each of the cards, with one removal per block of
    // neighbouring rows.
    void removeCardRows(const QList<CMXVocable *> &cards);
    // A card's texts or attachments changed outside the model.
    void refreshRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

    // The whole plain text of a card's question or answer (the filter's text).
    QString plainQuestion(const CMXVocable &card) const { return m_plainTexts.question(card); }
    QString plainAnswer(const CMXVocable &card) const { return m_plainTexts.answer(card); }

    // Cell texts.
    // The first line of the text's plain text when the text is an HTML
    // document, else the text itself.
    static QString firstLineOf(const QString &text, const QString &plain);

signals:
    void cardNumChanged();
    // Card texts changed through the table: the learn selection shows counts.
    void cardsEdited();

private:
    friend class TestCardTable;

    static QString attachmentCode(const CMXVocable &card);
    // The empty mnemonic of a new card, in the standard card font.
    static QString emptyMnemonic();

    // Keeps a change in the sticky mark before `modified` is cleared.
    void foldModified();

    bool m_unsavedChanges = false;
    // Filled by the filter; kept across lesson switches.
    mutable CCardPlainText m_plainTexts;
};
