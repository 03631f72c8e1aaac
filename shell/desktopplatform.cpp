/*
 * Puts messages, waits and file pickers on the screen through Qt with Thai captions, and hands
 * documents to the desktop's own programs. Two kinds of wait exist: the wait window goes at a key
 * or click caught by a filter on the whole application, while the lock notice stays until
 * waiting(false) and merely records that the user gave up. The code that waits for a lock has to
 * call waiting(true) repeatedly, since those calls process the button's click, and ask waitGivenUp
 * in between. A message or a lock notice takes the wait window down first.
 */
#include "shell/desktopplatform.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/calculator.h"
#include "shell/qttexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

// A small frameless window with one line of text that goes at the next key
// or click anywhere in the program.
class WaitWindow : public QLabel {
public:
    WaitWindow() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        setMargin(8);
        setStyleSheet(u"QLabel { background: #ffffe1; color: black; border: 1px solid #808080; }"_s);
    }

    void showText(const QString& text, const QPoint& at) {
        setText(text);
        adjustSize();
        move(at);
        show();
        raise();
        // On the application object the filter sees the events of every window. Showing the window
        // again while it is up does not add a second filter, because Qt moves one already
        // installed, so a single removal in dismiss() is enough.
        qApp->installEventFilter(this);
    }

    // Waits until the window has gone; the key or click that ends it does nothing else.
    void waitUntilGone() {
        QEventLoop loop;
        // dismiss() ends this loop through the pointer, which must be cleared before the loop, a
        // local object, goes out of scope.
        m_loop = &loop;
        m_swallow = true;
        loop.exec();
        m_loop = nullptr;
        m_swallow = false;
    }

    void dismiss() {
        qApp->removeEventFilter(this);
        hide();
        // There is no loop when the window was shown without waiting; hiding it is then all there
        // is to do.
        if (m_loop) m_loop->quit();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            // A press on a title bar or window frame arrives as its own event type and counts as a
            // click too.
            case QEvent::NonClientAreaMouseButtonPress: {
                const bool swallow = m_swallow;
                dismiss();
                // True stops the event here, so the key press that ends an awaited window does not
                // also reach the control beneath. A window nobody waits for lets the event through
                // to its target.
                return swallow;
            }
            default:
                return false;
        }
    }

private:
    QEventLoop* m_loop = nullptr;
    bool m_swallow = false;
};

// The notice of a wait for another user's lock: the wait text and a button
// by which the user gives the wait up. It is application-modal while it
// shows, so that nothing else of the program takes a key or a click while
// the data is awaited.
class LockWaitNotice : public QDialog {
public:
    explicit LockWaitNotice(QWidget* parent)
        : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        // Qt applies the modality when a window is shown, so it is set here, before start() shows
        // the notice.
        setWindowModality(Qt::ApplicationModal);
        setStyleSheet(u"QDialog { background: #ffffe1; border: 1px solid #808080; } QLabel { color: black; }"_s);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 6, 8, 6);
        layout->addWidget(new QLabel(waitText(), this));
        auto* giveUp = new QPushButton(u"เลิกรอ Esc"_s, this);
        giveUp->setToolTip(u"เลิกรอข้อมูลที่ผู้ใช้ท่านอื่นกำลังใช้อยู่ และกลับไปทำงานเดิม"_s);
        // Push buttons in a QDialog are auto-default unless told otherwise, and a stray Enter
        // would then give the wait up.
        giveUp->setAutoDefault(false);
        layout->addWidget(giveUp);
        // The click just sets a flag. The waiting code runs further up the same thread's call
        // stack and learns of it by polling waitGivenUp.
        QObject::connect(giveUp, &QPushButton::clicked, this, [this] { m_gaveUp = true; });
    }

    void start(const QPoint& at) {
        m_gaveUp = false;
        adjustSize();
        move(at);
        show();
        raise();
    }

    bool gaveUp() const { return m_gaveUp; }

    // Esc gives the wait up; the notice stays until the wait has ended.
    void reject() override { m_gaveUp = true; }

private:
    bool m_gaveUp = false;
};

