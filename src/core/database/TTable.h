#pragma once

#include "database/Schema.h"
#include "database/TDataSet.h"

#include <QMap>

class QSqlTableModel;

// A table object: one table of the database with the fields the data module declares
// for it, plus those added by field completion. Opening checks that every declared field
// is a column of the table of the same kind; it refuses the table otherwise.
class TTable : public TDataSet
{
    Q_OBJECT
public:
    // The table of tableIndex (DownloadReqTableIndex ...) with its declared fields.
    TTable(const QString& componentName, int tableIndex, QObject* parent = nullptr);

    int tableIndex() const { return m_tableIndex; }
    QString tableName() const;
    const QList<FieldDef>& declaredFields() const { return m_declared; }
    // Fields added by field completion, in the order they were added.
    const QStringList& addedFields() const { return m_added; }

    // Raises EDatabaseError when the connection is closed, the table is missing, or a
    // declared field is missing or of another kind or size.
    void open() override;
    // Rows of the table in the database.
    qint64 recordCount() override;
    // Declared fields, then added fields that the table has.
    QStringList fieldNames() const override;
    QVariant fieldByName(const QString& field) override;

    // Field completion: every column of the table that is neither declared nor added yet
    // becomes a field. Closes the table and reopens it if it was open (also on failure).
    // Returns the names added. Raises EDatabaseError.
    QStringList addAllFields();

    // Starts a new row (state Insert); post stores it.
    void append();
    // Starts changing the current row (state Edit).
    void edit();
    // Sets a field of the pending row; raises outside Edit and Insert or for an unknown or
    // read-only field.
    void setFieldValue(const QString& field, const QVariant& value);
    // Stores the pending row; a new row becomes the current row, and an autoincrement
    // field holds the number the database gave it. Raises EDatabaseError; the row then
    // stays pending.
    void post();
    // Drops the pending change.
    void cancel();
    // Deletes the current row. Raises EDatabaseError.
    void deleteRecord();
    // Reads the rows again (after others wrote to the table), keeping the current index.
    void refresh();

    // The table's and a field's names as the database spells them (they may differ in
    // case from the schema's); the schema's names while the table is closed.
    QString actualTableName() const;
    QString actualColumn(const QString& field) const;

protected:
    std::unique_ptr<QSqlQueryModel> createModel() override;
    bool isDateTimeField(const QString& field) const override;
    void checkBrowseMode() override;
    void closing() override;

private:
    QVariant toDatabase(const QString& field, const QVariant& value) const;
    const FieldDef* declared(const QString& field) const;
    void postInsert();
    void postEdit();
    QSqlTableModel* tableModel();

    int m_tableIndex;
    QList<FieldDef> m_declared;
    QStringList m_added;
    QString m_keyField; // the autoincrement field, if declared: rows are kept in its order
    QString m_actualName;
    QList<SqlDialect::Column> m_columns;
    QMap<QString, QVariant> m_pending;
};
