#pragma once

#include <QLabel>

// A label made of a caption, a separator and a data part ("Unit Description : Data");
// the data part is what the program changes.
class CaptionDataLabel : public QLabel
{
    Q_OBJECT

public:
    CaptionDataLabel(const QString& caption, const QString& separator, const QString& data,
                     QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    QString data() const { return m_data; }
    void setData(const QString& data);

private:
    void refresh();

    QString m_caption;
    QString m_separator;
    QString m_data;
};
