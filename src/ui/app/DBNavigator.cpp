/*
 * Builds a row of tool buttons from a chosen list, each taking its tooltip and its icon or glyph
 * from look(). A click runs the button's installed action, or else its built-in dataset action,
 * and then updateButtons() and clicked(). DataLink's changed() re-runs updateButtons() whenever
 * the dataset is replaced, opened, closed or scrolled, so enabling follows the cursor. Moves work
 * on any TDataSet, while the built-in Insert, Delete and Post need a TTable and raise
 * EDatabaseError otherwise.
 */
#include "app/DBNavigator.h"

#include "Errors.h"
#include "database/TTable.h"
#include "errorlog/ExceptionReport.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QMetaEnum>
#include <QStyle>
#include <QToolButton>

namespace {

// The tip texts are source strings, passed through tr() when the buttons are built.
struct Look
{
    const char* tip;
    QStyle::StandardPixmap icon; // NoIcon: the glyph instead
    const char* glyph;
};

// SP_CustomBase is no standard icon, so it marks buttons that show a glyph instead.
constexpr QStyle::StandardPixmap NoIcon = QStyle::SP_CustomBase;

Look look(DBNavigator::Button b)
{
    switch (b) {
    case DBNavigator::First:
        return {"First record", QStyle::SP_MediaSkipBackward, ""};
    case DBNavigator::Prior:
        return {"Prior record", QStyle::SP_MediaSeekBackward, ""};
    case DBNavigator::Next:
        return {"Next record", QStyle::SP_MediaSeekForward, ""};
    case DBNavigator::Last:
        return {"Last record", QStyle::SP_MediaSkipForward, ""};
    case DBNavigator::Insert:
        return {"Insert record", NoIcon, "+"};
    case DBNavigator::Delete:
        // The glyph is the minus sign U+2212, not a hyphen.
        return {"Delete record", NoIcon, "\u2212"};
    case DBNavigator::Post:
        return {"Post edit", NoIcon, "\u2713"};
    }
    // Reached only for a value outside the enum.
    return {"", NoIcon, ""};
}

TTable& tableOf(TDataSet& d, DBNavigator::Button b)
{
    // qobject_cast gives null for any other kind of TDataSet, which turns the call into an error
    // naming the button.
    auto* table = qobject_cast<TTable*>(&d);
    if (!table)
        throw EDatabaseError(QStringLiteral("The navigator's button \"%1\" needs a table")
                                 .arg(QLatin1String(look(b).tip)));
    return *table;
}

} // namespace

DBNavigator::DBNavigator(QWidget* parent)
    : DBNavigator({First, Prior, Next, Last}, parent)
{}

DBNavigator::DBNavigator(const QList<Button>& buttons, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Object names come from the Q_ENUM keys, so button(Next)->objectName() is "Next".
    const QMetaEnum names = QMetaEnum::fromType<Button>();
    for (Button b : buttons) {
        const Look l = look(b);
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(names.valueToKey(b)));
        button->setToolTip(tr(l.tip));
        button->setAccessibleName(tr(l.tip));
        if (l.icon == NoIcon)
            button->setText(QString::fromUtf8(l.glyph));
        else
            button->setIcon(style()->standardIcon(l.icon));
        button->setAutoRaise(true);
        layout->addWidget(button);
        m_buttons.insert(b, button);
        connect(button, &QToolButton::clicked, this, [this, b] {
            // A click is an event of its own: what fails in it is reported, not thrown on.
            runReportingErrors([this, b] { click(b); });
        });
    }
    // The stretch keeps the buttons packed at the left.
    layout->addStretch();
    // Any move, open, close or replacement of the dataset re-evaluates which buttons are enabled.
    connect(&m_link, &DataLink::changed, this, &DBNavigator::updateButtons);
    updateButtons();
}

void DBNavigator::setAction(Button b, std::function<void()> action)
{
    m_actions.insert(b, std::move(action));
    updateButtons();
}

void DBNavigator::click(Button b)
{
    // An installed action replaces the built-in one entirely and runs even when the dataset is
    // closed or missing.
    if (const auto action = m_actions.value(b)) {
        action();
    } else {
        // Returns before updateButtons() and clicked(), so a built-in press on a closed dataset
        // emits nothing.
        if (!m_link.active())
            return;
        builtInAction(b);
    }
    // Reached only when the action did not raise; an exception skips both the refresh and
    // clicked().
    updateButtons();
    emit clicked(b);
}

void DBNavigator::builtInAction(Button b)
{
    TDataSet& d = *m_link.dataSet();
    switch (b) {
    case First:
        d.first();
        break;
    case Prior:
        d.prior();
        break;
    case Next:
        d.next();
        break;
    case Last:
        d.last();
        break;
    case Insert:
        tableOf(d, b).append();
        break;
    case Delete:
        // recNo() below 0 means there is no current row, so nothing is deleted and no question is
        // asked.
        if (d.recNo() >= 0 &&
            Dialogs::instance().confirm(QStringLiteral("Delete record?"),
                                        Dialogs::Ok | Dialogs::Cancel, Dialogs::Ok) == Dialogs::Ok)
            tableOf(d, b).deleteRecord();
        break;
    case Post:
        tableOf(d, b).post();
        break;
    }
}

void DBNavigator::updateButtons()
{
    // Guards against re-entry when reading the dataset leads to another changed() during this
    // update.
    if (m_updating)
        return;
    m_updating = true;
    bool active = false, atStart = true, atEnd = true;
    try {
        TDataSet* d = m_link.dataSet();
        // active() is false when there is no dataset, so d is dereferenced only when it is set.
        active = m_link.active() && !d->isEmpty();
        // With 5 rows at recNo 0, atStart is true and atEnd false (0 >= 4 fails); at recNo 4 atEnd
        // is true; with a single row both are true, so all four moves are disabled.
        atStart = !active || d->recNo() <= 0;
        atEnd = !active || d->recNo() >= d->recordCount() - 1;
    } catch (const GustrelError&) {
        // The rows cannot be read just now: nothing to move to.
        active = false;
    }
    const auto enable = [this](Button b, bool on) {
        if (QToolButton* button = m_buttons.value(b))
            button->setEnabled(on || m_actions.contains(b));
    };
    enable(First, !atStart);
    enable(Prior, !atStart);
    enable(Next, !atEnd);
    enable(Last, !atEnd);
    // Insert and Post need only an open dataset, while Delete also needs at least one row.
    enable(Insert, m_link.active());
    enable(Delete, active);
    enable(Post, m_link.active());
    m_updating = false;
}
