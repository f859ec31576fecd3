#pragma once

#include "C_Form5.h"

// The bare OK/cancel dialog of small parameter prompts: a tool bar with "&OK"
// and "&Cancela"; the descendant adds its controls, shows it modally and
// reads the modal result.
class TFilter5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* owner);

    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* SpeedButton1;

    void SpeedButton2Click();
    void SpeedButton1Click();

protected:
    bool FormKeyPress(QKeyEvent& event) override;

private:
    void finish(int modalResult);
};
