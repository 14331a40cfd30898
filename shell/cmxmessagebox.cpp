#include "cmxmessagebox.h"

#include <QMessageBox>
#include <QPushButton>

QString CMXMessageBox::styleSheet()
{
    return QStringLiteral(
        "QPushButton{border-image: url(:/img/glass_shadow.png);border: 1px solid "
        "transparent;margin:1px;border-radius:3px;}QPushButton:hover{border-image: "
        "url(:/img/glass_hover_shadow2.png);}QPushButton:pressed{border-image: "
        "url(:/img/glass_press_shadow.png);}QPushButton:disabled{border-image: "
        "url(:/img/glass_disabled.png);}");
}

QString CMXMessageBox::show(QWidget *parent, const QString &title, const QString &text,
                            Icon icon, const QStringList &buttons)
{
    return showSized(parent, title, text, icon, buttons, {});
}

QString CMXMessageBox::showSized(QWidget *parent, const QString &title, const QString &text,
                                 Icon icon, const QStringList &buttons,
                                 const QList<QSize> &minimumSizes)
{
    QMessageBox box(parent);
    box.setStyleSheet(styleSheet());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::NoIcon:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    // Every button accepts, so the box closes only through one of them.
    QList<QAbstractButton *> added;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QPushButton *button = box.addButton(buttons.at(i), QMessageBox::AcceptRole);
        const QSize given = minimumSizes.value(i);
        // Wider fonts than the sizes were made for must not cut the label.
        button->setMinimumSize(
            (given.isValid() ? given : QSize(100, 26)).expandedTo(button->sizeHint()));
        added.append(button);
    }
    box.exec();
    // Answer with the label handed in, not the button's text: a desktop
    // theme may have added accelerator marks to it ("&Ja"), and a "Ja" that
    // no longer reads "Ja" would be taken as "Nein".
    const qsizetype clicked = added.indexOf(box.clickedButton());
    return clicked >= 0 ? buttons.at(clicked) : QString();
}

void CMXMessageBox::showPlain(const QString &title, const QString &text)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    box.exec();
}
