// The program's standard translation: the build makes it of the project's
// translation source, it holds German for every text the user reads, and
// the views show that German.

#include "recordingfilechooser.h"
#include "shellsandbox.h"
#include "standardtranslation.h"

#include "app/cmxdataholder.h"
#include "clearnstatistic.h"
#include "cmxaboutbox.h"
#include "cmxdrsettingsmainwindow.h"
#include "cmxeditvocabledialog.h"
#include "cmxlearn.h"
#include "cmxusercreatemainwindow.h"
#include "cmxusermenu.h"
#include "cmxusersettingsmainwindow.h"
#include "mxdrv2.h"
#include "oneclickfontchange.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QtTest>

namespace {

// Source texts that the translation changes. Shown as they are, they did
// not pass through it. Texts that are also some translation ("Beenden")
// prove nothing and are left out.
QSet<QString> untranslatedTexts()
{
    // Worked example: entries "Edit"→"Bearbeiten" and "Beenden"→"Beenden" give changed {"Edit"}
    // and translations {"Bearbeiten","Beenden"}, so the result is {"Edit"}; entries whose
    // translation equals their source never enter changed.
    QSet<QString> changed;
    QSet<QString> translations;
    for (const TranslatedText &text : translationSourceTexts()) {
        translations.insert(text.translation);
        if (text.translation != text.source)
            changed.insert(text.source);
    }
    // Subtracting every translation removes any source that another entry also produces as German,
    // so seeing it in a view cannot count as a fault.
    return changed - translations;
}

// Every text of the widget and its children that a user can read: titles,
// labels, button and menu texts, combo entries, tool tips.
QStringList readableTexts(QWidget *root)
{
    QStringList texts;
    // findChildren searches recursively, but it does not include root itself, so root is prepended
    // to have its own title and tips read too.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        texts << widget->windowTitle() << widget->toolTip() << widget->statusTip();
        // The else-if chain reads at most one type-specific text per widget; QAbstractButton
        // covers push, tool, check and radio buttons alike.
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        else if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            texts << box->title();
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            texts << edit->placeholderText();
        else if (auto *menu = qobject_cast<QMenu *>(widget))
            texts << menu->title();
        else if (auto *tabs = qobject_cast<QTabWidget *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        // A font chooser lists the machine's fonts.
        auto *combo = qobject_cast<QComboBox *>(widget);
        // QFontComboBox derives from QComboBox, so it must be excluded explicitly or the installed
        // font names would be checked as program texts.
        if (combo && !qobject_cast<QFontComboBox *>(combo))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
    }
    // Actions are not widgets, so menu and toolbar entries need this second pass over the QAction
    // children of root.
    for (QAction *action : root->findChildren<QAction *>())
        texts << action->text() << action->toolTip() << action->statusTip();
    // QString equality compares content, so this drops empty as well as null texts, which most
    // widgets return for unset tips.
    texts.removeAll(QString());
    return texts;
}

// The texts of the widget that were left untranslated or still carry the
// mark of texts waiting for translation.
QStringList untranslatedIn(const QString &view, QWidget *root)
{
    // Static, so the source list is parsed once, on the first call, and reused by every later
    // view.
    static const QSet<QString> untranslated = untranslatedTexts();
    QStringList faults;
    for (const QString &text : readableTexts(root)) {
        // Trimming catches marked texts with leading spaces such as " I18N Schriftformat
        // anwenden", while the set lookup stays exact; each fault is prefixed with the view name
        // and cut to 60 characters.
        if (text.trimmed().startsWith(QLatin1String("I18N")) || untranslated.contains(text))
            faults << view + QStringLiteral(": ") + text.simplified().left(60);
    }
    return faults;
}

} // namespace

// Each slot builds its own StandardTranslation and checks isLoaded first, so every test stands
// alone and a missing translation file fails at once instead of producing misleading English
// mismatches.
class TranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void namedTextsReadGerman_data();
    void namedTextsReadGerman();
    void builtFileHoldsEveryText();
    void noTranslationIsMarked();
    void viewsShowGerman();
    void formsTranslateTitlesTipsAndEntries();
    void folderChoosersAreGerman();
};

