// gustrel-mkdb FILE: makes an empty Gustrel database at FILE. An existing file is left as
// it is (only its time is renewed, so that the build counts it as made).

#include "Errors.h"
#include "database/Schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: gustrel-mkdb FILE\n");
        return 2;
    }
    const QString path = args.at(1);
    if (QFileInfo::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        return 0;
    }
    try {
        createDatabaseFile(path);
    } catch (const GustrelError& e) {
        std::fprintf(stderr, "gustrel-mkdb: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
