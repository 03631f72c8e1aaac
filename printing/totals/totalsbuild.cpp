/*
 * Builds the totals listing of a family, keeps it in the local listing table and turns it into
 * report pages or an export. buildListing() reads the lookups first, then hands each chosen owner
 * row to the block of that family. keepListing() stores the result and returns it in the form the
 * table gives back, so what is shown matches what a later read finds. pressPages() then makes the
 * parameters and rows of each page, and pressReports() joins them to the layout. The page settings
 * live in the address row, under field names that start with the family's stem.
 */
#include "printing/totals/totalsbuild.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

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

// Each live row of `table` in `order` (those marked "#" in `mark` when
// given) handed to `each` as it is read, with one statement: `fields` of
// each (every field when none are named), the others blank. The record is
// the read's own, good for that call only: nothing of a wide owner row is
// copied.
void eachRow(Database& data, const QString& table, const QString& order, QStringList fields, const QString& mark,
             const std::function<void(const Record&)>& each) {
    const TableDef& def = tableDef(table);
    if (fields.isEmpty()) fields = allFields(def);
    // The test below reads the mark from the record, and a field that is not named comes back
    // blank, so without this no row would pass.
    if (!mark.isEmpty() && !fields.contains(mark)) fields << mark;
    const int at = mark.isEmpty() ? -1 : def.fieldIndex(mark);
    Table::readEach(data, def, order, fields, [&](Record& r) {
        if (mark.isEmpty() || r.value(at).toString() == u"#"_s) each(r);
    });
}

void eachRow(Database& data, const QString& table, const QString& order, const QStringList& fields,
             const std::function<void(const Record&)>& each) {
    eachRow(data, table, order, fields, {}, each);
}

Record firstRow(Database& data, const QString& table) {
    // Only the first row is read: the option and address tables are used here as single-row
    // tables.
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
    // Opened before the first read and committed after the last owner, so the option row, the
    // lookups and the owner rows are all read inside one transaction. The afterOwner callback runs
    // inside it as well.
    WriteTransaction hold(data);
    const Record option = firstRow(data, u"option"_s);
    const int prestud = int(option.number(u"prestud"_s));
    // What each marked owner writes, with what it looks up read once first.
    std::function<void(const Record&)> block;
    // The owner fields the block reads; none named reads them all.
    QStringList ownerFields;
    // These stand outside the switch because the blocks capture them by reference and run only
    // after it. The block is not kept beyond this function, so the references stay good.
    ClassIndex classes;
    Lookups lookups;
    QHash<QString, QList<SubjectPeriod>> periods;
    const QString nPeriod = option.text(u"n_period"_s);
    switch (f) {
        case Family::Frete5:
        case Family::Frest5:
        case Family::Frero5: {
            const Owner owner = typeOneOwner(f);
            // Only teachers and rooms get the class index filled; for class groups it is passed on
            // empty.
            if (owner != Owner::Class)
                eachRow(data, u"stud"_s, u"studnd"_s,
                        {u"name_stud"_s, u"group"_s, u"orderstud"_s, u"leval"_s, u"n_order"_s}, [&](const Record& c) {
                            // When a name occurs twice, the first row in the reading order is the
                            // one kept.
                            if (!classes.contains(c.text(u"name_stud"_s)))
                                classes.insert(c.text(u"name_stud"_s),
                                               ClassData{int(c.number(u"group"_s)), c.number(u"orderstud"_s),
                                                         c.text(u"leval"_s), int(c.number(u"n_order"_s))});
                        });
            ownerFields = typeOneFields(owner);
            block = [&, owner](const Record& r) { typeOneBlock(listing, owner, r, prestud, classes); };
            break;
        }
        case Family::Frete7:
            // No owner fields are named for this family, so the whole row is read; a block that
            // starts to read more needs no change here. Where fields are named, the list must grow
            // with the block.
            block = [&](const Record& r) { boardBlock(listing, r); };
            break;
        case Family::Frete8:
            block = [&](const Record& r) { condensedBlock(listing, r, nPeriod); };
            break;
        case Family::Frest7:
            eachRow(data, u"subj"_s, u"subjnd"_s, subjectBlockFields(), [&](const Record& s) {
                // The first row of a code wins here too. A blank name is still entered, because
                // classSubjectsBlock() takes the presence of the key as found.
                if (!lookups.subjectNames.contains(s.text(u"subject"_s)))
                    lookups.subjectNames.insert(s.text(u"subject"_s), s.text(u"namesubj"_s));
            });
            eachRow(data, u"teach"_s, u"teachnd"_s, {u"no_teach"_s, u"sex"_s, u"name"_s, u"surname"_s},
                    [&](const Record& t) {
                        if (!lookups.teachers.contains(t.text(u"no_teach"_s)))
                            lookups.teachers.insert(t.text(u"no_teach"_s), teacherOfLine(t));
                    });
            block = [&](const Record& r) { classSubjectsBlock(listing, r, prestud, lookups); };
            break;
        case Family::Fresubj7:
            // The teachers' weeks read once, every arranged period by its subject.
            eachRow(data, u"teach"_s, u"teachnd"_s, subjectPeriodFields(),
                    [&](const Record& t) { addSubjectPeriods(periods, t); });
            ownerFields = subjectBlockFields();
            block = [&](const Record& r) {
                // The key is brought to 9 characters to match the subject part cut from the slots.
                // A subject nobody teaches gets an empty list, which subjectBlock() turns into a
                // single row with 0.
                subjectBlock(listing, r, periods.value(fit(r.text(u"subject"_s), 9)), prestud);
            };
            break;
    }
    // With no mark in the family info every row of the table is an owner; otherwise only those
    // marked "#". The callback runs once for each owner, after its block is written.
    eachRow(data, info.table, info.order, ownerFields, info.mark, [&](const Record& r) {
        block(r);
        if (afterOwner) afterOwner();
    });
    hold.commit();
    return listing;
}

