/*
 * Shows one drive's folders in a single-column tree and keeps the chosen folder as a cleaned
 * absolute path alongside it. Both setDrive and setDirectory end in selectInTree, which opens the
 * tree down to the matching item and selects it. setDirectory emits directoryChanged only when the
 * path differs. A click in the tree comes back through setDirectory, so clicks and calls share one
 * path. selectInTree blocks the selection signals so that its own selection does not start that
 * loop again.
 */
#include "drive/TDirectoryListBox.h"

#include "platform/DriveRoots.h"

#include <QDir>
#include <QFileSystemModel>
#include <QSignalBlocker>

namespace {

bool isInside(const QString& folder, const QString& root)
{
    if (root.isEmpty())
        return false;
    if (folder == root)
        return true;
    // The root is matched only as a whole folder: with root /media/usb, the folder /media/usb/logs
    // is inside but /media/usb2 is not.
    return folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

} // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : QTreeView(parent)
    , m_model(new QFileSystemModel(this))
{
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // Reading icons would touch every folder on a slow stick.
    m_model->setOptions(QFileSystemModel::DontUseCustomDirectoryIcons |
                        QFileSystemModel::DontWatchForChanges);
    setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    setDirectory(m_model->filePath(current));
            });
}

void TDirectoryListBox::setDrive(const QString& drive)
{
    const QString root = QDir::cleanPath(driveRoot(drive));
    showRoot(root);
    setDirectory(root);
}

void TDirectoryListBox::setDirectory(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    // A folder outside the drive shown (documents on another drive) brings its own
    // drive's tree.
    if (!isInside(clean, m_root))
        showRoot(QDir(clean).rootPath());
    // Choosing the same folder again still reselects it in the tree but emits nothing.
    const bool changed = clean != m_directory;
    m_directory = clean;
    selectInTree();
    if (changed)
        emit directoryChanged(m_directory);
}

void TDirectoryListBox::showRoot(const QString& root)
{
    m_root = QDir::cleanPath(root);
    setRootIndex(m_model->setRootPath(m_root));
}

void TDirectoryListBox::selectInTree()
{
    const QSignalBlocker block(selectionModel());
    // The root is the view's root index, not an item, so choosing it leaves nothing selected.
    const QModelIndex index = m_directory == m_root ? QModelIndex() : m_model->index(m_directory);
    if (!index.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    for (QModelIndex up = index.parent(); up.isValid() && up != rootIndex(); up = up.parent())
        expand(up);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}
