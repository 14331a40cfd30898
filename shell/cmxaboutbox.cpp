#include "cmxaboutbox.h"

#include "appidentity.h"
#include "windowhints.h"

#include <QIcon>

CMXAboutBox::CMXAboutBox(QWidget *parent)
    : QDialog(nullptr)
{
    Q_UNUSED(parent);
    ui.setupUi(this);
    centreOnPrimaryScreen(this);
    setFixedSize(size());
    ui.labelabout->setText(QStringLiteral("Version ") + versionText());
    // The form holds the (translated) link text; the address is the one
    // constant of the maker's site.
    ui.label_5->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                            .arg(QString::fromLatin1(kMakerWebLink).toHtmlEscaped(),
                                 ui.label_5->text().toHtmlEscaped()));
    setWindowIcon(QIcon(QStringLiteral(":/img/DesktopLogoSmall.png")));
}

CMXAboutBox::~CMXAboutBox() = default;

void CMXAboutBox::on_pushButton_clicked()
{
    close();
}
