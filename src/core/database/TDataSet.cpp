/*
 * Implements the shared cursor and lazily built model of the dataset classes. The rows sit in a
 * QSqlQueryModel, made on first need by createModel or handed in through setModel, and grids see
 * them through m_proxy, which stays one object while the source model behind it is swapped. The
 * cursor (m_row, m_bof, m_eof) is placed only on first use through position(), and ensureRow
 * fetches just enough rows; last and recordCount fetch them all. Each move first calls
 * checkBrowseMode so a subclass can store a pending change, then emits afterScroll; field reads go
 * through canonicalField and rowValue.
 */
#include "database/TDataSet.h"

#include "Errors.h"
#include "database/Schema.h"
#include "database/SqlDialect.h"

#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

// Equality for locate, by the type of wanted. Null matches only null. Text and QDateTime compare
// as that type. Anything else compares numerically when both sides convert, so a stored qlonglong
// 3 matches a wanted int 3; otherwise it falls back to a case-sensitive text comparison.
bool sameValue(const QVariant& stored, const QVariant& wanted)
{
    if (stored.isNull() || wanted.isNull())
        return stored.isNull() && wanted.isNull();
    switch (wanted.metaType().id()) {
    case QMetaType::QString:
        return stored.toString() == wanted.toString();
    case QMetaType::QDateTime:
        return stored.toDateTime() == wanted.toDateTime();
    default:
        break;
    }
    // Example: wanted double 2.5 against stored "abc" fails the conversion, so the two are
    // compared as text.
    bool a = false, b = false;
    const double x = stored.toDouble(&a), y = wanted.toDouble(&b);
    if (a && b)
        return x == y;
    return stored.toString() == wanted.toString();
}

} // namespace

TDataSet::TDataSet(const QString& componentName, QObject* parent)
    : QObject(parent)
    , m_componentName(componentName)
{
    setObjectName(componentName);
}

// m_model is declared after m_proxy, so it is destroyed first; detaching here keeps the proxy from
// ever referring to a deleted model.
TDataSet::~TDataSet()
{
    m_proxy.setSourceModel(nullptr);
}

QSqlDatabase TDataSet::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void TDataSet::close()
{
    // Closing an already closed dataset does nothing and emits no signal.
    if (!active())
        return;
    // The hook runs while the model still exists, so a subclass can drop its pending change first.
    closing();
    m_proxy.setSourceModel(nullptr);
    m_model.reset();
    m_state = State::Inactive;
    m_positioned = false;
    m_row = -1;
    m_bof = m_eof = true;
    emit afterClose();
}

QAbstractItemModel* TDataSet::model()
{
    // Remembered so that every later open reads rows at once (see opened); if the dataset is
    // already open, the rows are read now so the grid is filled.
    m_shownInGrid = true;
    if (active())
        sourceModel();
    return &m_proxy;
}

void TDataSet::opened()
{
    if (m_shownInGrid)
        sourceModel();
    emit afterOpen();
}

void TDataSet::setModel(std::unique_ptr<QSqlQueryModel> model)
{
    // The proxy is detached before the old model is freed, and m_positioned is cleared so the next
    // cursor access goes back to row 0.
    m_proxy.setSourceModel(nullptr);
    m_model = std::move(model);
    m_proxy.setSourceModel(m_model.get());
    m_positioned = false;
}

// Raises on a closed dataset. Returns null when createModel gives no model and none was set.
QSqlQueryModel* TDataSet::sourceModel()
{
    checkActive();
    if (!m_model) {
        auto model = createModel();
        if (model)
            setModel(std::move(model));
    }
    return m_model.get();
}

// Keeps the index if that row still exists; otherwise goes to the last row, or to -1 on an empty
// result. Example: with 3 rows and row 2 deleted, row 2 is gone, so last() makes row 1 current.
// setRow emits afterScroll even when the index stays.
void TDataSet::rowsReloaded()
{
    if (!m_positioned)
        return;
    const int keep = m_row;
    if (keep >= 0 && ensureRow(keep))
        setRow(keep);
    else if (ensureRow(0))
        last();
    else
        setRow(-1);
}

