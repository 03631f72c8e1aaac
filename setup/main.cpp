// ordavia-setup PROGRAM_FOLDER [--school NAME] [--supervisor-password PW] [--user-password PW]
// Lays down a program folder with its starter data folder.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>

#include "store/starter.h"
#include "store/storeerror.h"

#ifndef _WIN32
#include <termios.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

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
    for (int i = 0; i < 8; ++i) out += letters[QRandomGenerator::system()->bounded(int(letters.size()))];
    return out;
}

QString ask(const QString& prompt, bool secret) {
    QTextStream out(stdout);
    out << prompt << Qt::flush;
#ifndef _WIN32
    termios saved{};
    const bool tty = secret && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (tty) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
#endif
    QTextStream in(stdin);
    const QString answer = in.readLine();
#ifndef _WIN32
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        out << Qt::endl;
    }
#endif
    return answer;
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
    const QCommandLineOption user(u"user-password"_s, u"password of the first user, also given to users added later"_s,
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

    ordavia::InstallSettings s;
    s.school = parser.isSet(school) ? parser.value(school) : ask(u"ชื่อโรงเรียน: "_s, false);
    s.supervisorPassword =
        parser.isSet(supervisor) ? parser.value(supervisor) : ask(u"รหัสผ่านผู้ควบคุมระบบ (ไม่เกิน 8 ตัวอักษร): "_s, true);
    bool generated = false;
    if (parser.isSet(user)) {
        s.userPassword = parser.value(user);
    } else if (interactive()) {
        s.userPassword = ask(u"รหัสผ่านของผู้ใช้งานเริ่มต้น (ไม่เกิน 8 ตัวอักษร): "_s, true);
    } else {
        s.userPassword = randomPassword();
        generated = true;
    }
    if (s.school.trimmed().isEmpty() || s.supervisorPassword.trimmed().isEmpty() ||
        s.userPassword.trimmed().isEmpty()) {
        err << "ordavia-setup: the school name and both passwords must not be empty" << Qt::endl;
        return 2;
    }
    if (s.supervisorPassword.size() > 8 || s.userPassword.size() > 8) {
        err << "ordavia-setup: a password has at most 8 characters" << Qt::endl;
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
