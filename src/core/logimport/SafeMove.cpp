#include "logimport/SafeMove.h"

#include "platform/FileOps.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

constexpr qint64 ChunkSize = 1 << 20;

bool copyContent(QFile& in, QFile& out)
{
    QByteArray chunk;
    while (!in.atEnd()) {
        chunk = in.read(ChunkSize);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return in.error() == QFileDevice::NoError;
}

// Reads both files again from the start; the copy counts only if every byte matches.
bool sameContent(QFile& a, QFile& b)
{
    if (a.size() != b.size() || !a.seek(0) || !b.seek(0))
        return false;
    while (!a.atEnd()) {
        const QByteArray x = a.read(ChunkSize);
        const QByteArray y = b.read(x.size());
        if (x.isEmpty() || x != y)
            return false;
    }
    return b.atEnd() && a.error() == QFileDevice::NoError && b.error() == QFileDevice::NoError;
}

} // namespace

bool SafeMove::moveFile(const QString& from, const QString& to)
{
    switch (platform::renameNoReplace(from, to)) {
    case platform::RenameResult::Renamed:
        return true;
    case platform::RenameResult::OtherFileSystem:
        return copyThenRemove(from, to);
    case platform::RenameResult::Failed:
        break;
    }
    return false;
}

bool SafeMove::copyThenRemove(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to))
        return false;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The copy takes its name only when it is complete, so a crash or a pulled stick
    // never leaves a half file under the backup name.
    QTemporaryFile out(to + QStringLiteral(".XXXXXX"));
    if (!out.open() || !copyContent(in, out) || !platform::flushToDisk(out) ||
        !sameContent(in, out))
        return false;
    out.close();
    if (platform::renameNoReplace(out.fileName(), to) != platform::RenameResult::Renamed)
        return false;
    out.setAutoRemove(false);
    platform::flushFolder(QFileInfo(to).absolutePath());
    in.close();
    return QFile::remove(from);
}
