#pragma once

#include <QDate>
#include <QtGlobal>

class TdmDataBase;

// Deletes the events whose day lies from first to last, both included (none when first
// is after last; events without a time are never deleted), and sets the periods of the
// downloads again, all in one transaction. Returns the number of events deleted.
// Raises EDatabaseError; nothing is deleted then.
qint64 deleteEventRange(TdmDataBase& dm, QDate first, QDate last);

// Deletes every download that has no event left, in one transaction. Returns the number
// of downloads deleted. Raises EDatabaseError; nothing is deleted then.
qint64 deleteOrphanedDownloads(TdmDataBase& dm);

// The events of the range with their message: n + " Event Records Deleted!", or
// "Error Deleting Event Records!" when they could not be deleted, which counts as 0.
// Returns n.
qint64 DeleteEventRecordRange(TdmDataBase& dm, QDate first, QDate last);
// The downloads left without events with their message: m + " Downloads Records
// Deleted!", or "Error Deleting Download Records!".
void DeleteDownloadRecordRange(TdmDataBase& dm);
// The "Delete" of record clearing: the events of the range, and when any were deleted the
// orphaned downloads, then the event and download tables closed and opened again.
// Returns the number of events left, or -1 when no event was deleted (nothing else was
// done then). Raises EDatabaseError when the tables cannot be opened again.
qint64 DeleteRecordRange(TdmDataBase& dm, QDate first, QDate last);
