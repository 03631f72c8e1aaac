// fperiod (menu 106; 502 and 601 only show): term, year, and the names and times of the days and periods.
#pragma once

#include <QMap>
#include <functional>

#include "masters/weeksettings.h"
#include "shell/screen.h"

class QButtonGroup;
class QTabWidget;

namespace ordavia {
class KeyButton;
class txtdata;
}  // namespace ordavia

namespace ordavia::masters {

// The week settings screen: term, year, the names and times of the week's
// days and columns, on two pages, over the current rows of the work areas
// `option`, `open_kv` and `address` that its opener filled. dta(41) says
// whether it edits or only shows. The rules are masters/weeksettings.h.
class WeekSettingsScreen : public Screen {
    Q_OBJECT
public:
    explicit WeekSettingsScreen(QWidget* parent = nullptr);
    // Opens the screen modally and returns when it has closed.
    static void openScreen();

    // What F6 does once the checks have passed and the emblem is in dta(2),
    // with the screen hidden: by default the sheet in the preview window.
    using PreviewStep = std::function<void(QWidget* parent)>;
    static PreviewStep& previewStep();

    txtdata* box(const QString& field) const { return m_boxes.value(field); }
    // The boxes' texts, each as its box holds it.
    WeekValues values() const;
    int emblemChoice() const;

protected:
    void closeRequested() override;

private:
    void setValues(const WeekValues& values);
    void load();
    void applyMode();
    void save();
    void print();
    void paperSize();
    void exportSheet();
    // Shows the answer's messages; after a failed check the box takes its
    // suggestion and the focus.
    void showAnswer(const WeekAnswer& a, const WeekValues& values);
    void focusBox(const QString& field);
    txtdata* makeBox(const WeekBox& b, QWidget* page);

    QMap<QString, txtdata*> m_boxes;
    QTabWidget* m_pages = nullptr;
    QButtonGroup* m_emblem = nullptr;
    KeyButton* m_save = nullptr;
};

}  // namespace ordavia::masters
