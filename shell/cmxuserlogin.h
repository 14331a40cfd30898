#pragma once

#include "ui_cmxuserlogin.h"

#include <QString>
#include <QWidget>

class QAction;
class QKeyEvent;
class QMenu;
class QPoint;

// The login page: user list, password, login and new-user buttons, and a
// delete mode in which the selected profile is removed after its password is
// entered. The page checks nothing itself; the main window reads the name and
// the password and does the login and the deletion.
class CMXUserLogin : public QWidget
{
    Q_OBJECT
public:
    explicit CMXUserLogin(QWidget *parent);
    ~CMXUserLogin() override;

    QString selectedUserName() const;
    QString enteredPassword() const;
    void clearPassword();
    void enterDeleteMode();
    // Shows "co_logo.png" of the application directory beside the product
    // logo when it is 36 pixels high or 178 pixels wide.
    bool showCoBrandingLogo();

    // The user list's text at its last change; written as "LastUser".
    QString rememberedUser;
    Ui::CMXUserLoginClass ui;
    QAction *removeUserAction = nullptr;
    QMenu *userContextMenu = nullptr;

signals:
    // false: delete the selected user after the password check.
    void Delete(bool verify);
    // Delete mode left.
    void Cancel();

public slots:
    void on_btnHelp_clicked();
    void on_buttonDelete_clicked();
    void on_buttonCancel_clicked();
    void showContextMenuComboBoxUser(QPoint point);
    void SetPasswordFocusAndLastUser(int cindex);
    void RemovePasswordFocus(int cindex);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // inPasswordField: the release came to the password field.
    void returnReleased(const QKeyEvent *event, bool inPasswordField);

    // Return or Enter went down on this page and has not come up yet.
    bool m_returnPressed = false;
    // ... and it went down in the password field.
    bool m_returnPressedInPasswordField = false;
};