// Each row is named "context: source" so a failure identifies the exact entry; lookups match
// context and source exactly.
void TranslationTest::namedTextsReadGerman_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("german");
    auto row = [](const char *context, const char *source, const char *german) {
        QTest::addRow("%s: %s", context, source) << context << source << german;
    };
    row("CMXDRSettingsMainWindowClass", "I18N Alle Karteikarten formatieren",
        "Alle Karteikarten formatieren");
    row("CMXDRSettingsMainWindowClass", "I18N Formatieren...", "Formatieren...");
    row("CMXDRSettingsMainWindowClass", "Default Text Font Type", "Standardschriftart");
    row("OneClickFontChangeClass", "I18N Schriftformatierung anwenden",
        "Schriftformatierung anwenden");
    // The leading space is part of both source and German, so the entry only matches with it kept.
    row("OneClickFontChangeClass", " I18N Schriftformat anwenden", " Schriftformat anwenden");
    row("OneClickFontChangeClass", "I18N Abbrechen", "Abbrechen");
    // Same text as the form's context but under the class context, so it is a separate entry that
    // must be translated on its own.
    row("OneClickFontChange", "I18N Ok", "Ok");
    row("QObject", "I18N Anzahl der zu ändernden Karten: %1", "Anzahl der zu ändernden Karten: %1");
    row("CMXEditVocableDialogClass", "CMXEditVocableDialog", "Karte bearbeiten");
    row("CMXEditVocableDialogClass", "Text Font Bold (Fett)", "Fett");
    row("CMXEditVocableDialogClass", "Ordered List (Decimal)", "Nummerierung (1, 2, 3)");
    row("CMXUserMenuClass", "Align Text Left", "Linksbündig");
    row("CMXUserMenu", "Bullet List (Punkt)", "Aufzählung (Punkt)");
    row("CMXLearnClass", "Edit", "Bearbeiten");
    row("CMXDRSettingsMainWindow", "Open Directory", "Ordner auswählen");
    row("CMXUserMenu", "CVS-Import", "CSV-Import");
    row("CMXUserMenu", "CVS-Export", "CSV-Export");
    row("MXDRClass", "AutoUpdate", "Automatisch aktualisieren");
    // "and" was a typo for "an" (angeben).
    row("CMXUserLoginClass",
        "Bitte geben Sie zur Überprüfung Ihrer Identität das Passwort des Kontos and, das Sie "
        "löschen möchten",
        "Bitte geben Sie zur Überprüfung Ihrer Identität das Passwort des Kontos an, das Sie "
        "löschen möchten");
    row("QObject",
        "The specified profiles-directory (%1) was not found. Kognitra will not continue loading "
        "profiles.",
        "Der Profilordner (%1) wurde nicht gefunden. Kognitra lädt keine Profile.");
    row("QObject", "Kognitra was unable to open the profile file %1",
        "Kognitra konnte die Profildatei %1 nicht öffnen");
    row("QObject", "Profile \"%1\" is corrupted: %2", "Das Profil „%1“ ist beschädigt: %2");
    row("QObject", "There is not enough memory to read the profile.",
        "Der Arbeitsspeicher reicht nicht aus, um das Profil zu lesen.");
    // Only the error log receives it, and the log is English.
    row("QObject", "Storing profile %1 failed, since the Encryption did not succeed.",
        "Storing profile %1 failed, since the Encryption did not succeed.");
    // Texts that reach stored records stay as they are.
    row("QObject", "Nicht zugewiesen", "Nicht zugewiesen");
    row("QObject", "Neuer Eintrag", "Neuer Eintrag");
}

void TranslationTest::namedTextsReadGerman()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, german);
    StandardTranslation translation;
    // A failed load reports the KOGNITRA_STD_TRANSLATION value in the message.
    QVERIFY2(translation.isLoaded(), KOGNITRA_STD_TRANSLATION);
    // QCoreApplication::translate only yields German if constructing StandardTranslation made its
    // translator active for the application.
    QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(),
                                         source.toUtf8().constData()),
             german);
}

