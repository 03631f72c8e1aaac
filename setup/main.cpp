// ordavia-setup PROGRAM_FOLDER [--school NAME] [--supervisor-password PW] [--user-password PW]
// Lays down a program folder with its starter data folder.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <optional>

#include "store/login.h"
#include "store/password.h"
#include "store/starter.h"
#include "store/storeerror.h"

#ifndef _WIN32
#include <termios.h>
#include <unistd.h>

#include <csignal>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kPasswordWidth = 8;

bool interactive() {
#ifndef _WIN32
    return isatty(STDIN_FILENO);
#else
    return true;
#endif
}

// A password for the first user when none is given and no one is there to ask.
QString randomPassword() {
    static const QString letters = u"abcdefghjkmnpqrstuvwxyz23456789"_s;
    QString out;
    for (int i = 0; i < kPasswordWidth; ++i) out += letters[QRandomGenerator::system()->bounded(int(letters.size()))];
    return out;
}

void say(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    fflush(stdout);
}

#ifndef _WIN32
// The terminal as it was before a password was asked, put back however the
// program ends, so that an interrupted prompt never leaves it typing blind.
termios g_saved{};
bool g_quiet = false;

void restoreTerminal() {
    if (g_quiet) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
    g_quiet = false;
}

extern "C" void restoreAndDie(int sig) {
    restoreTerminal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
#endif

bool readByte(char& c) {
#ifndef _WIN32
    return read(STDIN_FILENO, &c, 1) == 1;
#else
    return fread(&c, 1, 1, stdin) == 1;
#endif
}

// One line of standard input, read a byte at a time so that nothing beyond
// it is taken from a later answer; nothing at the end of the input.
std::optional<QString> readLine() {
    QByteArray line;
    char c = 0;
    bool any = false;
    while (readByte(c)) {
        any = true;
        if (c == '\n') break;
        if (c != '\r') line += c;
    }
    if (!any) return std::nullopt;
    return QString::fromUtf8(line);
}

// A password typed on the terminal, one "*" shown for each character, as the
// program's own password boxes show it. Backspace takes back the last one.
// The prompt is written once the terminal no longer echoes, so that nothing
// typed after it shows.
std::optional<QString> readMasked(const QString& prompt) {
#ifndef _WIN32
    if (tcgetattr(STDIN_FILENO, &g_saved) != 0) {
        say(prompt);
        return readLine();
    }
    termios raw = g_saved;
    raw.c_lflag &= ~tcflag_t(ECHO | ICANON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    g_quiet = true;
    std::signal(SIGINT, restoreAndDie);
    std::signal(SIGTERM, restoreAndDie);
    std::signal(SIGHUP, restoreAndDie);
    std::signal(SIGQUIT, restoreAndDie);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    say(prompt);
    QByteArray typed;
    bool ended = false;
    while (true) {
        char c = 0;
        if (!readByte(c)) {
            ended = true;
            break;
        }
        if (c == '\n' || c == '\r') break;
        if (c == 0x04) {  // Ctrl+D
            if (typed.isEmpty()) ended = true;
            if (typed.isEmpty()) break;
            continue;
        }
        if (c == 0x7f || c == 0x08) {
            if (typed.isEmpty()) continue;
            // Back over one whole character of the UTF-8 text.
            while (!typed.isEmpty() && (uchar(typed.back()) & 0xC0) == 0x80) typed.chop(1);
            typed.chop(1);
            say(u"\b \b"_s);
            continue;
        }
        if (uchar(c) < 0x20) continue;
        typed += c;
        if ((uchar(c) & 0xC0) != 0x80) say(u"*"_s);
    }
    restoreTerminal();
    say(u"\n"_s);
    if (ended) return std::nullopt;
    return QString::fromUtf8(typed);
#else
    say(prompt);
    return readLine();
#endif
}

// Why a password cannot be taken; empty when it can.
QString passwordFault(const QString& password) {
    if (password.trimmed().isEmpty()) return u"รหัสผ่านต้องไม่เป็นค่าว่าง"_s;
    if (password.size() > kPasswordWidth) return u"รหัสผ่านยาวได้ไม่เกิน %1 ตัวอักษร"_s.arg(kPasswordWidth);
    return {};
}

// The sign-in refuses the supervisor password like a wrong one, before it
// looks at the user's own: a first user holding it could never sign in.
// The same test as the sign-in's, on the same stored form.
bool sameAsSupervisor(const QString& user, const QString& supervisor) {
    return ordavia::isSupervisorPassword(user, ordavia::hashPassword(supervisor));
}

QString sameAsSupervisorText() {
    return u"รหัสผ่านของผู้ใช้งานเริ่มต้นต้องไม่ซ้ำกับรหัสผ่านผู้ควบคุมระบบ "
           u"เพราะผู้ใช้ที่ใช้รหัสผ่านของผู้ควบคุมระบบจะเข้าโปรแกรมไม่ได้"_s;
}

class Abandoned {};  // the input ended before every answer was given

// Asks for a password on the terminal twice until both agree and `refuse`
// finds nothing against it.
QString askPassword(const QString& prompt, const std::function<QString(const QString&)>& refuse) {
    while (true) {
        const auto first = readMasked(prompt);
        if (!first) throw Abandoned{};
        if (const QString fault = passwordFault(*first); !fault.isEmpty()) {
            say(fault + u" กรุณาคีย์ใหม่\n"_s);
            continue;
        }
        const auto second = readMasked(u"คีย์รหัสผ่านเดิมอีกครั้ง: "_s);
        if (!second) throw Abandoned{};
        if (*second != *first) {
            say(u"รหัสผ่านที่คีย์ทั้งสองครั้งไม่ตรงกัน กรุณาคีย์ใหม่\n"_s);
            continue;
        }
        if (const QString fault = refuse(*first); !fault.isEmpty()) {
            say(fault + u" กรุณาคีย์ใหม่\n"_s);
            continue;
        }
        return *first;
    }
}

QString askLine(const QString& prompt) {
    say(prompt);
    const auto answer = readLine();
    if (!answer) throw Abandoned{};
    return *answer;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Installs an Ordavia program folder with a new data folder."_s);
    parser.addHelpOption();
    parser.addPositionalArgument(u"PROGRAM_FOLDER"_s, u"the folder to install into"_s);
    const QCommandLineOption school(u"school"_s, u"the school's name"_s, u"NAME"_s);
    const QCommandLineOption supervisor(u"supervisor-password"_s, u"the supervisor password (up to 8 characters)"_s,
                                        u"PASSWORD"_s);
    const QCommandLineOption user(u"user-password"_s,
                                  u"password of the first user, also given to users added later; "
                                  u"not the supervisor password"_s,
                                  u"PASSWORD"_s);
    parser.addOptions({school, supervisor, user});
    parser.process(app);
    if (parser.positionalArguments().size() != 1) parser.showHelp(2);

    QTextStream err(stderr);
    const QDir folder(parser.positionalArguments().first());
    for (const auto& f : {folder.filePath(u"DATA/velmarin.db"_s), folder.filePath(u"local.db"_s)}) {
        if (QFileInfo::exists(f)) {
            err << "ordavia-setup: " << u"มีแฟ้ม %1 อยู่แล้ว จะไม่เขียนทับข้อมูลเดิม"_s.arg(QDir::toNativeSeparators(f))
                << Qt::endl;
            return 1;
        }
    }

    const bool terminal = interactive();
    ordavia::InstallSettings s;
    bool generated = false;
    try {
        s.school = parser.isSet(school) ? parser.value(school) : askLine(u"ชื่อโรงเรียน: "_s);
        const QString supervisorPrompt = u"รหัสผ่านผู้ควบคุมระบบ (ไม่เกิน 8 ตัวอักษร): "_s;
        if (parser.isSet(supervisor))
            s.supervisorPassword = parser.value(supervisor);
        else if (terminal)
            s.supervisorPassword = askPassword(supervisorPrompt, [](const QString&) { return QString(); });
        else
            s.supervisorPassword = askLine(supervisorPrompt);
        if (parser.isSet(user)) {
            s.userPassword = parser.value(user);
        } else if (terminal) {
            // A supervisor password given on the command line is checked
            // before anything is asked of the first user.
            if (const QString fault = passwordFault(s.supervisorPassword); !fault.isEmpty()) {
                err << "ordavia-setup: " << fault << Qt::endl;
                return 2;
            }
            s.userPassword = askPassword(u"รหัสผ่านของผู้ใช้งานเริ่มต้น (ไม่เกิน 8 ตัวอักษร): "_s, [&s](const QString& typed) {
                return sameAsSupervisor(typed, s.supervisorPassword) ? sameAsSupervisorText() : QString();
            });
        } else {
            // Eight letters of another alphabet than a typed password's seldom
            // equal it; drawn again when they do.
            do {
                s.userPassword = randomPassword();
            } while (sameAsSupervisor(s.userPassword, s.supervisorPassword));
            generated = true;
        }
    } catch (const Abandoned&) {
        err << "ordavia-setup: " << u"ยกเลิกการติดตั้ง ยังไม่ได้คีย์ข้อมูลให้ครบ"_s << Qt::endl;
        return 2;
    }
    if (s.school.trimmed().isEmpty()) {
        err << "ordavia-setup: " << u"ชื่อโรงเรียนต้องไม่เป็นค่าว่าง"_s << Qt::endl;
        return 2;
    }
    for (const QString* password : {&s.supervisorPassword, &s.userPassword}) {
        if (const QString fault = passwordFault(*password); !fault.isEmpty()) {
            err << "ordavia-setup: " << fault << Qt::endl;
            return 2;
        }
    }
    if (sameAsSupervisor(s.userPassword, s.supervisorPassword)) {
        err << "ordavia-setup: " << sameAsSupervisorText() << Qt::endl;
        return 2;
    }
    try {
        ordavia::installProgramFolder(parser.positionalArguments().first(), s);
    } catch (const ordavia::StoreError& e) {
        err << "ordavia-setup: " << e.message() << Qt::endl;
        return 1;
    }
    QTextStream out(stdout);
    out << "ordavia-setup: installed " << parser.positionalArguments().first() << Qt::endl;
    if (generated) out << u"รหัสผ่านของผู้ใช้งานเริ่มต้น: "_s << s.userPassword << Qt::endl;
    return 0;
}
