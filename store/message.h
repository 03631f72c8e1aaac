#pragma once

#include <QString>
#include <functional>

namespace ordavia {

// Icons of a message, numbered as the platform's message codes number them.
enum class Icon { None = 0, Stop = 16, Question = 32, Warning = 48, Information = 64 };
// Button sets of a message.
enum class Buttons { Ok = 0, OkCancel = 1, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
// What the user answered; closing the box answers Cancel (No for Yes/No, OK for OK alone).
enum class Answer { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

// The platform's number codes of a message: a button set, an icon and the
// default button added together (1 + 32 + 256: OK and Cancel, the question
// icon, Cancel the default).
inline constexpr int kOk = 0;
inline constexpr int kOkCancel = 1;
inline constexpr int kYesNoCancel = 3;
inline constexpr int kYesNo = 4;
inline constexpr int kRetryCancel = 5;
inline constexpr int kIconStop = 16;
inline constexpr int kIconQuestion = 32;
inline constexpr int kIconWarning = 48;
inline constexpr int kIconInformation = 64;
inline constexpr int kSecondDefault = 256;
inline constexpr int kThirdDefault = 512;

// A text the user is shown in a message box, with its title, icon and
// buttons. The rules below the screens never show one themselves: they hand
// it back, and the screen shows it through the platform layer.
struct Message {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int defaultButton = 1;  // 1, 2 or 3: the button that Enter presses

    // The message a number code describes. A button code outside the known
    // sets shows OK alone, the way such codes have always been shown (72,
    // 64 + 8, is the information icon with OK).
    static Message coded(const QString& text, const QString& title, int code);
    // The number code of the icon, the buttons and the default button.
    int code() const;

    bool operator==(const Message&) const = default;
};

// The answer the n-th button (1-based) of a button set gives.
Answer buttonAnswer(Buttons buttons, int n);

// A question the rules put to the user before they begin a write (never
// while one is open): true for OK or Yes.
using Ask = std::function<bool(const Message&)>;

}  // namespace ordavia
