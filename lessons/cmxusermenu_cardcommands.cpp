// Card commands: new, delete, swap, boxes, multiple-choice templates, moves.

#include "cmxusermenu.h"

void CMXUserMenu::markCurrentBoxAction(int) {}

bool CMXUserMenu::NewVocable()
{
    return false;
}

void CMXUserMenu::RemoveSelectedVocableInTable() {}
void CMXUserMenu::SwapVoc() {}
void CMXUserMenu::AddTrueMCLeft() {}
void CMXUserMenu::AddTrueMCRight() {}
void CMXUserMenu::AddFakeMCLeft() {}
void CMXUserMenu::AddFakeMCRight() {}
void CMXUserMenu::slotExchangeVocables(CMXVocable *, CMXVocable *, int, int) {}
void CMXUserMenu::slotInternallyMoveVocables(std::vector<CMXVocable *>::iterator,
                                             std::vector<CMXVocable *>)
{
}
void CMXUserMenu::slotDeleteLastNewVocable(bool) {}
void CMXUserMenu::slotMoveSelectedCardToNewCase(uint) {}
