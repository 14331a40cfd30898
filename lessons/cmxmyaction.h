#pragma once

#include <QAction>
#include <QString>

// A menu entry that reports the text it was made with when chosen: the
// entries of the move-to-category menu, one per category name.
class CMXMyAction : public QAction
{
    Q_OBJECT
public:
    CMXMyAction(const QString &text, QObject *parent);

    QString text;

signals:
    void myActivation(const QString &text);

private slots:
    void activated_2();
};
