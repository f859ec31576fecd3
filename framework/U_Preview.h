#pragma once

#include "C_Preview.h"
#include "platform/ui/FormPointer.h"

namespace report {
class Report;
}

// The preview of the designed reports: generates the report's pages when it
// is shown and lets the user page, zoom and print.
class TF_Preview : public TCF_Preview {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* owner);
    ~TF_Preview() override;

    // The report has been generated for this showing.
    bool Executed = false;

    // Shows the report's pages modally; returns when the window closes.
    void Execute(report::Report& Report);

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void VuviveComboBox1Change();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void B_ImprimeClick();
    void B_SairClick();
    void Imprime1Click();
    void Sair1Click();
    void Irparapgina1Click();
    void Zoom1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Generate();

    report::Report* report_ = nullptr;
};

extern ui::FormPointer<TF_Preview> F_Preview;
