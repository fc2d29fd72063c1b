#pragma once

#include "reports/ReportTemplate.h"

#include <QByteArray>
#include <QString>

// Reads report templates: XML files with a <report> root holding one <page> and the
// <band>s in print order. Every fault (unreadable file, malformed XML, unknown band
// kind, element or attribute, bad value) throws EReportError naming the file.
//
//   <report>
//     <page size="A4|A3|A5|Letter|Legal" orientation="portrait|landscape" margins="5"
//           marginLeft=".." marginTop=".." marginRight=".." marginBottom=".."/>
//     <band kind="title|pageHeader|groupHeader|data|pageFooter" height="..."
//           dataset="Name" (data)  condition="[Name.&quot;Field&quot;]" startNewPage="true"
//           (groupHeader; it belongs to the data band after it)>
//       <text x y width height font size bold italic align="left|center|right"
//             valign="top|center|bottom" color background gradientFrom gradientTo
//             gradientDirection="vertical|horizontal" frame="all|left top right bottom"
//             format="%2.1fm/s|dd mmm yyyy" hideWhen="negative|zero"
//             hideValue="[Variable]">Literal text and [expressions]</text>
//       <picture x y width height source="anemometer" | file="relative/path.png"/>
//     </band>
//   </report>
//
// Lengths are millimetres, font sizes points, colours names or #rrggbb.
namespace ReportTemplateReader {

// The template in the file at path.
ReportTemplate load(const QString& path);
// The template in data; path names it in messages and anchors relative picture files.
ReportTemplate parse(const QByteArray& data, const QString& path);

} // namespace ReportTemplateReader
