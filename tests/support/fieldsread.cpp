/*
 * Builds rows in memory, one full and one cut down to chosen fields, so that a routine's results
 * on both can be compared.
 */
#include "fieldsread.h"

#include "store/schema.h"

namespace ordavia::test {

Record everyFieldFilled(const TableDef& def) {
    Record row(&def);
    for (const Field& f : def.fields) {
        // Each text starts with its field's name, which tells text fields apart.
        if (f.type == FieldType::Number)
            row.set(f.name, 7);
        else if (f.type == FieldType::Logical)
            row.set(f.name, true);
        else
            row.set(f.name, (f.name + QStringLiteral("-x ")).repeated(20));
    }
    return row;
}

Record onlyFields(const Record& row, const QStringList& fields) {
    Record only(row.def());
    for (const QString& f : fields) only.set(f, row.value(f));
    return only;
}

}  // namespace ordavia::test
