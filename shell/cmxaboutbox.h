#pragma once

#include "ui_cmxaboutbox.h"

#include <QDialog>

// The about box: the program's logo, thanks, the version and a link to the
// maker's web site.
class CMXAboutBox : public QDialog
{
    Q_OBJECT
public:
    // Always a window of its own: the parent is not used.
    explicit CMXAboutBox(QWidget *parent = nullptr);
    ~CMXAboutBox() override;

    Ui::CMXAboutBoxClass ui;

private slots:
    void on_pushButton_clicked();
};
