#include "filechooser.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {

CMXFileChooser *installedChooser = nullptr;

// Qt's file dialog writes sizes and dates in the machine's locale; the user
// reads the program's, which follows its translation.
class ProgramLocaleFiles : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == kSizeColumn && !files->isDir(file))
            return QLocale().formattedDataSize(files->size(file));
        if (index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    // The columns of Qt's file system model.
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

// The first chosen path, or "" when cancelled.
QString run(QFileDialog &dialog)
{
    dialog.setProxyModel(new ProgramLocaleFiles(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

CMXFileChooser::~CMXFileChooser() = default;

QString CMXFileChooser::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

QString CMXFileChooser::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return run(dialog);
}

QString CMXFileChooser::existingDirectory(QWidget *parent, const QString &caption,
                                          const QString &dir)
{
    QFileDialog dialog(parent, caption, dir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return run(dialog);
}

CMXFileChooser *CMXFileChooser::instance()
{
    static CMXFileChooser realChooser;
    return installedChooser ? installedChooser : &realChooser;
}

void CMXFileChooser::setInstance(CMXFileChooser *chooser)
{
    installedChooser = chooser;
}
