// The category combo's commands: switch, add, rename, remove.

#include "cmxusermenu.h"

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "cmxeventcombobox.h"
#include "cmxusermenuhost.h"
#include "records/cmxkategorie.h"
#include "user/cmxuser.h"

#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

std::string latin1Name(const QString &name)
{
    return name.toLatin1().toStdString();
}

// The records keep category names as Latin-1.
bool fitsLatin1(const QString &name)
{
    for (const QChar c : name) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

constexpr Qt::MatchFlags kExactName = Qt::MatchExactly | Qt::MatchCaseSensitive;

void leaveEditingLook(CMXEventComboBox *combo)
{
    combo->setEditable(false);
    combo->setStyleSheet(QString());
    combo->releaseSize();
}

// Entries show a blank icon of no size, which hides the adding mark again.
void resetEntryIcons(QComboBox *combo)
{
    combo->setIconSize(QSize(0, 0));
    for (int i = 0; i < combo->count(); ++i)
        combo->setItemIcon(i, QIcon(QStringLiteral(":/img/spacer.png")));
}

void enterEditingLook(CMXEventComboBox *combo, const QString &text)
{
    combo->holdSize();
    combo->setEditable(true);
    combo->setStyleSheet(QStringLiteral("border: 2px solid #f39972;"));
    combo->setFont(QFont(QStringLiteral("Arial"), 9));
    combo->setFocus();
    if (QLineEdit *edit = combo->lineEdit()) {
        edit->setText(text);
        // Selected from the end back to the start: a name longer than the
        // field shows its beginning, not its end.
        edit->setSelection(int(text.size()), -int(text.size()));
    }
}

// Stored, such a name would read back with "?" in place of some letters.
void reportUnstorableName()
{
    CMXMessenger::instance()->show(
        nullptr, QCoreApplication::translate("CMXUserMenu", "Ungültiger Kategoriename"),
        QCoreApplication::translate(
            "CMXUserMenu",
            "Der Name enthält Zeichen, die in einem Kategorienamen nicht gespeichert werden "
            "können.\n\nBitte verwenden Sie nur Buchstaben westeuropäischer Sprachen, Ziffern "
            "und Satzzeichen.\n\n"),
        CMXMessenger::Icon::Warning, {QCoreApplication::translate("CMXUserMenu", "Ok")});
}

// Ends editing on the entry of the category that the trees show; an entry
// that Qt inserted for the typed name is taken out again.
void backToShownEntry(CMXEventComboBox *combo, const QString &shown, const QString &inserted = QString())
{
    const QSignalBlocker blocker(combo);
    const int insertedIndex = inserted.isEmpty() ? -1 : combo->findText(inserted, kExactName);
    if (insertedIndex >= 0)
        combo->removeItem(insertedIndex);
    const int shownIndex = combo->findText(shown, kExactName);
    if (shownIndex >= 0)
        combo->setCurrentIndex(shownIndex);
    leaveEditingLook(combo);
}

} // namespace

void CMXUserMenu::CategoryChanged(const QString &kategorieName)
{
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (user && (categoryEditMode == 1 || categoryEditMode == 2) && !fitsLatin1(kategorieName)) {
        // Stored names are Latin-1, so no existing entry carries this one.
        backToShownEntry(kategorieCombo, shownKategorieName, kategorieName);
        {
            const QSignalBlocker blocker(kategorieCombo);
            resetEntryIcons(kategorieCombo);
        }
        categoryEditMode = 0;
        reportUnstorableName();
        return;
    }

    if (categoryEditMode != 2)
        shownKategorieName = kategorieName;
    if (clickedLectionItem) {
        clearEditor();
        resetCardModel();
        clickedLectionItem = nullptr;
    }
    if (!user) {
        categoryEditMode = 0;
        return;
    }
    const CMXKategorie kategorie = CMXKategorie::forName(latin1Name(kategorieName));

    if (categoryEditMode == 1 && !user->hasKategorie(kategorie)) {
        user->addKategorie(kategorie);
        leaveEditingLook(kategorieCombo);
        if (mainWindow)
            mainWindow->SaveUserToProfile();
    } else if (categoryEditMode == 2 && !user->hasKategorie(kategorie)) {
        user->updateKategorie(CMXKategorie::forName(latin1Name(shownKategorieName)),
                              kategorie.name);
        {
            // The typed name is a new entry at the end; the old entry goes.
            const QSignalBlocker blocker(kategorieCombo);
            int old = previousKategorieIndex;
            if (kategorieCombo->itemText(old) != shownKategorieName)
                old = kategorieCombo->findText(shownKategorieName, kExactName);
            if (old >= 0)
                kategorieCombo->removeItem(old);
            kategorieCombo->setCurrentIndex(kategorieCombo->findText(kategorieName, kExactName));
        }
        leaveEditingLook(kategorieCombo);
        setCardsModified(true);
        shownKategorieName = kategorieName;
    } else if (categoryEditMode == 2) {
        // The name is taken: the category keeps its old name, and the combo
        // goes back to the entry whose lessons the trees go on showing.
        backToShownEntry(kategorieCombo, shownKategorieName);
    }

    user->selectKategorie(CMXKategorie::forName(latin1Name(shownKategorieName)));
    resetEntryIcons(kategorieCombo);
    buildLectionTree();
    rebuildLearnSelectionTree();
    updateWidgetsForProfile();
    categoryEditMode = 0;
}

