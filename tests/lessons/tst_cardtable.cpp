/*
 * Tests the card table end to end: the model that turns a lesson's cards into three columns
 * (question, answer, attachment code), the card filter proxy, the table view, and its item
 * delegate, plus drag-and-drop reordering, the user view's column layout and the move-to-box
 * action. Most tests build a Table, where data flows from lesson to model to proxy to view, with
 * model testers watching every change. Filter-only tests use the lighter Filtered pair.
 * Data-driven slots pair a "_data" function that adds the rows with a slot of the same name that
 * fetches them, and the small helpers above the class build drag payloads and attachment flags.
 */
#include "cardtablesupport.h"
#include "cmxcardsortfilterproxymodel.h"
#include "cmxmimedata.h"
#include "cmxmovetoboxaction.h"
#include "cmxtableitemdelegate.h"
#include "cmxtableview.h"
#include "cmxtreeitem.h"
#include "cmxusermenu.h"
#include "cmxvocablemodel.h"
#include "usermenutesthost.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// MIME type under which card rows travel. The card model reports exactly this type, so a payload
// is told apart by its leading marker and by being a CMXMimeData of the cards kind; dropRefusals
// shows that a plain QMimeData with the same bytes is refused.
const QString itemListType = QStringLiteral("application/x-qabstractitemmodeldatalist");

// Returns the numbers 0 to n-1 in order; for example, range(7) gives 0..6, the seven attachment
// flags. Zero or negative n gives an empty list.
QList<int> range(int n)
{
    QList<int> list;
    for (int i = 0; i < n; ++i)
        list.append(i);
    return list;
}

// A card drag as the card table writes it.
QMimeData *cardDrag(const QList<int> &rows, qint32 marker = CMXMimeData::kCardDragMarker,
                    int kind = CMXMimeData::kMimeKindCards)
{
    // The data object carries its kind; passing kMimeKindLections gives a payload the card model
    // must refuse.
    auto *data = new CMXMimeData({}, kind);
    // Payload layout: one qint32 marker, then one qint32 per row in the given order. Duplicates
    // and out-of-range rows are written unchanged, so the drop tests can feed bad rows.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << marker;
    for (int row : rows)
        stream << qint32(row);
    // Stored under the item-list type, the only type the card model reports in mimeTypes().
    data->setData(itemListType, bytes);
    return data;
}

// The card table, its column measurement asked for both ways: the table's
// own and Qt's plain one.
class MeasuredTableView : public CMXTableView
{
public:
    // Unqualified call, so the table's own sizeHintForColumn is used through virtual dispatch.
    int measured(int column) const { return sizeHintForColumn(column); }
    // Qualified call that skips the table's own sizeHintForColumn and runs the QTableView one,
    // giving the reference the tests compare against.
    int measuredByQt(int column) const { return QTableView::sizeHintForColumn(column); }
};

// Card i gets the attachments of the bits of (i * 5) % 128, so that the
// codes repeat in many combinations; the last card gets all of them.
void giveAttachmentCodes(CMXLection &lesson)
{
    for (qsizetype i = 0; i < lesson.cards.size(); ++i) {
        CMXVocable *card = lesson.cards[i];
        // Worked examples: card 3 gives 15, so bits 1, 2, 4 and 8 set both images and both audios;
        // card 26 gives 130 % 128 = 2, only the answer image. The last card gets 127, all seven
        // flags, so it has the widest code; the "filter" case of columnMeasuredAsQtMeasuresIt
        // relies on that.
        const int bits = i + 1 == lesson.cards.size() ? 127 : int(i * 5) % 128;
        card->hasQuestionImage = bits & 1;
        card->hasAnswerImage = bits & 2;
        card->hasQuestionAudio = bits & 4;
        card->hasAnswerAudio = bits & 8;
        card->hasQuestionMindMap = bits & 16;
        card->hasAnswerMindMap = bits & 32;
        card->multipleChoice = bits & 64;
    }
}

} // namespace

// QTEST_MAIN runs each private slot once per row of its "_data" slot, or once when there is none.
class TestCardTable : public QObject
{
    Q_OBJECT

private:
    // Model, filter and table wired as the user view wires them.
    struct Table
    {
        // The order matters: the proxy gets its source before the view gets the proxy, and the
        // model gets the view before the lesson. The answer-in-last-row test relies on the model
        // having the view, whose selection it sets.
        explicit Table(int cards) : cards(cards)
        {
            proxy.setSourceModel(&model);
            view.setModel(&proxy);
            view.setSelectionBehavior(QAbstractItemView::SelectRows);
            view.setSelectionMode(QAbstractItemView::ExtendedSelection);
            model.tableView = &view;
            model.setLection(&this->cards.lesson);
            // Gives the view a size even when it is never shown, so geometry-based checks have a
            // viewport to work with.
            view.resize(400, 300);
        }
        void selectRow(int proxyRow)
        {
            // Takes a proxy row, not a card row; under a filter the two differ. The Rows flag
            // selects all three cells of the row.
            view.selectionModel()->select(proxy.index(proxyRow, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // Declared first, so the lesson is built before the model and destroyed after it and after
        // the view; members are destroyed in reverse order.
        CardLesson cards;
        CMXVocableModel model;
        CMXCardSortFilterProxyModel proxy;
        MeasuredTableView view;
        // Each tester checks its model's structure after every change and turns an inconsistency
        // into a QtTest failure. They are declared last, so they are created after the models they
        // watch and destroyed before them.
        QAbstractItemModelTester modelTester{&model,
                                             QAbstractItemModelTester::FailureReportingMode::QtTest};
        QAbstractItemModelTester proxyTester{&proxy,
                                             QAbstractItemModelTester::FailureReportingMode::QtTest};
    };

    // Model and filter alone over the lesson's cards, the filter's key column
    // and text set.
    struct Filtered
    {
        // The lesson is set before the proxy gets its source, so the filter sees all cards from
        // the start. There is no view, so there is no selection for the filter to preserve.
        Filtered(CMXLection &lesson, int keyColumn, const QString &pattern)
        {
            model.setLection(&lesson);
            proxy.setSourceModel(&model);
            proxy.setFilterKeyColumn(keyColumn);
            proxy.setFilterFixedString(pattern);
        }
        CMXVocableModel model;
        CMXCardSortFilterProxyModel proxy;
    };

    // What the table shows, in card rows and columns: the rows shown, the
    // selected cells, the current cell.
    static QString cardTableState(Table &t)
    {
        // Each shown row is given by its card row, so two proxies that reach the same state print
        // the same string.
        QStringList shown;
        for (int row = 0; row < t.proxy.rowCount(); ++row)
            shown << QString::number(t.proxy.mapToSource(t.proxy.index(row, 0)).row());
        QStringList cells;
        for (const QModelIndex &index : t.view.selectionModel()->selectedIndexes()) {
            const QModelIndex card = t.proxy.mapToSource(index);
            cells << QStringLiteral("%1/%2").arg(card.row()).arg(card.column());
        }
        // Sorting and removing duplicates makes the string independent of how the selection
        // happens to be split into ranges.
        cells.sort();
        cells.removeDuplicates();
        // Without a current index, mapToSource gives an invalid index, printed as -1/-1.
        const QModelIndex current = t.proxy.mapToSource(t.view.selectionModel()->currentIndex());
        return QStringLiteral("shown %1; selected %2; current %3/%4")
            .arg(shown.join(' '), cells.join(' '))
            .arg(current.row())
            .arg(current.column());
    }

    // The columns of the filter tables: the card's texts, the key column
    // (-1 all), the filter text and whether the card is shown.
    static void addFilterColumns()
    {
        // Shared by filter_data and filterOnCardHtml_data. A key column of -1 searches every
        // column.
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("keyColumn");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("shown");
    }

private slots:
    // Before any lesson is set, the model has no rows, no card at row 0, and refuses to insert.
    // With an empty lesson it still has no rows but reports its three columns, and a negative row
    // passed to cardAtChecked gives null.
    void emptyAndMissingLesson()
    {
        CMXVocableModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.cardAt(0), nullptr);
        QVERIFY(!model.insertRows(0, 1));
        CMXLection empty;
        model.setLection(&empty);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.cardAt(0), nullptr);
        QCOMPARE(model.cardAtChecked(-1), nullptr);
    }

