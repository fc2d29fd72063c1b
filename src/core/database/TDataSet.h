#pragma once

#include <QIdentityProxyModel>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <memory>

#include <QSqlQueryModel>

// What the table objects and queries of the data module share: an open state, a current
// row moved by first/prior/next/last/locate, fields read by name, and a model for grids.
// Rows are read from the database only when first needed, so opening a large table is
// cheap.
class TDataSet : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert
    };

    explicit TDataSet(const QString& componentName, QObject* parent = nullptr);
    ~TDataSet() override;

    const QString& componentName() const { return m_componentName; }
    // The connection the dataset works on, by its QSqlDatabase connection name.
    void setConnectionName(const QString& name) { m_connectionName = name; }
    const QString& connectionName() const { return m_connectionName; }
    // The connection (invalid when none is registered under the name).
    QSqlDatabase database() const;

    State state() const { return m_state; }
    bool active() const { return m_state != State::Inactive; }
    // Opens the dataset. Raises EDatabaseError.
    virtual void open() = 0;
    // Closes the dataset, dropping a pending change; the grid model becomes empty.
    void close();

    // The rows for grids: one model object for the dataset's whole life, empty while closed.
    QAbstractItemModel* model();

    // The cursor, as on a table: after open the first row is current. Moving while a change
    // is pending stores it first. All raise EDatabaseError on a closed dataset.
    void first();
    void prior();
    void next();
    void last();
    bool bof();
    bool eof();
    // Index in model() of the current row; -1 when there is none.
    int recNo();
    // Makes row (an index in model()) current; false when there is no such row.
    bool moveTo(int row);
    // Makes the first row whose field equals value (whole value; text compared with case)
    // current; false when no row matches, and the current row stays.
    bool locate(const QString& field, const QVariant& value);
    // Number of rows.
    virtual qint64 recordCount();
    bool isEmpty() { return recordCount() == 0; }

    // Names of the fields fieldByName reads, in order.
    virtual QStringList fieldNames() const = 0;
    // The value of field in the current row (null when there is no row); date-and-time
    // fields as QDateTime. Raises EDatabaseError for a closed dataset or an unknown field.
    virtual QVariant fieldByName(const QString& field);

signals:
    void afterOpen();
    void afterClose();
    // The current row changed (or its contents were read again).
    void afterScroll();

protected:
    // The model holding the rows, made on first use after open; null when the dataset
    // builds its model itself (setModel).
    virtual std::unique_ptr<QSqlQueryModel> createModel() { return nullptr; }
    virtual bool isDateTimeField(const QString& field) const;
    // Stores a pending change before the cursor moves.
    virtual void checkBrowseMode() {}
    virtual void closing() {}

    void setState(State state) { m_state = state; }
    void setModel(std::unique_ptr<QSqlQueryModel> model);
    QSqlQueryModel* sourceModel();
    // The model if rows have been read since open, else null.
    QSqlQueryModel* existingModel() const { return m_model.get(); }
    // Called after open: a dataset shown in a grid reads its rows at once.
    void opened();
    // After the rows were read again: keeps the current row index where it can.
    void rowsReloaded();
    void checkActive() const;
    // The field name as fieldNames() spells it; raises for an unknown field.
    QString canonicalField(const QString& field) const;
    [[noreturn]] void fail(const QString& problem) const;
    QVariant rowValue(int row, const QString& field);

private:
    void position();
    bool ensureRow(int row);
    void setRow(int row);

    QString m_componentName;
    QString m_connectionName;
    State m_state = State::Inactive;
    QIdentityProxyModel m_proxy;
    std::unique_ptr<QSqlQueryModel> m_model;
    bool m_shownInGrid = false;
    bool m_positioned = false;
    int m_row = -1;
    bool m_bof = true;
    bool m_eof = true;
};
