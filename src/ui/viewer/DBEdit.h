#pragma once

#include "app/DataLink.h"

#include <QLineEdit>

// An edit bound to one field of a data source's current row: it shows the stored text,
// and typing into it starts changing the row (the table's Post, or a move to another row,
// stores it). Read-only while there is no current row.
class DBEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DBEdit(QWidget* parent = nullptr);

    // The source and the field shown (not owned).
    void setDataField(TDataSource* source, const QString& field);
    // Shows the field of the current row again.
    void reload();

private:
    void takeFieldLength();
    void edited(const QString& text);

    DataLink m_link;
    QString m_field;
};
