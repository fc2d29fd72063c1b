#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

// The text of a "Gustrel.INF" announcing version for package at url with the hash of
// payload (or the hash given).
inline QByteArray descriptionFile(const QString& version, const QString& url,
                                  const QByteArray& payload, const QByteArray& sha256 = {})
{
    const QByteArray hash =
        sha256.isEmpty() ? QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex()
                         : sha256;
    return "; update description\n[Gustrel]\nVersion=" + version.toUtf8() +
           "\nDate=01/02/2027\nUrl=" + url.toUtf8() + "\nSHA256=" + hash +
           "\nNotes=Faster import\n";
}
