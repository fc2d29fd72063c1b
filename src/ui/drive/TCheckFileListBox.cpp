/*
 * A list of checkable files that rebuilds itself from fileNamesMatching each time the folder or
 * mask is set. Entries are read by index, and full paths are joined from the stored folder.
 */
#include "drive/TCheckFileListBox.h"

#include "settings/LogFiles.h"

#include <QDir>

TCheckFileListBox::TCheckFileListBox(QWidget* parent)
    : QListWidget(parent)
    , m_mask(QStringLiteral("*"))
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void TCheckFileListBox::setMask(const QString& mask)
{
    m_mask = mask;
    readFolder();
}

void TCheckFileListBox::setDirectory(const QString& folder)
{
    m_directory = folder;
    readFolder();
}

void TCheckFileListBox::readFolder()
{
    clear();
    // Without a folder the list stays empty and no folder is read.
    if (m_directory.isEmpty())
        return;
    for (const QString& name : fileNamesMatching(m_directory, m_mask)) {
        auto* item = new QListWidgetItem(name, this);
        // Every new entry is user-checkable and starts unchecked.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QStringList TCheckFileListBox::fileNames() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i)
        names.append(item(i)->text());
    return names;
}

QString TCheckFileListBox::fileName(int index) const
{
    // The index must lie in 0 to count() - 1.
    return item(index)->text();
}

QString TCheckFileListBox::filePath(int index) const
{
    return QDir(m_directory).filePath(fileName(index));
}

bool TCheckFileListBox::isChecked(int index) const
{
    return item(index)->checkState() == Qt::Checked;
}

void TCheckFileListBox::setChecked(int index, bool checked)
{
    item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int TCheckFileListBox::checkedCount() const
{
    int n = 0;
    for (int i = 0; i < count(); ++i)
        n += isChecked(i) ? 1 : 0;
    return n;
}
