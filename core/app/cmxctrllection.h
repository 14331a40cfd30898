#pragma once

#include <QList>
#include <QObject>
#include <QString>

class CMXLection;
class QStandardItem;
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

    // Operations on items of the lesson tree (a lesson item, or the model's
    // invisible root item for the top-level lessons of the current category).
    // They live with the tree classes (lessons library); core only declares them.
    QString newLessonName(const QStandardItem *item) const;
    QList<CMXLection *> childLessons(const QStandardItem *item) const;
    bool containsLesson(const QStandardItem *item, const CMXLection *lesson, bool directOnly,
                        bool byIdentity) const;

    QString newLessonText;
    QString numberOpen;
    QString numberClose;
    CMXTreeModel *lessonTreeModel = nullptr;
};
