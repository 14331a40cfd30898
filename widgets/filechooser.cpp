#include "filechooser.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

CMXFileChooser *installedChooser = nullptr;

// The columns of Qt's file system model and of the dialog's detail view.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// Qt's file dialog writes sizes and dates in the machine's locale; the user
// reads the program's, which follows its translation.
class CProgramLocaleFiles : public QIdentityProxyModel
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
};

// The widest date the dialog may write, in the month with the widest name.
int widestDate(const QFontMetrics &metrics)
{
    int widest = 0;
    for (int month = 1; month <= 12; ++month) {
        const QDateTime moment(QDate(2000, month, 28), QTime(23, 58, 58));
        widest = std::max(widest, metrics.horizontalAdvance(
                                      QLocale().toString(moment, QLocale::ShortFormat)));
    }
    return widest;
}

// Qt's own dialog sizes the columns of its detail view for English titles
// and short dates, and opens too narrow for them ("Änderungsdatu",
// "14 Dec…:37:42"). Shown, it gives size, type and date the room their
// titles and entries ask, the name the rest, and grows until the name keeps
// the room it had, as far as the screen allows. A native dialog is left
// alone.
class CColumnFitter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<QFileDialog *>(watched))
                fit(dialog);
        }
        return false;
    }

private:
    static void fit(QFileDialog *dialog)
    {
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!view)
            return;
        QHeaderView *header = view->header();
        if (header->count() <= kDateColumn)
            return;
        const int nameWidth = header->sectionSize(kNameColumn);
        const int margin =
            2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        // Before the entries are read, only the titles and the dates are known.
        int others = 0;
        for (int column = 0; column < header->count(); ++column) {
            if (column == kNameColumn || header->isSectionHidden(column))
                continue;
            int need = header->sectionSizeHint(column);
            if (column == kDateColumn)
                need = std::max(need, widestDate(view->fontMetrics()) + margin);
            others += need;
        }
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);

        const int missing = nameWidth + others - view->viewport()->width();
        if (missing <= 0)
            return;
        int width = dialog->width() + missing;
        if (const QScreen *screen = dialog->screen())
            width = std::min(width, screen->availableGeometry().width());
        dialog->resize(width, dialog->height());
    }
};

// The first chosen path, or "" when cancelled.
QString run(QFileDialog &dialog)
{
    dialog.setProxyModel(new CProgramLocaleFiles(&dialog));
    CColumnFitter fitter;
    dialog.installEventFilter(&fitter);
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
    dialog.setFileMode(QFileDialog::AnyFile);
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
