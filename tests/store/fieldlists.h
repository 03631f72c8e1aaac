/*
 * Builds, for one table per function, a fresh QStringList of its fields; the helpers in `detail`
 * append the repeated runs of names to a list passed by reference, and namesOf cuts the types off
 * again. The order of the `<<` steps is the order of the result and counts: the conflict test
 * compares the names with a table's conflictFields as whole lists, so a moved field fails as
 * surely as a missing one. Nothing here is taken from the store, which keeps the lists an
 * independent check on its definitions.
 */
#pragma once

// The tables as the system's table descriptions list them, written out by
// hand: each entry is "name type", the type being C<width> (text), N<width>
// or N<width>.<decimals> (number), L (logical) or * where the width is free.

#include <QString>
#include <QStringList>

namespace ordavia::test {

namespace detail {

inline QString num(int n) { return QString::number(n); }

// Appends last + 2 entries: the unnumbered del and get come first, then get1 up to and including
// get`last`. With last = 8 that makes 10.
inline void marks(QStringList& f, int last) {
    f << QStringLiteral("del C1") << QStringLiteral("get C1");
    for (int i = 1; i <= last; ++i) f << QStringLiteral("get") + num(i) + QStringLiteral(" C1");
}

// Appends 98 entries, 7 days of 14 periods, day by day. The period is padded to two digits, so a
// name is the letter and three digits: T102 is day 1, period 2, and T714 is day 7, period 14.
inline void weekSlots(QStringList& f, const QString& letter) {
    for (int day = 1; day <= 7; ++day)
        for (int period = 1; period <= 14; ++period)
            f << letter + num(day) + (period < 10 ? QStringLiteral("0") : QString()) + num(period) +
                     QStringLiteral(" C41");
}

// Both ends are included and the numbers are not padded: "p" from 1 to 14 gives p1 to p14. Nothing
// is appended when `from` is above `to`.
inline void numbered(QStringList& f, const QString& prefix, int from, int to, const QString& type) {
    for (int i = from; i <= to; ++i) f << prefix + num(i) + u' ' + type;
}

}  // namespace detail

inline QStringList listedTeach() {
    using namespace detail;
    QStringList f;
    marks(f, 8);
    f << QStringLiteral("no_teach C4") << QStringLiteral("sex C15") << QStringLiteral("presex C3")
      << QStringLiteral("name C20") << QStringLiteral("surname C25") << QStringLiteral("n_part C40")
      << QStringLiteral("n_color C30") << QStringLiteral("n_pruksa C10") << QStringLiteral("n_room C20");
    weekSlots(f, QStringLiteral("T"));
    f << QStringLiteral("note_te C110") << QStringLiteral("sumte C2");
    // T1 to T24 do not clash with the week's slots under the same letter, as those carry three
    // digits.
    numbered(f, QStringLiteral("T"), 1, 24, QStringLiteral("C55"));
    for (int line = 1; line <= 5; ++line) {
        const QString a = QStringLiteral("A") + num(line);
        f << a + QStringLiteral("1 C28");
        numbered(f, a, 2, 11, QStringLiteral("C14"));
        f << a + QStringLiteral("12 C2");
    }
    // The sixth line has two fields only, so it stands outside the loop.
    f << QStringLiteral("A61 C150") << QStringLiteral("A62 C2");
    return f;
}

inline QStringList listedStud() {
    using namespace detail;
    QStringList f;
    marks(f, 8);
    f << QStringLiteral("group N2") << QStringLiteral("orderstud N7.3") << QStringLiteral("name_stud C9")
      << QStringLiteral("ruse C9") << QStringLiteral("n_part C40") << QStringLiteral("n_color C30")
      << QStringLiteral("n_room C20") << QStringLiteral("n_pruksa C80");
    weekSlots(f, QStringLiteral("S"));
    f << QStringLiteral("note_st C110") << QStringLiteral("sumst C2");
    numbered(f, QStringLiteral("S"), 1, 24, QStringLiteral("C41"));
    f << QStringLiteral("leval C3") << QStringLiteral("n_order N2");
    return f;
}

inline QStringList listedRoom() {
    using namespace detail;
    QStringList f;
    // The numbered marks end at get6 here, not at get8 as for teach and stud.
    marks(f, 6);
    f << QStringLiteral("no_room C9") << QStringLiteral("name_room C15");
    weekSlots(f, QStringLiteral("R"));
    f << QStringLiteral("note_ro C110");
    return f;
}

inline QStringList listedSubj() {
    return {QStringLiteral("del C1"),       QStringLiteral("get C1"),    QStringLiteral("subject C9"),
            QStringLiteral("namesubj C20"), QStringLiteral("subjtan *"), QStringLiteral("notesubj *")};
}

inline QStringList listedLogin() {
    return {QStringLiteral("del C1"),        QStringLiteral("cusername C20"), QStringLiteral("fullname C50"),
            QStringLiteral("cpassword *"),   QStringLiteral("keypass C8"),    QStringLiteral("unuse C7"),
            QStringLiteral("desc C50"),      QStringLiteral("nowuse C15"),    QStringLiteral("start_logi C26"),
            QStringLiteral("menupass C100"), QStringLiteral("login_from C50")};
}

inline QStringList listedOption() {
    using namespace detail;
    QStringList f{QStringLiteral("term C1"), QStringLiteral("education C4"), QStringLiteral("n_period C10"),
                  QStringLiteral("privp0 C11")};
    // Together with privp0 above, this makes fifteen privp fields; the p fields below start at 1
    // and are fourteen.
    numbered(f, QStringLiteral("privp"), 1, 14, QStringLiteral("C11"));
    f << QStringLiteral("n_time C11");
    numbered(f, QStringLiteral("p"), 1, 14, QStringLiteral("C11"));
    numbered(f, QStringLiteral("da"), 1, 7, QStringLiteral("C11"));
    numbered(f, QStringLiteral("yoda"), 1, 7, QStringLiteral("C3"));
    f << QStringLiteral("n_total C8");
    // Period first, then 1 to 3, neither padded: publda11 to publda143, 42 entries. The last digit
    // is the inner number, so publda111 can only be period 11, number 1.
    for (int period = 1; period <= 14; ++period)
        numbered(f, QStringLiteral("publda") + num(period), 1, 3, QStringLiteral("C6"));
    f << QStringLiteral("prestud N*") << QStringLiteral("start_te C110") << QStringLiteral("start_st C110")
      << QStringLiteral("start_ro C110") << QStringLiteral("startsum C110");
    return f;
}

// The supervisor password is kept as a salted hash, too long for the 13
// characters of a clear one; `userpass` holds the initial password of new
// users, a setting made per installation.
inline QStringList listedOpenKv() {
    return {QStringLiteral("version N*.2"), QStringLiteral("password *"), QStringLiteral("term C1"),
            QStringLiteral("education C4"), QStringLiteral("userpass *")};
}

inline QStringList listedMysystem() {
    return {QStringLiteral("type_com N1"),   QStringLiteral("com_name C50"),   QStringLiteral("run_name C50"),
            QStringLiteral("recno_user N4"), QStringLiteral("login_from C50"), QStringLiteral("xleft N3"),
            QStringLiteral("ytop N3"),       QStringLiteral("xwidth N4"),      QStringLiteral("yheight N4"),
            QStringLiteral("p_toolbar C1"),  QStringLiteral("picture1 C100"),  QStringLiteral("picture2 *")};
}

inline QStringList listedGetorder() {
    return {QStringLiteral("vitee N1"),   QStringLiteral("subj C9"),        QStringLiteral("class C9"),
            QStringLiteral("group N2"),   QStringLiteral("orderstud N7.3"), QStringLiteral("leval C3"),
            QStringLiteral("n_order N2"), QStringLiteral("period C9"),      QStringLiteral("judbab C1"),
            QStringLiteral("cuse C13")};
}

inline QStringList listedScreenpic() { return {QStringLiteral("usepic L"), QStringLiteral("namepic C100")}; }

inline QStringList listedPrtemp2() { return {QStringLiteral("ln1 *"), QStringLiteral("lnschool *")}; }

inline QStringList listedPrtemp1() {
    QStringList f;
    detail::numbered(f, QStringLiteral("ln"), 1, 40, QStringLiteral("C200"));
    return f;
}

inline QStringList listedSmallPrintTable() {
    // a1 leads, then 98 slots named as weekSlots names them, a101 to a714. The loops are written
    // out because weekSlots fixes the type at C41 and these are C34.
    QStringList f{QStringLiteral("a1 C200")};
    for (int day = 1; day <= 7; ++day)
        for (int period = 1; period <= 14; ++period)
            f << QStringLiteral("a") + detail::num(day) + (period < 10 ? QStringLiteral("0") : QString()) +
                     detail::num(period) + QStringLiteral(" C34");
    return f;
}

// Keeps what stands before the first space of each entry, in the same order and number: "orderstud
// N7.3" becomes "orderstud".
inline QStringList namesOf(const QStringList& entries) {
    QStringList names;
    for (const auto& e : entries) names << e.section(u' ', 0, 0);
    return names;
}

}  // namespace ordavia::test
