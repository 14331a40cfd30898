// One font for all cards of the current category, and the no-user cases.

#include "categoryfixture.h"
#include "contexttranslator.h"
#include "recordingmessenger.h"
#include "shellsandbox.h"

#include "app/cmxdataholder.h"
#include "cmxdrsettingsmainwindow.h"
#include "cmxuserlogin.h"
#include "mxdrv2.h"
#include "oneclickfontchange.h"

#include <QFontComboBox>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The category shared by every lesson that should change; the maths lesson is put in another
// category so that it must stay untouched.
const std::string kSprachen = "Sprachen";
// One font-family and one font-size declaration wrap the %1 placeholder, so every text made from
// it starts in Arial at 10pt.
const QString kStyled = "<html><head></head><body style=\" font-family:'Arial'; font-size:10pt;\">"
                        "<p>%1</p></body></html>";

// The answer and mnemonic get their own suffixes, so the three texts differ and a mixed-up field
// shows in the comparisons.
CMXVocable *styledCard(CMXLection *lesson, const QString &word, bool active = true)
{
    CMXVocable *card = CategoryFixture::card(lesson, active);
    card->setQuestion(kStyled.arg(word));
    card->setAnswer(kStyled.arg(word + " (Antwort)"));
    card->setMnemonic(kStyled.arg(word + " (Eselsbrücke)"));
    return card;
}

// Every font declaration of the three texts names family and size, and each
// text has at least one of both.
bool hasOnlyFont(const CMXVocable *card, const QString &family, int size)
{
    // The patterns are static and compiled once. Group 1 holds the family between the quotes, or
    // the size text in front of "pt".
    static const QRegularExpression families(QStringLiteral("font-family:'([^']*)';"));
    static const QRegularExpression sizes(QStringLiteral("font-size:([^;]*)pt;"));
    for (const QString &text : {card->question(), card->answer(), card->mnemonic()}) {
        QStringList found;
        for (const QRegularExpressionMatch &m : families.globalMatch(text))
            found << m.captured(1);
        // A text fails when it has no declaration at all, or when any declaration names another
        // family. For example, a card still holding 'Arial' fails a check for any other family at
        // its first text.
        if (found.isEmpty() || found.count(family) != found.size())
            return false;
        found.clear();
        for (const QRegularExpressionMatch &m : sizes.globalMatch(text))
            found << m.captured(1);
        // Sizes are compared as text against QString::number(size), so for 14 only "14" passes;
        // "14.0" would not.
        if (found.isEmpty() || found.count(QString::number(size)) != found.size())
            return false;
    }
    return true;
}

} // namespace

class OneClickFontChangeTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void appliesToTheCurrentCategoryOnly();
    void cancelChangesNothing();
    void nothingToChange_data();
    void nothingToChange();
    void sizeSelection_data();
    void sizeSelection();
    void optionsDialogPassesNoUserWhenNobodyIsLoggedIn();
    void textsUseTheirTranslationContexts();

private:
    // Records every message the dialog shows; init() installs it before each test.
    RecordingMessenger m_messenger;
};

void OneClickFontChangeTest::init()
{
    // Cleared so that the message counts in each test start at zero.
    m_messenger.messages.clear();
    CMXMessenger::setInstance(&m_messenger);
}

void OneClickFontChangeTest::cleanup()
{
    // Unhooks the recorder and drops the data holder, so the next test builds its user and
    // categories from scratch.
    CMXMessenger::setInstance(nullptr);
    CMXDataHolder::destroy();
}

