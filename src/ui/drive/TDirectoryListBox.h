#pragma once

#include <QString>
#include <QTreeView>

class QFileSystemModel;

// The folder tree of the log file page: the folders of one drive. The chosen folder is
// kept as a path of its own, so it is known at once, while the tree fills in as the
// file system model reads the folders in the background.
class TDirectoryListBox : public QTreeView
{
    Q_OBJECT

public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    // The chosen folder, in Qt's '/' form.
    QString directory() const { return m_directory; }
    // Shows the folders of drive and chooses its root.
    void setDrive(const QString& drive);
    // Chooses folder (made absolute and clean), opens the tree down to it and emits
    // directoryChanged when the choice changes.
    void setDirectory(const QString& folder);

signals:
    void directoryChanged(const QString& folder);

private:
    void showRoot(const QString& root);
    void selectInTree();

    QFileSystemModel* m_model;
    QString m_root;
    QString m_directory;
};
