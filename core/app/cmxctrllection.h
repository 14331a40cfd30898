#pragma once

#include <QList>
#include <QObject>
#include <QString>

class CMXLection;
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

    QString newLessonText;
    QString numberOpen;
    QString numberClose;
    // The user view's lesson tree model, whose items LessonTree (lessons
    // library) names and searches with the two operations above; not owned.
    CMXTreeModel *lessonTreeModel = nullptr;
};
