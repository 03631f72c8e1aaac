// ftra (menu 111): the school emblem's path. flogo (menu 112): this computer's login picture and background pictures.
#pragma once

#include <QVector>

#include "shell/platform.h"
#include "shell/screen.h"

class QLabel;
class QTableWidget;

namespace ordavia {
class txtdata;
}

namespace ordavia::admin {

// The preview rule of the three pictures: a blank path or one that names no
// file (or no picture) shows nothing; else the picture, stretched.
void showPreview(QLabel* preview, const QString& path);

// The emblem screen over the work area `address` that the dispatcher opened.
// Every change is stored at once over the record as stored (the later write
// stands) and then shown again as re-read: a path typed into the box at
// every leave of the box, a picked one at once; a cancelled picker keeps
// the stored path. Paths are stored untested, cut at 100 characters.
class ftra : public Screen {
    Q_OBJECT
public:
    explicit ftra(QWidget* parent = nullptr);
    static void openScreen();

    txtdata* pathBox() const { return m_path; }
    QLabel* preview() const { return m_preview; }

protected:
    void closeRequested() override;

private:
    void refresh();
    void store(const QString& path);

    txtdata* m_path;
    QLabel* m_preview;
};

// The pictures screen over this computer's `mysystem` and `screenpic`,
// which it opens itself. Every change is written at once; no row of
// `screenpic` is ever deleted.
class flogo : public Screen {
    Q_OBJECT
public:
    explicit flogo(QWidget* parent = nullptr);
    static void openScreen();

    txtdata* loginBox() const { return m_login; }
    QLabel* loginPreview() const { return m_loginPreview; }
    QTableWidget* list() const { return m_list; }
    QLabel* backgroundPreview() const { return m_backPreview; }

protected:
    void closeRequested() override;

private:
    void storeLogin(const QString& path);
    void showLogin();
    void fillList();
    void showBackground();
    void cellEdited(int row, int column);
    void add();
    void pickBackground();
    void backToList();

    txtdata* m_login;
    QLabel* m_loginPreview;
    QTableWidget* m_list;
    QLabel* m_backPreview;
    QVector<int> m_recnos;  // the list's rows by record number
    bool m_filling = false;
};

// The texts of the pictures screen's three messages.
Message addBackgroundQuestion();
Message noDeleteMessage();
Message editInListMessage();

}  // namespace ordavia::admin