    // The cell shows only the first paragraph or line of the card's HTML. Text without the HTML
    // markers is shown as it stands, tags included, and a closing html marker alone is enough for
    // the text to be treated as HTML.
    void cellText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one paragraph") << paragraphs({"Haus"}) << "Haus";
        QTest::newRow("two paragraphs") << paragraphs({"Haus", "Hof"}) << "Haus";
        QTest::newRow("line break") << "<html><body><p>Haus<br/>Hof</p></body></html>" << "Haus";
        QTest::newRow("no markers keeps tags") << "<b>Haus</b>" << "<b>Haus</b>";
        QTest::newRow("only closing marker") << "<p>Haus</p><p>Hof</p></html>" << "Haus";
        QTest::newRow("empty") << "" << "";
    }

    void cellText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The same text goes to both sides, so columns 0 and 1 must show the same string.
        CardLesson cards(1);
        cards.lesson.cards[0]->setQuestion(text);
        cards.lesson.cards[0]->setAnswer(text);
        CMXVocableModel model;
        model.setLection(&cards.lesson);
        QCOMPARE(model.index(0, 0).data().toString(), shown);
        QCOMPARE(model.index(0, 1).data().toString(), shown);
        // Besides the text, cells answer with vertical centring. They give nothing for the edit
        // and tooltip roles checked here.
        QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignVCenter));
        QVERIFY(!model.index(0, 0).data(Qt::EditRole).isValid());
        QVERIFY(!model.index(0, 0).data(Qt::ToolTipRole).isValid());
    }

    // A flag is an index into the members array in attachmentCode: 0 question image, 1 answer
    // image, 2 question audio, 3 answer audio, 4 question mind map, 5 answer mind map, 6 multiple
    // choice. The code lists the flags in that fixed order, each followed by a blank; for example,
    // flags {5, 4} still give "M(l) M(r) ".
    void attachmentCode_data()
    {
        QTest::addColumn<QList<int>>("flags"); // which of the seven attachments
        QTest::addColumn<QString>("code");
        QTest::newRow("none") << QList<int>{} << "";
        QTest::newRow("answer picture, question audio, mc")
            << QList<int>{1, 2, 6} << "B(r) A(l) MC ";
        QTest::newRow("all") << range(7) << "B(l) B(r) A(l) A(r) M(l) M(r) MC ";
        QTest::newRow("mind maps") << QList<int>{5, 4} << "M(l) M(r) ";
    }

    void attachmentCode()
    {
        QFETCH(QList<int>, flags);
        QFETCH(QString, code);
        CardLesson cards(1);
        CMXVocable *card = cards.lesson.cards[0];
        // The order of this array defines the flag numbers used in the data rows.
        bool *members[] = {&card->hasQuestionImage, &card->hasAnswerImage,
                           &card->hasQuestionAudio, &card->hasAnswerAudio,
                           &card->hasQuestionMindMap, &card->hasAnswerMindMap,
                           &card->multipleChoice};
        for (int flag : flags)
            *members[flag] = true;
        CMXVocableModel model;
        model.setLection(&cards.lesson);
        QCOMPARE(model.index(0, 2).data().toString(), code);
    }

    // Column 2 has a valid but empty title, while column 3 is outside the model and gives an
    // invalid variant. The vertical header shows the section number itself, at least two digits
    // wide: 9 gives "09", and 123 stays "123".
    void headers()
    {
        CMXVocableModel model;
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Frage"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Antwort"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString());
        QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
        QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("00"));
        QCOMPARE(model.headerData(9, Qt::Vertical).toString(), QStringLiteral("09"));
        QCOMPARE(model.headerData(10, Qt::Vertical).toString(), QStringLiteral("10"));
        QCOMPARE(model.headerData(123, Qt::Vertical).toString(), QStringLiteral("123"));
    }

    // Cells are fully editable and take part in drag and drop. The root takes drops too, which is
    // how a drop between rows reaches dropMimeData with an invalid parent, a case dropMimeData
    // refuses.
    void flagsOfCellsAndRoot()
    {
        CardLesson cards(1);
        CMXVocableModel model;
        model.setLection(&cards.lesson);
        const Qt::ItemFlags cell = model.flags(model.index(0, 1));
        QVERIFY(cell & Qt::ItemIsSelectable && cell & Qt::ItemIsEditable && cell & Qt::ItemIsEnabled
                && cell & Qt::ItemIsDragEnabled && cell & Qt::ItemIsDropEnabled);
        const Qt::ItemFlags root = model.flags(QModelIndex());
        QVERIFY(!(root & Qt::ItemIsSelectable) && !(root & Qt::ItemIsEnabled));
        QVERIFY(root & Qt::ItemIsDropEnabled);
    }

    // New rows: a placeholder card at the end; no second one while it is unedited.
    void placeholderRule()
    {
        // Collects the messages the model raises, so the test can check that there are none and
        // then exactly one.
        RecordingMessenger messenger;
        Table t(2);
        QSignalSpy counted(&t.model, &CMXVocableModel::cardNumChanged);
        // Appending gives an inactive placeholder card with reservedFlag 1, "Neuer Eintrag" on
        // both sides and the empty mnemonic. It emits one card-count signal and sets both modified
        // and newRowAdded.
        QVERIFY(t.model.insertRows(t.model.cardCount(), 1));
        QCOMPARE(t.model.rowCount(), 3);
        QCOMPARE(counted.count(), 1);
        QVERIFY(t.model.modified);
        QVERIFY(t.model.newRowAdded);
        const CMXVocable *placeholder = t.model.cardAt(2);
        QVERIFY(!placeholder->active);
        QCOMPARE(placeholder->reservedFlag, 1);
        QCOMPARE(CMXCardTextDocument::plainTextOf(placeholder->question()), QStringLiteral("Neuer Eintrag"));
        QCOMPARE(CMXCardTextDocument::plainTextOf(placeholder->answer()), QStringLiteral("Neuer Eintrag"));
        QCOMPARE(placeholder->mnemonic(), CMXVocableModel::emptyMnemonic());
        QVERIFY(placeholder->mnemonic().contains("font-family:'Times New Roman'; font-size:12pt;"));
        QVERIFY(messenger.messages.isEmpty());

        // A row asked for in the middle still goes to the end.
        t.model.cardAt(2)->active = true;
        QVERIFY(t.model.insertRows(0, 1));
        QVERIFY(!t.model.cardAt(3)->active);

        counted.clear();
        // Card 3 is an unedited placeholder, so this insert is refused. No row, no count signal,
        // one warning with a single Ok button, and modified and newRowAdded are cleared.
        QVERIFY(!t.model.insertRows(t.model.cardCount(), 1));
        QCOMPARE(t.model.rowCount(), 4);
        QCOMPARE(counted.count(), 0);
        QCOMPARE(messenger.messages.size(), 1);
        QCOMPARE(messenger.messages[0].title, QStringLiteral("Neuer Eintrag"));
        QCOMPARE(messenger.messages[0].text,
                 QStringLiteral("Eine neue leere Zeile mit \"Neuer Eintrag\" ist schon vorhanden!\n\n"
                                "Bitte benutzen Sie diese Zeile um neue Daten hinzufügen.\n\n"));
        QCOMPARE(messenger.messages[0].icon, CMXMessenger::Icon::Warning);
        QCOMPARE(messenger.messages[0].buttons, QStringList{"Ok"});
        QVERIFY(!t.model.modified);
        QVERIFY(!t.model.newRowAdded);
        // The new rows are still unsaved.
        QVERIFY(t.model.hasUnsavedChanges());
    }

    // `modified` follows the shown lesson; the unsaved mark stays until saved.
    void modifiedAndUnsavedMarks()
    {
        // The other lesson is switched to below to show that modified belongs to the lesson being
        // shown.
        CardLesson other(1);
        Table t(2);
        QVERIFY(!t.model.modified);
        QVERIFY(!t.model.hasUnsavedChanges());
        QVERIFY(t.model.setData(t.model.index(0, 0), paragraphs({"neu"})));
        QVERIFY(t.model.modified);
        t.model.setLection(&other.lesson);
        QVERIFY(!t.model.modified);
        QVERIFY(t.model.hasUnsavedChanges());
        // A reset leaves the unsaved mark as it was; only clearUnsavedChanges removes it.
        t.model.resetModel();
        QVERIFY(t.model.hasUnsavedChanges());
        t.model.clearUnsavedChanges();
        QVERIFY(!t.model.hasUnsavedChanges());
        // A change made straight to the mark (the quiz does so) is kept too.
        t.model.setLection(&t.cards.lesson);
        t.model.modified = true;
        t.model.setLection(&other.lesson);
        QVERIFY(t.model.hasUnsavedChanges());
    }

    // Card 0 is made inactive first, so the test can show that storing a question activates it
    // again.
    void setDataStoresText()
    {
        Table t(3);
        QSignalSpy changed(&t.model, &CMXVocableModel::dataChanged);
        QSignalSpy edited(&t.model, &CMXVocableModel::cardsEdited);
        t.model.cardAt(0)->active = false;
        QVERIFY(t.model.setData(t.model.index(0, 0), paragraphs({"Frage"})));
        QCOMPARE(t.model.index(0, 0).data().toString(), QStringLiteral("Frage"));
        QVERIFY(t.model.cardAt(0)->active);
        QCOMPARE(changed.count(), 1);
        // One edit gives exactly one dataChanged and one cardsEdited.
        QCOMPARE(edited.count(), 1);

        // The code column changes no text but counts as an edit.
        t.model.clearUnsavedChanges();
        const QString before = t.model.cardAt(1)->question() + t.model.cardAt(1)->answer();
        // The code column accepts any value and stores no text in either side, yet the card still
        // counts as edited.
        QVERIFY(t.model.setData(t.model.index(1, 2), "_"));
        QCOMPARE(t.model.cardAt(1)->question() + t.model.cardAt(1)->answer(), before);
        QVERIFY(t.model.modified);

        // Only the edit role is stored; the default role of setData is the edit role. An invalid
        // index and an index of another model (the proxy) are refused.
        QVERIFY(!t.model.setData(t.model.index(1, 0), "x", Qt::DisplayRole));
        QVERIFY(!t.model.setData(QModelIndex(), "x"));
        QVERIFY(!t.model.setData(t.proxy.index(1, 0), "x"));
    }

    // Each row gives the selected proxy row, the filter text, the card whose answer is edited, and
    // the expected card count. A new row is added only when the edited card is the lesson's last
    // card (3 cards become 4). Under the filter "q1", only card 1 is shown, and editing it adds
    // nothing.
    void answerInLastRowOpensNewRow_data()
    {
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("editedSourceRow");
        QTest::addColumn<int>("cardsAfter");
        QTest::newRow("last row") << 2 << "" << 2 << 4;
        QTest::newRow("middle row") << 1 << "" << 1 << 3;
        // With a filter the last shown row is not the last card.
        QTest::newRow("filtered, last shown is q1") << 0 << "q1" << 1 << 3;
        QTest::newRow("filtered, last shown is the last card") << 0 << "q2" << 2 << 4;
    }

    void answerInLastRowOpensNewRow()
    {
        QFETCH(int, selectedRow);
        QFETCH(QString, filter);
        QFETCH(int, editedSourceRow);
        QFETCH(int, cardsAfter);
        RecordingMessenger messenger;
        Table t(3);
        t.proxy.setFilterFixedString(filter);
        t.selectRow(selectedRow);
        // Edited through the model with a source row, while the selection is made through the
        // proxy.
        QVERIFY(t.model.setData(t.model.index(editedSourceRow, 1), paragraphs({"Antwort"})));
        QCOMPARE(t.model.cardCount(), cardsAfter);
        // The automatic new row never raises the placeholder warning.
        QVERIFY(messenger.messages.isEmpty());
    }

    void removeCardChecksRow()
    {
        Table t(3);
        QSignalSpy removing(&t.model, &CMXVocableModel::rowsAboutToBeRemoved);
        QSignalSpy counted(&t.model, &CMXVocableModel::cardNumChanged);
        // Rows 3 and -1 are outside the three cards and are ignored without any signal or modified
        // mark.
        t.model.removeCard(3);
        t.model.removeCard(-1);
        QCOMPARE(removing.count(), 0);
        QCOMPARE(counted.count(), 0);
        QVERIFY(!t.model.modified);
        t.model.removeCard(1);
        // order() gives the original numbers of the remaining cards, so {0, 2} means card 1 went
        // and the rest kept their order.
        QCOMPARE(t.cards.order(), (QList<int>{0, 2}));
        t.model.removeCard(1);
        QCOMPARE(t.cards.order(), (QList<int>{0}));
        // Each valid removal announces one row removal and one card-count change.
        QCOMPARE(removing.count(), 2);
        QCOMPARE(counted.count(), 2);
        QVERIFY(t.model.modified);
    }

    void removedCardIsDestroyed()
    {
        Table t(3);
        const QList<CMXVocable *> before = t.cards.lesson.cards;
        t.model.removeCard(1);
        QCOMPARE(t.cards.order(), (QList<int>{0, 2}));
        // isAlive tells whether a card object still exists; only the removed card is destroyed.
        QVERIFY(!isAlive(before.at(1)));
        QVERIFY(isAlive(before.at(0)) && isAlive(before.at(2)));
    }

    // Removing by card pointer finds that card's row; a null pointer leaves the rows as they are.
    void removeCardRowTakesTheCard()
    {
        Table t(3);
        CMXVocable *moved = t.model.cardAt(0);
        t.model.removeCardRow(moved);
        QCOMPARE(t.cards.order(), (QList<int>{1, 2}));
        QVERIFY(t.model.modified);
        t.model.removeCardRow(nullptr);
        QCOMPARE(t.model.rowCount(), 2);
    }

    // "removed" lists card numbers, in any order. "removals" is the number of separate row-removal
    // announcements, one per run of adjacent cards: {1, 2, 6, 9, 10, 11, 19} forms the four runs
    // 1-2, 6, 9-11 and 19, while the unsorted {5, 3, 4} is one run. A value of -1 expects a model
    // reset instead, and 0 expects nothing at all.
    void removeCardRowsKeepsTheOrder_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QList<int>>("removed"); // card numbers
        QTest::addColumn<int>("removals");        // separate row removals announced, -1 a reset
        QTest::newRow("one block") << 8 << QList<int>{5, 3, 4} << 1;
        QTest::newRow("first and last") << 8 << QList<int>{0, 7} << 2;
        QTest::newRow("every card") << 4 << QList<int>{0, 1, 2, 3} << 1;
        QTest::newRow("some blocks") << 20 << QList<int>{1, 2, 6, 9, 10, 11, 19} << 4;
        QTest::newRow("many scattered cards") << 100 << QList<int>{} << -1;
        QTest::newRow("none of the lesson's") << 3 << QList<int>{} << 0;
    }

    void removeCardRowsKeepsTheOrder()
    {
        QFETCH(int, cards);
        QFETCH(QList<int>, removed);
        QFETCH(int, removals);
        // The reset case removes the 50 odd-numbered cards of 100, each one a run of its own.
        if (removals < 0)
            for (int n = 1; n < cards; n += 2)
                removed.append(n);
        Table t(cards);
        // Every question starts with "q", so all cards stay shown and the proxy must follow the
        // removals.
        t.proxy.setFilterFixedString("q"); // every card, through the filter
        QList<CMXVocable *> gone;
        for (int n : removed)
            gone.append(t.cards.lesson.cards.at(n));
        // A card outside the lesson and a null pointer must be skipped. The null pointer is added
        // in every row, the stranger card only where nothing should be removed.
        CMXVocable stranger;
        if (removals == 0)
            gone.append(&stranger);
        gone.append(nullptr);
        QList<int> left;
        for (int n = 0; n < cards; ++n)
            if (!removed.contains(n))
                left.append(n);

        const QList<CMXVocable *> before = t.cards.lesson.cards;
        QSignalSpy removing(&t.model, &CMXVocableModel::rowsAboutToBeRemoved);
        QSignalSpy resetting(&t.model, &CMXVocableModel::modelAboutToBeReset);
        t.model.removeCardRows(gone);
        QCOMPARE(t.cards.order(), left);
        // The removed cards are destroyed, the others are not.
        for (int n = 0; n < cards; ++n)
            QCOMPARE(isAlive(before.at(n)), !removed.contains(n));
        // qMax turns the -1 of the reset case into zero row removals.
        QCOMPARE(removing.count(), qMax(0, removals));
        QCOMPARE(resetting.count(), removals < 0 ? 1 : 0);
        // Only a removal that actually happened sets modified.
        QCOMPARE(t.model.modified, removals != 0);
        QCOMPARE(t.proxy.rowCount(), left.size());
        // Card n asks "qN", so the shown questions prove the remaining cards kept their original
        // order.
        for (int row = 0; row < left.size(); ++row)
            QCOMPARE(t.proxy.index(row, 0).data().toString(), QStringLiteral("q%1").arg(left[row]));
    }

    void removeRowsKeepsCards()
    {
        Table t(3);
        // Plain row removal is refused through both the model and the proxy; cards leave only
        // through the removeCard methods.
        QVERIFY(!t.model.removeRows(0, 2));
        QVERIFY(!t.proxy.removeRows(0, 2));
        QCOMPARE(t.cards.order(), (QList<int>{0, 1, 2}));
    }

    void dragPayload()
    {
        Table t(4);
        // Two cells of card 3 and two of card 1, from different columns.
        const QModelIndexList indexes{t.model.index(3, 0), t.model.index(3, 1), t.model.index(1, 0),
                                      t.model.index(1, 2)};
        std::unique_ptr<QMimeData> data(t.model.mimeData(indexes));
        const auto *cards = qobject_cast<CMXMimeData *>(data.get());
        QVERIFY(cards);
        QCOMPARE(cards->kind(), CMXMimeData::kMimeKindCards);
        QCOMPARE(t.model.mimeTypes(), QStringList{itemListType});
        QList<int> rows;
        QVERIFY(CMXMimeData::decodeCardRows(data->data(itemListType), &rows));
        // One entry per card, in first-seen order, with no duplicate for a second cell of the same
        // card.
        QCOMPARE(rows, (QList<int>{3, 1}));
        QByteArray expected;
        QDataStream stream(&expected, QIODevice::WriteOnly);
        // The expected bytes are a leading qint32, then the rows 3 and 1.
        stream << qint32(88882222) << qint32(3) << qint32(1);
        QCOMPARE(data->data(itemListType), expected);
    }

    // Dropped cards are placed right after the target card, in payload order: 3 and 5 onto 1 gives
    // 0 1 3 5 2 4 6. Dropping onto one of the dragged cards leaves the order unchanged. Repeated
    // rows and rows outside 0..6 are skipped, so {5, 5, 99, -1} onto 0 moves only card 5.
    void dropReorders_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("3 and 5 on 1") << QList<int>{3, 5} << 1 << QList<int>{0, 1, 3, 5, 2, 4, 6};
        QTest::newRow("payload order kept") << QList<int>{5, 3} << 1 << QList<int>{0, 1, 5, 3, 2, 4, 6};
        QTest::newRow("onto the last row") << QList<int>{0} << 6 << QList<int>{1, 2, 3, 4, 5, 6, 0};
        QTest::newRow("onto a dragged row") << QList<int>{2, 3} << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6};
        QTest::newRow("repeated and outside rows skipped")
            << QList<int>{5, 5, 99, -1} << 0 << QList<int>{0, 5, 1, 2, 3, 4, 6};
    }

    void dropReorders()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, target);
        QFETCH(QList<int>, order);
        Table t(7);
        std::unique_ptr<QMimeData> data(cardDrag(rows));
        QSignalSpy layout(&t.model, &CMXVocableModel::layoutChanged);
        // A row and column of -1 mean a drop onto the target cell itself rather than between rows.
        QVERIFY(t.model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, t.model.index(target, 0)));
        QCOMPARE(t.cards.order(), order);
        // The move is announced as one layout change, not as removals and insertions, so
        // persistent indexes follow their cards.
        QCOMPARE(layout.count(), 1);
        QVERIFY(t.model.modified);
        for (int row = 0; row < 7; ++row)
            QCOMPARE(t.model.index(row, 0).data().toString(), QStringLiteral("q%1").arg(order[row]));
    }

    // Through the filter: the target row is the card's row, and what the filter
    // shows follows the new order.
    void dropThroughFilter()
    {
        Table t(7);
        // The filter is on the answer column, and every answer contains "a", so all seven cards
        // stay shown while going through the proxy's drop.
        t.proxy.setFilterFixedString("a"); // every card, answers "aN"
        t.proxy.setFilterKeyColumn(1);
        std::unique_ptr<QMimeData> data(t.model.mimeData({t.model.index(3, 0), t.model.index(5, 0)}));
        // Held before the drop; afterwards it must still point at card 5, now at a different row.
        const QPersistentModelIndex held = t.proxy.index(5, 0);
        // The payload holds model rows, while the target is a proxy index; the proxy maps it to
        // the card row.
        QVERIFY(t.proxy.dropMimeData(data.get(), Qt::MoveAction, -1, -1, t.proxy.index(1, 0)));
        QCOMPARE(t.cards.order(), (QList<int>{0, 1, 3, 5, 2, 4, 6}));
        for (int row = 0; row < 7; ++row)
            QCOMPARE(t.proxy.index(row, 0).data().toString(),
                     QStringLiteral("q%1").arg(t.cards.order()[row]));
        QCOMPARE(held.data().toString(), QStringLiteral("q5"));
    }

    // Each number chooses one way of breaking an otherwise valid drop of card 2 onto card 0.
    void dropRefusals_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::newRow("between rows") << 0;
        QTest::newRow("ignore action") << 1;
        QTest::newRow("second column") << 2;
        QTest::newRow("foreign data object") << 3;
        QTest::newRow("wrong marker") << 4;
        QTest::newRow("lesson payload") << 5;
        QTest::newRow("no card rows") << 6;
        QTest::newRow("truncated payload") << 7;
        QTest::newRow("no lesson shown") << 8;
    }

    void dropRefusals()
    {
        QFETCH(int, refusal);
        Table t(4);
        std::unique_ptr<QMimeData> data(cardDrag({2}));
        QModelIndex parent = t.model.index(0, 0);
        Qt::DropAction action = Qt::MoveAction;
        int column = -1;
        // The cases are: 0, an invalid parent; 1, the ignore action; 2, column 1 given; 3, a plain
        // QMimeData with the same bytes; 4, the marker 1234; 5, a payload of the lesson kind; 6,
        // rows 7 and 4, both outside the four cards; 7, the last two bytes cut so the final row is
        // incomplete; 8, a model reset.
        switch (refusal) {
        case 0: parent = QModelIndex(); break;
        case 1: action = Qt::IgnoreAction; break;
        case 2: column = 1; break;
        case 3: {
            auto *plain = new QMimeData;
            plain->setData(itemListType, data->data(itemListType));
            data.reset(plain);
            break;
        }
        case 4: data.reset(cardDrag({2}, 1234)); break;
        case 5: data.reset(cardDrag({2}, CMXMimeData::kCardDragMarker, CMXMimeData::kMimeKindLections)); break;
        case 6: data.reset(cardDrag({7, 4})); break;
        case 7: data->setData(itemListType, data->data(itemListType).chopped(2)); break;
        case 8: t.model.resetModel(); break;
        }
        QSignalSpy layout(&t.model, &CMXVocableModel::layoutChanged);
        // Every refusal returns false, keeps the order, emits no layout change and leaves modified
        // clear.
        QVERIFY(!t.model.dropMimeData(data.get(), action, -1, column, parent));
        QCOMPARE(t.cards.order(), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(layout.count(), 0);
        QVERIFY(!t.model.modified);
    }

    // Fixed-string matching ignores case and takes '*' and brackets literally. An empty pattern
    // shows the card. Key column 2, the code column, never matches card text, and markup such as
    // "<p>" is not text.
    void filter_data()
    {
        addFilterColumns();
        QTest::newRow("all, answer capital") << "cat" << "Hund" << -1 << "hund" << true;
        QTest::newRow("question only hides it") << "cat" << "Hund" << 0 << "hund" << false;
        QTest::newRow("answer only") << "cat" << "Hund" << 1 << "hund" << true;
        QTest::newRow("asterisk literal, absent") << "Haus" << "Hof" << -1 << "H*s" << false;
        QTest::newRow("asterisk literal, present") << "H*s" << "Hof" << -1 << "h*s" << true;
        QTest::newRow("brackets literal") << "[x]" << "y" << -1 << "[x]" << true;
        QTest::newRow("empty pattern") << "Haus" << "Hof" << 0 << "" << true;
        QTest::newRow("second line counts") << "Haus\nGarten" << "Hof" << 0 << "garten" << true;
        QTest::newRow("markup is not text") << "Haus" << "Hof" << -1 << "<p>" << false;
        QTest::newRow("other key column") << "Haus" << "Hof" << 2 << "Haus" << false;
    }

    void filter()
    {
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(int, keyColumn);
        QFETCH(QString, pattern);
        QFETCH(bool, shown);
        // Only card 1 gets the row's texts, one paragraph per line; card 0 keeps its default
        // texts.
        CardLesson cards(2);
        cards.lesson.cards[1]->setQuestion(paragraphs(question.split('\n')));
        cards.lesson.cards[1]->setAnswer(paragraphs(answer.split('\n')));
        Filtered f(cards.lesson, keyColumn, pattern);
        // Re-runs the filter after construction, so the result reflects the texts as they are now.
        f.proxy.invalidate();
        bool found = false;
        for (int row = 0; row < f.proxy.rowCount(); ++row)
            found = found || f.proxy.mapToSource(f.proxy.index(row, 0)).row() == 1;
        QCOMPARE(found, shown);
    }

    // What the filter matches on: the whole plain text of the card's HTML,
    // entities resolved, markup and the style sheet left out, any case.
    void filterOnCardHtml_data()
    {
        // Wrapped in a full document with a style sheet, so that style text and attribute values
        // could be matched if they were taken for text.
        addFilterColumns();
        const QString doc = QStringLiteral("<html><head><style type=\"text/css\">p { color:red; }"
                                           "</style></head><body>%1</body></html>");
        QTest::newRow("entity &amp;") << doc.arg("<p>Salz &amp; Pfeffer</p>") << "x" << 0
                                      << "SALZ & pf" << true;
        QTest::newRow("entity &lt;") << doc.arg("<p>&lt;b&gt;fett</p>") << "x" << 0 << "<b>f"
                                     << true;
        QTest::newRow("entity &auml;, upper case pattern")
            << doc.arg("<p>&auml;pfel</p>") << "x" << -1 << "ÄPFEL" << true;
        QTest::newRow("numeric entity") << doc.arg("<p>M&#252;hle</p>") << "x" << 0 << "mühle"
                                        << true;
        QTest::newRow("umlaut, lower case pattern") << "x" << doc.arg("<p>ÜBER</p>") << 1 << "über"
                                                    << true;
        // Case folding does not expand ß, so "strasse" does not match.
        QTest::newRow("sharp s is not ss") << doc.arg("<p>Straße</p>") << "x" << 0 << "strasse"
                                           << false;
        QTest::newRow("&nbsp; is a blank") << doc.arg("<p>Guten&nbsp;Tag</p>") << "x" << 0
                                           << "guten tag" << true;
        QTest::newRow("formatting splits no word")
            << doc.arg("<p><b>Ha</b><i>u</i><span style=\"color:#ff0000;\">s</span></p>")
            << "x" << 0 << "haus" << true;
        QTest::newRow("style sheet is not text") << doc.arg("<p>Rot</p>") << "x" << -1 << "color"
                                                 << false;
        QTest::newRow("attributes are not text")
            << doc.arg("<p style=\"margin-top:0px;\">Rot</p>") << "x" << 0 << "margin" << false;
        QTest::newRow("<br> line, second line") << doc.arg("<p>Haus<br />Hof</p>") << "x" << 0
                                                << "hof" << true;
        // A <br> and a paragraph break both end a line, so a pattern spanning two lines matches
        // neither with nor without a blank.
        QTest::newRow("<br> line, across") << doc.arg("<p>Haus<br />Hof</p>") << "x" << 0
                                           << "haushof" << false;
        QTest::newRow("paragraphs, across") << doc.arg("<p>Haus</p><p>Hof</p>") << "x" << 0
                                            << "haus hof" << false;
        QTest::newRow("third paragraph") << doc.arg("<p>a</p><p>b</p><p>Dach</p>") << "x" << 0
                                         << "dach" << true;
        // Unlike the cell text, which keeps the tags of unmarked text, the filter parses that text
        // as markup: "<b>" is not found, while "haus" is.
        QTest::newRow("text without markers, tags parsed") << "<b>Haus</b>" << "x" << 0 << "<b>"
                                                           << false;
        QTest::newRow("text without markers, word") << "<b>Haus</b>" << "x" << 0 << "haus"
                                                    << true;
        // The card is not marked multiple choice here, and the choice brackets are ordinary text.
        QTest::newRow("multiple-choice answer") << "x" << "(*ja*) (#nein#)" << 1 << "(#NEIN"
                                                << true;
        QTest::newRow("dot is literal") << doc.arg("<p>Haus</p>") << "x" << 0 << "h.us" << false;
        QTest::newRow("backslash is literal") << doc.arg("<p>a\\b</p>") << "x" << 0 << "a\\b"
                                              << true;
        QTest::newRow("all, question") << doc.arg("<p>Hund</p>") << doc.arg("<p>dog</p>") << -1
                                       << "hund" << true;
        QTest::newRow("all, answer") << doc.arg("<p>Hund</p>") << doc.arg("<p>dog</p>") << -1
                                     << "DOG" << true;
        QTest::newRow("question, answer word") << doc.arg("<p>Hund</p>") << doc.arg("<p>dog</p>")
                                               << 0 << "dog" << false;
        QTest::newRow("answer, question word") << doc.arg("<p>Hund</p>") << doc.arg("<p>dog</p>")
                                               << 1 << "hund" << false;
        QTest::newRow("answer, answer word") << doc.arg("<p>Hund</p>") << doc.arg("<p>dog</p>")
                                             << 1 << "og" << true;
        // Empty text matches only the empty pattern.
        QTest::newRow("empty text") << "" << "" << -1 << "a" << false;
        QTest::newRow("empty pattern, empty text") << "" << "" << -1 << "" << true;
    }

    void filterOnCardHtml()
    {
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(int, keyColumn);
        QFETCH(QString, pattern);
        QFETCH(bool, shown);
        CardLesson cards(1);
        cards.lesson.cards[0]->setQuestion(question);
        cards.lesson.cards[0]->setAnswer(answer);
        Filtered f(cards.lesson, keyColumn, pattern);
        // The first count is taken right after the filter was set up in Filtered.
        QCOMPARE(f.proxy.rowCount(), shown ? 1 : 0);
        // The same again, once the texts have been seen.
        f.proxy.invalidate();
        QCOMPARE(f.proxy.rowCount(), shown ? 1 : 0);
    }

    // A multiple-choice answer is plain text: the filter finds what was typed.
    void filterOnPlainChoiceAnswer_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("shown");
        QTest::newRow("less-than sign") << "x<y" << true;
        QTest::newRow("ampersand") << "tom & jerry" << true;
        QTest::newRow("second line") << "(#z#)" << true;
        QTest::newRow("no entity") << "&amp;" << false;
    }

    void filterOnPlainChoiceAnswer()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, shown);
        CardLesson cards(1);
        CMXVocable &card = *cards.lesson.cards[0];
        card.multipleChoice = true;
        // A newline separates the second line, and "(#z#)" on it is still found.
        card.setAnswer(QStringLiteral("(*x<y*) (#Tom & Jerry#)\n(#z#)"));
        Filtered f(cards.lesson, 1, pattern);
        QCOMPARE(f.proxy.rowCount(), shown ? 1 : 0);
    }

    // Once filtered, a card whose text changes is filtered by its new text,
    // whichever way the text changed.
    void filterFollowsTextChanges_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("keyColumn");
        QTest::addColumn<QString>("shownBy");
        QTest::addColumn<QString>("hiddenBy");
        QTest::newRow("question set") << 0 << 0 << "maus" << "hund";
        QTest::newRow("answer set") << 1 << 1 << "maus" << "katze";
        QTest::newRow("question assigned") << 2 << 0 << "maus" << "hund";
        QTest::newRow("question edited in place") << 3 << 0 << "maus" << "hund";
        QTest::newRow("sides swapped, question") << 4 << 0 << "katze" << "hund";
        QTest::newRow("sides swapped, answer") << 4 << 1 << "hund" << "katze";
        QTest::newRow("table cell, question") << 5 << 0 << "maus" << "hund";
        QTest::newRow("table cell, answer") << 6 << 1 << "maus" << "katze";
        QTest::newRow("card replaced in the list") << 7 << -1 << "maus" << "hund";
    }

    void filterFollowsTextChanges()
    {
        QFETCH(int, change);
        QFETCH(int, keyColumn);
        QFETCH(QString, shownBy);
        QFETCH(QString, hiddenBy);
        CardLesson cards(3);
        CMXVocable *card = cards.lesson.cards[1];
        card->setQuestion(paragraphs({"Hund"}));
        card->setAnswer(paragraphs({"Katze"}));
        Filtered f(cards.lesson, keyColumn, "Hund");
        CMXVocableModel &model = f.model;
        CMXCardSortFilterProxyModel &proxy = f.proxy;
        // Only card 1 asks "Hund", so the count is 1 unless the filter looks only at answers.
        QCOMPARE(proxy.rowCount(), keyColumn == 1 ? 0 : 1);
        proxy.setFilterFixedString("Katze");
        QCOMPARE(proxy.rowCount(), keyColumn == 0 ? 0 : 1);

        // Reading both cells before the change means the model has already handled the old texts
        // when they change.
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Hund"));
        QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("Katze"));

        const QString mouse = paragraphs({"Maus"});
        std::unique_ptr<CMXVocable> replaced;
        switch (change) {
        case 0: card->setQuestion(mouse); break;
        case 1: card->setAnswer(mouse); break;
        case 2: card->questionText = mouse; break;
        case 3: card->questionText.replace("Hund", "Maus"); break;
        case 4: std::swap(card->questionText, card->answerText); break;
        case 5: QVERIFY(model.setData(model.index(1, 0), mouse)); break;
        case 6: QVERIFY(model.setData(model.index(1, 1), mouse)); break;
        case 7:
            // The old card stays alive in "replaced" until the slot ends; the new card in row 1
            // has "Maus" as its question.
            replaced = cards.lesson.cards.takeAt(1);
            cards.lesson.cards.insert(1, std::make_unique<CMXVocable>())->setQuestion(mouse);
            break;
        }
        proxy.setFilterFixedString(shownBy);
        QCOMPARE(proxy.rowCount(), 1);
        QCOMPARE(proxy.mapToSource(proxy.index(0, 0)).row(), 1);
        // Card 1 no longer holds the old word, and no other card does either, so nothing is shown.
        proxy.setFilterFixedString(hiddenBy);
        QCOMPARE(proxy.rowCount(), 0);
        // The cells show the new texts as well.
        const CMXVocable *shown = cards.lesson.cards[1];
        QCOMPARE(model.index(1, 0).data().toString(),
                 CMXCardTextDocument::plainTextOf(shown->question()));
        QCOMPARE(model.index(1, 1).data().toString(),
                 CMXCardTextDocument::plainTextOf(shown->answer()));
    }

    // The user view's filter change leaves the table as Qt's own filter change
    // does with its row removals and insertions: the same rows shown, the same
    // cells selected (partial rows too), the current cell in the same place.
    // Cards ask the words below; selections are card cells "row/first-last".
    void cardFilterAsQtFilter_data()
    {
        QTest::addColumn<QString>("startText");
        QTest::addColumn<int>("startColumn");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QPoint>("current"); // (column, card row)
        QTest::addColumn<QString>("change"); // "text WORD" or "column N"
        // A cell is "row/column" or "row/first-last", in card rows; "1/0-1" selects columns 0 and
        // 1 of card 1. Card 4 asks "Hund Katze", so it matches both words.
        const QStringList cells{"0/0", "1/0-1", "2/1", "3/1", "4/0-2", "5/2", "7/0-2"};
        QTest::newRow("scattered rows hidden") << "" << -1 << cells << QPoint(1, 2)
                                               << "text hund";
        QTest::newRow("rows shown again") << "hund" << -1 << cells << QPoint(2, 4) << "text ";
        QTest::newRow("hidden and shown at once") << "katze" << -1 << cells << QPoint(0, 4)
                                                  << "text hund";
        QTest::newRow("current at the top hidden") << "" << -1 << QStringList{"1/0-2"}
                                                   << QPoint(0, 1) << "text maus";
        QTest::newRow("everything hidden") << "" << -1 << cells << QPoint(1, 3) << "text pferd";
        QTest::newRow("column switch") << "hund" << -1 << cells << QPoint(2, 7) << "column 1";
        QTest::newRow("column switch, nothing changes") << "a" << -1 << cells << QPoint(1, 3)
                                                        << "column 2";
        QTest::newRow("no current, no selection") << "" << -1 << QStringList{} << QPoint(-1, -1)
                                                  << "text katze";
    }

    void cardFilterAsQtFilter()
    {
        QFETCH(QString, startText);
        QFETCH(int, startColumn);
        QFETCH(QStringList, selected);
        QFETCH(QPoint, current);
        QFETCH(QString, change);
        const QStringList words{"Hund", "Katze", "Hund", "Maus", "Hund Katze", "Maus", "Katze",
                                "Hund"};
        // Two identical tables: "qt" changes its filter through Qt's own setters, and "ours"
        // through the card filter, which is given the selection model.
        Table qt(words.size());
        Table ours(words.size());
        QString states[2];
        int which = 0;
        for (Table *t : {&qt, &ours}) {
            for (int row = 0; row < words.size(); ++row)
                t->cards.lesson.cards[row]->setQuestion(paragraphs({words[row]}));
            t->proxy.setFilterKeyColumn(startColumn);
            t->proxy.setFilterFixedString(startText);
            QItemSelectionModel *selection = t->view.selectionModel();
            // A negative card row means no current index is set.
            if (current.y() >= 0)
                selection->setCurrentIndex(
                    t->proxy.mapFromSource(t->model.index(current.y(), current.x())),
                    QItemSelectionModel::NoUpdate);
            for (const QString &cell : selected) {
                const int row = cell.section('/', 0, 0).toInt();
                const QString columns = cell.section('/', 1);
                const QModelIndex first = t->proxy.mapFromSource(
                    t->model.index(row, columns.section('-', 0, 0).toInt()));
                const QModelIndex last = t->proxy.mapFromSource(
                    t->model.index(row, columns.section('-', -1).toInt()));
                selection->select(QItemSelection(first, last), QItemSelectionModel::Select);
            }
            // "column N" becomes key column N - 1, so "column 1" searches questions. startColumn
            // is -1 in every row, so the text changes keep all columns.
            const QString value = change.section(' ', 1);
            if (t == &qt) {
                if (change.startsWith("text"))
                    t->proxy.setFilterFixedString(value);
                else
                    t->proxy.setFilterKeyColumn(value.toInt() - 1);
            } else {
                if (change.startsWith("text"))
                    t->proxy.setCardFilter(startColumn, value, selection);
                else
                    t->proxy.setCardFilterColumn(value.toInt() - 1, selection);
            }
            // which is 0 for the Qt table and 1 for the card filter table, matching the loop
            // order.
            states[which++] = cardTableState(*t);
        }
        // The card filter must leave the same shown rows, the same selected cells and the same
        // current cell as Qt's filter.
        QCOMPARE(states[1], states[0]);
    }

    void filterNeedsCardModel()
    {
        // The proxy shows rows only over a card model; over any other model it shows none.
        QStringListModel other({"a", "b"});
        CMXCardSortFilterProxyModel proxy;
        proxy.setSourceModel(&other);
        QCOMPARE(proxy.rowCount(), 0);
    }

    void tableViewBasics()
    {
        Table t(5);
        // These values hold before the view is shown; the row height is checked only once the
        // window is exposed.
        QCOMPARE(t.view.iconSize(), QSize(25, 13));
        QVERIFY(t.view.acceptDrops());
        QCOMPARE(t.view.cursorX, 0);
        t.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.view));
        QCOMPARE(t.view.rowHeight(0), 20);
        t.selectRow(1);
        t.selectRow(3);
        const QModelIndexList selected = t.view.selectedIndexesPublic();
        // Two full rows of three columns give six indexes.
        QCOMPARE(selected.size(), 6);
        const QPixmap picture = t.view.renderDragPixmap(selected);
        QRect expected;
        for (const QModelIndex &index : selected)
            expected = expected.united(t.view.visualRect(index));
        // The drag picture covers the union of the selected cells' rectangles, cut to the visible
        // viewport.
        QCOMPARE(picture.size(), expected.intersected(t.view.viewport()->rect()).size());
        // An empty selection gives a null picture.
        QVERIFY(t.view.renderDragPixmap({}).isNull());
    }

    // A lesson clicked in the user view: question and answer share the
    // table's width beside the box column, which is only as wide as its
    // contents.
    void columnsOfTheUserView()
    {
        CardLesson cards(3);
        UserMenuTestHost host;
        host.resize(1000, 800);
        // The user view is a child of the test host, which owns it and destroys it with itself.
        auto *view = new CMXUserMenu(&host);
        view->resize(1000, 800);
        auto *item = new CMXTreeItem;
        // The item is linked both ways, its parent pointer and the root's row list, before it gets
        // the lesson.
        item->parentItem = view->lectionTreeRoot;
        view->lectionTreeRoot->appendRow(item);
        item->setLection(&cards.lesson);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        // The click slot is called by name through the meta-object with the item's index, as a
        // tree click would.
        QVERIFY(QMetaObject::invokeMethod(view, "slotTreeClicked",
                                          Q_ARG(QModelIndex, item->index())));

        const CMXTableView *table = view->ui.tableViewSelectedLection;
        const QHeaderView *header = table->horizontalHeader();
        // Waits until the header has stretched its sections to the viewport's width.
        QTRY_COMPARE(header->length(), table->viewport()->width());
        const int question = header->sectionSize(0);
        const int answer = header->sectionSize(1);
        const int box = header->sectionSize(2);
        // The two text columns may differ by one pixel, where an odd width cannot be split evenly.
        QVERIFY2(qAbs(question - answer) <= 1, qPrintable(QString("%1 %2").arg(question).arg(answer)));
        QVERIFY2(box < question / 2, qPrintable(QString("%1 %2").arg(box).arg(question)));
        QCOMPARE(question + answer + box, table->viewport()->width());
    }

    // The view's own column measure must equal QTableView's in every state listed. 1500 cards
    // exceed the number of rows Qt samples by default (the header's resizeContentsPrecision,
    // 1000), so the sampling must agree too. The "change" cases alter the font, filter, a code or
    // the selection after the first comparison.
    void columnMeasuredAsQtMeasuresIt_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("change");
        QTest::newRow("codes, hidden table") << 40 << 2 << false << "";
        QTest::newRow("codes, shown table") << 40 << 2 << true << "";
        QTest::newRow("codes of more rows than are measured") << 1500 << 2 << true << "";
        QTest::newRow("questions") << 40 << 0 << true << "";
        QTest::newRow("answers") << 40 << 1 << false << "";
        QTest::newRow("codes, then a larger font") << 40 << 2 << true << "font";
        QTest::newRow("codes, then the widest filtered out") << 40 << 2 << true << "filter";
        QTest::newRow("codes, then one more attachment") << 40 << 2 << false << "code";
        QTest::newRow("codes, then rows selected") << 40 << 2 << true << "selection";
    }

    void columnMeasuredAsQtMeasuresIt()
    {
        QFETCH(int, cards);
        QFETCH(int, column);
        QFETCH(bool, shown);
        QFETCH(QString, change);
        Table t(cards);
        // The delegate is set because the measurement of each cell goes through it.
        CMXTableItemDelegate delegate;
        t.view.setItemDelegate(&delegate);
        giveAttachmentCodes(t.cards.lesson);
        if (shown) {
            t.view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&t.view));
        }
        // Qt's measure comes first, and the table's own must equal it before any change.
        const int before = t.view.measuredByQt(column);
        QCOMPARE(t.view.measured(column), before);
        if (change.isEmpty())
            return;

        if (change == "font") {
            QFont larger = t.view.font();
            // Doubling the point size must change Qt's measure, which the check below requires.
            larger.setPointSize(larger.pointSize() * 2);
            t.view.setFont(larger);
        } else if (change == "filter") {
            // Only "q1" and "q10" to "q19" stay; the widest code, on the last
            // card, is gone.
            t.proxy.setCardFilter(0, "q1", nullptr);
        } else if (change == "code") {
            // Card 0 starts with code 0; this gives it an answer mind map and multiple choice, a
            // code no wider than the last card's, so only equality is required.
            t.model.cardAt(0)->multipleChoice = !t.model.cardAt(0)->multipleChoice;
            t.model.cardAt(0)->hasAnswerMindMap = true;
        } else if (change == "selection") {
            t.selectRow(1);
            // Selects card rows 1 and the last; neither the font nor the filter changes, so only
            // equality is checked.
            t.selectRow(cards - 1);
        }
        const int after = t.view.measuredByQt(column);
        // Only the font and filter cases must change Qt's measure; every case must keep the two
        // measures equal.
        if (change == "font" || change == "filter")
            QVERIFY(after != before);
        QCOMPARE(t.view.measured(column), after);
    }

    // Cells of the same text measure alike only when nothing else in them
    // counts: a font, a picture, a check box or a size of their own.
    void columnMeasuredWithCellRoles_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QFont bold;
        bold.setPointSize(30);
        bold.setBold(true);
        QPixmap picture(40, 40);
        picture.fill(Qt::red);
        // A 30-point bold font, a 40 by 40 picture, a checked box and a 300 by 20 size hint each
        // make the second cell need more room than the plain one.
        QTest::newRow("font") << int(Qt::FontRole) << QVariant(bold);
        QTest::newRow("picture") << int(Qt::DecorationRole) << QVariant(picture);
        QTest::newRow("check box") << int(Qt::CheckStateRole) << QVariant(int(Qt::Checked));
        QTest::newRow("size") << int(Qt::SizeHintRole) << QVariant(QSize(300, 20));
    }

    void columnMeasuredWithCellRoles()
    {
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QStandardItemModel model(2, 1);
        model.setData(model.index(0, 0), "Wort");
        model.setData(model.index(1, 0), "Wort");
        MeasuredTableView view;
        CMXTableItemDelegate delegate;
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        const int plain = view.measuredByQt(0);
        // Only the second of the two equal "Wort" cells gets the role.
        model.setData(model.index(1, 0), value, role);
        const int withRole = view.measuredByQt(0);
        QVERIFY(withRole > plain);
        QCOMPARE(view.measured(0), withRole);
    }

    void boxActionNamesAndSignal()
    {
        // Action number 2 is titled with box number 3, one more than its number.
        CMXMoveToBoxAction third(2, nullptr);
        QCOMPARE(third.text(), QStringLiteral("Kasten Nr. 3"));
        QVERIFY(third.isCheckable());
        QSignalSpy chosen(&third, &CMXMoveToBoxAction::sigActivated_2);
        third.trigger();
        QCOMPARE(chosen.count(), 1);
        // Triggering emits the action's number once, as given to the constructor.
        QCOMPARE(chosen[0][0].toUInt(), 2u);
    }

    void delegateEditors()
    {
        Table t(2);
        CMXTableItemDelegate delegate;
        QWidget parent;
        QStyleOptionViewItem option;
        // The delegate's size hint has a fixed height of 20, matching the row height in
        // tableViewBasics.
        QCOMPARE(delegate.sizeHint(option, t.proxy.index(0, 0)).height(), 20);
        // The code column gets a read-only label rather than a line edit.
        std::unique_ptr<QWidget> code(delegate.createEditor(&parent, option, t.proxy.index(0, 2)));
        auto *label = qobject_cast<QLabel *>(code.get());
        QVERIFY(label);
        t.model.cardAt(0)->multipleChoice = true;
        delegate.setEditorData(label, t.proxy.index(0, 2));
        // The label shows the card's current code, here only multiple choice.
        QCOMPARE(label->text(), QStringLiteral("MC "));
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);

        // A text column gets a line edit, created as a child of the given parent.
        std::unique_ptr<QWidget> cell(delegate.createEditor(&parent, option, t.proxy.index(1, 0)));
        auto *line = qobject_cast<QLineEdit *>(cell.get());
        QVERIFY(line);
        QCOMPARE(line->parentWidget(), &parent);
        t.model.cardAt(1)->setQuestion(paragraphs({"erste", "zweite"}));
        QSignalSpy typed(&delegate, &CMXTableItemDelegate::cellTextChanged);
        delegate.setEditorData(line, t.proxy.index(1, 0));
        // Setting the editor data twice must not connect the text signal twice; the single count
        // below proves it.
        delegate.setEditorData(line, t.proxy.index(1, 0));
        // The editor shows only the first paragraph of the question.
        QCOMPARE(line->text(), QStringLiteral("erste"));
        typed.clear();
        line->setText("Baum & <Strauch>");
        // One emission per change; a second connection would give two.
        QCOMPARE(typed.count(), 1); // connected once
        QCOMPARE(typed[0][0].toString(), QStringLiteral("Baum & <Strauch>"));

        option.rect = QRect(5, 6, 70, 20);
        delegate.updateEditorGeometry(line, option, t.proxy.index(1, 0));
        QCOMPARE(line->geometry(), option.rect);

        QSignalSpy stored(&delegate, &CMXTableItemDelegate::cellStored);
        // Stored through the proxy index; the text ends up in card 1's question as HTML.
        delegate.setModelData(line, &t.proxy, t.proxy.index(1, 0));
        const QString html = t.model.cardAt(1)->question();
        // '&' and '<' come back as typed, so the stored HTML escapes them.
        QCOMPARE(CMXCardTextDocument::plainTextOf(html), QStringLiteral("Baum & <Strauch>"));
        QVERIFY(html.contains("font-family:'Times New Roman'; font-size:12pt; font-weight:400;"));
        QVERIFY(!html.contains("Fragment"));
        QCOMPARE(stored.count(), 1);
        QCOMPARE(stored[0][0].value<QModelIndex>(), t.proxy.index(1, 0));

        t.model.clearUnsavedChanges();
        const QString answer = t.model.cardAt(0)->answer();
        // Storing from the code column's label leaves the answer text as it was, yet it marks the
        // card modified and reports the cell as stored.
        delegate.setModelData(label, &t.proxy, t.proxy.index(0, 2));
        QCOMPARE(t.model.cardAt(0)->answer(), answer);
        QVERIFY(t.model.modified);
        QCOMPARE(stored.count(), 2);
    }
};

// Creates the application object and runs every test slot of TestCardTable.
QTEST_MAIN(TestCardTable)
#include "tst_cardtable.moc"
