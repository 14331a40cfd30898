/*
 * Sets up a user view for tests: a messenger and a file chooser that register themselves as the
 * process-wide instances while they are alive and answer from scripted lists, a host widget that
 * does nothing beyond counting prints and lending out a menu and a temporary lesson folder, and a
 * UserView that fills the data holder with one user, then builds the view on the host. Tests
 * script answers before they act and read back the recorded messages or requests afterwards. The
 * lesson helpers find and click lessons in the view's tree by their "A/A1" path, and menuShownBy
 * catches a popup menu opened while a call runs.
 */
#pragma once

// The user view in a window of its own, with a user whose category
// "Vokabeln" holds A (A1), B, and the doubles that stand in for the dialogs.

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "cmxeventcombobox.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "cmxusermenu.h"
#include "cmxusermenuhost.h"
#include "filechooser.h"
#include "filedlesson.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "storage/cmxappsettings.h"
#include "user/cmxuser.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// Keeps every message and answers with the scripted labels in turn, then
// with each box's first button.
class ViewMessenger : public CMXMessenger
{
public:
    // One recorded message box; buttonSizes stays empty unless it came through showSized.
    struct Message
    {
        QString title;
        QString text;
        Icon icon = Icon::NoIcon;
        QStringList buttons;
        QList<QSize> buttonSizes;
    };

    ViewMessenger() { setInstance(this); }
    ~ViewMessenger() override { setInstance(nullptr); }

    QString show(QWidget *, const QString &title, const QString &text, Icon icon,
                 const QStringList &buttons) override
    {
        messages.append({title, text, icon, buttons, {}});
        // Scripted answers are used first in, first out; once they run out, the first button label
        // is returned, or an empty string if the box had no buttons.
        return answers.isEmpty() ? buttons.value(0) : answers.takeFirst();
    }
    QString showSized(QWidget *parent, const QString &title, const QString &text, Icon icon,
                      const QStringList &buttons, const QList<QSize> &sizes) override
    {
        const QString answer = show(parent, title, text, icon, buttons);
        // This relies on show having just appended the entry, so last() is the message of this
        // very call.
        messages.last().buttonSizes = sizes;
        return answer;
    }
    QStringList titles() const
    {
        QStringList list;
        for (const Message &m : messages)
            list << m.title;
        return list;
    }

    QList<Message> messages;
    QStringList answers;
};

// Answers the file dialogs with the scripted paths, then as cancelled.
class ViewFileChooser : public CMXFileChooser
{
public:
    ViewFileChooser() { setInstance(this); }
    ~ViewFileChooser() override { setInstance(nullptr); }

    QString openFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        // Each request is recorded as kind, caption, directory and filter, in that order.
        requests << QStringList{"open", caption, dir, filter};
        // An empty path stands for a cancelled dialog once the scripted paths are used up.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        requests << QStringList{"save", caption, dir, filter};
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    // Always answers as cancelled and records nothing.
    QString existingDirectory(QWidget *, const QString &, const QString &) override
    {
        return QString();
    }

    QList<QStringList> requests;
    QStringList answers;
};

// The main window as the view sees it.
class ViewHost : public QWidget, public CMXUserMenuHost
{
public:
    void EnableDisableMenuItems() override {}
    void ToggleMenuEntries() override {}
    void SaveUserToProfile() override {}
    void slotPrintData() override { ++prints; }
    void updateLearningModeChecks() override {}
    QMenu *moveToCategoryMenu() const override { return moveMenu.get(); }
    QString lessonFolder() const override { return folder; }

    std::unique_ptr<QMenu> moveMenu = std::make_unique<QMenu>();
    QTemporaryDir lessons;
    // This works only because lessons is declared before folder, so the temporary directory exists
    // before its path is read; swapping the two members would read the path of an unbuilt object.
    QString folder = lessons.path();
    int prints = 0;
};

