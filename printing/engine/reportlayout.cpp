/*
 * Turns the JSON description of a report layout into a ReportLayout: paper, margins, fonts, emblem
 * pictures and three bands of elements, grids among them. Reading runs top-down from load()
 * through parse(), parseBand() and parseElement() to parseGrid(). Each step hands its defaults
 * down and passes on a `where` text that names the place in fault messages and also serves as the
 * kind of a text that names none. The order inside parse() matters, since elements take their
 * pictures from m_folder and their base font from m_font. Texts are numbered by kind as they are
 * read, through a lookup that parse() empties at the end. kept() spares repeated reading by
 * comparing file stamps, and the last methods derive the page geometry from what was read.
 */
#include "printing/engine/reportlayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <optional>
#include <sys/stat.h>

#include "printing/engine/layoutrepeat.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// The reference lets setLayoutsFolder() write the same string that layoutsFolder() reads, one for
// the whole process. Empty means that no folder was set.
QString& folderSetting() {
    static QString folder;
    return folder;
}

// Every object of a layout lists the keys it may hold, so that a misspelt
// key is a fault the author sees, not a setting silently ignored.
void checkKeys(const QJsonObject& o, const QStringList& allowed, const QString& where) {
    // "comment" passes in each object checked here, so an author can annotate a layout; its value
    // is not read.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key() != u"comment"_s && !allowed.contains(it.key()))
            layoutFault(u"%1: unknown key \"%2\""_s.arg(where, it.key()));
}

// Only an absent key takes the fallback. A null or a quoted number such as "12" is present but no
// number, and so a fault.
double number(const QJsonObject& o, const QString& key, const QString& where, double fallback, bool required = false) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined()) {
        if (required) layoutFault(u"%1: \"%2\" is required"_s.arg(where, key));
        return fallback;
    }
    if (!v.isDouble()) layoutFault(u"%1: \"%2\" must be a number"_s.arg(where, key));
    return v.toDouble();
}

// The fallback goes through the same range test as a given value, so it must lie within low to
// high. The exception is a required key, where number() faults first: "periods" passes 0 although
// its range begins at 1.
int wholeNumber(const QJsonObject& o, const QString& key, const QString& where, int low, int high, int fallback,
                bool required = false) {
    const double v = number(o, key, where, fallback, required);
    // The comparison with int(v) catches fractions: 2.5 becomes 2, which differs, so it is a fault
    // and not rounded.
    if (v != int(v) || v < low || v > high)
        layoutFault(u"%1: \"%2\" must be a whole number from %3 to %4"_s.arg(where, key).arg(low).arg(high));
    return int(v);
}

// Millimetres on the paper. The position is required in each case; without sizeRequired a missing
// "w" or "h" becomes 0, which parseElement() then accepts only for a plain left-aligned text.
QRectF boxOf(const QJsonObject& o, const QString& where, bool sizeRequired) {
    return QRectF(number(o, u"x"_s, where, 0, true), number(o, u"y"_s, where, 0, true),
                  number(o, u"w"_s, where, 0, sizeRequired), number(o, u"h"_s, where, 0, sizeRequired));
}

// Overrides only the keys given and keeps the rest of `base`, so fonts chain from layout to grid
// to line. With a base of size 16, an object holding just "bold": true gives 16 bold.
FontSpec mergeFont(const FontSpec& base, const QJsonValue& json, const GridPosition& at, const QString& where) {
    FontSpec f = base;
    if (json.isUndefined()) return f;
    if (!json.isObject()) layoutFault(u"%1: \"font\" must be an object"_s.arg(where));
    const QJsonObject o = json.toObject();
    checkKeys(o, {u"family"_s, u"size"_s, u"bold"_s}, where + u" font"_s);
    if (o.contains(u"family"_s)) f.family = o.value(u"family"_s).toString();
    const QJsonValue size = o.value(u"size"_s);
    if (size.isDouble()) {
        if (size.toDouble() <= 0) layoutFault(u"%1: font size must be above 0"_s.arg(where));
        f.size = size.toDouble();
        // The base may carry a size template from an outer font. It has to go, or it would still
        // stand beside the fixed number given here.
        f.sizeText = {};
    } else if (size.isString()) {
        // The number already set stays as the fallback of an empty cell.
        f.sizeText = TextTemplate::compile(expandGridPosition(size.toString(), at));
    } else if (!size.isUndefined()) {
        layoutFault(u"%1: font size must be a number or a text such as \"{dta:3}\""_s.arg(where));
    }
    if (o.contains(u"bold"_s)) {
        if (!o.value(u"bold"_s).isBool()) layoutFault(u"%1: \"bold\" must be true or false"_s.arg(where));
        f.bold = o.value(u"bold"_s).toBool() ? 1 : 0;
    }
    return f;
}

