#pragma once

#include <QList>
#include <QObject>
#include <QString>

class CMXLection;
class CMXTreeItem;
class CMXTreeModel;

// Lesson controller: names of new lessons and the search for a lesson.
class CMXCtrlLection : public QObject
{
    Q_OBJECT
public:
    CMXCtrlLection();

    QString uniqueName(const QList<CMXLection *> &list, int counter) const;
    bool containsLessonIn(const CMXLection *lesson, bool directOnly, bool byIdentity,
                          const QList<CMXLection *> &list) const;

    // Operations on tree items come with the lesson tree.

    QString newLessonText;
    QString numberOpen;
    QString numberClose;
    CMXTreeModel *lessonTreeModel = nullptr;
};
