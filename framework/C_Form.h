#pragma once

#include "C_Form5.h"

// The previous generation's one-window bases, kept for the screens built on
// them. They differ from the current ones only in the details below, so they
// are those bases with these details changed.

// The bare window: 400 x 212.
class TF_Global_Form : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* owner);

    // Closes the window; for descendants to bind.
    virtual void B_SairClick();
};

// A one-window screen with "Sair" and Escape. Enter moves on from every
// control, memos included; in a data grid it moves to the next column.
class TF_Single_Form : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* owner);

protected:
    bool FormKeyPress(QKeyEvent& event) override;
};

// A bare OK / Cancel dialog for small prompts. Both buttons only close the
// window: a descendant records the outcome in its own B_OKClick before
// calling this one.
class TFilter : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TFilter(QWidget* owner);

    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;

    virtual void B_OKClick();
    virtual void B_CancelaClick();

protected:
    bool FormKeyPress(QKeyEvent& event) override;
};
