/*
 * Builds a new profile's user record from a name and a password typed twice, and answers the main
 * window's checks on those fields before anything is stored. The main window asks nameProblem and
 * passwordUnusable, then calls createUserFromInput, and resets the form with clearPasswords or
 * clearFields after a refusal. Passwords are compared as Latin-1 bytes, while the digest is taken
 * from the password field's own text.
 */
#include "cmxusercreatemainwindow.h"

#include "app/cmxdataholder.h"
#include "records/cmxkategorie.h"
#include "user/cmxuser.h"
#include "windowhints.h"

#include <QFile>
#include <QIcon>
#include <QKeyEvent>

#include <string>

namespace {

// Field texts become 8-bit strings by Latin-1, as names and passwords are
// stored.
std::string eightBit(const QString &text)
{
    return text.toLatin1().toStdString();
}

} // namespace

CMXUserCreateMainWindow::CMXUserCreateMainWindow()
    : QDialog(nullptr)
{
    ui.setupUi(this);
    setFixedSize(size());
    setWindowIcon(QIcon(QStringLiteral(":/img/DesktopLogoSmall.png")));
    centreOnPrimaryScreen(this);
    // Not a slot named after a form object: the help button is connected here.
    connect(ui.btnHelp, &QPushButton::clicked, this, &CMXUserCreateMainWindow::on_pushButton_clicked);
    ui.label_11->adjustSize();
    ui.label_10->adjustSize();
    // This caps characters only; nameProblem still counts bytes, since one Latin-1 character may
    // take two bytes in the file-name encoding.
    ui.lineEditUsername->setMaxLength(kMaxNameBytes);
}

CMXUserCreateMainWindow::~CMXUserCreateMainWindow() = default;

CMXUser *CMXUserCreateMainWindow::createUserFromInput()
{
    const std::string password1 = eightBit(ui.lineEditUserPassword1->text());
    const std::string password2 = eightBit(ui.lineEditUserPassword2->text());
    const std::string name = eightBit(ui.lineEditUsername->text());
    // Compared as Latin-1 bytes, so two texts that differ only in characters Latin-1 cannot hold
    // turn into the same '?' bytes and count as equal.
    if (password1 != password2)
        return nullptr;

    auto *user = new CMXUser;
    user->addKategorie(CMXKategorie::unassigned());
    user->setName(name);
    user->setPasswordDigest(passwordDigestOf(ui.lineEditUserPassword1->text()));

    ui.lineEditUsername->clear();
    ui.lineEditUserPassword1->clear();
    ui.lineEditUserPassword2->clear();
    // The next entry (a retry or the next new user) starts with the name.
    ui.lineEditUsername->setFocus();
    return user;
}

bool CMXUserCreateMainWindow::passwordUnusable() const
{
    const QString password = ui.lineEditUserPassword1->text();
    // Differing passwords answer false here, so the caller reports the mismatch through the null
    // from createUserFromInput instead of as an unusable password.
    if (eightBit(password) != eightBit(ui.lineEditUserPassword2->text()))
        return false;
    return passwordDigestOf(password).empty();
}

CMXUserCreateMainWindow::NameProblem CMXUserCreateMainWindow::nameProblem() const
{
    const QString name = ui.lineEditUsername->text();
    for (const QChar c : name)
        if (c.unicode() > 0xff)
            return NameProblem::NotLatin1;
    // Example: 150 "ä" characters pass the 200-character limit of the field but take 300 bytes
    // under a UTF-8 file-name encoding, so the name is TooLong.
    if (QFile::encodeName(name).size() > kMaxNameBytes)
        return NameProblem::TooLong;
    return NameProblem::None;
}

void CMXUserCreateMainWindow::clearPasswords()
{
    ui.lineEditUserPassword1->setText(QString());
    ui.lineEditUserPassword2->setText(QString());
    // Typing goes on where the emptied fields begin.
    ui.lineEditUserPassword1->setFocus();
}

void CMXUserCreateMainWindow::clearFields()
{
    ui.lineEditUsername->setText(QString());
    clearPasswords();
    // Runs after clearPasswords has moved the focus to the first password field, so the name field
    // ends with the focus.
    ui.lineEditUsername->setFocus();
}

void CMXUserCreateMainWindow::on_pushButton_clicked()
{
    CMXDataHolder::instance()->showHelp(21);
}

void CMXUserCreateMainWindow::keyReleaseEvent(QKeyEvent *event)
{
    // Return in the second password field saves, so the entry can be finished from the keyboard.
    if (ui.lineEditUserPassword2->hasFocus()
        && (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return))
        ui.buttonSave->click();
}