// One of the names a key allows, as what it stands for; `options` in the
// order they are told to the author.
template <typename T>
T choice(const QJsonObject& o, const QString& key, const QList<std::pair<QString, T>>& options, const QString& where) {
    // An absent key or one that is no string reads as an empty name, matches no option and ends in
    // the fault. Callers with a default therefore test contains() before they call.
    const QString name = o.value(key).toString();
    QStringList names;
    for (const auto& [n, value] : options) {
        if (n == name) return value;
        names << n;
    }
    // No return follows, so this function relies on layoutFault() not coming back.
    layoutFault(u"%1: \"%2\" is one of %3"_s.arg(where, key, names.join(u", "_s)));
}

// The text keys shared by text elements and grid lines. `defaults` gives the
// alignment and font that apply where the object says nothing.
TextSpec parseText(const QJsonObject& o, const TextSpec& defaults, const GridPosition& at, const QString& where) {
    // Reduces the four source keys to one template text, so that painting has a single form to
    // deal with: "dta": 3 becomes "{dta:3}" and "field": "name" becomes "{name}". Grid positions
    // are put in before compiling, which is why each cell of a grid gets a template of its own.
    TextSpec t = defaults;
    int sources = 0;
    QString source;
    if (o.contains(u"text"_s)) {
        ++sources;
        source = o.value(u"text"_s).toString();
    }
    if (o.contains(u"field"_s)) {
        ++sources;
        source = u"{"_s + o.value(u"field"_s).toString() + u"}"_s;
    }
    if (o.contains(u"dta"_s)) {
        ++sources;
        source = u"{dta:"_s + QString::number(o.value(u"dta"_s).toInt()) + u"}"_s;
    }
    if (o.contains(u"value"_s)) {
        ++sources;
        source = u"{v:"_s + o.value(u"value"_s).toString() + u"}"_s;
    }
    // Presence is counted, not content, so an empty "text" is a valid source while two keys
    // together are a fault even if they agree.
    if (sources != 1) layoutFault(u"%1: give exactly one of text, field, dta, value"_s.arg(where));
    t.text = TextTemplate::compile(expandGridPosition(source, at));
    t.font = mergeFont(defaults.font, o.value(u"font"_s), at, where);
    // The two halves are split so that an object giving only "align" keeps the default's vertical
    // half, and the other way round. A grid line with "align": "left" stays vertically centred.
    Qt::Alignment h = t.align & Qt::AlignHorizontal_Mask;
    Qt::Alignment v = t.align & Qt::AlignVertical_Mask;
    if (o.contains(u"align"_s))
        h = choice<Qt::Alignment>(o, u"align"_s,
                                  {{u"left"_s, Qt::AlignLeft},
                                   {u"center"_s, Qt::AlignHCenter},
                                   {u"right"_s, Qt::AlignRight},
                                   {u"justify"_s, Qt::AlignJustify}},
                                  where);
    if (o.contains(u"valign"_s))
        v = choice<Qt::Alignment>(
            o, u"valign"_s, {{u"top"_s, Qt::AlignTop}, {u"middle"_s, Qt::AlignVCenter}, {u"bottom"_s, Qt::AlignBottom}},
            where);
    t.align = h | v;
    if (o.contains(u"wrap"_s)) t.wrap = o.value(u"wrap"_s).toBool();
    if (o.contains(u"fit"_s))
        t.fit = choice<TextSpec::Fit>(
            o, u"fit"_s,
            {{u"none"_s, TextSpec::Overflow}, {u"clip"_s, TextSpec::Clip}, {u"shrink"_s, TextSpec::Shrink}}, where);
    t.shrinkStep = number(o, u"shrinkStep"_s, where, t.shrinkStep);
    // The fraction is cut off before the range test: 100.9 counts as 100 and passes, 49.9 counts
    // as 49 and is a fault.
    t.condense = int(number(o, u"condense"_s, where, t.condense));
    if (t.condense < 50 || t.condense > 100) layoutFault(u"%1: \"condense\" must be 50 to 100"_s.arg(where));
    if (t.shrinkStep < 0) layoutFault(u"%1: \"shrinkStep\" must be 0 or more"_s.arg(where));
    // A text is a kind of its own unless it names one: the same place in
    // every row and every cell of a grid is one kind already.
    t.kind = defaults.kind.isEmpty() ? where : defaults.kind;
    // Texts anywhere in the layout that give the same name become one kind and share one number.
    // The "kind " prefix tells such names from kinds taken from a place, which begin with the
    // layout's name.
    if (o.contains(u"kind"_s)) {
        if (!o.value(u"kind"_s).isString() || o.value(u"kind"_s).toString().isEmpty())
            layoutFault(u"%1: \"kind\" must be a name"_s.arg(where));
        t.kind = u"kind "_s + o.value(u"kind"_s).toString();
    }
    return t;
}