QString listingTable(Family f) {
    if (familyInfo(f).shape == Shape::Counts) return u"srup_tsr1"_s;
    return f == Family::Fresubj7 ? u"srup_subj"_s : u"srup_sumte"_s;
}

void storeListing(Database& local, Family f, const Listing& listing) {
    // Every field of the listing table, in its order (store/schema.cpp).
    const QList<ListingRow>& rows = listing.rows();
    const bool counts = listing.shape() == Shape::Counts;
    WriteTransaction w(local);
    // A value of the row before is given the next row's value in place.
    const auto put = [](QVariant& v, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // The value is overwritten in place only when the variant already holds the same type.
        // Otherwise, as with a variant that is still empty, a new one is made.
        if (v.typeId() == QMetaType::fromType<T>().id())
            *static_cast<T*>(v.data()) = value;
        else
            v = QVariant::fromValue(value);
    };
    // Values go in by position, so these indices must follow the table definition. The count table
    // has bab at 2 and the days at 5 to 11, while the text tables have bab last, at 6. A field
    // added or moved there has to be moved here as well.
    refillWorkTableByPosition(local, listingTable(f), rows.size(), [&](qsizetype k, QVariantList& v) {
        const ListingRow& r = rows[k];
        put(v[0], r.n_page);
        put(v[1], r.n_line);
        if (counts) {
            put(v[2], r.bab);
            put(v[3], r.name_subj);
            put(v[4], r.p_sum);
            for (int i = 0; i < 7; ++i) put(v[5 + i], r.days[i]);
        } else {
            put(v[2], r.name_subj);
            put(v[3], r.desc);
            put(v[4], r.csum);
            put(v[5], r.sum_week);
            put(v[6], r.bab);
        }
    });
    w.commit();
}

