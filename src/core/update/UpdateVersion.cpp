#include "update/UpdateVersion.h"

#include "BuildInfo.h"

#include <QList>
#include <QStringList>

namespace {

// Parts as numbers; an empty list when any part is not a plain decimal number.
QList<qulonglong> parts(const QString& v)
{
    QList<qulonglong> out;
    const QStringList texts = v.trimmed().split(QLatin1Char('.'));
    for (const QString& t : texts) {
        // toULongLong would accept "+3" and " 3"; versions are digits only.
        if (t.isEmpty() || t.size() > 9)
            return {};
        for (QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
        out.append(t.toULongLong());
    }
    return out;
}

} // namespace

namespace UpdateVersion {

bool isValid(const QString& v)
{
    return !parts(v).isEmpty();
}

int compare(const QString& a, const QString& b)
{
    const QList<qulonglong> pa = parts(a);
    const QList<qulonglong> pb = parts(b);
    const qsizetype n = qMax(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qulonglong x = i < pa.size() ? pa[i] : 0;
        const qulonglong y = i < pb.size() ? pb[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString current()
{
    return QString::fromUtf8(buildinfo::Version);
}

} // namespace UpdateVersion
