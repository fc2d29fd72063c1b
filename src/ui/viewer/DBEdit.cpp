#include "viewer/DBEdit.h"

#include "Errors.h"
#include "database/TDataSource.h"
#include "database/TTable.h"
#include "errorlog/ExceptionReport.h"

#include <QSignalBlocker>

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    connect(this, &QLineEdit::textEdited, this, &DBEdit::edited);
}

void DBEdit::setDataField(TDataSource* source, const QString& field)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    m_field = field;
    if (source)
        connect(source, &TDataSource::dataSetChanged, this,
                [this] { watch(m_source ? m_source->dataSet() : nullptr); });
    watch(source ? source->dataSet() : nullptr);
}

void DBEdit::watch(TDataSet* d)
{
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = d;
    if (d) {
        connect(d, &TDataSet::afterScroll, this, &DBEdit::reload);
        connect(d, &TDataSet::afterOpen, this, &DBEdit::reload);
        connect(d, &TDataSet::afterClose, this, &DBEdit::reload);
    }
    // A text field takes no more than its column holds.
    int length = 32767;
    if (auto* table = qobject_cast<TTable*>(d))
        for (const FieldDef& f : table->declaredFields())
            if (f.name.compare(m_field, Qt::CaseInsensitive) == 0 && f.size > 0)
                length = f.size;
    setMaxLength(length);
    reload();
}

void DBEdit::reload()
{
    QString text;
    bool row = false;
    try {
        if (m_watched && m_watched->active() && m_watched->recNo() >= 0) {
            text = m_watched->fieldByName(m_field).toString();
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
    auto* table = qobject_cast<TTable*>(m_watched.data());
    if (!table)
        return;
    runReportingErrors([&] {
        table->edit();
        table->setFieldValue(m_field, text);
    });
}
