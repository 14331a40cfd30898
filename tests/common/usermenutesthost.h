#pragma once

#include "cmxusermenuhost.h"

#include <QString>
#include <QWidget>

// The main window as far as the user view sees it: a plain widget that
// counts the profile saves and does nothing else.
class UserMenuTestHost : public QWidget, public CMXUserMenuHost
{
public:
    void EnableDisableMenuItems() override {}
    void ToggleMenuEntries() override {}
    void SaveUserToProfile() override { ++saves; }
    void slotPrintData() override {}
    void updateLearningModeChecks() override {}
    QMenu *moveToCategoryMenu() const override { return nullptr; }
    QString lessonFolder() const override { return QString(); }

    int saves = 0;
};
