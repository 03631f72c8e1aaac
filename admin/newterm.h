// newterm (menu 116) and newdata (menu 117): a new term, and a new start of the whole data.
#pragma once

#include "shell/platform.h"

namespace ordavia::admin {

// The messages of a new term: three confirmations (OK the default), the
// subject question (Yes/No, No the default) and the done message.
struct NewTermTexts {
    Message warn;
    Message twoMore;
    Message oneMore;
    Message subjects;
    Message done;
};
NewTermTexts newTermTexts();

// The messages of a new start: two confirmations (Cancel the default), the
// subject question and the done message.
struct NewStartTexts {
    Message warn;
    Message askAgain;
    Message subjects;
    Message done;
};
NewStartTexts newStartTexts();

// A new term (menu code 116), run by the dispatcher on the server after the
// supervisor password and the work-alone confirmation, with no work area
// open. After three confirmations it takes the data for itself alone
// (refused through the error table while another program has it open,
// nothing changed), asks whether to reset the subject codes, then in one
// write transaction blanks every timetable, summary and subject board
// (store/newterm.h): a failure changes nothing. It gives the data back for
// shared use, opens the week settings in edit mode for the new term and
// year, and tells that it is done, however the week settings were left.
// Answers whether the job ran to its end (also when ended by a Cancel).
bool newterm();

// A new start (menu code 117), run as newterm is. After two confirmations
// it asks for a new supervisor password, twice (fnewpass): the data never
// stays without one. Then, alone with the data and in one write transaction,
// it erases teachers, class groups and rooms down to their starter records,
// resets the subject codes when asked, and stores the new password hashed.
// Users, week settings and the school record stay.
bool newdata();

}  // namespace ordavia::admin
