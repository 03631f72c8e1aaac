/*
 * Lets the user set picture paths and see each one as a preview. One screen edits the path in the
 * `address` row; the other edits the login picture in `mysystem` and the background list in
 * `screenpic`, where each list row is tied to its record by number. A change is written with
 * updateRow inside runAction, and then the control and its preview are filled again from the
 * store, so the screen shows what was stored and not what was typed. Typed paths are stored when
 * the box loses the focus, and the close handlers store a path that is still being typed.
 */
#include "admin/pictures.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/help.h"
#include "shell/hooks.h"
#include "shell/pictures.h"
#include "store/rowupdate.h"
#include "store/session.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::admin {

namespace {

// Limits typing in the path boxes and in the list's path editor; a picked path goes to the store
// without passing through this limit.
constexpr int kPathWidth = 100;

// The picker's answer, or `stored` again when it was cancelled.
QString pickPicture(const QString& stored) {
    // The picker starts in the folder of the stored path: with C:/pics/a.bmp stored it opens in
    // C:/pics. The trim keeps blanks around the stored text out of the folder name.
    const QString picked = platform().pickFile(u"เลือกไฟล์ภาพ"_s, u"ไฟล์ภาพ (*.jpg *.JPG *.bmp *.BMP)"_s,
                                               QFileInfo(alltrim(stored)).absolutePath());
    // Callers write the answer without asking whether the picker was cancelled; a cancel then
    // writes the old path over itself.
    return picked.isEmpty() ? stored : picked;
}

// Runs `act` whenever `widget` gets the focus event `type` (FocusIn,
// FocusOut), whatever moves the focus.
void onFocus(QWidget* widget, QEvent::Type type, std::function<void()> act) {
    struct Watch : QObject {
        QEvent::Type type;
        std::function<void()> act;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == type) act();
            // False lets the event go on to the widget, which still needs it for its own focus
            // handling.
            return false;
        }
    };
    auto* w = new Watch;
    // The widget owns its watcher, so the two are destroyed together and nobody has to keep the
    // pointer.
    w->setParent(widget);
    w->type = type;
    w->act = std::move(act);
    widget->installEventFilter(w);
}

txtdata* makePathBox(QWidget* parent, const QString& name) {
    auto* box = new txtdata(parent);
    box->setObjectName(name);
    box->setMaxLength(kPathWidth);
    box->setMinimumWidth(420);
    return box;
}

// Scaled contents fill the fixed size without keeping proportions: a 400 by 100 picture in a 160
// by 160 box is drawn square.
QLabel* previewBox(QWidget* parent, const QSize& size) {
    auto* preview = new QLabel(parent);
    preview->setFixedSize(size);
    preview->setFrameShape(QFrame::Box);
    preview->setScaledContents(true);
    return preview;
}

KeyButton* helpButton(QWidget* parent, const QString& hint, const QString& topic) {
    auto* help = new KeyButton(QString(), u"วิธีใช้"_s, parent);
    setPicture(help, u"cd33.bmp"_s, u"?"_s);
    // A click on it does not itself take the focus from a path box either, so it does not set off
    // the store on leaving the box.
    help->setFocusPolicy(Qt::NoFocus);  // not in the tab order
    // Both texts are captured by copy, because the press comes long after this function has
    // returned.
    help->onPress([hint, topic] { hw(hint, topic); });
    return help;
}

// Gives the `mysystem` area standing on a row. An area that is already open is used again and
// stays open between calls; flogo::openScreen closes it when the screen ends. A cursor at the end
// goes straight to the first row, and otherwise reread() decides whether to go there.
Table& mysystemRow() {
    Table& t = isOpen(u"mysystem"_s) ? area(u"mysystem"_s) : openArea(u"mysystem"_s);
    if (t.eof() || t.reread()) t.first();
    return t;
}

