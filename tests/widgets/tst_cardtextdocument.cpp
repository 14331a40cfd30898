/*
 * Checks that a guarded card document keeps card text but leaves local files, files relative to
 * its base URL and style sheets unloaded, while a plain QTextEdit does load the same picture, so
 * the refusal is what makes the guarded checks pass. initTestCase writes one small PNG into a
 * temporary folder that lives as long as the test object. cardWithPicture names that file by
 * absolute file URL. Every loading check lays the document out before asking resource(), because
 * the layout is what requests pictures. The remaining tests pin down which URLs count as the
 * program's own resources, and check that the quick reader plainTextOfQtHtml agrees with
 * CMXCardTextDocument::plainTextOf whenever it gives an answer.
 */
#include "cardtext/cardhtml.h"
#include "cardtextdocument.h"
#include "qthtmlsamples.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>
#include <QtTest>

// Card text that names local files must not make the program read them.
class TestCardTextDocument : public QObject
{
    Q_OBJECT

private:
    // Shared by every test and removed when the test object is destroyed.
    QTemporaryDir dir;
    QString picturePath;

    QString cardWithPicture() const
    {
        // The text begins with "Haus", which the tests look for to show the text survived. The
        // picture is named by an absolute file URL, so it resolves without any base URL.
        return QStringLiteral("<html><body><p>Haus<img src=\"%1\"/></p></body></html>")
            .arg(QUrl::fromLocalFile(picturePath).toString());
    }

    // Lays the document out, which is when Qt asks for the pictures it shows.
    static void layOut(QTextDocument *document)
    {
        document->setTextWidth(300);
        // The result is discarded; the call is made only to force the layout to run.
        document->documentLayout()->documentSize();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        picturePath = dir.filePath("bild.png");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        // A picture that would load if asked for, so an invalid resource can only mean it was
        // refused.
        QVERIFY(image.save(picturePath));
    }

    // The plain document does read the file: shows the check below can fail.
    void plainDocumentReadsLocalPicture()
    {
        QTextEdit editor;
        editor.setHtml(cardWithPicture());
        layOut(editor.document());
        QVERIFY(editor.document()->resource(QTextDocument::ImageResource,
                                            QUrl::fromLocalFile(picturePath)).isValid());
    }

    void guardedEditorLeavesLocalPictureUnloaded()
    {
        QTextEdit editor;
        // Guarding before setHtml puts the HTML into the replacing document, which the
        // qobject_cast below confirms.
        CMXCardTextDocument::guard(&editor);
        editor.setHtml(cardWithPicture());
        editor.resize(300, 200);
        // Showing the editor makes it lay out and paint the way a user would see it.
        editor.show();
        layOut(editor.document());
        QVERIFY(qobject_cast<CMXCardTextDocument *>(editor.document()));
        QVERIFY(!editor.document()->resource(QTextDocument::ImageResource,
                                             QUrl::fromLocalFile(picturePath)).isValid());
        // Refusing the picture must not drop the text around it.
        QCOMPARE(editor.toPlainText().left(4), QStringLiteral("Haus"));
    }

    void guardedDocumentRefusesStyleSheetsAndRelativeFiles()
    {
        CMXCardTextDocument document;
        // With this base URL, "bild.png" would resolve to the real file. A failed load therefore
        // comes from refusal, not from a missing file.
        document.setBaseUrl(QUrl::fromLocalFile(dir.path() + "/"));
        document.setHtml("<html><head><link rel=\"stylesheet\" href=\"x.css\"/></head>"
                         "<body><img src=\"bild.png\"/></body></html>");
        layOut(&document);
        QVERIFY(!document.resource(QTextDocument::ImageResource, QUrl("bild.png")).isValid());
        QVERIFY(!document.resource(QTextDocument::StyleSheetResource, QUrl("x.css")).isValid());
    }

