/*
 * Builds a GustrelError whose what() text is the message.
 */
#include "Errors.h"

GustrelError::GustrelError(QString className, QString message)
    : std::runtime_error(message.toStdString())
    , m_className(std::move(className))
    , m_message(std::move(message))
{}