void CMXUserMenu::WidgetAddCategory()
{
    // The icon first: changing an entry puts its text back into the edit field.
    kategorieCombo->holdSize();
    const int current = kategorieCombo->currentIndex();
    if (current >= 0)
        kategorieCombo->setItemIcon(current, QIcon(QStringLiteral(":/img/asterisk.gif")));
    kategorieCombo->setIconSize(QSize(10, 10));
    enterEditingLook(kategorieCombo, tr("Neue Kategorie"));
    categoryEditMode = 1;
}

void CMXUserMenu::RenameCategory()
{
    // Without an entry there is nothing to rename.
    if (kategorieCombo->currentIndex() < 0)
        return;
    categoryEditMode = 2;
    previousKategorieIndex = kategorieCombo->currentIndex();
    shownKategorieName = kategorieCombo->currentText();
    enterEditingLook(kategorieCombo, shownKategorieName);
    rebuildLearnSelectionTree();
}

void CMXUserMenu::RemoveCategory()
{
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (!user)
        return;
    const QString answer = CMXMessenger::instance()->show(
        nullptr, tr("Kategorie löschen"),
        tr("Möchten Sie die ausgewählte Kategorie wirklich löschen? <br>Dabei werden alle in ihr "
           "vorhandenen Einträge in die <br>Kategorie \"Nicht zugewiesen\" verschoben.<br><br>"
           "Sollte diese Kategorie nicht vorhanden sein,<br>\twird sie neu erstellt.<br><br>"
           "Ausgewählte Kategorie löschen?"),
        CMXMessenger::Icon::Question, {tr("Ja"), tr("Nein")});
    if (answer != tr("Ja"))
        return;
    const int index = kategorieCombo->currentIndex();
    if (index < 0)
        return;
    const QString name = kategorieCombo->itemText(index);

    // Promised by the question: the built-in category exists afterwards, in
    // the data as in the combo.
    const CMXKategorie unassigned = CMXKategorie::unassigned();
    if (!user->hasKategorie(unassigned)) {
        user->addKategorie(unassigned);
        const QSignalBlocker blocker(kategorieCombo);
        kategorieCombo->addItem(QString::fromLatin1(unassigned.name.c_str()));
    }

    const QList<CMXLection *> lessons = user->currentKategorieLections();
    for (CMXLection *lesson : lessons) {
        if (!user->moveLectionToKategorie(unassigned, lesson, true)) {
            CMXMessenger::instance()->show(
                nullptr, tr("Löschen der Kategorie fehlgeschlagen"),
                tr("Mindestens eine Lektion ist in der Kategorie schon vorhanden!\n\nBitte ändern "
                   "Sie den Namen der Lektion.\n\n"),
                CMXMessenger::Icon::Warning, {tr("Ok")});
            CategoryChanged(name);
            return;
        }
        setCardsModified(true);
    }

    {
        const QSignalBlocker blocker(kategorieCombo);
        kategorieCombo->removeItem(index);
    }
    // By name: after a rename the combo's order is no longer the list's.
    const QList<CMXKategorie> kategorien = user->kategorien();
    for (int i = 0; i < kategorien.size(); ++i) {
        if (kategorien.at(i).name == latin1Name(name)) {
            user->removeKategorie(static_cast<unsigned>(i));
            break;
        }
    }
    setCardsModified(true);
    CategoryChanged(QString::fromLatin1(unassigned.name.c_str()));
    if (kategorieCombo->count() > 0) {
        if (kategorieCombo->currentIndex() != 0)
            kategorieCombo->setCurrentIndex(0);
        else if (kategorieCombo->currentText() != shownKategorieName)
            CategoryChanged(kategorieCombo->currentText()); // combo and trees must agree
    }
}

void CMXUserMenu::AddCat()
{
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (!user)
        return;
    const QString typed = addCatEdit->text();
    if (fitsLatin1(typed))
        user->addKategorie(CMXKategorie::forName(latin1Name(typed)));
    else
        reportUnstorableName();
    fillCategoryCombo();
    setCardsModified(true);
    addCatWidget->hide();
    leaveEditingLook(kategorieCombo);
    if (kategorieCombo->count() > 0)
        kategorieCombo->setCurrentIndex(kategorieCombo->count() - 1);
}

void CMXUserMenu::CloseAddCatWidget()
{
    addCatWidget->hide();
}
