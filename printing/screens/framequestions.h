#pragma once

// The frame's questions, asked alike by every print page: the save question
// of the settings kept in the school record, and the export's question and
// closing word around the export table.

#include <QString>

#include "store/message.h"

namespace ordavia::print {

// The question before the settings are written into the school record.
Message saveSettingsQuestion();
// The export's question: Ok goes to `path`; the title names `subject`.
Message exportQuestion(const QString& path, const QString& subject);
// Asks `ask`; on Ok readies the export table and answers true.
bool askExport(const Message& ask);
// The closing word of an export that wrote its file: `text`.
void tellExported(const QString& text);

}  // namespace ordavia::print
