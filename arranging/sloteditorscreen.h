// fkv1 (a cell of fpelka1): the slot editor that adds, edits and removes one lesson.
#pragma once

#include <QLabel>
#include <array>

#include "arranging/sloteditorrules.h"
#include "shell/screen.h"

namespace ordavia {
class KeyButton;
}

namespace ordavia::arranging {

// The slot editor: the current teacher's, class group's and room's slots at
// the chosen cell side by side; adds, edits, removes or moves the lesson, and
// holds the doors to the lock screens, the week settings and the subject codes.
class fkv1 : public Screen {
    Q_OBJECT
public:
    explicit fkv1(QWidget* parent = nullptr);
    // Opens the editor for dta(1)..dta(4) and returns when it has closed.
    static void start(QWidget* parent);

    // A new snapshot and the panels built again.
    void activate();
    const SlotEditorRules& rules() const { return m_rules; }

protected:
    // The close box does what Esc does: closes, nothing written.
    void closeRequested() override;

private:
    struct PanelWidgets {
        QWidget* lessonRow = nullptr;
        QLabel* status = nullptr;
        KeyButton* door = nullptr;
        QChar doorKind;
        QLabel* day = nullptr;
        QLabel* period = nullptr;
        std::array<QLabel*, 3> slotParts{};
        QLabel* lessonDay = nullptr;
        QLabel* lessonPeriod = nullptr;
        std::array<QLabel*, 3> lessonParts{};
        KeyButton* search = nullptr;
        KeyButton* remove = nullptr;
        KeyButton* edit = nullptr;
        KeyButton* move = nullptr;
    };
    QWidget* buildPanel(Owner side);
    void drawPanel(Owner side);
    void act(const std::function<EditorResult()>& action);
    void chooseSubject(Owner side);
    static constexpr int kWeekSettingsRight = 6;
    static constexpr int kSubjectCodesRight = 10;
    static bool doorRight(int rightsIndex);
    void lockDoor(QChar kind);
    void closingDoor(const QString& code, const QString& name);
    void subjectCodes();

    SlotEditorRules m_rules;
    std::array<PanelWidgets, 3> m_panels;
    KeyButton* m_add = nullptr;
    KeyButton* m_cancel = nullptr;
};

}  // namespace ordavia::arranging