// Used for text elements and for stacked lines alike. A key newly read in parseText() has to be
// added here too, or checkKeys() rejects it before it is read.
const QStringList kTextKeys{u"text"_s,   u"field"_s, u"dta"_s, u"value"_s,      u"font"_s, u"align"_s,
                            u"valign"_s, u"wrap"_s,  u"fit"_s, u"shrinkStep"_s, u"kind"_s, u"condense"_s};

bool shrinks(const QList<TextSpec>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const TextSpec& t) { return t.fit == TextSpec::Shrink; });
}

// Whether a text of `band` shrinks to fit, so that its kind is sized on each page first.
bool shrinks(const Band& band) {
    // Grid lines shrink by default, so a grid with at least one line counts here unless its lines
    // all choose another fit. Row headers, column headers and corners are looked through as well
    // as the cells, because each may set its own.
    for (const Element& e : band.elements) {
        if (e.kind == Element::Text && e.text.fit == TextSpec::Shrink) return true;
        if (e.kind != Element::Grid) continue;
        // parseElement() fills `grid` whenever it sets this kind, so the pointer is not null here.
        const GridSpec& g = *e.grid;
        for (const auto& lines : g.cellLines)
            if (shrinks(lines)) return true;
        for (const auto& lines : g.rowHeaders)
            if (shrinks(lines)) return true;
        for (const auto& h : g.headers) {
            if (shrinks(h.corner)) return true;
            for (const auto& lines : h.lines)
                if (shrinks(lines)) return true;
        }
    }
    return false;
}

// A list of stacked lines: a text, one object, or a list of texts and objects.
QList<TextSpec> parseLines(const QJsonValue& json, const TextSpec& defaults, const GridPosition& at,
                           const QString& where) {
    QList<TextSpec> lines;
    // A single value is treated as a list of one, so both forms share the loop; an empty list
    // gives no lines.
    const QJsonArray items = json.isArray() ? json.toArray() : QJsonArray{json};
    for (const QJsonValue& v : items) {
        // This text becomes the kind of a line that names none. It holds the line number but no
        // day or period, so the first lines of all cells are one kind and the second lines
        // another.
        const QString here = where + u" line "_s + QString::number(lines.size() + 1);
        if (v.isString()) {
            lines << parseText(QJsonObject{{u"text"_s, v}}, defaults, at, here);
        } else if (v.isObject()) {
            checkKeys(v.toObject(), kTextKeys, here);
            lines << parseText(v.toObject(), defaults, at, here);
        } else {
            layoutFault(u"%1: a line is a text or an object"_s.arg(here));
        }
    }
    return lines;
}

}  // namespace

// The folder set by the program wins over the environment variable, which wins over "layouts"
// beside the executable. It is worked out anew at each call, so a later change takes effect at the
// next load without a folder of its own.
QString layoutsFolder() {
    if (!folderSetting().isEmpty()) return folderSetting();
    const QString env = qEnvironmentVariable("ORDAVIA_LAYOUTS");
    if (!env.isEmpty()) return env;
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"layouts"_s);
}

// An empty folder takes the setting back, and the environment variable or the default applies
// again.
void setLayoutsFolder(const QString& folder) { folderSetting() = folder; }

