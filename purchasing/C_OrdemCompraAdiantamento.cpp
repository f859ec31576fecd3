/*
 * Builds the entry form for an order's advance. The bound controls are attached to the data source
 * the caller passes in, while the form itself owns just the helper queries for title kinds, the
 * ICMS advance, the supplier and the document masks. Controls are created first, under one area
 * widget, then placed in two grids, given the captions used in messages, and added to the form as
 * a whole. The queries are created closed, and those with parameters need them set before opening.
 */
#include "C_OrdemCompraAdiantamento.h"

#include "framework/Disposicao.h"
#include "payables/MaiusculasValidator.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using framework::largura;
using framework::nomeia;
using framework::rotulo;

namespace {

// Returns the control in its own type, so that creating, naming, sizing and binding fit in one
// expression. The field name is decoded as UTF-8 because some are accented: read as Latin-1, the
// "ê" of "Agência" would become two characters and match no field.
template <class C> C* liga(C* c, db::DataSource* source, const char* campo) {
    c->setDataSource(source);
    c->setDataField(QString::fromUtf8(campo));
    return c;
}

// A width of 0 leaves the size to the layout, as for the payee's name, which fills its line; a
// positive one fixes it.
ui::DBEdit* campo(QWidget* parent, db::DataSource* source, const char* nome, const char* field,
                  int width = 0) {
    auto* e = liga(framework::nomeia(new ui::DBEdit(parent), nome), source, field);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

// The whole statement is added as a single line. The literals passed in are joined with nothing
// between them, so each continuation must begin with a space or two words would run together. The
// query belongs to its owner and is not opened here.
db::Query* consulta(QObject* owner, const char* nome, const char* sql) {
    auto* q = new db::Query(owner);
    q->setObjectName(QString::fromLatin1(nome));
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
    // Parent of the fields and of the payee group, so that one call at the end puts everything
    // into the client layout.
    auto* area = new QWidget(ClientArea);
    QWidget* a = area;

    // Lists only the title kinds granted to the user. With EXISTS a kind appears once even if the
    // user has two grants for it, where a join would repeat it.
    Q_Especie_Titulo =
        consulta(this, "Q_Especie_Titulo",
                 "SELECT /*PRG# 3362*/ e.sequencial_especie_titulo, e.descricao, e.codigo_especie"
                 "  FROM vorta_fin.especie_titulo e"
                 " WHERE EXISTS (SELECT 1 FROM vorta_fin.especie_titulo_usuario u"
                 "                WHERE u.id_especie_titulo = e.sequencial_especie_titulo"
                 "                  AND u.usuario = :usuario)"
                 " ORDER BY e.descricao");
    DS_Especie_Titulo = new db::DataSource(Q_Especie_Titulo, this);
    // The cast gives the parameter a definite type for the function call, even when its value is
    // null. Amount and commitment code come in one row of the company's parameters, so a company
    // without that row gets no amount either.
    Q_AdiantamentoICMS =
        consulta(this, "Q_AdiantamentoICMS",
                 "SELECT /*PRG# 3362*/ vorta_pec_pkg_adiantamento_compra_gado.valor_adiantamento_icms("
                 "CAST(:id_ordem_compra_gado AS numeric)) valor, p.empenho_adiantamento_icms"
                 "  FROM vorta_pec.parametros p WHERE p.codigo_empresa = :codigo_empresa");
    Q_Fornecedor =
        consulta(this, "Q_Fornecedor",
                 "SELECT /*PRG# 3362*/ * FROM vorta_mat.fornecedor WHERE id_entidade = :id_entidade");
    Q_Aux = consulta(this, "Q_Aux", "SELECT /*PRG# 3362*/ mascara_cnpj, mascara_cpf FROM vorta.config_vorta");

    auto* dataPagamento = rotulo(a, "lblData", QStringLiteral("Data Pagamento"));
    // Read from the inside out: create, name, set the width, then bind. The other bound controls
    // below follow the same nesting.
    cxDBDateEdit1 =
        liga(largura(nomeia(new ui::CxDBDateEdit(a), "cxDBDateEdit1"), 110), source, "Data Pagamento");
    auto* valor = rotulo(a, "lblValor", QStringLiteral("Valor"));
    DBEdit1 = campo(a, source, "DBEdit1", "Valor", 110);
    auto* tipo = rotulo(a, "lblTipo", QStringLiteral("Tipo"));
    DBComboBox1 = liga(largura(nomeia(new ui::DBComboBox(a), "DBComboBox1"), 140), source, "Tipo");
    // No separate values are given, unlike in the radio groups below, so the text itself is what
    // the Tipo field holds. Rewording an entry would leave rows already stored with the old text
    // without a match.
    DBComboBox1->setItems({QStringLiteral("COMPRA"), QStringLiteral("ICMS COMPRA"), QStringLiteral("FRETE"),
                           QStringLiteral("ICMS FRETE"), QStringLiteral("TAXA"), QStringLiteral("GTA"),
                           QStringLiteral("OUTROS")});
    auto* especie = rotulo(a, "lblEspecie", QStringLiteral("Espécie do Título"));
    DBLookupComboBox1 = liga(largura(nomeia(new ui::DBLookupComboBox(a), "DBLookupComboBox1"), 260), source,
                             "SEQUENCIAL_ESPECIE_TITULO");
    // The control works with two sources: the advance's row holds the chosen kind's key, and this
    // list supplies the keys to match it against and the descriptions to show.
    DBLookupComboBox1->setListSource(DS_Especie_Titulo);
    DBLookupComboBox1->setKeyField(QStringLiteral("sequencial_especie_titulo"));
    DBLookupComboBox1->setListField(QStringLiteral("descricao"));
    DBCheckBox1 = liga(nomeia(new ui::DBCheckBox(a), "DBCheckBox1"), source, "deduz_acerto_final");
    DBCheckBox1->setText(QStringLiteral("Deduzir do Acerto Final"));
    // The field holds "1" or "0"; these texts must stay in step with what the column stores, or
    // the box will not reflect the row.
    DBCheckBox1->setValueChecked(QStringLiteral("1"));
    DBCheckBox1->setValueUnchecked(QStringLiteral("0"));
    lblEmpenho = rotulo(a, "lblEmpenho", QStringLiteral("Empenho"));
    DBEdit2 = campo(a, source, "DBEdit2", "codigo_empenho", 90);
    SpeedButton1 = framework::pesquisa(a, "SpeedButton1", QStringLiteral("Pesquisa Empenhos"));
    // The description is a field of the advance's own row, not looked up by this control, so code
    // that changes the commitment code has to refresh it too. The company and bank names below
    // work the same way.
    DBText1 = liga(nomeia(new ui::DBText(a), "DBText1"), source, "descricao_empenho");
    auto* local = rotulo(a, "lblLocal", QStringLiteral("Local"));
    DBEdit9 = campo(a, source, "DBEdit9", "codigo_empresa_local", 90);
    SpeedButton2 = framework::pesquisa(a, "SpeedButton2", QStringLiteral("Pesquisa Empresas"));
    DBText2 = liga(nomeia(new ui::DBText(a), "DBText2"), source, "razao_social_empresa");

    GroupBox1 = nomeia(new QGroupBox(QStringLiteral("Favorecido"), a), "GroupBox1");
    QWidget* g = GroupBox1;
    auto* nome = rotulo(g, "lblNome", QStringLiteral("Nome"));
    DBEdit3 = campo(g, source, "DBEdit3", "Favorecido");
    // In Qt, setting a validator does not hand over ownership, so it is parented to the edit and
    // is destroyed with it.
    DBEdit3->setValidator(new MaiusculasValidator(DBEdit3));
    auto* banco = rotulo(g, "lblBanco", QStringLiteral("Banco"));
    DBEdit4 = campo(g, source, "DBEdit4", "Banco", 60);
    SpeedButton12 = framework::pesquisa(g, "SpeedButton12", QStringLiteral("Pesquisa Bancos"));
    DBText3 = liga(nomeia(new ui::DBText(g), "DBText3"), source, "Nome Banco");
    auto* agencia = rotulo(g, "lblAgencia", QStringLiteral("Agência"));
    DBEdit5 = campo(g, source, "DBEdit5", "Agência", 80);
    auto* digitoAgencia = rotulo(g, "lblDigitoAgencia", QStringLiteral("Dígito"));
    DBEdit6 = campo(g, source, "DBEdit6", "digito_agencia", 40);
    auto* conta = rotulo(g, "lblConta", QStringLiteral("Conta"));
    DBEdit7 = campo(g, source, "DBEdit7", "Conta Corrente", 120);
    auto* digitoConta = rotulo(g, "lblDigitoConta", QStringLiteral("Dígito"));
    DBEdit8 = campo(g, source, "DBEdit8", "digito_conta_corrente", 40);
    rdgTipoConta = liga(nomeia(new ui::DBRadioGroup(g), "rdgTipoConta"), source, "tipo_conta");
    rdgTipoConta->setTitle(QStringLiteral("Tipo"));
    rdgTipoConta->setColumns(2);
    rdgTipoConta->setItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")});
    // Values pair with the items by position: "Conta Corrente" stores 1 and "Conta Poupança"
    // stores 2. Reordering one list without the other would store the wrong account type.
    rdgTipoConta->setValues({QStringLiteral("1"), QStringLiteral("2")});
    rdgTipoFavorecido =
        liga(nomeia(new ui::DBRadioGroup(g), "rdgTipoFavorecido"), source, "tipo_pessoa_favorecido");
    rdgTipoFavorecido->setTitle(QStringLiteral("Tipo Favorecido"));
    rdgTipoFavorecido->setColumns(2);
    rdgTipoFavorecido->setItems({QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física")});
    // Paired the same way: a legal entity stores J, a natural person F.
    rdgTipoFavorecido->setValues({QStringLiteral("J"), QStringLiteral("F")});
    lblCnpjCpf = rotulo(g, "lblCnpjCpf", QStringLiteral("CNPJ/CPF"));
    DBEdit10 = campo(g, source, "DBEdit10", "cnpj_cpf_favorecido", 180);
    SpeedButton3 = framework::pesquisa(g, "SpeedButton3", QStringLiteral("Pesquisa Bancos"));
    // A plain check box with no data source: its state is not part of the advance's row and has to
    // be read from the control itself.
    chkAtualizaFornecedor = nomeia(new ui::CheckBox(g), "chkAtualizaFornecedor");
    chkAtualizaFornecedor->setText(QStringLiteral("Atualizar Conta no Cadastro do Fornecedor"));

    auto* campos = new QGridLayout(area);
    campos->setContentsMargins(8, 4, 8, 4);
    framework::linha(campos, 0, dataPagamento, {cxDBDateEdit1, valor, DBEdit1});
    framework::linha(campos, 1, tipo, {DBComboBox1});
    framework::linha(campos, 2, especie, {DBLookupComboBox1, DBCheckBox1});
    framework::linha(campos, 3, lblEmpenho, {DBEdit2, SpeedButton1, DBText1}, true);
    framework::linha(campos, 4, local, {DBEdit9, SpeedButton2, DBText2}, true);
    // The payee group takes both columns of row 5. Row 6 stays empty and takes the spare height,
    // so the fields above are not pulled apart.
    campos->addWidget(GroupBox1, 5, 0, 1, 2);
    campos->setColumnStretch(1, 1);
    campos->setRowStretch(6, 1);
    auto* favorecido = new QGridLayout(GroupBox1);
    framework::linha(favorecido, 0, nome, {DBEdit3}, true);
    framework::linha(favorecido, 1, banco, {DBEdit4, SpeedButton12, DBText3}, true);
    framework::linha(favorecido, 2, agencia, {DBEdit5, digitoAgencia, DBEdit6});
    framework::linha(favorecido, 3, conta, {DBEdit7, digitoConta, DBEdit8});
    auto* tipos = new QHBoxLayout;
    tipos->addWidget(rdgTipoConta, 1);
    tipos->addWidget(rdgTipoFavorecido, 1);
    // The two radio groups share a line of their own, each with half the width, instead of
    // following the label and field columns of the grid.
    favorecido->addLayout(tipos, 4, 0, 1, 2);
    framework::linha(favorecido, 5, lblCnpjCpf, {DBEdit10, SpeedButton3});
    // What a field refuses names it as the screen shows it.
    ui::captionFields(QStringLiteral("Dígito da Agência"), {DBEdit6});
    // Both digit boxes carry the same label on screen, so each is captioned with what it belongs
    // to; "Dígito" alone would not tell which one was refused.
    ui::captionFields(QStringLiteral("Dígito da Conta"), {DBEdit8});
    ui::captionFields(QStringLiteral("CNPJ/CPF"), {DBEdit10});
    ui::captionFields(QStringLiteral("Tipo Favorecido"), {rdgTipoFavorecido});
    ui::captionFields(QStringLiteral("Tipo"), {rdgTipoConta});
    ui::captionFields(QStringLiteral("Local"), {DBEdit9});
    ui::captionFields(QString(), {dataPagamento, cxDBDateEdit1, valor, DBEdit1, tipo, DBComboBox1, especie,
                                  DBLookupComboBox1, lblEmpenho, DBEdit2, banco, DBEdit4, agencia, DBEdit5,
                                  conta, DBEdit7});
    ui::captionFields(QStringLiteral("Nome do Favorecido"), {DBEdit3});
    ui::captionFields(DBCheckBox1->text(), {DBCheckBox1});
    favorecido->addWidget(chkAtualizaFornecedor, 6, 0, 1, 2);
    favorecido->setColumnStretch(1, 1);
    ClientLayout->addWidget(area, 1);
    // Points the inherited member at the payment date, the topmost field of the grid.
    FirstTabField = cxDBDateEdit1;
}

// Nothing is released by hand: the widgets and queries created above have Qt parents, which
// destroy them.
TCF_OrdemCompraAdiantamento::~TCF_OrdemCompraAdiantamento() = default;
