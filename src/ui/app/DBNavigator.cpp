#include "app/DBNavigator.h"

#include "database/TDataSet.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

DBNavigator::DBNavigator(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    struct Look
    {
        const char* name;
        const char* tip;
        QStyle::StandardPixmap icon;
    };
    static const Look looks[] = {
        {"First", "First record", QStyle::SP_MediaSkipBackward},
        {"Prior", "Prior record", QStyle::SP_MediaSeekBackward},
        {"Next", "Next record", QStyle::SP_MediaSeekForward},
        {"Last", "Last record", QStyle::SP_MediaSkipForward},
    };
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(looks[i].name));
        b->setToolTip(tr(looks[i].tip));
        b->setAccessibleName(tr(looks[i].tip));
        b->setIcon(style()->standardIcon(looks[i].icon));
        b->setAutoRaise(true);
        layout->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, i] { click(static_cast<Button>(i)); });
        m_buttons[i] = b;
    }
    layout->addStretch();
    updateButtons();
}

void DBNavigator::setDataSet(TDataSet* dataSet)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &TDataSet::afterScroll, this, &DBNavigator::updateButtons);
        connect(dataSet, &TDataSet::afterOpen, this, &DBNavigator::updateButtons);
        connect(dataSet, &TDataSet::afterClose, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::click(Button b)
{
    if (!m_dataSet || !m_dataSet->active())
        return;
    switch (b) {
    case First:
        m_dataSet->first();
        break;
    case Prior:
        m_dataSet->prior();
        break;
    case Next:
        m_dataSet->next();
        break;
    case Last:
        m_dataSet->last();
        break;
    }
    updateButtons();
    emit clicked(b);
}

void DBNavigator::updateButtons()
{
    const bool active = m_dataSet && m_dataSet->active() && !m_dataSet->isEmpty();
    const bool atStart = !active || m_dataSet->recNo() <= 0;
    const bool atEnd = !active || m_dataSet->recNo() >= m_dataSet->recordCount() - 1;
    m_buttons[First]->setEnabled(!atStart);
    m_buttons[Prior]->setEnabled(!atStart);
    m_buttons[Next]->setEnabled(!atEnd);
    m_buttons[Last]->setEnabled(!atEnd);
}
