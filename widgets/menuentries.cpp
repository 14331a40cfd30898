/*
 * Sets each non-null action's enabled state, and that of the submenu it opens.
 */
#include "menuentries.h"

#include <QAction>
#include <QMenu>

void setEntriesEnabled(std::initializer_list<QAction *> entries, bool on)
{
    for (QAction *entry : entries) {
        if (!entry)
            continue;
        if (QMenu *menu = entry->menu())
            menu->setEnabled(on);
        entry->setEnabled(on);
    }
}
