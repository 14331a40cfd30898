#pragma once

class QWidget;

// Makes a window a dialog with a title bar, a system menu and a close button
// only. Qt 6 drops the dialog type and the close button when a window gets
// Qt::WindowSystemMenuHint alone, so every kept dialog goes through here.
void setDialogWindowHints(QWidget *window);

// Moves the window so that its centre lies on the centre of the primary
// screen's full geometry (integer halving, as the window's own width and
// height stand at the time of the call).
void centreOnPrimaryScreen(QWidget *window);