void TDataSet::checkActive() const
{
    if (!active())
        fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// The message is prefixed with the component name, e.g. "L3DownLoadTbl: Field 'x' not found".
void TDataSet::fail(const QString& problem) const
{
    throw EDatabaseError(m_componentName + QStringLiteral(": ") + problem);
}

// Case-insensitive; the first matching name wins. fail never returns, so no value follows it.
QString TDataSet::canonicalField(const QString& field) const
{
    for (const QString& name : fieldNames())
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return name;
    fail(QStringLiteral("Field '%1' not found").arg(field));
}

bool TDataSet::isDateTimeField(const QString& field) const
{
    return isSchemaDateTimeColumn(field);
}

// Fetches batch by batch only until row is loaded; true only when that row exists. A negative row
// or a null model gives false.
bool TDataSet::ensureRow(int row)
{
    QSqlQueryModel* m = sourceModel();
    if (!m || row < 0)
        return false;
    while (row >= m->rowCount() && m->canFetchMore())
        m->fetchMore();
    return row < m->rowCount();
}

void TDataSet::setRow(int row)
{
    m_positioned = true;
    m_row = row;
    // bof is set as after first(); callers that land elsewhere (moveTo, last, prior, next)
    // overwrite it.
    m_bof = true;
    m_eof = row < 0;
    emit afterScroll();
}

void TDataSet::position()
{
    // Places the cursor on the first row at first use after open or after a model change.
    checkActive();
    if (!m_positioned)
        setRow(ensureRow(0) ? 0 : -1);
}

void TDataSet::first()
{
    checkActive();
    checkBrowseMode();
    setRow(ensureRow(0) ? 0 : -1);
}

void TDataSet::prior()
{
    position();
    checkBrowseMode();
    // At row 0, or with no row, only bof is set: the row stays and no afterScroll is sent.
    if (m_row > 0) {
        m_row -= 1;
        m_bof = false;
        m_eof = false;
        emit afterScroll();
    } else {
        m_bof = true;
    }
}

void TDataSet::next()
{
    position();
    checkBrowseMode();
    // Fetches the next row only when it is needed; at the end only eof is set and the row stays.
    if (m_row >= 0 && ensureRow(m_row + 1)) {
        m_row += 1;
        m_bof = false;
        m_eof = false;
        emit afterScroll();
    } else {
        m_eof = true;
    }
}

void TDataSet::last()
{
    checkActive();
    checkBrowseMode();
    QSqlQueryModel* m = sourceModel();
    // Fetches every row. Example: 3 rows leave row 2 with bof false and eof true; 0 rows leave row
    // -1 with both true.
    while (m && m->canFetchMore())
        m->fetchMore();
    const int count = m ? m->rowCount() : 0;
    setRow(count - 1);
    m_bof = count == 0;
    m_eof = true;
}

bool TDataSet::bof()
{
    position();
    return m_bof;
}

bool TDataSet::eof()
{
    position();
    return m_eof;
}

int TDataSet::recNo()
{
    position();
    return m_row;
}

bool TDataSet::moveTo(int row)
{
    position();
    // The row is checked before checkBrowseMode, so for a row that does not exist it returns false
    // and any pending change stays unstored.
    if (!ensureRow(row))
        return false;
    checkBrowseMode();
    setRow(row);
    m_bof = m_eof = false;
    return true;
}

bool TDataSet::locate(const QString& field, const QVariant& value)
{
    position();
    // The name is resolved before the scan, so an unknown field raises even on an empty dataset.
    const QString name = canonicalField(field);
    // Rows are fetched as the scan goes; a match moves through moveTo, which stores a pending
    // change first.
    for (int row = 0; ensureRow(row); ++row) {
        if (sameValue(rowValue(row, name), value))
            return moveTo(row);
    }
    return false;
}

qint64 TDataSet::recordCount()
{
    checkActive();
    QSqlQueryModel* m = sourceModel();
    // Counting fetches every row of the model.
    while (m && m->canFetchMore())
        m->fetchMore();
    return m ? m->rowCount() : 0;
}

QVariant TDataSet::rowValue(int row, const QString& field)
{
    QSqlQueryModel* m = sourceModel();
    // Exact lookup in the model's record; callers pass the spelling from canonicalField.
    const int column = m ? m->record().indexOf(field) : -1;
    if (column < 0)
        fail(QStringLiteral("Field '%1' not found").arg(field));
    const QVariant raw = m->data(m->index(row, column), Qt::EditRole);
    if (!isDateTimeField(field))
        return raw;
    if (raw.isNull())
        return QVariant(QMetaType::fromType<QDateTime>());
    return SqlDialect::dateTimeFromDb(raw);
}

QVariant TDataSet::fieldByName(const QString& field)
{
    position();
    // Resolved before the row check, so an unknown field raises even with no current row, which
    // gives an invalid QVariant.
    const QString name = canonicalField(field);
    if (m_row < 0)
        return {};
    return rowValue(m_row, name);
}
