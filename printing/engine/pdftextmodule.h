#pragma once

// The seam between the PDF text layer's module and the program that loads it.

#include <QByteArray>
#include <QList>

#include "printing/engine/pdftext.h"

namespace ordavia {

// The module's file (without ".so") and its entries. The first does
// addTextLayer's work, `result` set as addTextLayer answers.
inline constexpr char kPdfTextModule[] = "ordavia-pdftext";
inline constexpr char kPdfTextLayerEntry[] = "ordavia_add_text_layer";
using PdfTextLayerEntry = void (*)(const QByteArray* pdf, const QList<PdfTextRun>* runs, PdfTextResult* result);

// The second makes the same layer while the file is being written: each
// page handed over as the writer ends it is marked on a thread of the
// module's while the report paints on, and when the file is whole only the
// pages not handed over, or not as they stand in the file, are marked then.
class PdfTextPages {
public:
    virtual ~PdfTextPages() = default;
    // What the writer wrote at the end of a page (the page object to the
    // content stream's length), and the runs drawn on that page.
    virtual void page(QByteArray written, QList<PdfTextRun> runs) = 0;
    // The whole file with its layer, as addTextLayer makes it with the runs
    // of the pages handed over followed by `later`, those drawn since.
    virtual PdfTextResult finish(const QByteArray& pdf, QList<PdfTextRun> later) = 0;
};
inline constexpr char kPdfTextPagesEntry[] = "ordavia_text_layer_pages";
using PdfTextPagesEntry = PdfTextPages* (*)();

}  // namespace ordavia
