#pragma once

#include "reports/ReportTemplate.h"

#include <QByteArray>
#include <QString>

// Reads report templates: XML files with a <report> root holding one <page> and the
// <band>s in print order. Every fault (unreadable file, malformed XML, unknown band
// kind, element or attribute, bad value) throws EReportError naming the file.
namespace ReportTemplateReader {

// The template in the file at path.
ReportTemplate load(const QString& path);
// The template in data; path names it in messages and anchors relative picture files.
ReportTemplate parse(const QByteArray& data, const QString& path);

} // namespace ReportTemplateReader
