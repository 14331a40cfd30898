#pragma once

// The logged-in user of the user-view tests and the texts that show its
// lessons and the view's trees.

#include "app/cmxdataholder.h"
#include "cmxtreeitem.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "user/cmxuser.h"

#include <QList>
#include <QStandardItem>
#include <QString>
#include <QStringList>

// A new user made the data holder's current one, with "Nicht zugewiesen"
// first (when asked for) and then the named categories; the first named one
// is shown.
inline CMXUser *addCurrentUser(const QStringList &categories, bool withUnassigned = true)
{
    CMXDataHolder *holder = CMXDataHolder::instance();
    auto *user = new CMXUser;
    holder->users.append(user);
    holder->currentUser = user;
    if (withUnassigned)
        user->addKategorie(CMXKategorie::unassigned());
    for (const QString &name : categories)
        user->addKategorie(CMXKategorie::forName(name.toLatin1().toStdString()));
    user->selectKategorie(CMXKategorie::forName(categories.value(0).toLatin1().toStdString()));
    return user;
}

// "A(A1(A11),A2),B" for the items below root; an item that stands for no
// lesson is marked.
inline QString dumpItems(const QStandardItem *root)
{
    QStringList parts;
    for (int row = 0; row < root->rowCount(); ++row) {
        const QStandardItem *child = root->child(row);
        const CMXTreeItem *item = CMXTreeItem::fromItem(child);
        QString text = child->text();
        if (!item || !item->lection)
            text += "<no lesson>";
        if (child->rowCount() > 0)
            text += '(' + dumpItems(child) + ')';
        parts << text;
    }
    return parts.join(',');
}

// The same for lessons below parent (null for the top level); a lesson
// whose parent link is wrong is marked.
inline QString dumpLessons(const QList<CMXLection *> &lessons, const CMXLection *parent = nullptr)
{
    QStringList parts;
    for (const CMXLection *lesson : lessons) {
        QString text = lesson->name;
        if (lesson->parentLection != parent)
            text += "<wrong parent>";
        if (!lesson->subLections.isEmpty())
            text += '(' + dumpLessons(lesson->subLections, lesson) + ')';
        parts << text;
    }
    return parts.join(',');
}