namespace {

// Qt's standard buttons bring their roles and order in the box; message() then replaces their
// captions with the Thai ones.
QMessageBox::StandardButton standardButton(Answer a) {
    switch (a) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Retry:
            return QMessageBox::Retry;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// The buttons speak Thai like every other text of the program.
QString buttonCaption(Answer a) {
    switch (a) {
        case Answer::Ok:
            return QStringLiteral("ตกลง");
        case Answer::Cancel:
            return QStringLiteral("ยกเลิก");
        case Answer::Retry:
            return QStringLiteral("ลองใหม่");
        case Answer::Yes:
            return QStringLiteral("ใช่");
        case Answer::No:
            return QStringLiteral("ไม่ใช่");
    }
    return {};
}

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
        case Icon::Stop:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Any set not named here counts as two buttons. The highest count, 3, is also the size of the
// button array in message(), so a larger set needs both changed.
int buttonCount(Buttons b) {
    switch (b) {
        case Buttons::Ok:
            return 1;
        case Buttons::YesNoCancel:
            return 3;
        default:
            return 2;
    }
}

}  // namespace

namespace {

// The size, in Thai words.
QString thaiSize(qint64 bytes) {
    if (bytes < 1024) return u"%1 ไบต์"_s.arg(bytes);
    const QStringList units{u"กิโลไบต์"_s, u"เมกะไบต์"_s, u"กิกะไบต์"_s, u"เทระไบต์"_s};
    double value = double(bytes) / 1024;
    qsizetype unit = 0;
    // Stops at the last unit, so sizes beyond it stay in terabytes with a larger number.
    while (value >= 1024 && unit + 1 < units.size()) {
        value /= 1024;
        ++unit;
    }
    // One decimal below 10, none from there on: 1536 bytes give 1.5 and 20480 bytes give 20, both
    // in kilobytes.
    return u"%1 %2"_s.arg(QString::number(value, 'f', value < 10 ? 1 : 0), units.at(unit));
}

// The picker's columns of sizes, kinds and dates as the program writes
// them: Thai words, day/month/Buddhist-era year.
class ThaiFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const int column = index.column();
        // Columns 1 to 3 of QFileSystemModel are size, kind and date. The name in column 0 and all
        // other roles, such as icons, come from the source model unchanged.
        if (role == Qt::DisplayRole && column >= 1 && column <= 3) {
            // QFileDialog makes its own file model the source of the proxy; with a source of
            // another type the cast gives null and the base class answers.
            const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
            const QModelIndex source = mapToSource(index);
            if (files && source.isValid()) {
                const QFileInfo info = files->fileInfo(source);
                if (column == 1) return info.isDir() ? QString() : thaiSize(info.size());
                if (column == 2) {
                    // The desktop's names of file kinds are in its own language.
                    if (info.isDir()) return u"โฟลเดอร์"_s;
                    // The suffix is the part after the last dot, so a name ending in .tar.gz is
                    // listed as gz.
                    return info.suffix().isEmpty() ? u"ไฟล์"_s : u"ไฟล์ "_s + info.suffix();
                }
                const QDateTime when = info.lastModified();
                if (!when.isValid()) return QString();
                // The Buddhist-era year is the Gregorian one plus 543, so it is put in separately
                // between the formatted parts: 5 March 2024, 14:07 becomes 05/03/2567 14:07.
                return when.toString(u"dd/MM/"_s) + QString::number(when.date().year() + 543) +
                       when.toString(u" HH:mm"_s);
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

enum class Pick { File, NewFile, Folder };

// Qt's own picker rather than the desktop's, whose texts follow the
// desktop's language: every text of it is the program's Thai.
QString runPicker(QWidget* parent, Pick kind, const QString& title, const QString& filter, const QString& start) {
    QFileDialog dialog(parent, title, start, filter);
    // Has to come before the other settings, as Qt asks for this option ahead of any other change
    // to the dialog. The proxy model and its Thai columns depend on Qt's own dialog being used.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (kind) {
        case Pick::File:
            dialog.setFileMode(QFileDialog::ExistingFile);
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setLabelText(QFileDialog::Accept, u"เปิด"_s);
            break;
        case Pick::NewFile:
            // Accepts a name that does not exist yet. For one that does, Qt asks about overwriting
            // before it closes the dialog, because DontConfirmOverwrite is not set.
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setLabelText(QFileDialog::Accept, u"บันทึก"_s);
            break;
        case Pick::Folder:
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly, true);
            dialog.setLabelText(QFileDialog::Accept, u"เลือก"_s);
            break;
    }
    dialog.setLabelText(QFileDialog::LookIn, u"ค้นหาใน:"_s);
    dialog.setLabelText(QFileDialog::FileName, kind == Pick::Folder ? u"โฟลเดอร์:"_s : u"ชื่อไฟล์:"_s);
    dialog.setLabelText(QFileDialog::FileType, u"ชนิดไฟล์:"_s);
    dialog.setLabelText(QFileDialog::Reject, u"ยกเลิก"_s);
    // The proxy is a child of the dialog and is destroyed with it.
    dialog.setProxyModel(new ThaiFileColumns(&dialog));
    // A cancelled picker answers an empty string, which is how callers tell it from a choice.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

}  // namespace

// The application object must exist before the platform is made, since the translator is installed
// into it.
DesktopPlatform::DesktopPlatform() : m_qtTexts(std::make_unique<QtThaiTexts>()) {
    QCoreApplication::installTranslator(m_qtTexts.get());
}

// The translator is taken out while it still exists; the member owning it is destroyed after this
// body.
DesktopPlatform::~DesktopPlatform() { QCoreApplication::removeTranslator(m_qtTexts.get()); }

void DesktopPlatform::setMainWindow(QWidget* window, std::function<void(const QString&)> writeText) {
    m_mainWindow = window;
    m_writeText = std::move(writeText);
}

// A dialog opened over a modal one must belong to it, or it could end up behind a window that
// blocks it. No window is active while the user works in another program, so the main window comes
// last; the result is null once that has been destroyed.
QWidget* DesktopPlatform::parentWindow() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return m_mainWindow.data();
}

Answer DesktopPlatform::message(const Message& m) {
    // The wait window also stays on top and could cover the box, and its filter would still be
    // watching the keys meant for the box.
    if (m_wait) m_wait->dismiss();
    QMessageBox box(boxIcon(m.icon), m.title, m.text, QMessageBox::NoButton, parentWindow());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int n = buttonCount(m.buttons);
    QPushButton* byNumber[3] = {};
    // Button numbers run from 1, as in defaultButton and buttonAnswer, while byNumber runs from 0;
    // hence the i - 1.
    for (int i = 1; i <= n; ++i) {
        const Answer a = buttonAnswer(m.buttons, i);
        byNumber[i - 1] = box.addButton(standardButton(a));
        byNumber[i - 1]->setText(buttonCaption(a));
    }
    // A number outside the set falls back to the first button: 3 with a two-button set gives 1.
    const int def = m.defaultButton >= 1 && m.defaultButton <= n ? m.defaultButton : 1;
    box.setDefaultButton(byNumber[def - 1]);
    // Esc and the close box answer Cancel where there is one, No for Yes/No.
    if (m.buttons == Buttons::Ok)
        box.setEscapeButton(byNumber[0]);
    else if (m.buttons == Buttons::YesNo)
        box.setEscapeButton(byNumber[1]);
    else
        box.setEscapeButton(byNumber[n - 1]);
    box.exec();
    for (int i = 1; i <= n; ++i)
        if (box.clickedButton() == byNumber[i - 1]) return buttonAnswer(m.buttons, i);
    // Reached when the box closed without a button, for example from code. The last button's
    // answer is the one Esc gives as well.
    return buttonAnswer(m.buttons, n);
}

// The window is made once and reused, a later text replacing the earlier one. With untilKeyOrClick
// the call returns after the window has gone; otherwise it returns at once and the window stays up
// until the next key, click, message or lock wait.
void DesktopPlatform::waitWindow(const QString& text, bool untilKeyOrClick) {
    if (!m_wait) m_wait = std::make_unique<WaitWindow>();
    QPoint at(40, 40);
    if (m_mainWindow) at = m_mainWindow->mapToGlobal(QPoint(12, 12));
    m_wait->showText(text, at);
    if (untilKeyOrClick) m_wait->waitUntilGone();
}

void DesktopPlatform::setMainText(const QString& text) {
    if (m_writeText) m_writeText(text);
}

// Meant to be called over and over during one wait: the first waiting(true) builds the notice,
// later ones just process events. The override cursor is set and restored exactly when the notice
// comes and goes, so repeated calls cannot unbalance Qt's cursor stack. After waiting(false) user
// input is left queued for the ordinary event loop.
void DesktopPlatform::waiting(bool on) {
    if (on && !m_lockWait) {
        if (m_wait) m_wait->dismiss();
        m_lockWait = std::make_unique<LockWaitNotice>(nullptr);
        QPoint at(40, 40);
        if (m_mainWindow) at = m_mainWindow->mapToGlobal(QPoint(12, 12));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_lockWait->start(at);
    } else if (!on && m_lockWait) {
        QApplication::restoreOverrideCursor();
        m_lockWait->hide();
        m_lockWait.reset();
    }
    // The wait runs on this thread: let the notice paint and take its button's
    // click (the notice is modal, so no other window takes input meanwhile).
    QCoreApplication::processEvents(on ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

// The answer goes with the notice: after waiting(false) this is false again, so ask before ending
// the wait.
bool DesktopPlatform::waitGivenUp() { return m_lockWait && m_lockWait->gaveUp(); }

// Painting and timers go on during the pause, while keys and clicks are held back until a later
// loop takes them. Zero or less returns without processing any events.
void DesktopPlatform::pause(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString DesktopPlatform::pickFile(const QString& title, const QString& filter, const QString& start) {
    return runPicker(parentWindow(), Pick::File, title, filter, start);
}

QString DesktopPlatform::pickNewFile(const QString& title, const QString& filter, const QString& start) {
    return runPicker(parentWindow(), Pick::NewFile, title, filter, start);
}

QString DesktopPlatform::pickFolder(const QString& title, const QString& start) {
    return runPicker(parentWindow(), Pick::Folder, title, {}, start);
}

QStringList DesktopPlatform::printers() { return QPrinterInfo::availablePrinterNames(); }

QString DesktopPlatform::defaultPrinter() { return QPrinterInfo::defaultPrinterName(); }

bool DesktopPlatform::openDocument(const QString& pathOrAddress) {
    // Anything containing :// goes to the desktop as it stands, with no page handling.
    if (pathOrAddress.contains(u"://"_s)) return QDesktopServices::openUrl(QUrl(pathOrAddress));
    // A PDF asked for at a page ("…/readme.pdf#page=46"): the desktop's own
    // opener cannot pass a page, so the viewers that can are tried first.
    QString path = pathOrAddress;
    // "/doc/readme.pdf#page=46" splits into the path "/doc/readme.pdf" and page 46, the mark
    // itself being 6 characters long. The last mark counts, and text after it that is no number
    // gives page 0, which opens the document without a page.
    const qsizetype at = path.lastIndexOf(u"#page="_s);
    const int page = at >= 0 ? path.mid(at + 6).toInt() : 0;
    if (at >= 0) path.truncate(at);
    if (page > 1) {
        const QString p = QString::number(page);
        // startDetached answers false when a program cannot be started, so a missing first viewer
        // leads to the second, and without either the desktop's opener shows the file without the
        // page.
        if (QProcess::startDetached(u"evince"_s, {u"-i"_s, p, path}) ||
            QProcess::startDetached(u"okular"_s, {u"-p"_s, p, path}))
            return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopPlatform::calculator() {
#ifdef _WIN32
    const QStringList programs{u"calc.exe"_s};
#else
    const QStringList programs{u"gnome-calculator"_s, u"kcalc"_s,         u"mate-calc"_s,
                               u"galculator"_s,       u"qalculate-gtk"_s, u"xcalc"_s};
#endif
    // The list is in order of preference: the first program that starts ends the call. It runs
    // detached, so nothing waits for it and it may outlive this program.
    for (const auto& p : programs)
        if (QProcess::startDetached(p, {})) return;
    // No calculator on this desktop: the program's own.
    CalculatorScreen::ask();
}

void DesktopPlatform::calendar() {
    QDialog dialog(parentWindow());
    dialog.setWindowTitle(u"ปฏิทิน"_s);
    auto* layout = new QVBoxLayout(&dialog);
    auto* cal = new QCalendarWidget(&dialog);
    cal->setGridVisible(true);
    layout->addWidget(cal);
    auto* close = new QPushButton(u"จบ Esc"_s, &dialog);
    // Keeps Enter, pressed in the calendar, from closing the dialog. The Esc in the caption is
    // plain text on this button; the key works through QDialog's own handling.
    close->setAutoDefault(false);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(close);
    dialog.exec();
}

// Keeps the part before the first dot, in capitals: pc7.office becomes PC7.
QString DesktopPlatform::computerName() { return QSysInfo::machineHostName().section(u'.', 0, 0).toUpper(); }

QSize DesktopPlatform::screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the result is an invalid size, -1 by -1, not an empty one of 0 by 0.
    return screen ? screen->size() : QSize();
}

QDateTime DesktopPlatform::now() { return QDateTime::currentDateTime(); }

}  // namespace ordavia