// The list's editors: the show mark takes T or F, a path 100 characters.
class ListEditors : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* box = new txtdata(parent);
        if (index.column() == 0) {
            box->setMaxLength(1);
            // The validator belongs to the editor box and goes with it when the cell editor is
            // closed.
            box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[TtFf]"_s), box));
        } else {
            box->setMaxLength(kPathWidth);
        }
        return box;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // The cast holds because createEditor makes nothing but txtdata boxes, for either column.
        const QString text = static_cast<QLineEdit*>(editor)->text();
        // An emptied mark keeps what it was.
        if (index.column() == 0 && text.isEmpty()) return;
        // The mark is raised to upper case here because cellEdited compares it with "T" alone: a
        // typed "t" would otherwise be stored as false. Setting the data raises itemChanged, which
        // is what brings the edit to cellEdited.
        model->setData(index, index.column() == 0 ? text.toUpper() : text);
    }
};

}  // namespace

void showPreview(QLabel* preview, const QString& path) {
    const QString file = alltrim(path);
    QPixmap picture;
    // A folder name fails the isFile test, and a file that is not a picture leaves `picture` null
    // after the load. Both end in the cleared label below, so an earlier picture does not stay on
    // show under a wrong path.
    if (!file.isEmpty() && QFileInfo(file).isFile()) picture.load(file);
    if (picture.isNull())
        preview->clear();
    else
        preview->setPixmap(picture);
}

// The closing 2 makes Cancel the default answer, so a hasty Enter adds no row.
Message addBackgroundQuestion() { return {u"ต้องการเพิ่มภาพพื้นจอภาพ"_s, {}, Icon::Question, Buttons::OkCancel, 2}; }
Message noDeleteMessage() {
    return {u"ไม่สามารถลบรายการได้ หากไม่ต้องการแสดง ให้แก้ไขคอลัมน์ แสดง เป็น F "_s, {}, Icon::Stop, Buttons::Ok, 1};
}
Message editInListMessage() { return {u"ให้แก้ไขข้อมูลที่ตารางโดยตรง"_s, {}, Icon::Warning, Buttons::Ok, 1}; }

// ---- ftra

ftra::ftra(QWidget* parent) : Screen(parent) {
    setWindowTitle(QString());
    setCloseBox(true);
    auto* layout = new QGridLayout(this);
    auto* heading = new lbtitle(u"กำหนด ตราโรงเรียน"_s, this);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading, 0, 0, 1, 3);
    m_path = makePathBox(this, u"imagepp1"_s);
    layout->addWidget(m_path, 1, 0, 1, 3);
    layout->addWidget(new lbitem(u"ภาพตราโรงเรียน"_s, this), 2, 0);
    m_preview = previewBox(this, {160, 160});
    layout->addWidget(m_preview, 3, 0, 3, 1);
    auto* pick = new cdadd(u"ตำแหน่งไฟล์ตราโรงเรียน F4"_s, this);
    pick->setToolTip(QString());
    auto* close = new cdexit(u"จบ Esc"_s, this);
    layout->addWidget(pick, 3, 1);
    layout->addWidget(close, 4, 1);
    layout->addWidget(helpButton(this, u"53 หรือ 2-18"_s, u"กำหนด ตราโรงเรียน"_s), 3, 2);
    auto* link = new QLabel(u"<a href=\"lan\">แนะนำ  การเลือกไฟล์ตราโรงเรียน กรณีทำงานแบบเครือข่าย</a>"_s, this);
    link->setObjectName(u"lanLink"_s);
    // The href "lan" leads nowhere: the label only reports the click, and the handler opens the
    // help topic without looking at the link.
    connect(link, &QLabel::linkActivated, this,
            [] { hw3(u"28 หรือ 1-21"_s, u"การเลือกรูปตราโรงเรียนกรณีทำงานแบบเครือข่าย (Lan)"_s); });
    layout->addWidget(link, 6, 0, 1, 3);

    // A focus loss while the screen is not visible stores nothing; closeRequested stores the text
    // of a focused box before the screen is closed.
    onFocus(m_path, QEvent::FocusOut, [this] {
        if (isVisible()) store(alltrim(m_path->text()));
    });
    // The path given to the picker is read from the store after readd(), not taken from the box,
    // so a cancelled picker returns the record's text.
    pick->onPress([this] {
        QString remembered;
        runAction([&remembered] {
            readd();
            remembered = area(u"address"_s).text(u"imagepp1"_s);
        });
        store(pickPicture(remembered));
    });
    refresh();
    m_path->setFocus();
}

