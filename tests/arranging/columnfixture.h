#pragma once

// Driving the period-column job's screen offscreen: the job asked for, the
// week settings and the blocking list that it opens recorded.
#include <QString>
#include <QStringList>
#include <functional>

#include "arranging/columnjob.h"

namespace ordavia {
class ScriptedPlatform;
}

// Registers stand-ins for the week settings and the blocking list that
// record their openings (with dta(41), or dta(5) and dta(6), and whether the
// data was then held alone) into `log`; `onList` runs inside the list.
void recordColumnDoors(QStringList& log, std::function<void()> onList = {});

// Opens fpelka2, chooses `action`, types `column` into the column box,
// presses F12 and then Esc; the platform answers the question with `answer`.
// Answers whether the screen was still open after the job (a refused or
// failed job closes it).
bool runColumnScreen(ordavia::ScriptedPlatform& platform, ordavia::arranging::ColumnAction action, int column,
                     bool answerOk = true);
