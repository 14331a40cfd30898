// Learn selection: the learn-selection tree, the learn button and the switch
// of the learning method.

#include "cmxusermenu.h"

#include "cmxtreemodel.h"

void CMXUserMenu::rebuildLearnSelectionTree() {}

void CMXUserMenu::collectLearnSelection(CMXLection *) {}

void CMXUserMenu::collectLearnSelectionRecursive(CMXLection *) {}

void CMXUserMenu::updateLearnButton() {}

void CMXUserMenu::on_buttonAddToLearnTodos_clicked() {}

void CMXUserMenu::DeleteLectionInLowerTree() {}

void CMXUserMenu::SetLearningMethod_Timed() {}

void CMXUserMenu::SetLearningMethod_Random() {}

void CMXUserMenu::SetLearningMethod_Sequence() {}
