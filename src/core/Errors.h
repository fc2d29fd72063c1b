#pragma once

#include <QString>
#include <stdexcept>

// An error that travels to the application-wide handler. It carries the class name
// written to the error log ("EDatabaseError", "EFileError", ...) and the message.
class GustrelError : public std::runtime_error
{
public:
    GustrelError(QString className, QString message);

    const QString& className() const { return m_className; }
    const QString& message() const { return m_message; }

private:
    QString m_className;
    QString m_message;
};

// The error kinds the program raises; each names itself in the log.
#define GUSTREL_ERROR_CLASS(Name)                                                                  \
    class Name : public GustrelError                                                               \
    {                                                                                              \
    public:                                                                                        \
        explicit Name(const QString& message)                                                      \
            : GustrelError(QStringLiteral(#Name), message)                                         \
        {}                                                                                         \
    };

GUSTREL_ERROR_CLASS(EDatabaseError)
GUSTREL_ERROR_CLASS(EFileError)
GUSTREL_ERROR_CLASS(EOSError)
GUSTREL_ERROR_CLASS(ERegistryException)
GUSTREL_ERROR_CLASS(EVariantError)
GUSTREL_ERROR_CLASS(EReportError)
GUSTREL_ERROR_CLASS(EUpdateError)

#undef GUSTREL_ERROR_CLASS
