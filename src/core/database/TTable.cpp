/*
 * Implements a table dataset. open finds the table by a case-insensitive name, reads its columns
 * through the dialect into m_columns and checks each declared field against them. Rows are read
 * lazily into a QSqlTableModel sorted by the autoincrement key. Edits collect in m_pending, and
 * post stores them in one of two ways: an insert runs its own INSERT, then rereads the rows and
 * finds the new one by key; a change to the current row goes through the model's manual submit.
 * Cursor moves post first through checkBrowseMode, and names are mapped to the database's spelling
 * through m_columns.
 */
#include "database/TTable.h"

#include "Errors.h"
#include "database/SqlExec.h"

#include <QSqlError>
#include <QSqlTableModel>

namespace {

// Case-insensitive; returns a pointer into columns, valid only while that list is unchanged; null
// when no column matches.
const SqlDialect::Column* findColumn(const QList<SqlDialect::Column>& columns, const QString& name)
{
    for (const SqlDialect::Column& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// The table's name as the database spells it; PostgreSQL keeps the case it was made with.
QString tableNameInDatabase(const QSqlDatabase& db, const QString& wanted)
{
    for (const QString& name : SqlDialect::of(db).userTables(db))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    // Empty when no table matches.
    return {};
}

} // namespace

TTable::TTable(const QString& componentName, int tableIndex, QObject* parent)
    : TDataSet(componentName, parent)
    , m_tableIndex(tableIndex)
    , m_declared(::declaredFields(tableIndex))
{
    // The last declared autoincrement field becomes the key; it stays empty when none is declared.
    for (const FieldDef& f : m_declared)
        if (f.kind == SqlDialect::Kind::AutoIncrement)
            m_keyField = f.name;
}

QString TTable::tableName() const
{
    return ::tableName(m_tableIndex);
}

void TTable::open()
{
    if (active())
        return;
    const QSqlDatabase db = database();
    if (!db.isOpen())
        fail(QStringLiteral("The database connection is not open"));
    // The actual name and m_columns are kept after open for the name mapping used by actualColumn
    // and the SQL built elsewhere.
    m_actualName = tableNameInDatabase(db, tableName());
    if (m_actualName.isEmpty())
        fail(QStringLiteral("The table %1 does not exist").arg(tableName()));
    m_columns = SqlDialect::of(db).columns(db, m_actualName);
    // Only declared fields are checked; an added field the table lacks is simply left out of
    // fieldNames.
    for (const FieldDef& f : m_declared) {
        const SqlDialect::Column* c = findColumn(m_columns, f.name);
        if (!c)
            fail(QStringLiteral("The table %1 has no column %2").arg(tableName(), f.name));
        // Size counts only for text: a declared Text of size 20 against a column of size 30 is
        // refused, while other kinds may differ in size.
        const bool sizeMatters = f.kind == SqlDialect::Kind::Text;
        if (c->kind != f.kind || (sizeMatters && c->size != f.size))
            fail(QStringLiteral("The column %1 of the table %2 is %3, not %4")
                     .arg(f.name, tableName(), SqlDialect::kindName(c->kind, c->size),
                          SqlDialect::kindName(f.kind, f.size)));
    }
    setState(State::Browse);
    opened();
}

qint64 TTable::recordCount()
{
    checkActive();
    // A count(*) on each call instead of fetching the model's rows; with no result row it gives 0.
    QSqlQuery q = execSql(database(),
                          QStringLiteral("SELECT count(*) FROM ") + SqlDialect::quote(m_actualName),
                          {}, componentName() + QStringLiteral(": could not count the rows"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

QStringList TTable::fieldNames() const
{
    QStringList names;
    for (const FieldDef& f : m_declared)
        names << f.name;
    for (const QString& name : m_added)
        if (!active() || findColumn(m_columns, name))
            names << name;
    return names;
}

QVariant TTable::fieldByName(const QString& field)
{
    // In Browse the stored row is read. In Edit a pending value wins over it; in Insert a field
    // not set yet is an invalid QVariant.
    if (state() != State::Edit && state() != State::Insert)
        return TDataSet::fieldByName(field);
    const QString name = canonicalField(field);
    if (m_pending.contains(name))
        return m_pending.value(name);
    return state() == State::Edit ? TDataSet::fieldByName(name) : QVariant();
}

QStringList TTable::addAllFields()
{
    const bool wasOpen = active();
    // Closed first so the field list never changes under an open model.
    close();
    QStringList added;
    try {
        const QSqlDatabase db = database();
        if (!db.isOpen())
            fail(QStringLiteral("The database connection is not open"));
        const QString actual = tableNameInDatabase(db, tableName());
        for (const SqlDialect::Column& c : SqlDialect::of(db).columns(db, actual)) {
            // Case-insensitive, so a column spelt differently from a declared or added field is
            // not added twice.
            if (declared(c.name) || m_added.contains(c.name, Qt::CaseInsensitive))
                continue;
            m_added << c.name;
            added << c.name;
        }
    } catch (const GustrelError&) {
        // The reopen is attempted even on failure, but the original error is the one rethrown.
        if (wasOpen) {
            try {
                open();
            } catch (const GustrelError&) {
                // The first error says more about what went wrong.
            }
        }
        throw;
    }
    if (wasOpen)
        open();
    return added;
}

void TTable::append()
{
    checkActive();
    // A pending change is stored before the new row starts; the current row stays.
    checkBrowseMode();
    m_pending.clear();
    setState(State::Insert);
}

void TTable::edit()
{
    checkActive();
    // Outside Browse it does nothing, so calling it in Edit or Insert keeps the pending values.
    if (state() != State::Browse)
        return;
    if (recNo() < 0)
        fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    m_pending.clear();
    setState(State::Edit);
}

void TTable::setFieldValue(const QString& field, const QVariant& value)
{
    if (state() != State::Edit && state() != State::Insert)
        fail(QStringLiteral("Dataset not in edit or insert mode"));
    // Values are stored under the canonical spelling, so "craneid" and "CraneID" overwrite the
    // same entry, and the key field is refused in any letter case.
    const QString name = canonicalField(field);
    if (name == m_keyField)
        fail(QStringLiteral("Field '%1' cannot be modified").arg(name));
    m_pending.insert(name, value);
}

void TTable::post()
{
    // In Browse this does nothing. On an exception m_pending and the state are cleared only after
    // a successful store, so the row stays pending.
    if (state() == State::Insert)
        postInsert();
    else if (state() == State::Edit)
        postEdit();
}

void TTable::postInsert()
{
    const QSqlDatabase db = database();
    const SqlDialect dialect = SqlDialect::of(db);
    QStringList columns;
    QVariantList values;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        // Null values are left out so the columns take their defaults.
        if (it.value().isNull())
            continue;
        columns << actualColumn(it.key());
        values << toDatabase(it.key(), it.value());
    }
    const QString key = m_keyField.isEmpty() ? QString() : actualColumn(m_keyField);
    QString sql;
    // With nothing to store (no field set, or all null) the row is made from defaults, still
    // returning the new key when there is one.
    if (columns.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(SqlDialect::quote(m_actualName));
        if (!key.isEmpty())
            sql += QStringLiteral(" RETURNING ") + SqlDialect::quote(key);
    } else {
        sql = dialect.insertStatement(m_actualName, columns, key);
    }
    QVariant newKey;
    {
        QSqlQuery q =
            execSql(db, sql, values,
                    componentName() + QStringLiteral(": could not store a row in ") + tableName());
        if (!key.isEmpty() && q.next())
            newKey = q.value(0);
        // Until the statement is finished an automatic transaction would stay open.
        q.finish();
    }
    // Cleared and set to Browse before refresh: locate moves through moveTo, which calls
    // checkBrowseMode and so post, and in Browse that does nothing instead of storing the row a
    // second time.
    m_pending.clear();
    setState(State::Browse);
    refresh();
    // Without a returned key, or when the key is not found, the last row becomes current.
    if (!newKey.isValid() || !locate(m_keyField, newKey))
        last();
}

void TTable::postEdit()
{
    QSqlTableModel* m = tableModel();
    const int row = recNo();
    // The key field is never in m_pending, since setFieldValue refuses it.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        m->setData(m->index(row, m->fieldIndex(actualColumn(it.key()))),
                   toDatabase(it.key(), it.value()), Qt::EditRole);
    // On failure revertAll drops the model's copies of the values, while m_pending and Edit stay
    // so the change can be posted again or cancelled.
    if (!m->submitAll()) {
        const QSqlError e = m->lastError();
        m->revertAll();
        raiseDatabaseError(componentName() + QStringLiteral(": could not store the changed row"),
                           e);
    }
    m_pending.clear();
    setState(State::Browse);
    // With manual submit, a successful submitAll reads the rows again, so the cursor is put back
    // on its index.
    rowsReloaded();
}

// Only the pending values are dropped; the database is not touched.
void TTable::cancel()
{
    if (state() != State::Edit && state() != State::Insert)
        return;
    m_pending.clear();
    setState(State::Browse);
}

void TTable::deleteRecord()
{
    checkActive();
    // A pending change is dropped rather than stored before the delete.
    cancel();
    const int row = recNo();
    if (row < 0)
        fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    QSqlTableModel* m = tableModel();
    if (!m->removeRow(row) || !m->submitAll()) {
        const QSqlError e = m->lastError();
        m->revertAll();
        raiseDatabaseError(componentName() + QStringLiteral(": could not delete the row"), e);
    }
    // Example: with 3 rows and row 2 deleted, rowsReloaded makes row 1 current.
    rowsReloaded();
}

void TTable::refresh()
{
    // Nothing to reread when the rows were never read; the next read selects them anyway.
    if (!active() || !existingModel())
        return;
    QSqlTableModel* m = tableModel();
    if (!m->select())
        raiseDatabaseError(componentName() + QStringLiteral(": could not read ") + tableName(),
                           m->lastError());
    rowsReloaded();
}

std::unique_ptr<QSqlQueryModel> TTable::createModel()
{
    auto m = std::make_unique<QSqlTableModel>(nullptr, database());
    // With manual submit, setData changes only the model until submitAll stores it.
    m->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Quoted because the actual name may differ in case, which PostgreSQL keeps.
    m->setTable(SqlDialect::quote(m_actualName));
    if (!m_keyField.isEmpty())
        m->setSort(m->fieldIndex(actualColumn(m_keyField)), Qt::AscendingOrder);
    if (!m->select())
        raiseDatabaseError(componentName() + QStringLiteral(": could not read ") + tableName(),
                           m->lastError());
    return m;
}

bool TTable::isDateTimeField(const QString& field) const
{
    // Declared fields go by their declared kind; added fields go by the kind read from the
    // database, so they count only after open.
    if (const FieldDef* f = declared(field))
        return f->kind == SqlDialect::Kind::DateTime;
    const SqlDialect::Column* c = findColumn(m_columns, field);
    return c && c->kind == SqlDialect::Kind::DateTime;
}

void TTable::checkBrowseMode()
{
    // Every cursor move and every append stores a pending change first.
    post();
}

void TTable::closing()
{
    m_pending.clear();
}

QString TTable::actualTableName() const
{
    // These fall back to the names they were given while closed, or when the column is unknown.
    return m_actualName.isEmpty() ? tableName() : m_actualName;
}

QString TTable::actualColumn(const QString& field) const
{
    const SqlDialect::Column* c = findColumn(m_columns, field);
    return c ? c->name : field;
}

QVariant TTable::toDatabase(const QString& field, const QVariant& value) const
{
    // SQLite would store any length; the declared size holds on every engine.
    const FieldDef* f = declared(field);
    // A size of 0 sets no limit. Example: a Text field of size 10 given "abcdefghijk" (11
    // characters) raises, and nothing is stored.
    if (f && f->kind == SqlDialect::Kind::Text && f->size > 0 && !value.isNull() &&
        value.toString().size() > f->size)
        fail(QStringLiteral("The value for %1 is longer than %2 characters")
                 .arg(f->name)
                 .arg(f->size));
    // Only QDateTime values are converted to the dialect's form; any other value, text included,
    // passes unchanged.
    if (isDateTimeField(field) && value.metaType().id() == QMetaType::QDateTime)
        return SqlDialect::of(database()).dateTimeValue(value.toDateTime());
    return value;
}

const FieldDef* TTable::declared(const QString& field) const
{
    for (const FieldDef& f : m_declared)
        if (f.name.compare(field, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QSqlTableModel* TTable::tableModel()
{
    // The cast holds because TTable's model comes only from createModel, which makes a
    // QSqlTableModel.
    return static_cast<QSqlTableModel*>(sourceModel());
}