void ftra::openScreen() {
    ftra screen(screenParent());
    screen.run();
}

void ftra::closeRequested() {
    // A path typed before the close box stands too.
    if (m_path->hasFocus()) store(alltrim(m_path->text()));
    done(Rejected);
}

// The box gets the trimmed path, while showPreview does its own trimming. Setting the text raises
// no focus event, so a refresh does not start another store.
void ftra::refresh() {
    runAction([this] {
        readd();
        const QString stored = area(u"address"_s).text(u"imagepp1"_s);
        m_path->setText(alltrim(stored));
        showPreview(m_preview, stored);
    });
}

// The refresh is a separate action that follows even a failed write; the box then falls back to
// the path that is really stored.
void ftra::store(const QString& path) {
    runAction([&path] { updateRow(area(u"address"_s), {{u"imagepp1"_s, path}}); });
    refresh();
}

// ---- flogo

flogo::flogo(QWidget* parent) : Screen(parent) {
    setWindowTitle(QString());
    setCloseBox(true);
    auto* layout = new QGridLayout(this);

    auto* loginTitle = new lbtitle(u"ภาพก่อนเข้าโปรแกรม"_s, this);
    layout->addWidget(loginTitle, 0, 0, 1, 2);
    m_login = makePathBox(this, u"picture1"_s);
    layout->addWidget(m_login, 1, 0);
    m_loginPreview = previewBox(this, {200, 130});
    layout->addWidget(m_loginPreview, 1, 1, 2, 1);

    layout->addWidget(new lbtitle(u"กำหนด ภาพพื้นจอภาพ"_s, this), 3, 0);
    layout->addWidget(new lbitem(u"ภาพพื้นจอ"_s, this), 4, 0);
    m_list = new QTableWidget(0, 2, this);
    m_list->setObjectName(u"screenpic"_s);
    m_list->setHorizontalHeaderLabels({u"แสดง"_s, u"ตำแหน่งเก็บไฟล์ภาพพื้นจอภาพ"_s});
    m_list->horizontalHeader()->setSectionsMovable(false);
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->setColumnWidth(0, 50);
    m_list->setColumnWidth(1, 420);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // A view does not take ownership of its delegate, so the list is made its parent to have it
    // deleted along with the list.
    m_list->setItemDelegate(new ListEditors(m_list));
    m_list->setMinimumSize(500, 200);
    layout->addWidget(m_list, 5, 0);
    m_backPreview = previewBox(this, {200, 130});
    layout->addWidget(m_backPreview, 5, 1);

    layout->addWidget(new lbtitle(u"หมายเหตุ"_s, this), 6, 0, 1, 2);
    const QStringList note{u"     1. ภาพก่อนเข้าโปรแกรม สร้างตำแหน่งเก็บไฟล์ภาพเพื่อ"_s,
                           u"Link แสดงไฟล์ภาพได้เพียงไฟล์เดียว  ส่วนภาพพื้นจอ"_s,
                           u"สร้างตำแหน่งเก็บไฟล์ภาพเพื่อ Link แสดงไฟล์ภาพได้"_s,
                           u"หลายไฟล์  "_s,
                           u"     2. ภาพพื้นจอ  มีหลายภาพ  โปรแกรมจะสุ่มเลือก  หาก"_s,
                           u"เลือกได้แล้ว  โปรแกรมจะตรวจสอบคอลัมน์แสดง หากเป็น"_s,
                           u"T และมีภาพอยู่จริง  โปรแกรมก็จะแสดงภาพพื้นจอตาม"_s,
                           u"Link  หากคอลัมน์แสดงเป็น F  โปรแกรมจะยังคงใช้ภาพ"_s,
                           u"เดิมแสดงภาพพื้นจอ"_s,
                           u"     3. หากตัวอย่างภาพไม่ปรากฏ  แสดงว่า  ตำแหน่งที่เก็บ"_s,
                           u"ไฟล์ภาพไม่ถูกต้อง  หรือถูกต้องแต่ไม่ใช่ไฟล์ภาพ  ให้เลือก"_s,
                           u"ภาพใหม่ให้ถูกต้อง"_s,
                           u"    4. ไฟล์ภาพต้องมีนามสกุล  .JPG  หรือ .BMP  เท่านั้น"_s};
    // Two columns of the note beside each other keep the screen low.
    auto* noteBox = new QGridLayout;
    for (int i = 0; i < note.size(); ++i) noteBox->addWidget(new lbitem(note[i], this), i % 7, i / 7);
    layout->addLayout(noteBox, 7, 0, 1, 2);

    auto* login = new cdadd(u"ภาพก่อนเข้าโปรแกรม F9"_s, this);
    login->setToolTip(QString());
    auto* addRow = new cdadd(u"เพิ่ม  F5"_s, this);
    addRow->setToolTip(u"เพิ่มภาพพื้นจอใหม่"_s);
    auto* del = new cddelete(u"ลบ  F6"_s, this);
    del->setToolTip(u"ลบภาพพื้นจอตาม Pointer ชื้ออก"_s);
    auto* edit = new cdadd(u"แก้ไข  F7"_s, this);
    edit->setToolTip(u"แก้ไขภาพพื้นจอ"_s);
    auto* pick = new cdadd(u"เลือก  F8"_s, this);
    pick->setToolTip(u"เลือกภาพพื้นจอให้รายการ Pointer ชื้"_s);
    auto* close = new cdexit(u"จบ Esc"_s, this);
    auto* buttons = new QHBoxLayout;
    // The buttons are of different classes, and a braced list in a loop needs a single element
    // type, hence the casts to QPushButton.
    for (QPushButton* b :
         {static_cast<QPushButton*>(login), static_cast<QPushButton*>(addRow), static_cast<QPushButton*>(del),
          static_cast<QPushButton*>(edit), static_cast<QPushButton*>(pick), static_cast<QPushButton*>(close)})
        buttons->addWidget(b);
    buttons->addWidget(helpButton(this, u"55 หรือ 2-20"_s, u"กำหนดภาพพื้นจอภาพ"_s));
    layout->addLayout(buttons, 8, 0, 1, 2);

    // Works as the path box of ftra does: leaving the box stores its text only while the screen is
    // visible.
    onFocus(m_login, QEvent::FocusOut, [this] {
        if (isVisible()) storeLogin(alltrim(m_login->text()));
    });
    login->onPress([this] {
        QString remembered;
        runAction([&remembered] { remembered = mysystemRow().text(u"picture1"_s); });
        storeLogin(pickPicture(remembered));
    });
    addRow->onPress([this] { add(); });
    // Removes nothing. The message points to the show mark, which is how a picture is taken out of
    // use, and the focus goes back to the list.
    del->onPress([this] {
        platform().message(noDeleteMessage());
        backToList();
    });
    edit->onPress([this] {
        platform().message(editInListMessage());
        backToList();
    });
    pick->onPress([this] { pickBackground(); });
    // Filling the list raises itemChanged for the cells too. Without the m_filling test each
    // filled cell would be written back, and cellEdited would call fillList again from inside the
    // filling.
    connect(m_list, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling) cellEdited(item->row(), item->column());
    });
    // Unlike the handler above this one also runs during a refill, so showBackground has to cope
    // with no current row and with cells not yet made.
    connect(m_list, &QTableWidget::currentCellChanged, this, [this] { showBackground(); });
    onFocus(m_list, QEvent::FocusIn, [this] { showBackground(); });

    showLogin();
    fillList();
    if (m_list->rowCount() > 0) m_list->setCurrentCell(0, 1);
    // Needed for an empty list, where no cell becomes current and no signal updates the preview.
    showBackground();
    m_list->setFocus();
}

