// Printing: the view hands the request to the main window, which collects
// the selected lessons.

#include "cmxusermenu.h"

#include "cmxusermenuhost.h"

void CMXUserMenu::slotPrintLection()
{
    if (mainWindow)
        mainWindow->slotPrintData();
}
