#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QUrl>
#include <optional>

// What the update description file "Gustrel.INF" announces: an INI file with one
// section [Gustrel] holding Version, Date (dd/MM/yyyy, optional), Url (absolute or
// relative to the description file), SHA256 (64 hex digits) and Notes (optional).
struct UpdateDescription
{
    QString version;
    QDate date;
    QUrl url;          // resolved against the description file's address
    QByteArray sha256; // lower-case hex
    QString notes;

    // The description in text, or nothing when it is malformed (error then says why).
    static std::optional<UpdateDescription> parse(const QByteArray& text, const QUrl& address,
                                                  QString* error);
};