void OneClickFontChangeTest::appliesToTheCurrentCategoryOnly()
{
    CategoryFixture fixture;
    CMXLection *verbs = fixture.lesson("Verben", kSprachen);
    CMXVocable *gehen = styledCard(verbs, "gehen");
    CMXVocable *draft = styledCard(verbs, "Entwurf", false);
    CMXLection *irregular = fixture.lesson("unregelmäßig", kSprachen, verbs);
    CMXVocable *sein = styledCard(irregular, "sein");
    CMXLection *nouns = fixture.lesson("Nomen", kSprachen);
    CMXVocable *haus = styledCard(nouns, "Haus");
    CMXLection *maths = fixture.lesson("Formeln", "Mathe");
    CMXVocable *formula = styledCard(maths, "Pythagoras");
    fixture.selectKategorie(kSprachen);

    OneClickFontChange dialog(QFont("Arial"), 14, fixture.user);
    // The count 3 covers the active cards gehen, sein (in the sub-lesson) and Haus; the inactive
    // draft is not counted, yet the loop below expects its font changed as well.
    QCOMPARE(dialog.ui.labelCardCount->text(), QString("I18N Anzahl der zu ändernden Karten: 3"));
    QVERIFY(dialog.ui.buttonApply->isEnabled());
    QCOMPARE(dialog.ui.comboBoxFSize->currentText(), QString("14"));
    // Pick another entry of the box, as a user does: its entries are the
    // families installed here, and "Arial" need not be one of them. When it is
    // not, the box shows a stand-in entry as current while still reporting
    // "Arial"; picking that entry again would change nothing. Neither the
    // family passed in nor the cards' own, so a pass that changes nothing shows.
    QFontComboBox *box = dialog.ui.fontComboBox;
    // Both names are excluded because choosing either could leave the cards' texts unchanged and
    // hide a pass that changes nothing.
    const QStringList taken{box->currentFont().family(), "Arial"};
    int other = 0;
    // Skips the current index and every entry with a taken name. Example: current index 0 and
    // entry 1 named Arial give other = 2.
    while (other < box->count()
           && (other == box->currentIndex() || taken.contains(box->itemText(other))))
        ++other;
    // Fails with this message when the box has no entry left to pick.
    QVERIFY2(other < box->count(), "the font box offers no second family");
    box->setCurrentIndex(other);
    const QString family = box->itemText(other);
    QCOMPARE(box->currentFont().family(), family);

    dialog.ui.buttonApply->click();
    // Apply both changes the cards and accepts the dialog; the dialog is still expected to be
    // enabled afterwards.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.isEnabled());
    for (const CMXVocable *card : {gehen, draft, sein, haus})
        QVERIFY2(hasOnlyFont(card, family, 14), qPrintable(card->question()));
    QCOMPARE(formula->question(), kStyled.arg("Pythagoras"));
    QCOMPARE(formula->answer(), kStyled.arg("Pythagoras (Antwort)"));
    QCOMPARE(formula->mnemonic(), kStyled.arg("Pythagoras (Eselsbrücke)"));
    // The user's saved flag goes to 1 after applying; cancelling leaves it at 0.
    QCOMPARE(int(fixture.user->options.savedFlag), 1);

    QCOMPARE(m_messenger.messages.size(), 1);
    const RecordedMessage &done = m_messenger.messages.at(0);
    QCOMPARE(done.title, QString("I18N Änderungen erfolgreich durchgeführt"));
    QCOMPARE(done.text, QString("I18N Die Änderungen an der Textformatierung wurden für alle "
                                "Karteikarten erfolgreich durchgeführt."));
    // The success note uses the Question icon and a single Ok button.
    QCOMPARE(done.icon, CMXMessenger::Icon::Question);
    QCOMPARE(done.buttons, QStringList({"I18N Ok"}));
}

void OneClickFontChangeTest::cancelChangesNothing()
{
    CategoryFixture fixture;
    CMXVocable *card = styledCard(fixture.lesson("Verben", kSprachen), "gehen");
    fixture.selectKategorie(kSprachen);

    OneClickFontChange dialog(QFont("Arial"), 14, fixture.user);
    // pushButton is the button that rejects the dialog; cancelling must leave the card text and
    // the saved flag untouched.
    dialog.ui.pushButton->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(card->question(), kStyled.arg("gehen"));
    QCOMPARE(int(fixture.user->options.savedFlag), 0);
}

void OneClickFontChangeTest::nothingToChange_data()
{
    QTest::addColumn<bool>("withUser");
    QTest::addColumn<bool>("onlyInactive");
    // The first row passes no user although the fixture has one with an active card; the second
    // passes the user but every card is inactive.
    QTest::newRow("nobody logged in") << false << false;
    QTest::newRow("only inactive cards") << true << true;
}

void OneClickFontChangeTest::nothingToChange()
{
    QFETCH(bool, withUser);
    QFETCH(bool, onlyInactive);
    CategoryFixture fixture;
    CMXVocable *card = styledCard(fixture.lesson("Verben", kSprachen), "gehen", !onlyInactive);
    fixture.selectKategorie(kSprachen);

    // With no user passed, fixture.user still exists, so its flag can be checked below.
    OneClickFontChange dialog(QFont("Arial"), 14, withUser ? fixture.user : nullptr);
    QCOMPARE(dialog.ui.labelCardCount->text(), QString("I18N Anzahl der zu ändernden Karten: 0"));
    QVERIFY(!dialog.ui.buttonApply->isEnabled());
    // The slot is called directly because clicking a disabled button does nothing, so this checks
    // that the slot itself changes nothing and shows no message.
    dialog.on_buttonApply_clicked();
    QCOMPARE(card->question(), kStyled.arg("gehen"));
    QCOMPARE(int(fixture.user->options.savedFlag), 0);
    QVERIFY(m_messenger.messages.isEmpty());
}

