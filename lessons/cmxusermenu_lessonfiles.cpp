// Lesson files: loading a lesson into the tree and saving the selected one.

#include "cmxusermenu.h"

void CMXUserMenu::LoadLection() {}

void CMXUserMenu::SaveLection() {}
