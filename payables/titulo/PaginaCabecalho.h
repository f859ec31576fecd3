#pragma once

#include <QObject>
#include <QString>

class QBoxLayout;
class TituloAtual;
class QWidget;

namespace db {
class DataSource;
class Value;
} // namespace db

namespace ui {
class CxDBRadioGroup;
class DBEdit;
class DBText;
class Label;
class Panel;
class SpeedButton;
} // namespace ui

// The block above the title detail's tabs: key, company, charging location,
// species, number, supplier and its document, contract, enrolment and the
// origin; each field with its lookup and the rule run when it is left.
class TPaginaCabecalho : public QObject {
    Q_OBJECT
public:
    // The panel goes into the form's layout, above the tabs.
    TPaginaCabecalho(QBoxLayout* onde, TituloAtual& atual, db::DataSource* fonte);

    ui::Panel* Panel1;
    ui::DBText* DBText1;
    ui::Label* Label_Empresa;
    ui::DBEdit* DBEdit20;
    ui::SpeedButton* b_Empresa;
    ui::DBText* DBText_Empresa;
    ui::Label* Label_Local;
    ui::DBEdit* DBEdit13;
    ui::SpeedButton* B_Local;
    ui::DBText* DBText_Local;
    ui::Label* Label_Especie;
    ui::DBEdit* DBEdit15;
    ui::SpeedButton* B_Especie;
    ui::DBText* DBText_Especie;
    ui::Label* Label_Numero;
    ui::DBEdit* DBEdit1;
    ui::Label* Label_Fornecedor;
    ui::DBEdit* DBEdit2;
    ui::SpeedButton* b_Fornecedor;
    ui::DBText* DBText_Fornecedor;
    ui::Label* Label_CNPJ;
    ui::DBText* DBText_CNPJ;
    ui::Label* Label_Contrato;
    ui::DBEdit* DBEdit18;
    ui::SpeedButton* B_Contrato;
    ui::Label* Label_Documento;
    ui::DBEdit* dbdtDocumento;
    ui::SpeedButton* b_Matricula;
    ui::Label* Label32;
    ui::DBText* DBText_Emissao;
    ui::CxDBRadioGroup* RG_Origem;
    // The origin's item when the group was entered, for a change the user takes back.
    int oldOrigem = -1;

    // The origins by the configuration, the advance one enabled as asked.
    void MontaOrigens(bool adiantamento);
    void VerificaEmpresaPermitida(const db::Value& empresa, QWidget* controle);
    void DefineLocalCobranca();
    // A person supplier's document is a CPF.
    void LegendaDocumentoFornecedor();
    // The title number with accents and the characters banks refuse replaced.
    static QString SanitizaNumero(const QString& numero);

    void b_EmpresaClick();
    void B_LocalClick();
    void B_EspecieClick();
    void b_FornecedorClick();
    void B_ContratoClick();
    void b_MatriculaClick();
    void DBEdit20Exit();
    void DBEdit13Exit();
    void DBEdit15Exit();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit18Exit();

private:
    void monta(QBoxLayout* onde, db::DataSource* fonte);
    void liga();
    bool editando() const;

    TituloAtual& atual_;
};
