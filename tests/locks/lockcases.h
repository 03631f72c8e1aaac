#pragma once

#include <QString>
#include <QTest>

#include "store/slot.h"

// The three single-owner kinds as the tests meet them on the small school of
// the arranging fixture: the owner the screens open on, the owner that
// follows it in its order, and a real code of each party its lines may not
// equal (line 2, line 3).
struct LockCase {
    ordavia::Owner owner;
    QString code;
    QString next;
    QString line2Code;
    QString line3Code;
};

inline LockCase lockCase(ordavia::Owner owner) {
    using namespace Qt::Literals::StringLiterals;
    switch (owner) {
        case ordavia::Owner::Teacher:
            return {owner, u"0401"_s, u"0502"_s, u"ม.1/2"_s, u"222"_s};
        case ordavia::Owner::Class:
            // In display order: 1/1 (starter), ม.1/2 (group 1), ม.2/1 (group 2).
            return {owner, u"ม.1/2"_s, u"ม.2/1"_s, u"0401"_s, u"222"_s};
        case ordavia::Owner::Room:
            return {owner, u"222"_s, u"333"_s, u"0401"_s, u"ม.1/2"_s};
        case ordavia::Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {};
}

// One row per kind, for the tests whose behaviour the three kinds share.
inline void addKindRows() {
    QTest::addColumn<int>("owner");
    QTest::newRow("teacher") << int(ordavia::Owner::Teacher);
    QTest::newRow("class group") << int(ordavia::Owner::Class);
    QTest::newRow("room") << int(ordavia::Owner::Room);
}