struct UserView
{
    // The user is registered as current before any lesson is made, and currentKategorie 1 picks
    // "Vokabeln", which is second after the unassigned category. A gets two cards and its child A1
    // one; B gets one.
    UserView()
    {
        CMXDataHolder *holder = CMXDataHolder::instance();
        user = new CMXUser;
        holder->users.append(user);
        holder->currentUser = user;
        user->addKategorie(CMXKategorie::unassigned());
        user->addKategorie(CMXKategorie::forName("Vokabeln"));
        user->addKategorie(CMXKategorie::forName("Verben"));
        user->currentKategorie = 1;
        a = addLesson(nullptr, "A", 2);
        a1 = addLesson(a, "A1", 1);
        b = addLesson(nullptr, "B", 1);

        host.resize(1000, 800);
        // The view is a child of the host, and programOptions is set before the category combo is
        // filled.
        view = new CMXUserMenu(&host);
        view->programOptions = &settings;
        view->resize(1000, 800);
        view->fillCategoryCombo();
    }
    ~UserView()
    {
        // The view goes before the lessons it shows.
        delete view;
        // The data holder is torn down only after the view is gone.
        CMXDataHolder::destroy();
    }

    // Each card is made active, with texts such as "A Frage 0" and "A Antwort 0".
    CMXLection *addLesson(CMXLection *parent, const QString &name, int cards)
    {
        CMXLection *lesson = fileNewLesson(user, name, "Vokabeln", parent);
        for (int i = 0; i < cards; ++i) {
            CMXVocable *card = lesson->cards.append(std::make_unique<CMXVocable>());
            card->setQuestion(QStringLiteral("%1 Frage %2").arg(name).arg(i));
            card->setAnswer(QStringLiteral("%1 Antwort %2").arg(name).arg(i));
            card->active = true;
        }
        return lesson;
    }

    // The lesson-tree index of a path like "A/A1".
    QModelIndex lessonIndex(const QString &path) const
    {
        // Goes down one level for each segment of the path; if two siblings share a name, the last
        // match wins, and any segment without a match gives an invalid index.
        const QStandardItemModel *model = view->lectionTreeModel;
        QModelIndex parent;
        for (const QString &name : path.split('/')) {
            QModelIndex found;
            for (int row = 0; row < model->rowCount(parent); ++row)
                if (model->index(row, 0, parent).data().toString() == name)
                    found = model->index(row, 0, parent);
            if (!found.isValid())
                return {};
            parent = found;
        }
        return parent;
    }

    // Clicks the lesson (selected and shown in the table).
    void showLesson(const QString &path)
    {
        const QModelIndex index = lessonIndex(path);
        QVERIFY2(index.isValid(), qPrintable(path));
        view->ui.treeLections->selectionModel()->select(index,
                                                        QItemSelectionModel::ClearAndSelect);
        // The slot is private and is reached through the meta-object, as the tree's click would
        // reach it; afterwards the view must have taken a clicked lesson item.
        QVERIFY(QMetaObject::invokeMethod(view, "slotTreeClicked", Q_ARG(QModelIndex, index)));
        QVERIFY(view->clickedLectionItem);
    }

    void showWindow()
    {
        host.show();
        host.activateWindow();
        // Waiting for activation makes the tests that rely on focus or keys run on an active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(&host));
    }

    // Names of the top-level lessons and their sub-lessons, "A(A1),B".
    QString tree() const { return dump(view->lectionTreeModel->invisibleRootItem()); }
    // Recurses into each item that has children, so A holding A1 beside B reads "A(A1),B".
    static QString dump(const QStandardItem *root)
    {
        QStringList parts;
        for (int row = 0; row < root->rowCount(); ++row) {
            const QStandardItem *child = root->child(row);
            QString text = child->text();
            if (child->rowCount() > 0)
                text += '(' + dump(child) + ')';
            parts << text;
        }
        return parts.join(',');
    }

    CMXAppSettings settings;
    ViewHost host;
    CMXUserMenu *view = nullptr;
    CMXUser *user = nullptr;
    CMXLection *a = nullptr, *a1 = nullptr, *b = nullptr;
};

// Runs the call that may open a popup menu and returns the menu it opened
// (closed again), or null when it opened none.
template <typename Call> QMenu *menuShownBy(Call call)
{
    QMenu *shown = nullptr;
    QTimer timer;
    timer.setInterval(10);
    // The timer fires only while the call runs an event loop of its own, as a modal menu does;
    // each tick closes the active popup menu and remembers it.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            shown = menu;
            menu->close();
        }
    });
    timer.start();
    call();
    // The timer stops when it goes out of scope here, and the last menu seen is returned.
    return shown;
}
