#pragma once

#include "ui_clearnstatistic.h"

#include <QDialog>
#include <QString>

// The learning statistics: the current user's answers of the day, the cards
// of the current category as a whole and, on request, of one of its lessons.
// Apart from the reset of the day counters it changes nothing.
class CLearnStatistic : public QDialog
{
    Q_OBJECT
public:
    CLearnStatistic();
    ~CLearnStatistic() override;

    // The share of part in total as "67%"; empty when total is below 1.
    static QString percentText(int total, int part);
    // A day number as a short date; empty before day 11000 (never learned).
    static QString dayNumberToDateText(int day);

    Ui::CLearnStatisticClass ui;

private:
    void fitToTexts();

public slots:
    void on_pushButton_2_clicked();
    void on_groupBox_3_toggled(bool on);
    void on_pushButton_clicked();
    void updateLecStatistic(int currentRow);
};
