#include "printing/totals/totalsbuild.h"

#include "printing/engine/emblem.h"
#include "printing/engine/reportlayout.h"
#include "printing/export/xlsxexport.h"
#include "printing/totals/textblocks.h"
#include "printing/totals/typeone.h"
#include "store/database.h"
#include "store/table.h"
#include "store/text.h"
#include "store/worklist.h"

using namespace Qt::StringLiterals;

namespace ordavia::totals {

namespace {

// Every field of `def`, for a read that hands on whole rows.
QStringList allFields(const TableDef& def) {
    QStringList names;
    for (const Field& f : def.fields) names << f.name;
    return names;
}

// The live rows of `table` in `order` (those marked "#" in `mark` when
// given), read with one statement: `fields` of each (every field when none
// are named), the others blank.
QList<Record> rowsOf(Database& data, const QString& table, const QString& order, QStringList fields = {},
                     const QString& mark = {}) {
    QList<Record> out;
    const TableDef& def = tableDef(table);
    if (fields.isEmpty()) fields = allFields(def);
    if (!mark.isEmpty() && !fields.contains(mark)) fields << mark;
    const int at = mark.isEmpty() ? -1 : def.fieldIndex(mark);
    Table::readEach(data, def, order, fields, [&](Record& r) {
        if (mark.isEmpty() || r.value(at).toString() == u"#"_s) out << r;
    });
    return out;
}

Record firstRow(Database& data, const QString& table) {
    Table t(data, table);
    t.first();
    return t.row();
}

Owner typeOneOwner(Family f) {
    switch (f) {
        case Family::Frest5:
            return Owner::Class;
        case Family::Frero5:
            return Owner::Room;
        default:
            return Owner::Teacher;
    }
}

}  // namespace

Listing buildListing(Database& data, Family f, const std::function<void()>& afterOwner) {
    const FamilyInfo& info = familyInfo(f);
    Listing listing(info.shape);
    WriteTransaction hold(data);
    const Record option = firstRow(data, u"option"_s);
    const int prestud = int(option.number(u"prestud"_s));
    // What each marked owner writes, with what it looks up read once first.
    std::function<void(const Record&)> block;
    // The owner fields the block reads; none named reads them all.
    QStringList ownerFields;
    ClassIndex classes;
    Lookups lookups;
    QHash<QString, QList<SubjectPeriod>> periods;
    const QString nPeriod = option.text(u"n_period"_s);
    switch (f) {
        case Family::Frete5:
        case Family::Frest5:
        case Family::Frero5: {
            const Owner owner = typeOneOwner(f);
            if (owner != Owner::Class)
                for (const Record& c : rowsOf(data, u"stud"_s, u"studnd"_s,
                                              {u"name_stud"_s, u"group"_s, u"orderstud"_s, u"leval"_s, u"n_order"_s}))
                    if (!classes.contains(c.text(u"name_stud"_s)))
                        classes.insert(c.text(u"name_stud"_s),
                                       ClassData{int(c.number(u"group"_s)), c.number(u"orderstud"_s),
                                                 c.text(u"leval"_s), int(c.number(u"n_order"_s))});
            ownerFields = typeOneFields(owner);
            block = [&, owner](const Record& r) { typeOneBlock(listing, owner, r, prestud, classes); };
            break;
        }
        case Family::Frete7:
            block = [&](const Record& r) { boardBlock(listing, r); };
            break;
        case Family::Frete8:
            block = [&](const Record& r) { condensedBlock(listing, r, nPeriod); };
            break;
        case Family::Frest7:
            for (const Record& s : rowsOf(data, u"subj"_s, u"subjnd"_s, subjectBlockFields()))
                if (!lookups.subjectNames.contains(s.text(u"subject"_s)))
                    lookups.subjectNames.insert(s.text(u"subject"_s), s.text(u"namesubj"_s));
            for (const Record& t :
                 rowsOf(data, u"teach"_s, u"teachnd"_s, {u"no_teach"_s, u"sex"_s, u"name"_s, u"surname"_s}))
                if (!lookups.teachers.contains(t.text(u"no_teach"_s)))
                    lookups.teachers.insert(t.text(u"no_teach"_s), teacherOfLine(t));
            block = [&](const Record& r) { classSubjectsBlock(listing, r, prestud, lookups); };
            break;
        case Family::Fresubj7:
            // The teachers' weeks read once, every arranged period by its subject.
            periods = subjectPeriodsByCode(rowsOf(data, u"teach"_s, u"teachnd"_s, subjectPeriodFields()));
            ownerFields = subjectBlockFields();
            block = [&](const Record& r) {
                subjectBlock(listing, r, periods.value(fit(r.text(u"subject"_s), 9)), prestud);
            };
            break;
    }
    for (const Record& r : rowsOf(data, info.table, info.order, ownerFields, info.mark)) {
        block(r);
        if (afterOwner) afterOwner();
    }
    hold.commit();
    return listing;
}

QString listingTable(Family f) {
    if (familyInfo(f).shape == Shape::Counts) return u"srup_tsr1"_s;
    return f == Family::Fresubj7 ? u"srup_subj"_s : u"srup_sumte"_s;
}

void storeListing(Database& local, Family f, const Listing& listing) {
    // Every field of the listing table, in its order (store/schema.cpp).
    QList<QVariantList> rows;
    rows.reserve(listing.rows().size());
    for (const ListingRow& r : listing.rows()) {
        if (listing.shape() == Shape::Counts) {
            QVariantList v{r.n_page, r.n_line, r.bab, r.name_subj, r.p_sum};
            for (const QString& day : r.days) v << day;
            rows << v;
        } else {
            rows << QVariantList{r.n_page, r.n_line, r.name_subj, r.desc, r.csum, r.sum_week, r.bab};
        }
    }
    WriteTransaction w(local);
    refillWorkTableByPosition(local, listingTable(f), rows);
    w.commit();
}

Listing storedListing(Database& local, Family f) {
    const Shape shape = familyInfo(f).shape;
    QList<ListingRow> rows;
    const TableDef& def = tableDef(listingTable(f));
    const auto at = [&def](const QString& field) { return def.fieldIndex(field); };
    const int page = at(u"n_page"_s), line = at(u"n_line"_s), bab = at(u"bab"_s), name = at(u"name_subj"_s);
    const int pSum = at(u"p_sum"_s), desc = at(u"desc"_s), csum = at(u"csum"_s), week = at(u"sum_week"_s);
    std::array<int, 7> days{};
    for (int i = 0; i < 7; ++i) days[i] = at(dayFields()[i]);
    Table::readEach(local, def, {}, allFields(def), [&](const Record& t) {
        ListingRow r;
        r.n_page = int(t.value(page).toDouble());
        r.n_line = int(t.value(line).toDouble());
        r.bab = int(t.value(bab).toDouble());
        r.name_subj = t.value(name).toString();
        if (shape == Shape::Counts) {
            r.p_sum = t.value(pSum).toString();
            for (int i = 0; i < 7; ++i) r.days[i] = t.value(days[i]).toString();
        } else {
            r.desc = t.value(desc).toString();
            // The table pads its short texts to their widths; the listing
            // shows them as the block wrote them, blanks after them aside.
            r.csum = rtrim(t.value(csum).toString());
            r.sum_week = rtrim(t.value(week).toString());
        }
        rows << r;
    });
    return Listing(shape, std::move(rows));
}

QStringList settingsFields(Family f) {
    const QString stem = familyInfo(f).stem;
    QStringList names;
    for (const auto* end : {"2", "4", "5", "6", "7", "8", "9"}) names << stem + QString::fromLatin1(end);
    names << stem + (f == Family::Fresubj7 ? u"10"_s : u"0"_s);
    return names;
}

TotalsSettings loadSettings(Database& data, Family f) {
    const QStringList n = settingsFields(f);
    const Record a = firstRow(data, u"address"_s);
    TotalsSettings s;
    s.header2 = alltrim(a.text(n[0]));
    s.footer1 = rtrim(a.text(n[1]));
    s.footer2 = rtrim(a.text(n[2]));
    s.footer3 = rtrim(a.text(n[3]));
    s.allPages = int(a.number(n[4]));
    s.pageNumbers = int(a.number(n[5]));
    s.emblem = int(a.number(n[6]));
    s.footerMode = int(a.number(n[7]));
    return s;
}

void saveSettings(Database& data, Family f, const TotalsSettings& s) {
    const QStringList n = settingsFields(f);
    WriteTransaction w(data);
    Table a(data, u"address"_s);
    a.first();
    a.set(n[0], alltrim(s.header2));
    a.set(n[1], s.footer1);
    a.set(n[2], s.footer2);
    a.set(n[3], s.footer3);
    a.set(n[4], s.allPages);
    a.set(n[5], s.pageNumbers);
    a.set(n[6], s.emblem);
    a.set(n[7], s.footerMode);
    a.write();
    w.commit();
}

QString termLine(Database& data) {
    const Record option = firstRow(data, u"option"_s);
    return u"ภาคเรียนที่ "_s + alltrim(option.text(u"term"_s)) + u"  ปีการศึกษา "_s + alltrim(option.text(u"education"_s));
}

QString pageText(int page, int count) { return u"หน้า  %1/%2"_s.arg(page).arg(count); }

Press pressPages(const Listing& listing, Family f, const PressInput& in, const QString& imagepp1) {
    Press press;
    const int count = listing.pageCount();
    if (count == 0) return press;
    const int emblem = print::emblemPassed(in.emblem, imagepp1);
    press.emblemMissing = emblem != in.emblem;
    const int chosen = in.page < 1 || in.page > count ? 1 : in.page;
    const int from = in.allPages ? 1 : chosen;
    const int to = in.allPages ? count : chosen;
    for (int i = from; i <= to; ++i) {
        PressPage p;
        p.page = i;
        if (const int kind = familyInfo(f).dta2) p.dta.insert(2, kind);
        p.dta.insert(9, alltrim(in.header1));
        p.dta.insert(10, alltrim(in.header2));
        p.dta.insert(11, alltrim(in.header3));
        p.dta.insert(12, in.footer1);
        p.dta.insert(13, in.footer2);
        p.dta.insert(14, in.footer3);
        p.dta.insert(15, pageText(i, count));
        p.dta.insert(16, in.pageNumbers ? 1 : 0);
        p.dta.insert(17, emblem);
        p.dta.insert(18, in.footerMode == 1 || i == count);
        p.rows = listing.pageRows(i);
        press.pages << p;
    }
    return press;
}

QList<Report> pressReports(const Press& press, Family f, const QString& emblemFile, const QString& layoutsFolder) {
    QList<Report> reports;
    if (press.pages.isEmpty()) return reports;
    const ReportLayout layout = ReportLayout::kept(familyInfo(f).report, layoutsFolder);
    for (const PressPage& p : press.pages) {
        ReportData data;
        data.rows = p.rows;
        data.dta = p.dta;
        data.emblemFile = emblemFile;
        reports << Report(layout, data);
    }
    return reports;
}

QString exportListing(const Listing& listing, Family f) {
    return writeExport(familyInfo(f).exportBase, listing.exportSheet());
}

}  // namespace ordavia::totals
