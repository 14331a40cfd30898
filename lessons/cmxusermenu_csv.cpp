// CSV import into the shown lesson and export of its cards.

#include "cmxusermenu.h"

void CMXUserMenu::ImportCSVIntoLection() {}

void CMXUserMenu::ExportLectionAsCSV() {}

void CMXUserMenu::showCsvFormatError(int) {}