// The built file answers every text of the source as the source says.
void TranslationTest::builtFileHoldsEveryText()
{
    StandardTranslation translation;
    QVERIFY(translation.isLoaded());
    // Checks that the built file carries the German language tag, not just some loaded file.
    QCOMPARE(translation.translator().language(), QStringLiteral("de_DE"));
    const QList<TranslatedText> texts = translationSourceTexts();
    // Guards against a near-empty source list, which would let the loop below pass without
    // checking anything.
    QVERIFY(texts.size() > 400);
    QStringList wrong;
    for (const TranslatedText &text : texts) {
        // An empty comment is passed as nullptr so entries without disambiguation are looked up as
        // such; entries with a comment need it to match.
        const QString answer = translation.translator().translate(
            text.context.toUtf8().constData(), text.source.toUtf8().constData(),
            text.comment.isEmpty() ? nullptr : text.comment.toUtf8().constData());
        // Mismatches are collected as "context|source" rather than failing at the first, so one
        // run lists them all.
        if (answer != text.translation)
            wrong << text.context + QLatin1Char('|') + text.source.left(60);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void TranslationTest::noTranslationIsMarked()
{
    const QList<TranslatedText> texts = translationSourceTexts();
    // An empty list would make the scan below pass vacuously.
    QVERIFY(!texts.isEmpty());
    QStringList marked;
    for (const TranslatedText &text : texts) {
        // "CVS" is rejected because the import and export texts must read "CSV" once translated.
        if (text.translation.contains(QLatin1String("I18N"))
            || text.translation.contains(QLatin1String("CVS")))
            marked << text.translation.left(60);
    }
    QVERIFY2(marked.isEmpty(), qPrintable(marked.join(QLatin1Char('\n'))));
}

// Every form and view, built with the translation installed, shows no text
// that the translation would have changed and none marked "I18N".
void TranslationTest::viewsShowGerman()
{
    StandardTranslation translation;
    QVERIFY(translation.isLoaded());
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    // The login page is checked before logging in, since it is replaced by the user view
    // afterwards.
    QStringList faults = untranslatedIn("login page", window.get());
    logIn(*window, 0, "rose");
    // Confirms the login reached the user view; otherwise the next check would inspect the login
    // page a second time.
    QVERIFY(window->userMenu);
    faults << untranslatedIn("user view", window.get());

    // The logged-in user is handed to the font dialog here, while the later test builds it with
    // nullptr.
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    OneClickFontChange oneFont(QFont(), 12, user);
    faults << untranslatedIn("one font for all cards", &oneFont);
    CMXDRSettingsMainWindow options;
    faults << untranslatedIn("program options", &options);
    CMXUserSettingsMainWindow settings;
    faults << untranslatedIn("user settings", &settings);
    CMXUserCreateMainWindow create;
    faults << untranslatedIn("new user", &create);
    CMXAboutBox about;
    faults << untranslatedIn("about box", &about);
    CLearnStatistic statistic;
    faults << untranslatedIn("statistics", &statistic);
    CMXEditVocableDialog edit;
    faults << untranslatedIn("card edit dialog", &edit);
    CMXLearn quiz;
    faults << untranslatedIn("quiz", &quiz);
    // All views are gathered first, so one failure reports every untranslated text across all of
    // them.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A few of the texts the user named as English or unfinished, as they now
// read.
void TranslationTest::formsTranslateTitlesTipsAndEntries()
{
    StandardTranslation translation;
    QVERIFY(translation.isLoaded());
    ShellSandbox box;
    auto window = box.startMainWindow();
    // The window is started without a profile; only the action text is needed.
    QCOMPARE(window->findChild<QAction *>("actionAutoUpdate")->text(),
             QStringLiteral("Automatisch aktualisieren"));

    OneClickFontChange oneFont(QFont(), 12, nullptr);
    QCOMPARE(oneFont.windowTitle(), QStringLiteral("Schriftformatierung anwenden"));
    // The translated "%1" text has its placeholder filled, here with 0.
    QCOMPARE(oneFont.ui.labelCardCount->text(),
             QStringLiteral("Anzahl der zu ändernden Karten: 0"));

    CMXDRSettingsMainWindow options;
    QStringList optionTexts = readableTexts(&options);
    // These two texts may sit on any widget type, so they are searched among all readable texts.
    QVERIFY(optionTexts.contains(QStringLiteral("Alle Karteikarten formatieren")));
    QVERIFY(optionTexts.contains(QStringLiteral("Formatieren...")));
    QCOMPARE(options.ui.DefaultFont_ComboBox->toolTip(), QStringLiteral("Standardschriftart"));

    CMXEditVocableDialog edit;
    QCOMPARE(edit.windowTitle(), QStringLiteral("Karte bearbeiten"));
    QCOMPARE(edit.ui.FontBold_Button->toolTip(), QStringLiteral("Fett"));
    QCOMPARE(edit.ui.TextLeft_Button->toolTip(), QStringLiteral("Linksbündig"));
    // Index 4 is the entry that must read as the numbered list.
    QCOMPARE(edit.ui.Style_comboBox->itemText(4), QStringLiteral("Nummerierung (1, 2, 3)"));

    CMXLearn quiz;
    QCOMPARE(quiz.ui.EditButton->text(), QStringLiteral("Bearbeiten"));
}

void TranslationTest::folderChoosersAreGerman()
{
    StandardTranslation translation;
    QVERIFY(translation.isLoaded());
    ShellSandbox box;
    // The chooser records requests made while it exists, so it is created before the handlers are
    // called.
    RecordingFileChooser chooser;
    CMXDRSettingsMainWindow options;
    options.on_buttonKognitraProfilePath_clicked();
    options.on_stdlecPathSearch_clicked();
    // Each handler must ask exactly once; both captions must then be the German folder text.
    QCOMPARE(chooser.requests.size(), 2);
    for (const RecordingFileChooser::Request &request : chooser.requests)
        QCOMPARE(request.caption, QStringLiteral("Ordner auswählen"));
}

// QTEST_MAIN creates the application object that QCoreApplication::translate and the widgets need,
// then runs every private slot in order.
QTEST_MAIN(TranslationTest)
#include "tst_translation.moc"
