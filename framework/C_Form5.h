#pragma once

#include <QDialog>
#include <functional>

class QFrame;
class QKeyEvent;
class QVBoxLayout;

namespace ui {
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
class ToolBar;
class Translations;
} // namespace ui

// The bare window of every current-generation screen: a tool bar area on top
// and the client area below it for the descendant's controls. Forms are
// dialogs so that the same class shows modally or not.
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner);

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    QFrame* Bevel_Panel;
    // Where a descendant lays out its own controls.
    QWidget* ClientArea;
    QVBoxLayout* ClientLayout;

    // The form's texts in the three languages, following the library's
    // language dispatcher.
    ui::Translations* translations() const { return translations_; }

    // Controls left for the first opening are made before the form shows.
    void setVisible(bool visible) override;

    // The form sees key presses before its controls.
    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreview() const { return keyPreview_; }

protected:
    // Enter and the other keys the form handles itself; true swallows the key.
    virtual bool FormKeyPress(QKeyEvent& event);
    // Runs every time the form is shown, after the descendant's constructor.
    virtual void FormShow() {}
    // The form is closing; set accept to false to keep it open.
    virtual void FormClose(bool& accept) { (void)accept; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    ui::SpeedButton* addToolButton(const QString& name, const QString& caption, const QString& hint);
    // The tool bar's visible buttons side by side from the left, in the
    // order they were added; done when the form is shown.
    void alinhaBarra();

private:
    ui::Translations* translations_;
    bool keyPreview_ = false;
    // The menus' filter in force when the form was made (0: none): the form
    // sees keys before their short cuts only while that one lasts.
    int atalhosAntes_ = 0;
};

// A one-window screen with "Sair", Enter as Tab (key preview on) and Escape
// as a short cut of "Sair".
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner);

    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* Sair1;

    virtual void B_SairClick();
    void Sair1Click();

protected:
    void FormCreate();
    bool FormKeyPress(QKeyEvent& event) override;
};

namespace framework {

// Enter as Tab, as the framework bases do it: in a data grid the next column
// (from the last back to the first); in a multi-line text box nothing when
// memoKeepsEnter; elsewhere the next control. True when the key was used.
bool enterAsTab(QWidget* form, bool memoKeepsEnter);

// The session of the library's database ended under it.
bool conexaoPerdida();

// Runs a check of the form; its failure is told at once and gives false,
// except a lost session, which passes on.
bool checked(QObject* sender, const std::function<void()>& check);

// Tab's next control after from (the form's first when from is null): the
// next in the focus chain that takes the focus by Tab.
void focusNextControl(QWidget* form, QWidget* from);

} // namespace framework