// The resolved folder, not the argument, goes on to parse(), so that the fonts and pictures come
// from the same place as the layout even when `folder` is empty.
ReportLayout ReportLayout::load(const QString& name, const QString& folder) {
    const QString dir = folder.isEmpty() ? layoutsFolder() : folder;
    QFile file(QDir(dir).filePath(name + u".json"_s));
    if (!file.open(QIODevice::ReadOnly)) layoutFault(u"report layout %1 is missing (%2)"_s.arg(name, file.fileName()));
    return parse(file.readAll(), name, dir);
}

// Answers the layout as last read while the stamps of both its file and fonts.json are unchanged,
// and reads it again otherwise. Callers get a copy of their own, so changing it leaves the kept
// one alone.
ReportLayout ReportLayout::kept(const QString& name, const QString& folder) {
    // A file's stamp: when it was last written and its size; a missing file
    // has none. Taken straight from the file system, as a press asks at
    // every page whether its layout or the fonts have changed.
    struct Stamp {
        // The size of -1 sets a missing file apart from an existing empty one, whose size is 0.
        qint64 seconds = 0, nanoseconds = 0, size = -1;
        bool operator==(const Stamp&) const = default;
    };
    const auto stamp = [](const QByteArray& path) {
        struct stat st {};
        if (::stat(path.constData(), &st) != 0) return Stamp{};
        return Stamp{qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), qint64(st.st_size)};
    };
    struct Kept {
        QByteArray layoutPath, fontsPath;
        Stamp layout, fonts;
        std::optional<ReportLayout> read;
    };
    static QHash<QString, Kept> kept;
    const QString dir = folder.isEmpty() ? layoutsFolder() : folder;
    // The resolved folder is part of the key, so after setLayoutsFolder() the same name finds a
    // different entry. The line break keeps folder and name from running together, as "ab" with
    // "c" and "a" with "bc" would.
    const QString key = dir + u'\n' + name;
    auto it = kept.find(key);
    if (it == kept.end()) {
        // The paths are built and encoded once per entry; later calls need only the two stat()
        // calls.
        const QDir d(dir);
        Kept k;
        // The paths load() opens.
        k.layoutPath = QFile::encodeName(d.filePath(name + u".json"_s));
        k.fontsPath = QFile::encodeName(d.filePath(u"fonts.json"_s));
        it = kept.insert(key, k);
    }
    // Stamps are taken before the files are read. If one is written during the load, the older
    // stamp is stored, the next call sees a difference and reads again; stamps taken afterwards
    // could hide that change.
    const Stamp layout = stamp(it->layoutPath), fonts = stamp(it->fontsPath);
    if (it->read && it->layout == layout && it->fonts == fonts) return *it->read;
    ReportLayout read = load(name, folder);
    // The entry changes only once load() has returned, so a layout that faults does not replace
    // the one kept or its stamps.
    it->layout = layout;
    it->fonts = fonts;
    it->read = read;
    return read;
}

