/*
 * Binds a line edit to one named field through a data link. Link changes reload the text, a
 * changed data set sets the length limit, and user typing writes into the table's current row.
 */
#include "viewer/DBEdit.h"

#include "Errors.h"
#include "database/TTable.h"
#include "errorlog/ExceptionReport.h"

#include <QSignalBlocker>

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    connect(this, &QLineEdit::textEdited, this, &DBEdit::edited);
    connect(&m_link, &DataLink::dataSetChanged, this, &DBEdit::takeFieldLength);
    connect(&m_link, &DataLink::changed, this, &DBEdit::reload);
}

void DBEdit::setDataField(TDataSource* source, const QString& field)
{
    m_field = field;
    m_link.setDataSource(source);
}

// A text field takes no more than its column holds.
void DBEdit::takeFieldLength()
{
    // 32767 is the line edit's default limit. A matching declared field with a size above 0 lowers
    // it, with names compared without regard to case.
    int length = 32767;
    if (auto* table = qobject_cast<TTable*>(m_link.dataSet()))
        for (const FieldDef& f : table->declaredFields())
            if (f.name.compare(m_field, Qt::CaseInsensitive) == 0 && f.size > 0)
                length = f.size;
    setMaxLength(length);
}

void DBEdit::reload()
{
    QString text;
    bool row = false;
    try {
        TDataSet* d = m_link.dataSet();
        // A row counts only when the link is active and the record number is 0 or more. Otherwise
        // the edit is emptied and made read-only.
        if (m_link.active() && d->recNo() >= 0) {
            text = d->fieldByName(m_field).toString();
            row = true;
        }
    } catch (const GustrelError&) {
        // Shown empty; the error surfaces where the row is used.
    }
    const QSignalBlocker block(this);
    setText(text);
    setReadOnly(!row);
}

void DBEdit::edited(const QString& text)
{
    auto* table = qobject_cast<TTable*>(m_link.dataSet());
    if (!table)
        return;
    runReportingErrors([&] {
        table->edit();
        table->setFieldValue(m_field, text);
    });
}
