#pragma once

#include "cmxusersettingsmainwindow.h"
#include "mxdrv2.h"
#include "whenmodal.h"

#include <functional>
#include <memory>

// Opens the user settings from the main window and runs edit on the dialog
// while it is modal; a modal window of another kind is closed. Whatever edit
// leaves open is rejected, so that the modal run always ends. Answers whether
// the dialog came up.
inline bool editUserSettings(MXDRv2 &window,
                             const std::function<void(CMXUserSettingsMainWindow &)> &edit)
{
    // Shared, not referenced: should the dialog never come up, the waiting
    // timer outlives this call.
    auto shown = std::make_shared<bool>(false);
    whenModal([shown, edit](QWidget *modal) {
        auto *dialog = qobject_cast<CMXUserSettingsMainWindow *>(modal);
        *shown = dialog != nullptr;
        if (!dialog) {
            modal->close();
            return;
        }
        edit(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    window.ShowUserSettingsMainWindow();
    return *shown;
}