// Works in a fixed order: folder and fonts first, then the base font, then the emblems and bands
// that build on them. The check against the paper height comes last, since it needs the size, both
// margins and all three bands.
ReportLayout ReportLayout::parse(const QByteArray& json, const QString& name, const QString& folder) {
    ReportLayout l;
    l.m_name = name;
    l.m_folder = folder;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (!doc.isObject()) layoutFault(u"layout %1: %2 at offset %3"_s.arg(name, error.errorString()).arg(error.offset));
    const QJsonObject o = doc.object();
    checkKeys(o,
              {u"paper"_s, u"orientation"_s, u"margins"_s, u"font"_s, u"emblems"_s, u"pageHeader"_s, u"detail"_s,
               u"pageFooter"_s},
              u"layout "_s + name);
    l.m_fonts = FontMap::load(folder);

    const QJsonValue paper = o.value(u"paper"_s);
    if (paper.isObject()) {
        const QJsonObject p = paper.toObject();
        checkKeys(p, {u"width"_s, u"height"_s}, name + u" paper"_s);
        // A paper of its own is given in millimetres, and both sides are required.
        l.m_pageSize = QPageSize(QSizeF(number(p, u"width"_s, name, 0, true), number(p, u"height"_s, name, 0, true)),
                                 QPageSize::Millimeter);
    } else {
        static const QMap<QString, QPageSize::PageSizeId> sizes{
            {u"A3"_s, QPageSize::A3},       {u"A4"_s, QPageSize::A4},      {u"A5"_s, QPageSize::A5},
            {u"B4"_s, QPageSize::B4},       {u"B5"_s, QPageSize::B5},      {u"Letter"_s, QPageSize::Letter},
            {u"Legal"_s, QPageSize::Legal}, {u"Folio"_s, QPageSize::Folio}};
        // An absent "paper" means A4; a name outside the table is a fault.
        const QString id = paper.toString(u"A4"_s);
        if (!sizes.contains(id))
            layoutFault(u"layout %1: paper \"%2\" is none of A3, A4, A5, B4, B5, Letter, Legal, Folio"_s.arg(name, id));
        l.m_pageSize = QPageSize(sizes.value(id));
    }
    if (o.contains(u"orientation"_s))
        l.m_orientation = choice<QPageLayout::Orientation>(
            o, u"orientation"_s, {{u"portrait"_s, QPageLayout::Portrait}, {u"landscape"_s, QPageLayout::Landscape}},
            u"layout "_s + name);

    const QJsonObject margins = o.value(u"margins"_s).toObject();
    checkKeys(margins, {u"top"_s, u"bottom"_s}, name + u" margins"_s);
    l.m_top = number(margins, u"top"_s, name, 10);
    l.m_bottom = number(margins, u"bottom"_s, name, 10);

    // All parts of the base font are set here, so a layout without "font", or with only some of
    // its keys, still ends up with a complete one.
    l.m_font.family = u"Angsana New"_s;
    l.m_font.size = 16;
    l.m_font.bold = 0;
    l.m_font = mergeFont(l.m_font, o.value(u"font"_s), {}, u"layout "_s + name);

    const QJsonObject emblems = o.value(u"emblems"_s).toObject();
    for (auto it = emblems.begin(); it != emblems.end(); ++it) {
        // toInt() gives 0 for a key that is no number, so the range test catches those too. That
        // includes "comment", as this object does not go through checkKeys(). Choice 4 is refused
        // because its picture comes with the report's data.
        const int choice = it.key().toInt();
        if (choice < 1 || choice > 3)
            layoutFault(u"layout %1: the layout holds the pictures of emblem choices 1 to 3 only"_s.arg(name));
        l.m_emblems.insert(choice, l.picturePath(it.value().toString(), name));
    }

    // A band left out reads as an empty object and becomes one of height 0 without elements.
    l.m_header = l.parseBand(o.value(u"pageHeader"_s).toObject(), name + u" pageHeader"_s, false);
    l.m_detail = l.parseBand(o.value(u"detail"_s).toObject(), name + u" detail"_s, true);
    l.m_footer = l.parseBand(o.value(u"pageFooter"_s).toObject(), name + u" pageFooter"_s, false);
    l.m_fitsByKind = shrinks(l.m_header) || shrinks(l.m_detail) || shrinks(l.m_footer);
    // The lookup serves only while texts are being numbered. What stays is the list of kinds in
    // m_kinds and the number in each text.
    l.m_kindNumbers = {};
    // At least one detail row must fit between header and footer. The 0.01 mm forgives rounding in
    // sums of fractions: on A4 portrait, 10 + 30 + 240 + 7 + 10 = 297 passes, while a detail of
    // 240.5 is a fault.
    if (l.m_top + l.m_header.height + l.m_detail.height + l.m_footer.height + l.m_bottom > l.paperMm().height() + 0.01)
        layoutFault(u"layout %1: margins and bands are taller than the paper"_s.arg(name));
    return l;
}

// A relative name is taken from the layout's folder, an absolute one as it stands. Existence is
// tested while reading, so a missing picture stops the layout from loading and does not first show
// up on paper.
QString ReportLayout::picturePath(const QString& file, const QString& where) const {
    if (file.isEmpty()) layoutFault(u"%1: a picture needs a file name"_s.arg(where));
    const QString path = QDir(m_folder).absoluteFilePath(file);
    if (!QFileInfo::exists(path)) layoutFault(u"%1: picture %2 is missing"_s.arg(where, path));
    return path;
}

