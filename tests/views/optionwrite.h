#pragma once

#include <QVariantMap>

class ArrangeFixture;

// Writes fields of the one option record from the fixture's other computer,
// then reads the record again into this computer's work area.
void setOption(ArrangeFixture& f, const QVariantMap& values);
