#pragma once

#include <QString>
#include <QStringList>

class ReportEngine;

// The text of each page of a PDF file as pdftotext -layout reads it (poppler-utils);
// an empty list when the tool fails, with the reason in *error.
QStringList pdfPages(const QString& pdfPath, QString* error = nullptr);

// Writes the engine's report to a PDF file in dir and returns the text of its pages.
QStringList renderedPages(ReportEngine& engine, const QString& dir);
