#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>

// The file list of the log file page: the files of one folder that pass the mask, each
// with a check box; several entries can be highlighted at once. The folder is read
// synchronously, so the list is complete as soon as the folder or mask is set.
class TCheckFileListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit TCheckFileListBox(QWidget* parent = nullptr);

    // The mask: patterns separated by ';' ("*wss;"), matched against whole file names
    // without regard to case. Setting it reads the folder again.
    QString mask() const { return m_mask; }
    void setMask(const QString& mask);

    QString directory() const { return m_directory; }
    // Shows the files of folder; reads it even when it is the folder shown already.
    void setDirectory(const QString& folder);
    // Reads the folder again; the check marks are cleared.
    void readFolder();

    // The names (without folder) of the entries, in list order.
    QStringList fileNames() const;
    QString fileName(int index) const;
    // The full path of the entry at index.
    QString filePath(int index) const;
    bool isChecked(int index) const;
    void setChecked(int index, bool checked);
    int checkedCount() const;

private:
    QString m_mask;
    QString m_directory;
};