// The three keys about rows and columns are allowed in the detail band only, so in a header or
// footer they are faults. Not const, because the elements' texts draw their kind numbers from this
// layout.
Band ReportLayout::parseBand(const QJsonObject& o, const QString& where, bool detail) {
    QStringList keys{u"height"_s, u"elements"_s};
    if (detail) keys << u"rowsPerPage"_s << u"columns"_s << u"columnWidth"_s;
    checkKeys(o, keys, where);
    Band b;
    // Required as soon as the band holds any key, so elements cannot be given without a height.
    b.height = number(o, u"height"_s, where, 0, !o.isEmpty());
    if (b.height < 0) layoutFault(u"%1: height below 0"_s.arg(where));
    if (detail) {
        // 0, the default, sets no limit of its own: rowsPerPage() then takes as many rows as fit.
        b.rowsPerPage = wholeNumber(o, u"rowsPerPage"_s, where, 0, 1000, 0);
        b.columns = wholeNumber(o, u"columns"_s, where, 1, 20, 1);
        // With several columns a width is required, as there is no default distance between them;
        // a single column does without.
        b.columnWidth = number(o, u"columnWidth"_s, where, 0, b.columns > 1);
    }
    // Repeats are expanded before the numbering below, so element numbers in messages, and the
    // kinds taken from them, count the expanded list and not the entries in the file.
    const QJsonArray elements = expandRepeats(o.value(u"elements"_s).toArray(), where);
    for (qsizetype i = 0; i < elements.size(); ++i)
        b.elements << parseElement(elements.at(i).toObject(), where + u" element "_s + QString::number(i + 1));
    return b;
}

// Each type checks against its own list of keys, so a key that is right for one type, such as "x1"
// for a line, is a fault in another. The conditions are read at the end for all types alike,
// without a grid position.
Element ReportLayout::parseElement(const QJsonObject& o, const QString& where) {
    Element e;
    const QString type = o.value(u"type"_s).toString();
    const QStringList common{u"type"_s, u"when"_s, u"unless"_s};
    if (type == u"text"_s) {
        checkKeys(o, common + kTextKeys + QStringList{u"x"_s, u"y"_s, u"w"_s, u"h"_s}, where);
        e.kind = Element::Text;
        e.box = boxOf(o, where, false);
        TextSpec defaults;
        defaults.align = Qt::AlignLeft | Qt::AlignTop;
        defaults.font = m_font;
        e.text = parseText(o, defaults, {}, where);
        // Has to follow parseText(), which settles the kind, and come before `e` is copied into
        // the band.
        numberKind(e.text);
        const Qt::Alignment h = e.text.align & Qt::AlignHorizontal_Mask;
        // Without a width there is nothing to wrap in, fit to or align against, so only a
        // left-aligned, overflowing text may leave "w" out.
        if (e.box.width() <= 0 && (e.text.wrap || h != Qt::AlignLeft || e.text.fit != TextSpec::Overflow))
            layoutFault(u"%1: wrap, fit and an alignment other than left need a width \"w\""_s.arg(where));
    } else if (type == u"image"_s) {
        checkKeys(o, common + QStringList{u"x"_s, u"y"_s, u"w"_s, u"h"_s, u"emblem"_s, u"file"_s}, where);
        e.kind = Element::Image;
        e.box = boxOf(o, where, true);
        // The two tests are equal when both keys are given or neither is, so one comparison
        // catches both faults.
        if (o.contains(u"emblem"_s) == o.contains(u"file"_s))
            layoutFault(u"%1: an image has either \"emblem\" or \"file\""_s.arg(where));
        if (o.contains(u"emblem"_s))
            e.emblem = TextTemplate::compile(o.value(u"emblem"_s).toString());
        else
            e.file = picturePath(o.value(u"file"_s).toString(), where);
    } else if (type == u"line"_s) {
        checkKeys(o, common + QStringList{u"x1"_s, u"y1"_s, u"x2"_s, u"y2"_s, u"width"_s}, where);
        e.kind = Element::Line;
        e.line = QLineF(number(o, u"x1"_s, where, 0, true), number(o, u"y1"_s, where, 0, true),
                        number(o, u"x2"_s, where, 0, true), number(o, u"y2"_s, where, 0, true));
        e.penWidth = number(o, u"width"_s, where, 0.2);
    } else if (type == u"box"_s) {
        checkKeys(o, common + QStringList{u"x"_s, u"y"_s, u"w"_s, u"h"_s, u"width"_s}, where);
        e.kind = Element::Box;
        e.box = boxOf(o, where, true);
        e.penWidth = number(o, u"width"_s, where, 0.2);
    } else if (type == u"grid"_s) {
        e.kind = Element::Grid;
        e.box = boxOf(o, where, true);
        e.grid = parseGrid(o, where);
    } else {
        layoutFault(u"%1: type \"%2\" is none of text, image, line, box, grid"_s.arg(where, type));
    }
    e.when = Condition::parse(o.value(u"when"_s), {}, where);
    e.unless = Condition::parse(o.value(u"unless"_s), {}, where);
    return e;
}

