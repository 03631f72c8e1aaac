// frefokv, frefopl (menu 629, 630): a blank form printed to the preview.
#pragma once

// One screen for the two blank forms, driven by a form's descriptor
// (listfamily.h): the subjects-taught form with its emblem choice, the
// planning form with none.

#include "printing/lists/listfamily.h"
#include "printing/lists/pressscreen.h"

class QButtonGroup;

namespace ordavia::print::lists {

class FormScreen : public PressScreen {
    Q_OBJECT
public:
    explicit FormScreen(const FormFamily& family, QWidget* parent = nullptr);
    ~FormScreen() override;
    static void start(const FormFamily& family);

    const FormFamily& family() const { return m_family; }
    QButtonGroup* emblemGroup() const { return m_emblem; }  // null on the planning form
    void press() override;

private:
    void printForm();

    const FormFamily& m_family;
    QButtonGroup* m_emblem = nullptr;
};

}  // namespace ordavia::print::lists
