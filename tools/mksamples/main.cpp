// gustrel-mksamples FOLDER: writes the sample log files of samples/WIND_SPD into FOLDER,
// as three display units would have logged a few weeks of crane work. The output is the
// same on every run, so the committed samples can be checked against it.

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTime>
#include <cstdio>

namespace {

// Event codes of the display unit.
enum Code : quint8
{
    OverIntermediate = 2,
    UnderIntermediate = 3,
    OverUpper = 4,
    UnderUpper = 5,
    PeakSpeed = 6,
    LowBattery = 9,
    BatteryGood = 10,
    PowerUp = 12,
    ContinuousLog = 13,
    VuvoZerirPassword = 14,
    UpperLimitChanged = 16,
    IntermediateLimitChanged = 17,
    UnitsChanged = 18,
};

// A small fixed-seed generator, so that every run writes the same bytes.
class Weather
{
public:
    explicit Weather(quint32 seed)
        : m_state(seed)
    {}
    int next(int below)
    {
        m_state = m_state * 1103515245u + 12345u;
        return int((m_state >> 16) % quint32(below));
    }

private:
    quint32 m_state;
};

// Writes records in the display unit's format: a seven-byte head (code, second, minute,
// hour, unused byte, packed date), the values the code carries, then 0xAA 0x55.
class LogWriter
{
public:
    void plain(quint8 code, const QDateTime& at) { m_bytes += head(code, at) + end(); }
    void value(quint8 code, const QDateTime& at, quint16 value, quint8 units)
    {
        m_bytes += head(code, at) + word(value) + char(units) + end();
    }
    void unitsChange(const QDateTime& at, quint16 upper, quint16 intermediate, quint8 units)
    {
        m_bytes += head(UnitsChanged, at) + word(upper) + word(intermediate) + char(units) + end();
    }
    // A byte the unit wrote by mistake: the record after it is found one byte late and
    // discarded by the reader.
    void strayByte() { m_bytes += char(0); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    static QByteArray word(quint16 w) { return QByteArray(1, char(w & 0xff)) + char(w >> 8); }
    static QByteArray end() { return QByteArray::fromHex("aa55"); }
    static QByteArray head(quint8 code, const QDateTime& at)
    {
        const QDate d = at.date();
        const QTime t = at.time();
        QByteArray b;
        b.append(char(code)).append(char(t.second())).append(char(t.minute()));
        b.append(char(t.hour())).append(char(0));
        return b + word(quint16(d.day() | d.month() << 5 | (d.year() - 2000) << 9));
    }

    QByteArray m_bytes;
};

struct Unit
{
    const char* serial;
    QDate firstDay;
    int weeks;
    quint16 upper;        // upper limit, tenths of m/s as the unit sends them
    quint16 intermediate; // intermediate limit
    quint8 units;
    quint32 seed;
    int strayByteOnDay; // -1: none
};

// One working day: power up, a continuous log every two hours, the wind crossing the
// limits and falling back, the day's peak, now and then a weak anemometer battery.
void workingDay(LogWriter& log, Weather& weather, const Unit& unit, const QDate& day,
                bool strayByte)
{
    const QDateTime start(day, QTime(6, 40 + weather.next(20), weather.next(60)));
    log.plain(PowerUp, start);
    int peak = 0;
    for (int hour = 8; hour <= 16; hour += 2) {
        const int wind = 40 + weather.next(unit.upper + 40);
        peak = qMax(peak, wind + weather.next(30));
        const QDateTime at(day, QTime(hour, weather.next(10), weather.next(60)));
        if (strayByte && hour == 12)
            log.strayByte();
        log.value(ContinuousLog, at, quint16(wind), unit.units);
        if (wind <= unit.intermediate)
            continue;
        log.value(OverIntermediate, at.addSecs(300), unit.intermediate, unit.units);
        if (wind > unit.upper) {
            log.value(OverUpper, at.addSecs(420), unit.upper, unit.units);
            log.value(UnderUpper, at.addSecs(1500), unit.upper, unit.units);
        }
        log.value(UnderIntermediate, at.addSecs(2700), unit.intermediate, unit.units);
    }
    log.value(PeakSpeed, QDateTime(day, QTime(17, 0)), quint16(peak), unit.units);
    if (weather.next(6) == 0) {
        log.plain(LowBattery, QDateTime(day, QTime(17, 5)));
        log.plain(BatteryGood, QDateTime(day.addDays(1), QTime(6, 30)));
    }
}

QByteArray unitLog(const Unit& unit)
{
    LogWriter log;
    Weather weather(unit.seed);
    for (int n = 0; n < unit.weeks * 7; ++n) {
        const QDate day = unit.firstDay.addDays(n);
        if (day.dayOfWeek() == Qt::Sunday)
            continue;
        // A service visit in the second week: the limits checked and set again; a unit
        // that shows other units than the factory's has them set again with its limits.
        if (n == 8) {
            const QDateTime at(day, QTime(6, 15));
            log.plain(VuvoZerirPassword, at);
            if (unit.units != 1) {
                log.unitsChange(at.addSecs(60), unit.upper, unit.intermediate, unit.units);
            } else {
                log.value(UpperLimitChanged, at.addSecs(60), unit.upper, unit.units);
                log.value(IntermediateLimitChanged, at.addSecs(90), unit.intermediate, unit.units);
            }
        }
        workingDay(log, weather, unit, day, n == unit.strayByteOnDay);
    }
    return log.bytes();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: gustrel-mksamples FOLDER\n");
        return 2;
    }
    const QDir folder(args.at(1));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "gustrel-mksamples: cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }
    const Unit units[] = {
        {"1234", QDate(2024, 3, 4), 3, 200, 150, 1, 1234, -1},
        {"1234", QDate(2024, 3, 25), 3, 200, 150, 1, 4321, -1},
        {"2210", QDate(2024, 3, 11), 4, 180, 120, 1, 2210, -1},
        {"3107", QDate(2024, 2, 26), 3, 220, 160, 2, 3107, 10},
    };
    for (const Unit& unit : units) {
        const QString name =
            QStringLiteral("WSLOG%1_%2.wss")
                .arg(QLatin1String(unit.serial), unit.firstDay.toString(QStringLiteral("yyMMdd")));
        QFile file(folder.filePath(name));
        const QByteArray bytes = unitLog(unit);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "gustrel-mksamples: cannot write %s\n",
                         qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
