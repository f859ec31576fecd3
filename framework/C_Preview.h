#pragma once

#include <QDialog>

class TNumEdit;

namespace report {
class PageViewer;
}

namespace ui {
class ComboBox;
class Label;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
} // namespace ui

// Components of the report preview window: the page viewer under a tool bar
// with closing, printing, page navigation and zoom, and a status line.
class TCF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Preview(QWidget* owner);

    ui::Panel* Panel1;
    ui::SpeedButton* B_Sair;
    ui::SpeedButton* B_Imprime;
    ui::Label* Label1; // "Paginação"
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SpeedButton5;
    ui::SpeedButton* SpeedButton6;
    TNumEdit* NumEdit1;
    ui::Label* Label2; // "Zoom"
    ui::ComboBox* VuviveComboBox1;
    report::PageViewer* ppViewer1;
    ui::Label* L_Status;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* Irparapgina1;
    ui::MenuItem* Zoom1;
    ui::MenuItem* Sair1;
};
