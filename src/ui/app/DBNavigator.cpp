#include "app/DBNavigator.h"

#include "Errors.h"
#include "database/TDataSource.h"
#include "database/TTable.h"
#include "errorlog/ExceptionReport.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QMetaEnum>
#include <QToolButton>

namespace {

struct Face
{
    const char* glyph;
    const char* hint;
};

// The glyphs and hints of the classic database navigator.
Face face(DBNavigator::Button b)
{
    switch (b) {
    case DBNavigator::First:
        return {"|\u25C0", "First record"};
    case DBNavigator::Prior:
        return {"\u25C0", "Prior record"};
    case DBNavigator::Next:
        return {"\u25B6", "Next record"};
    case DBNavigator::Last:
        return {"\u25B6|", "Last record"};
    case DBNavigator::Insert:
        return {"+", "Insert record"};
    case DBNavigator::Delete:
        return {"\u2212", "Delete record"};
    case DBNavigator::Post:
        return {"\u2713", "Post edit"};
    }
    return {"", ""};
}

TTable* tableOf(TDataSet* d, DBNavigator::Button b)
{
    auto* table = qobject_cast<TTable*>(d);
    if (!table)
        throw EDatabaseError(QStringLiteral("The navigator's %1 button needs a table")
                                 .arg(QLatin1String(face(b).hint)));
    return table;
}

} // namespace

DBNavigator::DBNavigator(const QList<Button>& buttons, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    const QMetaEnum names = QMetaEnum::fromType<Button>();
    for (Button b : buttons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(names.valueToKey(b)));
        button->setText(QString::fromUtf8(face(b).glyph));
        button->setToolTip(QLatin1String(face(b).hint));
        button->setAccessibleName(QLatin1String(face(b).hint));
        button->setMinimumSize(28, 24);
        layout->addWidget(button);
        m_buttons.insert(b, button);
        connect(button, &QToolButton::clicked, this, [this, b] {
            // A click is an event of its own: what fails in it is reported, not thrown on.
            runReportingErrors([this, b] { press(b); });
        });
    }
    updateButtons();
}

void DBNavigator::setDataSource(TDataSource* source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source)
        connect(source, &TDataSource::dataSetChanged, this, [this] { watch(dataSet()); });
    watch(dataSet());
}

void DBNavigator::watch(TDataSet* d)
{
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = d;
    if (d) {
        connect(d, &TDataSet::afterOpen, this, &DBNavigator::updateButtons);
        connect(d, &TDataSet::afterClose, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::updateButtons()
{
    const bool usable = m_watched && m_watched->active();
    for (QToolButton* b : std::as_const(m_buttons))
        b->setEnabled(usable);
}

TDataSet* DBNavigator::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

void DBNavigator::setAction(Button b, std::function<void()> action)
{
    m_actions.insert(b, std::move(action));
}

void DBNavigator::press(Button b)
{
    if (const auto action = m_actions.value(b))
        action();
    else
        builtInAction(b);
    emit clicked(b);
}

void DBNavigator::builtInAction(Button b)
{
    TDataSet* d = dataSet();
    if (!d)
        throw EDatabaseError(QStringLiteral("The navigator has no dataset"));
    switch (b) {
    case First:
        d->first();
        break;
    case Prior:
        d->prior();
        break;
    case Next:
        d->next();
        break;
    case Last:
        d->last();
        break;
    case Insert:
        tableOf(d, b)->append();
        break;
    case Delete:
        // Nothing to delete: the button does nothing, as a disabled one would.
        if (d->recNo() < 0)
            break;
        if (Dialogs::instance().confirm(QStringLiteral("Delete record?"),
                                        Dialogs::Ok | Dialogs::Cancel, Dialogs::Ok) == Dialogs::Ok)
            tableOf(d, b)->deleteRecord();
        break;
    case Post:
        tableOf(d, b)->post();
        break;
    }
}
