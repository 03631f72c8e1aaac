#pragma once

// The seam between the PDF text layer's module and the program that loads it.

#include <QByteArray>
#include <QList>

#include "printing/engine/pdftext.h"

namespace ordavia {

// The module's file (without ".so") and its one entry: addTextLayer's work,
// `result` set as addTextLayer answers.
inline constexpr char kPdfTextModule[] = "ordavia-pdftext";
inline constexpr char kPdfTextLayerEntry[] = "ordavia_add_text_layer";
using PdfTextLayerEntry = void (*)(const QByteArray* pdf, const QList<PdfTextRun>* runs, PdfTextResult* result);

}  // namespace ordavia
