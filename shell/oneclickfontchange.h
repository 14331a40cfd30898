#pragma once

#include "ui_oneclickfontchange.h"

#include <QDialog>
#include <QFont>
#include <QString>

#include <vector>

class CMXLection;
class CMXUser;

// Gives the texts of every card of the logged-in user's current category,
// sub-lessons included, one font family and one size.
class OneClickFontChange : public QDialog
{
    Q_OBJECT
public:
    // user: the logged-in user, or null when nobody is logged in (then there
    // is nothing to change and Apply stays disabled).
    OneClickFontChange(const QFont &font, int size, CMXUser *user);
    ~OneClickFontChange() override;

    Ui::OneClickFontChangeClass ui;
    int totalCards = 0;

signals:
    void sig_totalCardCount(const QString &text);

public slots:
    void on_pushButton_clicked();
    void on_buttonApply_clicked();

protected:
    // The caller sets its style sheet after construction: the buttons grow
    // to their labels when shown.
    void showEvent(QShowEvent *event) override;

private:
    CMXUser *m_user = nullptr;
    std::vector<CMXLection *> categoryLessons;
    int progressCount = 0;
};
