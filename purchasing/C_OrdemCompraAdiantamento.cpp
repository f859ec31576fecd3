#include "C_OrdemCompraAdiantamento.h"

#include "framework/Posicionamento.h"
#include "payables/MaiusculasValidator.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QGroupBox>
#include <QVBoxLayout>

using framework::label;
using framework::place;

namespace {

template <class C> C* liga(C* c, db::DataSource* source, const char* campo) {
    c->setDataSource(source);
    c->setDataField(QString::fromUtf8(campo));
    return c;
}

ui::DBEdit* campo(QWidget* parent, db::DataSource* source, const char* nome, const char* field, int left,
                  int top, int width) {
    return liga(place(new ui::DBEdit(parent), nome, left, top, width, 24), source, field);
}

ui::SpeedButton* pesquisa(QWidget* parent, const char* nome, const QString& hint, int left, int top) {
    return place(new ui::SpeedButton(QStringLiteral("..."), hint, parent), nome, left, top, 24, 24);
}

db::Query* consulta(QObject* owner, const char* nome, const char* sql) {
    auto* q = new db::Query(owner);
    q->setObjectName(QString::fromLatin1(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->sql().add(QString::fromUtf8(sql));
    return q;
}

} // namespace

TCF_OrdemCompraAdiantamento::TCF_OrdemCompraAdiantamento(QWidget* owner, db::DataSource* source)
    : TF_DetailGrid5(owner),
      B_Imprimir(addToolButton(QStringLiteral("B_Imprimir"), QStringLiteral("&Imprimir"),
                               QStringLiteral("Imprime o Adiantamento"))) {
    setObjectName(QStringLiteral("F_OrdemCompraAdiantamento"));
    setWindowTitle(QStringLiteral("Adiantamento da Ordem de Compra"));
    resize(640, 520);
    auto* area = new QWidget(ClientArea);
    area->setMinimumSize(620, 440);
    QWidget* a = area;

    Q_Especie_Titulo =
        consulta(this, "Q_Especie_Titulo",
                 "SELECT /*PRG# 3362*/ e.sequencial_especie_titulo, e.descricao, e.codigo_especie"
                 "  FROM vorta_fin.especie_titulo e"
                 " WHERE EXISTS (SELECT 1 FROM vorta_fin.especie_titulo_usuario u"
                 "                WHERE u.id_especie_titulo = e.sequencial_especie_titulo"
                 "                  AND u.usuario = :usuario)"
                 " ORDER BY e.descricao");
    DS_Especie_Titulo = new db::DataSource(Q_Especie_Titulo, this);
    Q_AdiantamentoICMS =
        consulta(this, "Q_AdiantamentoICMS",
                 "SELECT /*PRG# 3362*/ vorta_pec_pkg_adiantamento_compra_gado.valor_adiantamento_icms("
                 "CAST(:id_ordem_compra_gado AS numeric)) valor, p.empenho_adiantamento_icms"
                 "  FROM vorta_pec.parametros p WHERE p.codigo_empresa = :codigo_empresa");
    Q_Fornecedor =
        consulta(this, "Q_Fornecedor",
                 "SELECT /*PRG# 3362*/ * FROM vorta_mat.fornecedor WHERE id_entidade = :id_entidade");
    Q_Aux = consulta(this, "Q_Aux", "SELECT /*PRG# 3362*/ mascara_cnpj, mascara_cpf FROM vorta.config_vorta");

    label(a, "lblData", QStringLiteral("Data Pagamento"), 8, 10);
    cxDBDateEdit1 =
        liga(place(new ui::CxDBDateEdit(a), "cxDBDateEdit1", 110, 6, 100, 24), source, "Data Pagamento");
    label(a, "lblValor", QStringLiteral("Valor"), 230, 10);
    DBEdit1 = campo(a, source, "DBEdit1", "Valor", 270, 6, 110);
    label(a, "lblTipo", QStringLiteral("Tipo"), 8, 40);
    DBComboBox1 = liga(place(new ui::DBComboBox(a), "DBComboBox1", 110, 36, 140, 24), source, "Tipo");
    DBComboBox1->setItems({QStringLiteral("COMPRA"), QStringLiteral("ICMS COMPRA"), QStringLiteral("FRETE"),
                           QStringLiteral("ICMS FRETE"), QStringLiteral("TAXA"), QStringLiteral("GTA"),
                           QStringLiteral("OUTROS")});
    label(a, "lblEspecie", QStringLiteral("Espécie do Título"), 8, 70);
    DBLookupComboBox1 = liga(place(new ui::DBLookupComboBox(a), "DBLookupComboBox1", 120, 66, 260, 24),
                             source, "SEQUENCIAL_ESPECIE_TITULO");
    DBLookupComboBox1->setListSource(DS_Especie_Titulo);
    DBLookupComboBox1->setKeyField(QStringLiteral("sequencial_especie_titulo"));
    DBLookupComboBox1->setListField(QStringLiteral("descricao"));
    DBCheckBox1 =
        liga(place(new ui::DBCheckBox(a), "DBCheckBox1", 400, 66, 200, 24), source, "deduz_acerto_final");
    DBCheckBox1->setText(QStringLiteral("Deduzir do Acerto Final"));
    DBCheckBox1->setValueChecked(QStringLiteral("1"));
    DBCheckBox1->setValueUnchecked(QStringLiteral("0"));
    lblEmpenho = label(a, "lblEmpenho", QStringLiteral("Empenho"), 8, 100);
    lblEmpenho->resize(100, 18);
    DBEdit2 = campo(a, source, "DBEdit2", "codigo_empenho", 110, 96, 90);
    SpeedButton1 = pesquisa(a, "SpeedButton1", QStringLiteral("Pesquisa Empenhos"), 202, 96);
    DBText1 = liga(place(new ui::DBText(a), "DBText1", 230, 100, 380, 18), source, "descricao_empenho");
    label(a, "lblLocal", QStringLiteral("Local"), 8, 130);
    DBEdit9 = campo(a, source, "DBEdit9", "codigo_empresa_local", 110, 126, 90);
    SpeedButton2 = pesquisa(a, "SpeedButton2", QStringLiteral("Pesquisa Empresas"), 202, 126);
    DBText2 = liga(place(new ui::DBText(a), "DBText2", 230, 130, 380, 18), source, "razao_social_empresa");

    GroupBox1 = place(new QGroupBox(QStringLiteral("Favorecido"), a), "GroupBox1", 8, 160, 604, 276);
    QWidget* g = GroupBox1;
    label(g, "lblNome", QStringLiteral("Nome"), 10, 26);
    DBEdit3 = campo(g, source, "DBEdit3", "Favorecido", 110, 22, 470);
    DBEdit3->setValidator(new MaiusculasValidator(DBEdit3));
    label(g, "lblBanco", QStringLiteral("Banco"), 10, 56);
    DBEdit4 = campo(g, source, "DBEdit4", "Banco", 110, 52, 60);
    SpeedButton12 = pesquisa(g, "SpeedButton12", QStringLiteral("Pesquisa Bancos"), 172, 52);
    DBText3 = liga(place(new ui::DBText(g), "DBText3", 200, 56, 380, 18), source, "Nome Banco");
    label(g, "lblAgencia", QStringLiteral("Agência"), 10, 86);
    DBEdit5 = campo(g, source, "DBEdit5", "Agência", 110, 82, 80);
    label(g, "lblDigitoAgencia", QStringLiteral("Dígito"), 200, 86);
    DBEdit6 = campo(g, source, "DBEdit6", "digito_agencia", 250, 82, 30);
    label(g, "lblConta", QStringLiteral("Conta"), 10, 116);
    DBEdit7 = campo(g, source, "DBEdit7", "Conta Corrente", 110, 112, 120);
    label(g, "lblDigitoConta", QStringLiteral("Dígito"), 240, 116);
    DBEdit8 = campo(g, source, "DBEdit8", "digito_conta_corrente", 290, 112, 30);
    rdgTipoConta =
        liga(place(new ui::DBRadioGroup(g), "rdgTipoConta", 10, 142, 280, 58), source, "tipo_conta");
    rdgTipoConta->setTitle(QStringLiteral("Tipo"));
    rdgTipoConta->setColumns(2);
    rdgTipoConta->setItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")});
    rdgTipoConta->setValues({QStringLiteral("1"), QStringLiteral("2")});
    rdgTipoFavorecido = liga(place(new ui::DBRadioGroup(g), "rdgTipoFavorecido", 300, 142, 280, 58), source,
                             "tipo_pessoa_favorecido");
    rdgTipoFavorecido->setTitle(QStringLiteral("Tipo Favorecido"));
    rdgTipoFavorecido->setColumns(2);
    rdgTipoFavorecido->setItems({QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física")});
    rdgTipoFavorecido->setValues({QStringLiteral("J"), QStringLiteral("F")});
    lblCnpjCpf = label(g, "lblCnpjCpf", QStringLiteral("CNPJ/CPF"), 10, 212);
    lblCnpjCpf->resize(90, 18);
    DBEdit10 = campo(g, source, "DBEdit10", "cnpj_cpf_favorecido", 110, 208, 180);
    SpeedButton3 = pesquisa(g, "SpeedButton3", QStringLiteral("Pesquisa Bancos"), 292, 208);
    chkAtualizaFornecedor = place(new ui::CheckBox(g), "chkAtualizaFornecedor", 10, 240, 400, 24);
    chkAtualizaFornecedor->setText(QStringLiteral("Atualizar Conta no Cadastro do Fornecedor"));
    ClientLayout->addWidget(area);
    FirstTabField = cxDBDateEdit1;
}

TCF_OrdemCompraAdiantamento::~TCF_OrdemCompraAdiantamento() = default;
