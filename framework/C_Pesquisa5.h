#pragma once

#include "C_Form5.h"

namespace ui {
class MenuItem;
class PopupMenu;
} // namespace ui

// A search window that stays beside the screen it searches for: a tool
// window above the others, centred on the screen, shown without waiting.
// Its pop-up menu item "Localizar" (F9) runs the descendant's search; Enter
// moves to the next control and Escape closes the window.
class TF_Pesquisa5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Pesquisa5(QWidget* owner);

    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Localizar1;

    void Localizar1Click();
    void setVisible(bool visible) override;

protected:
    // The search the window runs.
    virtual void Localiza() {}
    // The focused control finishes its edit first (what was typed is checked
    // by its exit handler); false when it kept the focus, refusing the value.
    bool terminaEdicao();
    bool FormKeyPress(QKeyEvent& event) override;
};
