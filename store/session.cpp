#include "store/session.h"

#include <QDir>
#include <QFileInfo>

#include "store/storeerror.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

Session*& instance() {
    static Session* s = nullptr;
    return s;
}

// The work areas of a menu action, in the order they are opened.
struct AreaDef {
    const char* table;
    const char* order;
};
constexpr AreaDef kAreas[] = {
    {"option", ""},       {"open_kv", ""},    {"teach", "teachnd"}, {"stud", "studnd"},
    {"room", "roomnd"},   {"subj", "subjnd"}, {"address", ""},      {"prtemp", ""},
    {"login", "loginnd"}, {"prtemp1", ""},    {"prtable1", ""},     {"prtable2", ""},
    {"prtable3", ""},     {"prtable4", ""},   {"prtemp2", ""},      {"getorder", ""},
};

}  // namespace

QVariant& Session::dta(int cell) {
    if (cell < 1 || cell > 60) throw StoreError(StoreError::NoSuchField, u"ไม่มีช่อง dta(%1)"_s.arg(cell));
    return dtaCells[cell];
}

int Session::userRecno() const { return f_mysystem.mid(101, 4).trimmed().toInt(); }

QString Session::computerName() const { return f_mysystem.mid(105, 50); }

Session& session() {
    if (!instance()) {
        instance() = new Session;
        for (auto& cell : instance()->dtaCells) cell = false;
        instance()->dtaCells[32] = 1;
    }
    return *instance();
}

void resetSession() {
    if (Session* s = instance()) {
        s->areas.clear();
        s->data.reset();
        s->local.reset();
        s->hold.reset();
        delete s;
        instance() = nullptr;
    }
}

void openLocal(const QString& programFolder) { openLocal(programFolder, {}); }

void openLocal(const QString& programFolder, const std::function<void(const Database&)>& first) {
    Session& s = session();
    s.programFolder = QDir(programFolder).absolutePath() + u'/';
    const QString file = s.programFolder + u"local.db"_s;
    const QString shown = QDir::toNativeSeparators(file);
    // This computer's file is laid down with the program, with the record
    // of its operating mode. The engine would take an empty file for a new
    // database, and the tables made in it, or a mysystem made anew, would
    // pass for a new computer's while this one's settings are lost.
    const QFileInfo info(file);
    if (info.isFile() && info.size() == 0)
        throw StoreError(StoreError::Damaged, u"แฟ้ม %1 เป็นแฟ้มว่าง (ขนาด 0 ไบต์)"_s.arg(shown));
    s.local = Database::open(file, Folder::Local, [&first, &shown](const Database& local) {
        if (first) first(local);
        if (!local.hasTable(u"mysystem"_s))
            throw StoreError(StoreError::NoSuchTable, u"แฟ้ม %1 ไม่มีแฟ้ม mysystem"_s.arg(shown));
    });
}

void openData(const QString& dataFolder) {
    Session& s = session();
    closeData();
    const QString folder = QDir(dataFolder).absolutePath() + u'/';
    // The hold belongs to one data folder: another folder gets its own.
    if (s.hold && folder != s.pathdata) s.hold.reset();
    s.pathdata = folder;
    if (!s.hold) s.hold = std::make_unique<DataFolderHold>(s.pathdata);
    // The hold comes first: while a whole-data job has the data to itself,
    // nothing of it is opened, nor is a column added to it.
    if (!s.hold->holdShared()) {
        const QString file = s.pathdata + u"velmarin.db"_s;
        // A lock file that cannot even be opened is no other user's doing.
        if (s.hold->openError() == 0) throw StoreError(StoreError::TableInUse, u"ข้อมูลถูกใช้แบบเฉพาะโดยโปรแกรมอื่น"_s);
        if (!QFileInfo(file).isFile())
            throw StoreError(StoreError::DatabaseNotOpened, u"ไม่พบแฟ้มฐานข้อมูล %1"_s.arg(QDir::toNativeSeparators(file)));
        throw fileFailure(s.hold->openError(), s.pathdata);
    }
    s.data = Database::open(s.pathdata + u"velmarin.db"_s, Folder::Data);
}

void closeData() {
    Session& s = session();
    for (auto it = s.areas.begin(); it != s.areas.end();) {
        if (it->second->def().folder == Folder::Data)
            it = s.areas.erase(it);
        else
            ++it;
    }
    s.data.reset();
}

void opendata() {
    Session& s = session();
    openData(s.pathdata);
    static const char* const tables[] = {"open_kv",  "address",  "login",    "option",   "period",
                                         "prtable1", "prtable2", "prtable3", "prtable4", "prtemp",
                                         "prtemp1",  "room",     "stud",     "subj",     "teach"};
    for (const char* name : tables) {
        const QString table = QString::fromLatin1(name);
        if (!s.data->hasTable(table)) throw StoreError(StoreError::DatabaseNotOpen, u"เปิดแฟ้ม %1 ไม่ได้"_s.arg(table));
    }
}

QString buildMachineString(const Record& m) {
    return QString::number(m.number(u"type_com"_s), 'f', 0).left(1) + fit(m.text(u"com_name"_s), 50) +
           fit(m.text(u"run_name"_s), 50) + fitRight(QString::number(qlonglong(m.number(u"recno_user"_s))), 4) +
           fit(m.text(u"login_from"_s), 50);
}

bool isOpen(const QString& alias) { return session().areas.count(alias) > 0; }

Table& area(const QString& alias) {
    auto& areas = session().areas;
    auto it = areas.find(alias);
    if (it == areas.end()) throw StoreError(StoreError::TableInUse, u"ไม่ได้เปิดแฟ้ม %1"_s.arg(alias));
    return *it->second;
}

Table& openArea(const QString& alias, const QString& order) {
    Session& s = session();
    const TableDef& def = tableDef(alias);
    Database* db = def.folder == Folder::Data ? s.data.get() : s.local.get();
    if (!db) throw StoreError(StoreError::DatabaseNotOpen, u"ยังไม่ได้เปิดฐานข้อมูลของแฟ้ม %1"_s.arg(alias));
    auto table = std::make_unique<Table>(*db, def.name, order);
    Table& ref = *table;
    s.areas[alias] = std::move(table);
    return ref;
}

void closeArea(const QString& alias) { session().areas.erase(alias); }

void usedata() {
    Session& s = session();
    if (s.showBackground) s.showBackground();
    for (const auto& a : kAreas) openArea(QString::fromLatin1(a.table), QString::fromLatin1(a.order));
    // The login area stands on the signed-in user's row; a number that names
    // no row leaves it on the first.
    Table& login = area(u"login"_s);
    if (!login.go(s.userRecno())) login.first();
}

void unusedata() {
    Session& s = session();
    for (const auto& a : kAreas) s.areas.erase(QString::fromLatin1(a.table));
    if (s.showBackground) s.showBackground();
}

bool chkteach1() { return area(u"teach"_s).unchangedSinceRead(); }
bool chkstud1() { return area(u"stud"_s).unchangedSinceRead(); }
bool chkroom1() { return area(u"room"_s).unchangedSinceRead(); }
bool chksubj1() { return area(u"subj"_s).unchangedSinceRead(); }
bool chklogin1() { return area(u"login"_s).unchangedSinceRead(); }

bool readd() { return area(u"address"_s).reread(); }
bool relogin() { return area(u"login"_s).reread(); }

}  // namespace ordavia
