#include "logimport/FileName.h"

FileName_t FileName_t::fromName(const QString& name)
{
    // The pattern holds 16 characters, the last being the terminating zero.
    const QString s = name.left(15);
    FileName_t f;
    f.Prefix = s.mid(0, 5);
    f.SerialN = s.mid(5, 4);
    f.SP = s.mid(9, 1);
    f.FDate = s.mid(10, 6);
    return f;
}
