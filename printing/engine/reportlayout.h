#pragma once

#include <QHash>
#include <QLineF>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QVector>
#include <memory>

#include "printing/engine/fontmap.h"
#include "printing/engine/texttemplate.h"

class QJsonObject;

namespace ordavia {

// A font as a layout gives it: the Windows name (mapped through the font
// setting when painted), the size in points (a number or a template such as
// "{dta:3}", evaluated on each page) and boldness. Unset parts come from the
// layout's default font.
struct FontSpec {
    QString family;
    double size = 0;        // used when sizeText is empty
    TextTemplate sizeText;  // a size read from the report's data
    int bold = -1;          // -1 unset, 0 regular, 1 bold
};

// One text to paint: a template, its font, its place inside its box.
struct TextSpec {
    TextTemplate text;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    enum Fit { Overflow, Clip, Shrink } fit = Overflow;
    double shrinkStep = 0;  // points; a shrunk size is rounded down to a whole number of steps (0: to 0.1 pt)
    // The kind of line this text is: the layout's "kind", else the element (a
    // grid's line N in every cell is one kind). Every shrinking text of a kind
    // prints in one size on a page, the size at which the kind's longest text
    // of that page fits its box.
    QString kind;
    // The kind's place in its layout's kinds(), given as the layout is read:
    // a page looks its texts' kinds up by it, not by their names.
    int kindNumber = -1;
    // The narrowest its letters may be set, in percent of their width, before
    // its kind shrinks under the smallest size that reads: a kind whose box is
    // too narrow for its longest text at 6 pt but tall enough is set at 6 pt,
    // condensed as far as needed (100: never condensed).
    int condense = 100;
};

// A grid of day rows by period columns whose cells are fields named by a
// pattern ("a{day}{period:02}"), each cell printed as stacked text lines.
// Every text and condition is compiled once per position when the layout is read.
struct GridSpec {
    int days = 0;
    int periods = 0;
    double rowHeaderWidth = 0;
    double border = 0.2;   // mm; 0: no inner lines
    double outline = 0.4;  // mm; 0: no outer box

    struct Header {
        double height = 0;
        QVector<QList<TextSpec>> lines;  // per period (index period - 1)
        QList<TextSpec> corner;
    };
    QList<Header> headers;                        // column headers, top to bottom
    QVector<QList<TextSpec>> rowHeaders;          // per day
    QVector<QString> cellFields;                  // per (day - 1) * periods + (period - 1)
    QVector<QList<TextSpec>> cellLines;           // the same index
    QVector<Condition> columnWhen, columnUnless;  // per period
    QVector<Condition> rowWhen, rowUnless;        // per day
};

struct Element {
    enum Kind { Text, Image, Line, Box, Grid } kind = Text;
    QRectF box;  // mm, relative to the band's top-left; Line uses `line`
    QLineF line;
    double penWidth = 0.2;  // mm, lines and boxes
    TextSpec text;
    TextTemplate emblem;  // image: the emblem choice 1..5
    QString file;         // image: a picture beside the layouts, absolute once read
    Condition when, unless;
    std::shared_ptr<const GridSpec> grid;
};

struct Band {
    double height = 0;       // mm
    int rowsPerPage = 0;     // detail band: 0 = as many as fit
    int columns = 1;         // detail band: rows side by side, filling across then down
    double columnWidth = 0;  // mm between the left edges of side-by-side rows
    QList<Element> elements;
};

// A report layout file `NAME.json` of the layouts folder, read and checked
// whole. The format is described in printing/engine/LAYOUTS.md.
class ReportLayout {
public:
    // Reads `folder`/`name`.json, or the layouts folder beside the program when
    // `folder` is empty. Throws StoreError(kLayoutFault) when the file is
    // missing or malformed, naming the file and the fault.
    static ReportLayout load(const QString& name, const QString& folder = {});
    // As load, parsing the file only when it, or the folder's fonts.json,
    // no longer stands as it was last parsed (time and size): a press of
    // one page spends as long parsing a timetable layout as printing it. A
    // layout that cannot be read is never kept, so it fails again.
    static ReportLayout kept(const QString& name, const QString& folder = {});
    // The same from text; `folder` is where its pictures and fonts.json are.
    static ReportLayout parse(const QByteArray& json, const QString& name, const QString& folder);

    const QString& name() const { return m_name; }
    const QString& folder() const { return m_folder; }
    QPageLayout pageLayout() const;  // paper and orientation, no margins
    QSizeF paperMm() const;          // width and height as printed (orientation applied)
    double topMargin() const { return m_top; }
    double bottomMargin() const { return m_bottom; }
    const Band& pageHeader() const { return m_header; }
    const Band& detail() const { return m_detail; }
    const Band& pageFooter() const { return m_footer; }
    const FontSpec& defaultFont() const { return m_font; }
    const FontMap& fonts() const { return m_fonts; }
    // Whether any text shrinks to fit: its kind's size is then found on each page before it is painted.
    bool fitsByKind() const { return m_fitsByKind; }
    // The picture of emblem choice 1..3, an absolute path; empty when the layout has none.
    QString emblemFile(int choice) const { return m_emblems.value(choice); }
    // Detail rows on one page (at least 1).
    int rowsPerPage() const;
    // The kinds of its texts, each once: TextSpec::kindNumber is a place in it.
    const QStringList& kinds() const { return m_kinds; }

private:
    Band parseBand(const QJsonObject& o, const QString& where, bool detail);
    Element parseElement(const QJsonObject& o, const QString& where);
    std::shared_ptr<const GridSpec> parseGrid(const QJsonObject& o, const QString& where);
    void numberKinds(QList<TextSpec>& texts);
    void numberKind(TextSpec& text);
    QString picturePath(const QString& file, const QString& where) const;

    QString m_name;
    QString m_folder;
    QPageSize m_pageSize;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    double m_top = 10;
    double m_bottom = 10;
    FontSpec m_font;
    FontMap m_fonts;
    QMap<int, QString> m_emblems;
    Band m_header, m_detail, m_footer;
    bool m_fitsByKind = false;
    QStringList m_kinds;
    QHash<QString, int> m_kindNumbers;  // while it is read: the places in m_kinds
};

// The layouts folder beside the program: the one set by setLayoutsFolder(),
// else $ORDAVIA_LAYOUTS, else "layouts" beside the executable.
QString layoutsFolder();
void setLayoutsFolder(const QString& folder);

}  // namespace ordavia