Listing storedListing(Database& local, Family f) {
    const Shape shape = familyInfo(f).shape;
    QList<ListingRow> rows;
    const TableDef& def = tableDef(listingTable(f));
    const auto at = [&def](const QString& field) { return def.fieldIndex(field); };
    const int page = at(u"n_page"_s), line = at(u"n_line"_s), bab = at(u"bab"_s), name = at(u"name_subj"_s);
    // Some of these fields belong to the other shape; their indices are used only in the branch of
    // the shape that has them. Looking all of them up once spares a search by name on each row.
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

namespace {

bool holdsSurrogate(const QString& text) {
    // Four characters at a time, most texts holding none: a lane is a
    // surrogate when its top five bits are 11011.
    constexpr quint64 top = 0xf800f800f800f800ULL, surrogate = 0xd800d800d800d800ULL;
    constexpr quint64 ones = 0x0001000100010001ULL, highs = 0x8000800080008000ULL;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype at = 0;
    for (; at + 4 <= n; at += 4) {
        quint64 word;
        // Copied rather than read through a cast pointer, because the text need not be aligned for
        // a 64-bit read.
        std::memcpy(&word, p + at, sizeof word);
        // The character 0xD83D keeps 0xD800 under the mask and becomes 0; the Thai 0x0E01 keeps
        // 0x0800 and becomes 0xD000.
        const quint64 x = (word & top) ^ surrogate;  // a zero lane is a surrogate
        // Subtracting 1 from a zero lane borrows and sets its top bit, while ~x shows that the bit
        // was clear before. The first such borrow needs a zero lane, so a text without surrogates
        // is not reported.
        if (((x - ones) & ~x & highs) != 0) return true;
    }
    // The last one to three characters, which do not fill a word, are tested singly.
    for (; at < n; ++at)
        if ((p[at].unicode() & 0xf800) == 0xd800) return true;
    return false;
}

}  // namespace

// Works out in memory what storedListing() would return, which saves reading the table back after
// a store. It must therefore follow the same rules: padded fields at full width, csum and sum_week
// without trailing blanks. No value is returned when a text holds a surrogate, and the caller then
// reads the table itself.
std::optional<Listing> asStored(const Listing& listing, Family f) {
    const TableDef& def = tableDef(listingTable(f));
    const auto width = [&def](const QString& field) { return def.field(field).width; };
    const int name = width(u"name_subj"_s);
    const bool counts = listing.shape() == Shape::Counts;
    // Widths are asked only for fields the shape's table has; those of the other shape stay 0 and
    // are not used.
    const int pSum = counts ? width(u"p_sum"_s) : 0;
    std::array<int, 7> days{};
    if (counts)
        for (int i = 0; i < 7; ++i) days[i] = width(dayFields()[i]);
    const int desc = counts ? 0 : width(u"desc"_s), csum = counts ? 0 : width(u"csum"_s);
    const int week = counts ? 0 : width(u"sum_week"_s);
    // A text the table gives back as it is: of its field's width, or for the
    // trimmed ones no longer and without blanks after it.
    const auto whole = [](const QString& text, int room) { return text.size() == room; };
    const auto trimmed = [](const QString& text, int room) {
        return text.size() <= room && (text.isEmpty() || text.back() != u' ');
    };
    // Rows built by the blocks come so already; the listing's rows are
    // shared until one must change.
    QList<ListingRow> rows = listing.rows();
    for (qsizetype k = 0; k < rows.size(); ++k) {
        // The const access keeps the list from detaching, so a listing whose rows all fit is never
        // copied.
        const ListingRow& r = std::as_const(rows)[k];
        bool foreign = holdsSurrogate(r.name_subj) || holdsSurrogate(r.p_sum) || holdsSurrogate(r.desc) ||
                       holdsSurrogate(r.csum) || holdsSurrogate(r.sum_week);
        for (const QString& day : r.days) foreign = foreign || holdsSurrogate(day);
        if (foreign) return std::nullopt;
        bool kept = whole(r.name_subj, name);
        if (counts) {
            kept = kept && whole(r.p_sum, pSum) && r.desc.isEmpty() && r.csum.isEmpty() && r.sum_week.isEmpty();
            for (int i = 0; i < 7; ++i) kept = kept && whole(r.days[i], days[i]);
        } else {
            kept = kept && whole(r.desc, desc) && trimmed(r.csum, csum) && trimmed(r.sum_week, week) &&
                   r.p_sum.isEmpty() && std::all_of(r.days.cbegin(), r.days.cend(), [](const QString& d) {
                       return d.isEmpty();
                   });
        }
        if (kept) continue;
        // Cut or padded to the field, the trimmed ones cut only past it
        // (their padding goes with the blanks after them); the fields of the
        // other shape empty.
        ListingRow s;
        s.n_page = r.n_page;
        s.n_line = r.n_line;
        s.bab = r.bab;
        s.name_subj = fit(r.name_subj, name);
        if (counts) {
            s.p_sum = fit(r.p_sum, pSum);
            for (int i = 0; i < 7; ++i) s.days[i] = fit(r.days[i], days[i]);
        } else {
            s.desc = fit(r.desc, desc);
            // Cut first and trimmed after, because the cut can leave blanks at the end: "ab  cd"
            // cut to 4 is "ab  ", which then becomes "ab".
            s.csum = rtrim(r.csum.size() > csum ? r.csum.left(csum) : r.csum);
            s.sum_week = rtrim(r.sum_week.size() > week ? r.sum_week.left(week) : r.sum_week);
        }
        rows[k] = std::move(s);
    }
    return Listing(listing.shape(), std::move(rows));
}

Listing keepListing(Database& local, Family f, const Listing& listing) {
    // The store comes first on both ways out, so the returned listing describes rows that are
    // already in the table.
    storeListing(local, f, listing);
    if (std::optional<Listing> kept = asStored(listing, f)) return std::move(*kept);
    return storedListing(local, f);
}

Listing rebuildListing(Database& data, Database& local, Family f) {
    // An empty listing is stored before the build starts, so rows of an earlier build are not left
    // in the table if this one breaks off.
    storeListing(local, f, Listing(familyInfo(f).shape));
    return keepListing(local, f, buildListing(data, f));
}

QStringList settingsFields(Family f) {
    const QString stem = familyInfo(f).stem;
    QStringList names;
    // loadSettings() and saveSettings() take these names by position: 0 is the second header, 1 to
    // 3 the footers, 4 all pages, 5 page numbers, 6 the emblem and 7 the footer mode. The order
    // here must change together with both. The last name ends in 0, or in 10 for Fresubj7.
    for (const auto* end : {"2", "4", "5", "6", "7", "8", "9"}) names << stem + QString::fromLatin1(end);
    names << stem + (f == Family::Fresubj7 ? u"10"_s : u"0"_s);
    return names;
}

TotalsSettings loadSettings(Database& data, Family f) {
    const QStringList n = settingsFields(f);
    const Record a = firstRow(data, u"address"_s);
    TotalsSettings s;
    s.header2 = alltrim(a.text(n[0]));
    // Footers lose only the blanks on their right, so an indent typed in front of the text
    // survives; the header loses both sides.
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
    // Moves to the row that loadSettings() reads; the values set below belong to that row and are
    // written together.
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
    // An empty listing gives no pages, and pressReports() then returns before it reads a layout.
    if (count == 0) return press;
    const int emblem = print::emblemPassed(in.emblem, imagepp1);
    // A number changed by emblemPassed() means the emblem asked for is not the one printed, and
    // the flag passes this on to the caller.
    press.emblemMissing = emblem != in.emblem;
    // A page out of range falls back to the first, not to the nearest: page 9 of 5 prints page 1.
    // With all pages chosen the number has no effect.
    const int chosen = in.page < 1 || in.page > count ? 1 : in.page;
    const int from = in.allPages ? 1 : chosen;
    const int to = in.allPages ? count : chosen;
    for (int i = from; i <= to; ++i) {
        PressPage p;
        p.page = i;
        // Parameter 2 is left out when the family's value is 0, instead of being passed as 0.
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
        // Mode 1 sets this on each page, any other mode on the last page of the listing only. The
        // test is against the whole count, so page 2 of 5 printed alone does not get it.
        p.dta.insert(18, in.footerMode == 1 || i == count);
        p.rows = listing.pageRows(i);
        press.pages << p;
    }
    return press;
}

QList<Report> pressReports(const Press& press, Family f, const QString& emblemFile, const QString& layoutsFolder) {
    QList<Report> reports;
    if (press.pages.isEmpty()) return reports;
    // Read once and shared by the reports of all pages.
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
    // Takes all rows of the listing, whichever page is chosen for printing.
    return writeExport(familyInfo(f).exportBase, listing.exportSheet());
}

}  // namespace ordavia::totals
