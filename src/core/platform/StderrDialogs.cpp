#include "platform/StderrDialogs.h"

#include <QRegularExpression>
#include <cstdio>

namespace {
const char* kindName(Dialogs::Kind kind)
{
    switch (kind) {
    case Dialogs::Kind::Error:
        return "Error";
    case Dialogs::Kind::Warning:
        return "Warning";
    case Dialogs::Kind::Information:
        return "Information";
    case Dialogs::Kind::Confirmation:
        return "Confirmation";
    case Dialogs::Kind::Plain:
        break;
    }
    return "Message";
}
} // namespace

QString StderrDialogs::line(Kind kind, const QString& text, const QString& caption)
{
    // Some texts break their lines with a carriage return alone ("Report Framework\r...");
    // left in, it would send the terminal's cursor back over the start of the line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n\r|\r|\n"));
    QString flat = text;
    flat.replace(lineBreak, QStringLiteral(" | "));
    return QStringLiteral("%1 [%2]: %3").arg(QLatin1String(kindName(kind)), caption, flat);
}

Dialogs::Button StderrDialogs::show(Kind kind, const QString& text, const QString& caption, Buttons,
                                    Button defaultButton)
{
    std::fprintf(stderr, "%s\n", line(kind, text, caption).toLocal8Bit().constData());
    std::fflush(stderr);
    return defaultButton;
}