void flogo::openScreen() {
    flogo screen(screenParent());
    screen.run();
    // Closes the area that mysystemRow opened, after the screen has stopped using it.
    closeArea(u"mysystem"_s);
}

void flogo::closeRequested() {
    if (m_login->hasFocus()) storeLogin(alltrim(m_login->text()));
    done(Rejected);
}

void flogo::backToList() { m_list->setFocus(); }

// Write and display are separate actions, so after a failed write the box still returns to the
// stored path.
void flogo::storeLogin(const QString& path) {
    runAction([&path] { updateRow(mysystemRow(), {{u"picture1"_s, path}}); });
    showLogin();
}

void flogo::showLogin() {
    runAction([this] {
        const QString stored = mysystemRow().text(u"picture1"_s);
        m_login->setText(alltrim(stored));
        showPreview(m_loginPreview, stored);
    });
}

// Rebuilds the whole list in table order and keeps m_recnos in step with it: list row r shows
// record m_recnos[r]. The edit methods find their record through that number, so anything that
// adds or moves list rows must keep the two in line.
void flogo::fillList() {
    m_filling = true;
    const int current = m_list->currentRow();
    m_list->setRowCount(0);
    m_recnos.clear();
    runAction([this] {
        Table rows(*session().local, u"screenpic"_s);
        for (bool more = rows.first(); more; more = rows.next()) {
            const int r = m_list->rowCount();
            m_list->insertRow(r);
            m_list->setItem(r, 0, new QTableWidgetItem(rows.value(u"usepic"_s).toBool() ? u"T"_s : u"F"_s));
            m_list->setItem(r, 1, new QTableWidgetItem(rtrim(rows.text(u"namepic"_s))));
            // Added after the cells are set, so if a read fails midway m_recnos may be shorter
            // than the list; cellEdited and pickBackground therefore check against its size and
            // not the list's.
            m_recnos << rows.recno();
        }
    });
    if (current >= 0 && current < m_list->rowCount()) m_list->setCurrentCell(current, m_list->currentColumn());
    m_filling = false;
}

