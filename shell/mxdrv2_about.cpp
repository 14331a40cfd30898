// The main window's about box and its handling of a newer program version.

#include "mxdrv2.h"

#include "app/messenger.h"
#include "cmxaboutbox.h"
#include "encoding/version.h"
#include "storage/cmxappsettings.h"
#include "windowhints.h"

void MXDRv2::slotAbout()
{
    // Made once without a parent and deleted in the destructor; the window's style sheet is placed
    // before the box's own rules.
    if (!aboutBox) {
        aboutBox = new CMXAboutBox;
        aboutBox->setStyleSheet(styleSheet() + aboutBox->styleSheet());
        setDialogWindowHints(aboutBox);
        aboutBox->setWindowTitle(tr("Über Kognitra..."));
    }
    aboutBox->exec();
}

bool MXDRv2::processAfterUpdate(bool chkFlag, uint actVersion, uint caller)
{
    // Who asked only matters to the update check itself.
    Q_UNUSED(caller);
    // The version is recorded only when the check reported one and updates are on; the question is
    // asked at most once per run.
    if (chkFlag && autoUpdateEnabled) {
        newestVersion = actVersion;
        if (!updateQuestionShown)
            showUpdateInfo();
    }
    return true;
}

void MXDRv2::showUpdateInfo()
{
    bool answer = false;
    // With program version 5 and newest version 6 the user is asked; with an equal or older
    // version false is emitted without asking.
    if (newestVersion > static_cast<uint>(kProgramVersion)) {
        const QString yes = tr("Ja");
        const QString clicked = CMXMessenger::instance()->show(
            this, QStringLiteral("Neue Version steht zur Verfügung"),
            tr("Sie benutzen Kognitra %1.\n\nEine neue Version (%2) von Kognitra steht zur "
               "Verfügung.\n\nMöchten Sie Ihr Kognitra jetzt aktualisieren?")
                .arg(kProgramVersion)
                .arg(newestVersion),
            CMXMessenger::Icon::Question, {yes, tr("Nein")});
        answer = clicked == yes;
    }
    updateQuestionShown = true;
    emit UserUpdAnswer(answer);
}
