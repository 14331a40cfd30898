#pragma once

#include <initializer_list>

class QAction;

// Enables or disables menu entries. For the entry of a submenu the submenu
// itself follows: a disabled submenu does not open, however its entry looks.
void setEntriesEnabled(std::initializer_list<QAction *> entries, bool on);
