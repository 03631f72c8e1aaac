#pragma once

#include <QString>
#include <QTest>
#include <array>

#include "arrangefixture.h"
#include "locks/pairrules.h"
#include "store/slot.h"

// The three pair kinds on the small school of the arranging fixture: the
// two owners the screens open on (0401 สมศักดิ์, ม.1/2, 222), a free line
// and both halves of the pair "ประชุม" with that line, worked out by hand.
struct PairCase {
    QChar kind;
    std::array<ordavia::Owner, 2> owners;
    std::array<QString, 2> codes;
    QString line;
    std::array<QString, 2> halves;
    QString name;  // the teacher's first name of kinds 4 and 5
};

inline PairCase pairCase(QChar kind) {
    using namespace Qt::Literals::StringLiterals;
    using ordavia::Owner;
    switch (kind.unicode()) {
        case u'4':
            return {kind,
                    {Owner::Teacher, Owner::Class},
                    {u"0401"_s, u"ม.1/2"_s},
                    u"ห้องA"_s,
                    {slotText(u"ประชุม"_s, u"ม.1/2"_s, u"ห้องA"_s, u'4', u"สมศักดิ์"_s),
                     slotText(u"ประชุม"_s, u"0401"_s, u"ห้องA"_s, u'4', u"สมศักดิ์"_s)},
                    u"สมศักดิ์"_s};
        case u'5':
            return {kind,
                    {Owner::Teacher, Owner::Room},
                    {u"0401"_s, u"222"_s},
                    u"ชุมนุม"_s,
                    {slotText(u"ประชุม"_s, u"ชุมนุม"_s, u"222"_s, u'5', u"สมศักดิ์"_s),
                     slotText(u"ประชุม"_s, u"0401"_s, u"ชุมนุม"_s, u'5', u"สมศักดิ์"_s)},
                    u"สมศักดิ์"_s};
        default:
            return {kind,
                    {Owner::Class, Owner::Room},
                    {u"ม.1/2"_s, u"222"_s},
                    u"ครูพิเศษ"_s,
                    {slotText(u"ประชุม"_s, u"ครูพิเศษ"_s, u"222"_s, u'6', u"ครูพิเศษ"_s),
                     slotText(u"ประชุม"_s, u"ครูพิเศษ"_s, u"ม.1/2"_s, u'6', u"ครูพิเศษ"_s)},
                    QString()};
    }
}

// What a pair dialog takes on opening at `dayPeriod` of the case's owners.
inline ordavia::locks::PairOpening pairOpening(ArrangeFixture& f, const PairCase& c, const QString& dayPeriod) {
    ordavia::locks::PairOpening o;
    o.dayPeriod = dayPeriod;
    for (int s = 0; s < 2; ++s) {
        o.recno[s] = f.recnoOf(c.owners[s], c.codes[s]);
        o.snapshot[s] = f.storedSlot(c.owners[s], c.codes[s], dayPeriod);
        o.code[s] = c.codes[s];
    }
    o.teacherName = c.name;
    return o;
}

// The pair of the case written at `dayPeriod` by the other computer.
inline void putPair(ArrangeFixture& f, const PairCase& c, const QString& dayPeriod) {
    for (int s = 0; s < 2; ++s) f.putSlot(c.owners[s], c.codes[s], dayPeriod, c.halves[s]);
}

inline void addPairKindRows() {
    QTest::addColumn<QChar>("kind");
    for (QChar k : {u'4', u'5', u'6'}) QTest::newRow(qPrintable(QStringLiteral("kind ") + k)) << k;
}
