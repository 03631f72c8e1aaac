// ordavia-setup PROGRAM_FOLDER [--school NAME] [--supervisor-password PW] [--user-password PW]
// Lays down a program folder with its starter data folder.

#include "store/starter.h"
#include "store/storeerror.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#ifndef _WIN32
#include <termios.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

QString ask(const QString& prompt, bool secret)
{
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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Installs an Ordavia program folder with a new data folder."_s);
    parser.addHelpOption();
    parser.addPositionalArgument(u"PROGRAM_FOLDER"_s, u"the folder to install into"_s);
    const QCommandLineOption school(u"school"_s, u"the school's name"_s, u"NAME"_s);
    const QCommandLineOption supervisor(u"supervisor-password"_s, u"the supervisor password (up to 8 characters)"_s,
                                        u"PASSWORD"_s);
    const QCommandLineOption user(u"user-password"_s,
                                  u"password of the first user, also given to users added later"_s, u"PASSWORD"_s);
    parser.addOptions({school, supervisor, user});
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    ordavia::InstallSettings s;
    s.school = parser.isSet(school) ? parser.value(school) : ask(u"ชื่อโรงเรียน: "_s, false);
    s.supervisorPassword = parser.isSet(supervisor) ? parser.value(supervisor)
                                                    : ask(u"รหัสผ่านผู้ควบคุมระบบ (ไม่เกิน 8 ตัวอักษร): "_s, true);
    s.userPassword = parser.isSet(user) ? parser.value(user)
                                        : ask(u"รหัสผ่านของผู้ใช้งานเริ่มต้น (ไม่เกิน 8 ตัวอักษร): "_s, true);
    QTextStream err(stderr);
    if (s.school.trimmed().isEmpty() || s.supervisorPassword.trimmed().isEmpty() || s.userPassword.trimmed().isEmpty()) {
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
    QTextStream(stdout) << "ordavia-setup: installed " << parser.positionalArguments().first() << Qt::endl;
    return 0;
}
