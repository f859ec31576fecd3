#pragma once

#include <QDialog>

namespace db {
class DataSource;
}

namespace ui {
class DBSpinEdit;
class Label;
class PushButton;
} // namespace ui

// The line and column of one item of the cheque form, bound to two columns
// of the bank row.
class TCF_BancoDetalheChequeValores : public QDialog {
    Q_OBJECT
public:
    TCF_BancoDetalheChequeValores(QWidget* owner, db::DataSource* source, const QString& nome,
                                  const QString& titulo, const QString& campoLinha,
                                  const QString& campoColuna);

    ui::Label* Label1;
    ui::DBSpinEdit* VuviveDBSpinEdit1;
    ui::Label* Label2;
    ui::DBSpinEdit* VuviveDBSpinEdit2;
    ui::PushButton* B_Ok;
    ui::PushButton* B_Cancel;

    // Closing by the frame ends as "&Cancela" does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};
