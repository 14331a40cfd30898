#include "cmxuserlogin.h"

#include "app/cmxdataholder.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

CMXUserLogin::CMXUserLogin(QWidget *parent)
    : QWidget(parent)
{
    ui.setupUi(this);

    removeUserAction = new QAction(tr("Benutzer entfernen"), this);
    userContextMenu = new QMenu(this);
    userContextMenu->addAction(removeUserAction);
    connect(ui.comboBoxUser, &QWidget::customContextMenuRequested, this,
            &CMXUserLogin::showContextMenuComboBoxUser);

    ui.buttonDelete->hide();
    ui.buttonDelete->setEnabled(false);
    ui.buttonCancel->hide();
    ui.label_pwrequest->hide();

    connect(ui.comboBoxUser, &QComboBox::currentIndexChanged, this,
            &CMXUserLogin::SetPasswordFocusAndLastUser);
    // A line edit keeps its key releases to itself; the page needs Return.
    ui.lineEdit->installEventFilter(this);

    showCoBrandingLogo();
}

CMXUserLogin::~CMXUserLogin() = default;

QString CMXUserLogin::selectedUserName() const
{
    return ui.comboBoxUser->currentText();
}

QString CMXUserLogin::enteredPassword() const
{
    return ui.lineEdit->text();
}

void CMXUserLogin::clearPassword()
{
    ui.lineEdit->setText(QString());
}

bool CMXUserLogin::showCoBrandingLogo()
{
    const QPixmap coLogo(QCoreApplication::applicationDirPath() + QStringLiteral("/co_logo.png"));
    if (coLogo.isNull() || (coLogo.height() != 36 && coLogo.width() != 178))
        return false;

    QLabel *productLogo = ui.label_3_image;
    auto *outer = qobject_cast<QBoxLayout *>(layout());
    const int position = outer ? outer->indexOf(productLogo) : -1;
    if (position < 0)
        return false;
    outer->removeWidget(productLogo);

    auto *coLabel = new QLabel(this);
    coLabel->setObjectName(QStringLiteral("label_co_logo"));
    coLabel->setPixmap(coLogo);

    QPixmap logo = productLogo->pixmap();
    if (logo.width() + coLogo.width() > 350) {
        logo = logo.scaledToWidth(350 - coLogo.width(), Qt::SmoothTransformation);
        productLogo->setPixmap(logo);
    }
    productLogo->setMinimumWidth(logo.width());
    coLabel->setMinimumWidth(coLogo.width());
    productLogo->setAlignment(Qt::AlignCenter);
    coLabel->setAlignment(Qt::AlignCenter);

    auto *pair = new QGridLayout;
    pair->setSpacing(8);
    pair->addWidget(productLogo, 0, 0);
    pair->addWidget(coLabel, 0, 1);
    outer->insertLayout(position, pair);
    return true;
}

void CMXUserLogin::showContextMenuComboBoxUser(QPoint point)
{
    ui.comboBoxUser->setFocus();
    if (ui.comboBoxUser->currentText().isEmpty()) {
        removeUserAction->setEnabled(false);
        return;
    }
    removeUserAction->setEnabled(true);
    userContextMenu->popup(ui.comboBoxUser->mapToGlobal(point));
}

void CMXUserLogin::SetPasswordFocusAndLastUser(int)
{
    rememberedUser = ui.comboBoxUser->currentText();
    ui.lineEdit->setFocus();
}

void CMXUserLogin::RemovePasswordFocus(int)
{
    ui.comboBoxUser->setFocus();
}

void CMXUserLogin::enterDeleteMode()
{
    ui.comboBoxUser->setFocus();
    ui.comboBoxUser->hide();
    ui.labelUser->hide();
    ui.ButtonLogin->hide();
    ui.CreateNewUserButton->hide();

    ui.buttonDelete->show();
    ui.buttonDelete->setEnabled(true);
    ui.buttonCancel->show();

    QString name = ui.comboBoxUser->currentText();
    if (name.size() > 20)
        name = name.left(20) + QStringLiteral("...");
    ui.captionlabel->setText(tr("  %1 Löschen ").arg(name));

    ui.label_pwrequest->show();
    ui.buttonEnde->hide();
}

void CMXUserLogin::on_buttonDelete_clicked()
{
    emit Delete(false);
    ui.lineEdit->setText(QString());
}

void CMXUserLogin::on_buttonCancel_clicked()
{
    emit Cancel();
    ui.buttonDelete->hide();
    ui.buttonDelete->setEnabled(false);
    ui.buttonCancel->hide();

    ui.comboBoxUser->show();
    ui.labelUser->show();
    ui.ButtonLogin->show();
    ui.CreateNewUserButton->show();

    ui.captionlabel->setText(
        QStringLiteral("<span style=\"font-family:Helvetica; font-size:14pt;\">&nbsp;&nbsp;&nbsp;Login</span>"));

    ui.label_pwrequest->hide();
    ui.buttonEnde->show();
}

namespace {

bool isReturnKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return;
}

} // namespace

void CMXUserLogin::keyPressEvent(QKeyEvent *event)
{
    if (isReturnKey(event))
        m_returnPressed = true;
    QWidget::keyPressEvent(event);
}

void CMXUserLogin::keyReleaseEvent(QKeyEvent *event)
{
    if (isReturnKey(event))
        returnReleased(event, false);
}

void CMXUserLogin::returnReleased(const QKeyEvent *event, bool inPasswordField)
{
    // Only a Return pressed on this page counts. The release of one that
    // closed a message box or picked a name in the user list's popup lands
    // here as well; acting on it would repeat the refusal for ever in delete
    // mode, or try a login with a password not yet typed.
    if (event->isAutoRepeat() || !m_returnPressed)
        return;
    const bool pressedInPasswordField = m_returnPressedInPasswordField;
    m_returnPressed = false;
    m_returnPressedInPasswordField = false;
    if (ui.buttonDelete->isEnabled()) {
        ui.buttonDelete->click();
        ui.comboBoxUser->setFocus();
        // In delete mode Return deletes and nothing else: the hidden login
        // button must not try the emptied password as a login.
        return;
    }
    // Where the key went, not hasFocus(): that is false while the window is
    // not the active one (after a closed dialog without a window manager),
    // yet the keys still reach the password field.
    if (inPasswordField && pressedInPasswordField) {
        ui.ButtonLogin->click();
        ui.comboBoxUser->setFocus();
    }
}

bool CMXUserLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.lineEdit
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isReturnKey(key)) {
            if (event->type() == QEvent::KeyPress) {
                m_returnPressed = true;
                m_returnPressedInPasswordField = true;
                return false;
            }
            returnReleased(key, true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CMXUserLogin::on_btnHelp_clicked()
{
    CMXDataHolder::instance()->showHelp(2);
}
