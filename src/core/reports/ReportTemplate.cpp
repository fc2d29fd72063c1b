#include "reports/ReportTemplate.h"

#include "Errors.h"

#include <QDir>

EReportError ReportTemplate::error(const QString& filePath, qint64 line, const QString& problem)
{
    const QString where = line > 0 ? QStringLiteral(", line %1").arg(line) : QString();
    return EReportError(QStringLiteral("Report template \"%1\"%2: %3")
                            .arg(QDir::toNativeSeparators(filePath), where, problem));
}

EReportError ReportTemplate::error(qint64 line, const QString& problem) const
{
    return error(filePath, line, problem);
}