    void ownResourcePaths_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("path");
        // Only the ":/" and "qrc:" forms map to a resource path, both to ":/img/a.png". Every
        // other kind, including a data URL, gives an empty path.
        QTest::newRow("colon") << ":/img/a.png" << ":/img/a.png";
        QTest::newRow("qrc") << "qrc:/img/a.png" << ":/img/a.png";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("absolute") << "/dev/zero" << "";
        QTest::newRow("relative") << "bild.png" << "";
        QTest::newRow("http") << "http://example.org/a.png" << "";
        QTest::newRow("data") << "data:image/png;base64,AAAA" << "";
    }

    void ownResourcePaths()
    {
        QFETCH(QString, url);
        QFETCH(QString, path);
        QCOMPARE(CMXCardTextDocument::ownResourcePath(QUrl(url)), path);
    }

    void plainTextOfKeepsLinesAndLoadsNothing()
    {
        // Each paragraph becomes one line, joined by "\n".
        QCOMPARE(CMXCardTextDocument::plainTextOf("<html><body><p>eins</p><p>zwei</p></body></html>"),
                 QStringLiteral("eins\nzwei"));
        // Laying out a plain conversion never happens; the text still comes out.
        QCOMPARE(CMXCardTextDocument::plainTextOf(cardWithPicture()).left(4), QStringLiteral("Haus"));
    }

    void guardKeepsEditorFontAndIsIdempotent()
    {
        QTextEdit editor;
        QFont font("Courier", 17);
        editor.document()->setDefaultFont(font);
        CMXCardTextDocument::guard(&editor);
        QTextDocument *first = editor.document();
        // A second guard must keep the same document instead of wrapping it again. The 17-point
        // font must carry over from the editor's original document.
        CMXCardTextDocument::guard(&editor);
        QCOMPARE(editor.document(), first);
        QCOMPARE(editor.document()->defaultFont().pointSize(), 17);
    }

    // The card filter reads Qt's own shapes of card text without a document:
    // that reading must give what the document gives.
    void quickPlainTextAsTheDocumentReadsIt_data()
    {
        QTest::addColumn<QString>("html");
        for (const auto &[name, html] : qthtml::samples())
            QTest::newRow(name) << html;
        int n = 0;
        // Rows are named "edited 0", "edited 1" and so on.
        for (const QString &html : qthtml::editedDocuments(300))
            QTest::addRow("edited %d", n++) << html;
    }

    void quickPlainTextAsTheDocumentReadsIt()
    {
        QFETCH(QString, html);
        QString plain;
        // The quick reader may decline by returning false, and then there is nothing to compare.
        // Only a different answer fails.
        if (plainTextOfQtHtml(html, plain))
            QCOMPARE(plain, CMXCardTextDocument::plainTextOf(html));
    }

    // What Qt's editor and the program write most is read without a
    // document; a reading that refused it would be slow, not wrong.
    void commonCardTextIsReadQuickly_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        // The empty paragraph Qt writes, with -qt-paragraph-type:empty and a lone <br />. Between
        // "a" and "b" it gives "a\n\nb".
        const QString empty = QStringLiteral(
            "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; "
            "margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><br /></p>");
        QTest::newRow("new card") << qthtml::templateText("Neuer Eintrag") << "Neuer Eintrag";
        QTest::newRow("bold and italic runs")
            << qthtml::templateText("ein <span style=\" font-weight:700;\">fettes</span> "
                                    "<span style=\" font-style:italic;\">Wort</span>")
            << "ein fettes Wort";
        QTest::newRow("size, family and colour")
            << qthtml::templateText("<span style=\" font-family:'DejaVu Sans'; font-size:14pt; "
                                    "color:#ff0000;\">x</span>")
            << "x";
        QTest::newRow("empty paragraph between")
            << qthtml::document(qthtml::paragraph("a") + "\n" + empty + "\n"
                                + qthtml::paragraph("b"))
            << "a\n\nb";
        QTest::newRow("text in another card font")
            << qthtml::cardHtml("zwei\nZeilen", "Noto Sans", 9) << "zwei\nZeilen";
        QTest::newRow("card font of another script")
            << qthtml::cardHtml("x", QString::fromUtf8("微软雅黑"), 9) << "x";
    }

    void commonCardTextIsReadQuickly()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QString plain;
        // Here declining fails, because these are the shapes that must be read quickly.
        QVERIFY(plainTextOfQtHtml(html, plain));
        QCOMPARE(plain, expected);
        QCOMPARE(plain, CMXCardTextDocument::plainTextOf(html));
    }
};

QTEST_MAIN(TestCardTextDocument)
#include "tst_cardtextdocument.moc"