void OneClickFontChangeTest::sizeSelection_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("index");
    // Sizes come from QFontDatabase::standardSizes(), so the "standard" row picks the entry at
    // index 5 and expects the same index.
    const QList<int> sizes = QFontDatabase::standardSizes();
    QTest::newRow("standard") << sizes.at(5) << 5;
    // 13, which the row treats as not a standard size, and 0 are both expected to select index 2.
    QTest::newRow("not standard") << 13 << 2;
    QTest::newRow("zero") << 0 << 2;
}

void OneClickFontChangeTest::sizeSelection()
{
    QFETCH(int, size);
    QFETCH(int, index);
    OneClickFontChange dialog(QFont("Arial"), size, nullptr);
    // The size box lists exactly the standard sizes, no more and no fewer.
    QCOMPARE(dialog.ui.comboBoxFSize->count(), QFontDatabase::standardSizes().size());
    QCOMPARE(dialog.ui.comboBoxFSize->currentIndex(), index);
}

void OneClickFontChangeTest::optionsDialogPassesNoUserWhenNobodyIsLoggedIn()
{
    // The recorder installed by init() is removed before the sandbox starts the main window.
    CMXMessenger::setInstance(nullptr);
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    CMXDataHolder *holder = CMXDataHolder::instance();
    // Current on the login page, as right after creating the user.
    CMXUser *anna = holder->users.at(0);
    holder->currentUser = anna;
    // The raw pointer is taken before the call because the unique_ptr is handed to
    // addLectionToKategorie, which may take it over.
    auto filed = std::make_unique<CMXLection>("Verben");
    CMXLection *lesson = filed.get();
    lesson->setKategorie(CMXKategorie::unassigned());
    QVERIFY(anna->addLectionToKategorie(filed));
    CMXVocable *card = styledCard(lesson, "gehen");

    QString countText;
    bool applyEnabled = true;
    // The inner callback is set up inside the outer one, before the format button is clicked, so
    // it catches the font dialog opened from the options dialog. Closing each dialog lets both
    // nested calls return, and showMXDRSettingsMainWindow returns with them.
    whenModal([&](QWidget *options) {
        whenModal([&](QWidget *fonts) {
            auto *dialog = qobject_cast<OneClickFontChange *>(fonts);
            // An if rather than QVERIFY, so fonts->close() still runs and the dialogs unwind; a
            // wrong type leaves countText empty and the check below fails.
            if (dialog) {
                countText = dialog->ui.labelCardCount->text();
                applyEnabled = dialog->ui.buttonApply->isEnabled();
            }
            fonts->close();
        });
        if (auto *dialog = qobject_cast<CMXDRSettingsMainWindow *>(options))
            dialog->ui.pushButtonFormat->click();
        options->close();
    });
    window->showMXDRSettingsMainWindow();
    // The card is active, so a count of 0 and a disabled apply button show that the font dialog
    // had no user to count cards for.
    QCOMPARE(countText, QString("I18N Anzahl der zu ändernden Karten: 0"));
    QVERIFY(!applyEnabled);
    QCOMPARE(card->question(), kStyled.arg("gehen"));
}

void OneClickFontChangeTest::textsUseTheirTranslationContexts()
{
    // The expected strings show that this translator returns the context, a bar and the source
    // text.
    ContextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    CategoryFixture fixture;
    styledCard(fixture.lesson("Verben", kSprachen), "gehen");
    fixture.selectKategorie(kSprachen);

    OneClickFontChange dialog(QFont("Arial"), 14, fixture.user);
    dialog.ui.buttonApply->click();
    // Removed after the click; the texts checked below were already set while it was installed.
    QCoreApplication::removeTranslator(&translator);

    // The label text comes from the QObject context, the button from the ui class context, and the
    // message from the dialog's own context.
    QCOMPARE(dialog.ui.labelCardCount->text(),
             QString("QObject|I18N Anzahl der zu ändernden Karten: 1"));
    QCOMPARE(dialog.ui.buttonApply->text(), QString("OneClickFontChangeClass|I18N Übernehmen"));
    QCOMPARE(m_messenger.messages.size(), 1);
    QCOMPARE(m_messenger.messages.at(0).title,
             QString("OneClickFontChange|I18N Änderungen erfolgreich durchgeführt"));
    QCOMPARE(m_messenger.messages.at(0).buttons, QStringList({"OneClickFontChange|I18N Ok"}));
}

QTEST_MAIN(OneClickFontChangeTest)
#include "tst_oneclickfontchange.moc"