// The result is shared and const, so copies of an element or a whole layout point to the same grid
// without copying its cells. The texts must therefore be numbered before it is returned.
std::shared_ptr<const GridSpec> ReportLayout::parseGrid(const QJsonObject& o, const QString& where) {
    checkKeys(o, {u"type"_s,    u"when"_s,      u"unless"_s,        u"x"_s,          u"y"_s,
                  u"w"_s,       u"h"_s,         u"days"_s,          u"periods"_s,    u"cell"_s,
                  u"lines"_s,   u"rowHeader"_s, u"columnHeaders"_s, u"columnWhen"_s, u"columnUnless"_s,
                  u"rowWhen"_s, u"rowUnless"_s, u"border"_s,        u"outline"_s,    u"font"_s},
              where);
    auto g = std::make_shared<GridSpec>();
    // 0 days is allowed and makes a grid of column headers alone; at least one period is required.
    g->days = wholeNumber(o, u"days"_s, where, 0, 7, 0, true);
    g->periods = wholeNumber(o, u"periods"_s, where, 1, 14, 0, true);
    g->border = number(o, u"border"_s, where, 0.2);
    g->outline = number(o, u"outline"_s, where, 0.4);

    TextSpec defaults;
    defaults.align = Qt::AlignHCenter | Qt::AlignVCenter;
    // The grid's font builds on the layout's, and each line's font builds on this one in
    // parseText().
    defaults.font = mergeFont(m_font, o.value(u"font"_s), {}, where);
    // A grid's texts stand in boxes: each fits its slot, in its kind's size.
    defaults.fit = TextSpec::Shrink;

    const QJsonObject rowHeader = o.value(u"rowHeader"_s).toObject();
    checkKeys(rowHeader, {u"width"_s, u"lines"_s}, where + u" rowHeader"_s);
    g->rowHeaderWidth = number(rowHeader, u"width"_s, where + u" rowHeader"_s, 0, !rowHeader.isEmpty());

    const QString cell = o.value(u"cell"_s).toString();
    if (cell.isEmpty() && o.contains(u"lines"_s))
        layoutFault(u"%1: cell lines need a \"cell\" pattern such as \"a{day}{period:02}\""_s.arg(where));
    for (int day = 1; day <= g->days; ++day) {
        const GridPosition atDay{day, 0};
        // A day without lines still appends an empty list, so that entry day - 1 belongs to the
        // day in rowHeaders, rowWhen and rowUnless alike.
        g->rowHeaders << (rowHeader.contains(u"lines"_s)
                              ? parseLines(rowHeader.value(u"lines"_s), defaults, atDay, where + u" rowHeader"_s)
                              : QList<TextSpec>{});
        g->rowWhen << Condition::parse(o.value(u"rowWhen"_s), atDay, where + u" rowWhen"_s);
        g->rowUnless << Condition::parse(o.value(u"rowUnless"_s), atDay, where + u" rowUnless"_s);
        for (int period = 1; period <= g->periods; ++period) {
            const GridPosition at{day, period};
            // Cells are stored day by day in one flat list, at index (day - 1) * periods + period
            // - 1. With 8 periods, day 2 period 3 is at 8 + 2 = 10. cellFields and cellLines grow
            // together, empty entries included, or the index would point to different cells in the
            // two.
            g->cellFields << expandGridPosition(cell, at);
            g->cellLines << (o.contains(u"lines"_s) ? parseLines(o.value(u"lines"_s), defaults, at, where + u" cell"_s)
                                                    : QList<TextSpec>{});
        }
    }
    for (int period = 1; period <= g->periods; ++period) {
        // A column runs through all days, so only the period is filled in and the day stays 0.
        const GridPosition at{0, period};
        g->columnWhen << Condition::parse(o.value(u"columnWhen"_s), at, where + u" columnWhen"_s);
        g->columnUnless << Condition::parse(o.value(u"columnUnless"_s), at, where + u" columnUnless"_s);
    }
    const QJsonArray headers = o.value(u"columnHeaders"_s).toArray();
    for (qsizetype i = 0; i < headers.size(); ++i) {
        const QString here = where + u" columnHeader "_s + QString::number(i + 1);
        const QJsonObject h = headers.at(i).toObject();
        checkKeys(h, {u"height"_s, u"lines"_s, u"corner"_s}, here);
        GridSpec::Header header;
        header.height = number(h, u"height"_s, here, 0, true);
        for (int period = 1; period <= g->periods; ++period)
            header.lines << (h.contains(u"lines"_s) ? parseLines(h.value(u"lines"_s), defaults, {0, period}, here)
                                                    : QList<TextSpec>{});
        if (h.contains(u"corner"_s))
            header.corner = parseLines(h.value(u"corner"_s), defaults, {}, here + u" corner"_s);
        g->headers << header;
    }
    // Lines of one place share a kind across the grid: 5 days of 8 periods with two unnamed lines
    // make 80 texts but only two kinds.
    for (auto& lines : g->rowHeaders) numberKinds(lines);
    for (auto& lines : g->cellLines) numberKinds(lines);
    for (auto& h : g->headers) {
        for (auto& lines : h.lines) numberKinds(lines);
        numberKinds(h.corner);
    }
    double headerHeight = 0;
    for (const auto& h : g->headers) headerHeight += h.height;
    const double height = o.value(u"h"_s).toDouble();
    // With days, the headers must be lower than the grid, so that some height is left for cells;
    // without days they may fill it exactly. Two headers of 6 in a height of 12 pass with 0 days
    // and are a fault with 5. The row header must be narrower than the grid in both cases.
    if ((g->days > 0 ? headerHeight >= height : headerHeight > height + 0.01) ||
        g->rowHeaderWidth >= o.value(u"w"_s).toDouble())
        layoutFault(u"%1: headers leave no room for the cells"_s.arg(where));
    return g;
}

