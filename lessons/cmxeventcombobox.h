#pragma once

#include <QComboBox>

class QKeyEvent;

// The category combo. While a category name is typed into it, Tab, Return or
// Enter end the editing look; other key releases are swallowed.
class CMXEventComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CMXEventComboBox(QWidget *parent = nullptr);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
};