void flogo::showBackground() {
    const int row = m_list->currentRow();
    // No current row, or a row whose path cell does not exist yet, gives an empty path and so a
    // cleared preview.
    showPreview(m_backPreview, row >= 0 && m_list->item(row, 1) ? m_list->item(row, 1)->text() : QString());
}

void flogo::cellEdited(int row, int column) {
    if (row < 0 || row >= m_recnos.size()) return;
    const QString text = m_list->item(row, column)->text();
    // Text and record number are copied out first, because the fillList call at the end throws
    // away the list's items and numbers.
    const int recno = m_recnos[row];
    runAction([&] {
        Table rows(*session().local, u"screenpic"_s);
        // If the record can no longer be found nothing is written, and the refill below shows the
        // table as it now is.
        if (!rows.go(recno)) return;
        if (column == 0)
            updateRow(rows, {{u"usepic"_s, text == u"T"_s}});
        else
            updateRow(rows, {{u"namepic"_s, alltrim(text)}});
    });
    // What is stored, cut to its width, is what the list shows.
    fillList();
    showBackground();
}

void flogo::add() {
    if (platform().message(addBackgroundQuestion()) == Answer::Ok) {
        runAction([this] {
            Table rows(*session().local, u"screenpic"_s);
            // A new row starts with the last row's path and its show mark on: after a last row
            // D:/a.jpg another D:/a.jpg appears, to be changed by typing or picking. An empty
            // table gives an empty path.
            const QString last = rows.last() ? rows.text(u"namepic"_s) : QString();
            WriteTransaction w(*session().local);
            rows.append({{u"usepic"_s, true}, {u"namepic"_s, last}});
            w.commit();
        });
        fillList();
        m_list->setCurrentCell(m_list->rowCount() - 1, 1);
        showBackground();
    }
    backToList();
}

// With no current row, as in an empty list, this only returns the focus to the list.
void flogo::pickBackground() {
    const int row = m_list->currentRow();
    if (row >= 0 && row < m_recnos.size()) {
        const int recno = m_recnos[row];
        runAction([recno] {
            Table rows(*session().local, u"screenpic"_s);
            // The record is found before the picker opens, so the user is not asked to choose a
            // file for a row that is gone.
            if (!rows.go(recno)) return;
            const QString remembered = rows.text(u"namepic"_s);
            updateRow(rows, {{u"namepic"_s, pickPicture(remembered)}});
        });
        fillList();
        showBackground();
    }
    backToList();
}

}  // namespace ordavia::admin