void ReportLayout::numberKinds(QList<TextSpec>& texts) {
    for (TextSpec& t : texts) numberKind(t);
}

// Numbers are handed out from 0 in the order kinds are first met, so a text's number is also the
// index of its kind in m_kinds. A kind met again gets the number it already has.
void ReportLayout::numberKind(TextSpec& text) {
    auto it = m_kindNumbers.constFind(text.kind);
    if (it == m_kindNumbers.cend()) {
        it = m_kindNumbers.insert(text.kind, int(m_kinds.size()));
        m_kinds << text.kind;
    }
    text.kindNumber = *it;
}

QPageLayout ReportLayout::pageLayout() const {
    // The margins are 0 because the layout's own top and bottom margins are reckoned in
    // rowsPerPage() and the height check; setting them here as well would count them twice.
    return QPageLayout(m_pageSize, m_orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSizeF ReportLayout::paperMm() const {
    const QSizeF s = m_pageSize.size(QPageSize::Millimeter);
    // The page size is held upright, so landscape swaps its sides: A4 becomes 297 wide and 210
    // high.
    return m_orientation == QPageLayout::Landscape ? s.transposed() : s;
}

// On A4 portrait with margins of 10 each, a header of 30 and a footer of 7, the room is 240.
// Detail rows of 60 in two columns give 4 * 2 = 8. A "rowsPerPage" of 6 lowers that to 6, while 50
// leaves it at 8.
int ReportLayout::rowsPerPage() const {
    const double room = paperMm().height() - m_top - m_bottom - m_header.height - m_footer.height;
    // The 0.01 keeps a row that fits exactly from being lost when rounding leaves the room a hair
    // short, as int() cuts down. A detail of height 0 counts as one row per column, which also
    // avoids dividing by 0.
    const int fit = (m_detail.height > 0 ? int((room + 0.01) / m_detail.height) : 1) * m_detail.columns;
    const int rows = m_detail.rowsPerPage > 0 ? std::min(m_detail.rowsPerPage, fit) : fit;
    // At least 1, so that a caller who splits rows into pages by this number moves forward.
    return std::max(rows, 1);
}

}  // namespace ordavia
