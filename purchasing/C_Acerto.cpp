#include "C_Acerto.h"

#include "framework/Posicionamento.h"
#include "payables/MaiusculasValidator.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"

#include <QGroupBox>
#include <QVBoxLayout>

using framework::label;
using framework::place;

namespace {

const QString Programa = QStringLiteral("/*PRG# 3362*/");

template <class C> C* liga(C* c, db::DataSource* source, const char* campo) {
    c->setDataSource(source);
    c->setDataField(QString::fromUtf8(campo));
    return c;
}

// A value of the settlement, shown and never typed.
void valor(QWidget* parent, db::DataSource* source, const char* nome, const char* rotulo, const char* campo,
           int left, int top, int width = 110) {
    label(parent, (std::string("lbl") + nome).c_str(), QString::fromUtf8(rotulo), left, top);
    auto* t = liga(place(new ui::DBText(parent), nome, left, top + 16, width, 18), source, campo);
    t->setFrameShape(QFrame::StyledPanel);
}

} // namespace

TCF_Acerto::TCF_Acerto(QWidget* owner)
    : TF_EntryGrid5(owner), DBGrid1(new ui::DBGrid(ClientArea)), Q_Parametros(new db::Query(this)) {
    setObjectName(QStringLiteral("F_Acerto"));
    setWindowTitle(QStringLiteral("Acerto"));
    resize(900, 420);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setDatabaseName(QStringLiteral("Data_Base"));
    MainTable->sql().setLines(
        {Programa,
         QStringLiteral("SELECT DISTINCT a.id_acerto, a.id_ordem_compra_gado, a.data \"Data\", a.usuario,"),
         QStringLiteral(
             "       a.id_propriedade_rural, a.sequencial_nota_entrada, a.valor_bruto, a.icms_origem,"),
         QStringLiteral(
             "       a.aliquota_funrural, a.valor_adiantamento, a.valor_funrural, a.valor_liquido,"),
         QStringLiteral("       a.valor_despesas, a.encerrado, a.situacao_acerto, a.cancelado, a.data_icms,"),
         QStringLiteral(
             "       a.cidade_icms, a.especie_icms, substr(a.documento_icms, 1, 400) documento_icms,"),
         QStringLiteral("       a.serie_icms, e.codigo_entidade, e.nome proprietario, p.inscricao_produtor,"),
         QStringLiteral("       p.descricao, n.nota_entrada, n.situacao, o.compra_transferencia,"),
         QStringLiteral("       o.codigo_empresa \"Empresa\","),
         QStringLiteral(
             "       substr(vorta_pec_pkg_lote_abate.notas_fiscais(l.id_lote_abate), 1, 70) \"NFP\","),
         QStringLiteral("       a.valor_liquido \"Valor Total\","),
         QStringLiteral("       CASE WHEN EXISTS (SELECT 1 FROM vorta_pec.acerto_lote al WHERE al.id_acerto "
                        "= a.id_acerto)"),
         QStringLiteral("            THEN 0 ELSE 1 END devolucao, ci.uf,"),
         QStringLiteral(
             "       coalesce((SELECT sum(t.imposto_creditado) FROM vorta_mat.tributacao_entrada t"),
         QStringLiteral("                  WHERE t.sequencial_nota_entrada = a.sequencial_nota_entrada"),
         QStringLiteral("                    AND t.codigo_tipo_tributacao = 1 AND t.codigo_tipo_imposto = "
                        "5), 0) valor_irrf,"),
         QStringLiteral(
             "       coalesce((SELECT sum(t.imposto_creditado) FROM vorta_mat.tributacao_entrada t"),
         QStringLiteral("                  WHERE t.sequencial_nota_entrada = a.sequencial_nota_entrada"),
         QStringLiteral("                    AND t.codigo_tipo_tributacao = 1 AND t.codigo_tipo_imposto = "
                        "11), 0) valor_csll"),
         QStringLiteral("  FROM vorta_pec.acerto a"),
         QStringLiteral(
             "  JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = a.id_ordem_compra_gado"),
         QStringLiteral(
             "  JOIN vorta_pec.propriedade_rural p ON p.id_propriedade_rural = a.id_propriedade_rural"),
         QStringLiteral("  JOIN vorta_ven.entidade e ON e.id_entidade = p.id_entidade"),
         QStringLiteral(
             "  LEFT JOIN vorta_mat.nota_entrada n ON n.sequencial_nota_entrada = a.sequencial_nota_entrada"),
         QStringLiteral("  LEFT JOIN vorta_pec.nota_fiscal_produtor nf ON nf.id_ordem_compra_gado = "
                        "o.id_ordem_compra_gado"),
         QStringLiteral("  LEFT JOIN vorta_pec.lote_abate l ON l.id_lote_abate = nf.id_lote_abate"),
         QStringLiteral("  LEFT JOIN vorta_fin.cep cp ON cp.cep = p.cep"),
         QStringLiteral("  LEFT JOIN vorta_fin.cidade ci ON ci.id_cidade = cp.codigo_cidade"),
         QStringLiteral(" WHERE a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO AND a.situacao_acerto = 'C'"),
         QStringLiteral(" ORDER BY 3, 1")});
    Grid = DBGrid1;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns(
        {{.fieldName = QStringLiteral("Data")},
         {.fieldName = QStringLiteral("codigo_entidade"), .caption = QStringLiteral("Pecuarista")},
         {.fieldName = QStringLiteral("proprietario"), .caption = QStringLiteral("Nome"), .width = 220},
         {.fieldName = QStringLiteral("id_propriedade_rural"),
          .caption = QStringLiteral("Propriedade Rural")},
         {.fieldName = QStringLiteral("descricao"), .caption = QStringLiteral("Nome"), .width = 220}});
    ClientLayout->addWidget(DBGrid1, 1);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Parametros->sql().setLines(
        {Programa,
         QStringLiteral("SELECT * FROM vorta_pec.parametros WHERE codigo_empresa = :CODIGO_EMPRESA")});
    B_Novo->setVisible(false);
    B_Exclui->setVisible(false);
}

TCF_AcertoDetalhe::TCF_AcertoDetalhe(QWidget* owner, db::DataSource* source) : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_AcertoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe Acerto"));
    resize(860, 640);
    B_Novo->setVisible(false);
    auto* area = new QWidget(ClientArea);
    area->setMinimumSize(840, 560);
    QWidget* a = area;
    valor(a, source, "DBTextData", "Data", "Data", 8, 4, 90);
    valor(a, source, "DBTextPecuarista", "Pecuarista", "codigo_entidade", 110, 4, 70);
    valor(a, source, "DBTextProprietario", "", "proprietario", 184, 4, 250);
    valor(a, source, "DBTextPropriedade", "Propriedade Rural", "id_propriedade_rural", 450, 4, 70);
    valor(a, source, "DBTextDescricao", "", "descricao", 524, 4, 300);

    GroupBoxFaturamento =
        place(new QGroupBox(QStringLiteral("Faturamento"), a), "GroupBoxFaturamento", 8, 48, 820, 110);
    QWidget* f = GroupBoxFaturamento;
    valor(f, source, "DBTextNFP", "NFP", "NFP", 10, 20, 300);
    valor(f, source, "DBTextValorBruto", "Valor Bruto", "valor_bruto", 320, 20);
    label(f, "lblDesconto", QStringLiteral("Desconto"), 440, 20);
    label(f, "lblAliquota", QStringLiteral("2.3"), 440, 38);
    label(f, "lblPercentual", QStringLiteral("%"), 462, 38);
    auto* funrural =
        liga(place(new ui::DBText(f), "DBTextFunrural", 480, 36, 100, 18), source, "valor_funrural");
    funrural->setFrameShape(QFrame::StyledPanel);
    valor(f, source, "DBTextIcmsOrigem", "ICMS Origem", "icms_origem", 600, 20);
    valor(f, source, "DBTextAdiantamentos", "Adiantamentos", "valor_adiantamento", 10, 62);
    valor(f, source, "DBTextIrrf", "IRRF", "valor_irrf", 130, 62);
    valor(f, source, "DBTextCsll", "CSLL", "valor_csll", 250, 62);
    valor(f, source, "DBTextLiquido", "Líquido", "valor_liquido", 370, 62);

    GroupBoxPagamento =
        place(new QGroupBox(QStringLiteral("Pagamento"), a), "GroupBoxPagamento", 8, 164, 820, 200);
    Q_FormaPagamento = new db::Query(this);
    Q_FormaPagamento->setObjectName(QStringLiteral("Q_FormaPagamento"));
    Q_FormaPagamento->setDatabaseName(QStringLiteral("Data_Base"));
    Q_FormaPagamento->sql().setLines(
        {Programa,
         QStringLiteral("SELECT a.id_acerto_forma_pagamento, a.id_acerto, a.codigo_forma_pagamento,"),
         QStringLiteral(
             "       a.sequencial_especie_titulo, to_char(a.data, 'DD/MM/YYYY') data, a.percentagem,"),
         QStringLiteral("       a.valor, a.sequencial_titulo_pagar, a.codigo_empenho, a.situacao_pagamento,"),
         QStringLiteral("       f.descricao \"Forma Pagamento\", e.codigo_especie \"Especie Titulo\","),
         QStringLiteral("       e.descricao \"Descrição Espécie Titulo\", em.descricao \"Empenho\", f.dias"),
         QStringLiteral("  FROM vorta_pec.acerto_forma_pagamento a"),
         QStringLiteral(
             "  JOIN vorta_mat.forma_pagamento f ON f.codigo_forma_pagamento = a.codigo_forma_pagamento"),
         QStringLiteral("  JOIN vorta_fin.especie_titulo e ON e.sequencial_especie_titulo = "
                        "a.sequencial_especie_titulo"),
         QStringLiteral("  LEFT JOIN vorta_ger.empenho em ON em.codigo_empenho = a.codigo_empenho"),
         QStringLiteral(" WHERE a.id_acerto = :ID_ACERTO AND a.situacao_pagamento = 'C'"),
         QStringLiteral(" ORDER BY a.id_acerto_forma_pagamento")});
    UpdateFormaPagamento = new db::UpdateSql(this);
    UpdateFormaPagamento->modifySql()
        << Programa << QStringLiteral("UPDATE vorta_pec.acerto_forma_pagamento")
        << QStringLiteral("   SET codigo_forma_pagamento = :codigo_forma_pagamento,")
        << QStringLiteral("       sequencial_especie_titulo = :sequencial_especie_titulo,")
        << QStringLiteral("       data = to_timestamp(:data, 'DD/MM/YYYY'),")
        << QStringLiteral("       percentagem = :percentagem, valor = :valor,")
        << QStringLiteral("       codigo_empenho = :codigo_empenho")
        << QStringLiteral(" WHERE id_acerto_forma_pagamento = :OLD_id_acerto_forma_pagamento");
    UpdateFormaPagamento->insertSql()
        << Programa
        << QStringLiteral(
               "INSERT INTO vorta_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto,")
        << QStringLiteral(
               "  situacao_pagamento, codigo_forma_pagamento, sequencial_especie_titulo, data, percentagem,")
        << QStringLiteral("  valor, codigo_empenho)")
        << QStringLiteral("VALUES (:id_acerto_forma_pagamento, :id_acerto, :situacao_pagamento, "
                          ":codigo_forma_pagamento,")
        << QStringLiteral(
               "  :sequencial_especie_titulo, to_timestamp(:data, 'DD/MM/YYYY'), :percentagem, :valor,")
        << QStringLiteral("  :codigo_empenho)");
    UpdateFormaPagamento->deleteSql()
        << Programa << QStringLiteral("DELETE FROM vorta_pec.acerto_forma_pagamento")
        << QStringLiteral(" WHERE id_acerto_forma_pagamento = :OLD_id_acerto_forma_pagamento");
    Q_FormaPagamento->setCachedUpdates(true);
    Q_FormaPagamento->setUpdateObject(UpdateFormaPagamento);
    DS_FormaPagamento = new db::DataSource(Q_FormaPagamento, this);
    DBGrid2 = place(new ui::DBGrid(GroupBoxPagamento), "DBGrid2", 10, 20, 680, 170);
    DBGrid2->setDataSource(DS_FormaPagamento);
    DBGrid2->setReadOnly(true);
    DBGrid2->setColumns(
        {{.fieldName = QStringLiteral("Forma Pagamento"), .caption = QStringLiteral("Forma"), .width = 200},
         {.fieldName = QStringLiteral("Especie Titulo"), .caption = QStringLiteral("Espécie")},
         {.fieldName = QStringLiteral("percentagem"), .caption = QStringLiteral("Porcentagem")},
         {.fieldName = QStringLiteral("data"), .caption = QStringLiteral("Vencimento")},
         {.fieldName = QStringLiteral("valor"), .caption = QStringLiteral("Valor")}});
    SpeedButton1 = place(new ui::SpeedButton(QStringLiteral("Incluir"),
                                             QStringLiteral("Inclui Forma Pagamento"), GroupBoxPagamento),
                         "SpeedButton1", 700, 20, 110, 26);
    SpeedButton2 = place(new ui::SpeedButton(QStringLiteral("Alterar"),
                                             QStringLiteral("Altera Forma Pagamento"), GroupBoxPagamento),
                         "SpeedButton2", 700, 50, 110, 26);
    SpeedButton3 = place(new ui::SpeedButton(QStringLiteral("Excluir"),
                                             QStringLiteral("Exclui Forma Pagamento"), GroupBoxPagamento),
                         "SpeedButton3", 700, 80, 110, 26);

    GroupBoxIcms =
        place(new QGroupBox(QStringLiteral("Demonstrativo de ICMS"), a), "GroupBoxIcms", 8, 370, 820, 180);
    QWidget* g = GroupBoxIcms;
    const auto icms = [&](const char* nome, const char* rotulo, const char* campo, int left, int width) {
        label(g, (std::string("lbl") + nome).c_str(), QString::fromUtf8(rotulo), left, 20);
        auto* e = liga(place(new ui::DBEdit(g), nome, left, 36, width, 24), source, campo);
        e->setValidator(new MaiusculasValidator(e));
        e->setReadOnly(true);
        return e;
    };
    DBEditDataIcms = icms("DBEditDataIcms", "Data", "data_icms", 10, 100);
    DBEditCidadeIcms = icms("DBEditCidadeIcms", "Cidade", "cidade_icms", 120, 250);
    DBEditEspecieIcms = icms("DBEditEspecieIcms", "Espécie", "especie_icms", 380, 120);
    DBEditSerieIcms = icms("DBEditSerieIcms", "Série", "serie_icms", 510, 80);
    label(g, "lblDocumentos", QStringLiteral("Documentos"), 10, 66);
    DBMemoDocumentoIcms =
        liga(place(new ui::DBMemo(g), "DBMemoDocumentoIcms", 10, 82, 800, 88), source, "documento_icms");
    DBMemoDocumentoIcms->setReadOnly(true);
    ClientLayout->addWidget(area);
}

TCF_DetalheAcertoFormaPagamento::TCF_DetalheAcertoFormaPagamento(QWidget* owner, db::DataSource* source)
    : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_AcertoDetalheItem"));
    setWindowTitle(QStringLiteral("Itens do Acerto Forma de Pagamento"));
    resize(560, 300);
    B_Novo->setVisible(false);
    auto* area = new QWidget(ClientArea);
    area->setMinimumSize(540, 220);
    QWidget* a = area;
    Q_Especie_Titulo = new db::Query(this);
    Q_Especie_Titulo->setObjectName(QStringLiteral("Q_Especie_Titulo"));
    Q_Especie_Titulo->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Especie_Titulo->sql().setLines(
        {Programa, QStringLiteral("SELECT sequencial_especie_titulo, codigo_especie, descricao"),
         QStringLiteral("  FROM vorta_fin.especie_titulo ORDER BY codigo_especie")});
    DS_Especie_Titulo = new db::DataSource(Q_Especie_Titulo, this);

    label(a, "lblForma", QStringLiteral("Forma Pagamento"), 8, 12);
    DBEdit1 = liga(place(new ui::DBEdit(a), "DBEdit1", 130, 8, 70, 24), source, "codigo_forma_pagamento");
    SpeedButton12 =
        place(new ui::SpeedButton(QStringLiteral("..."), QStringLiteral("Pesquisa Forma Pagamento"), a),
              "SpeedButton12", 202, 8, 24, 24);
    DBText1 = liga(place(new ui::DBText(a), "DBText1", 230, 12, 300, 18), source, "Forma Pagamento");
    label(a, "lblEspecie", QStringLiteral("Espécie Título"), 8, 42);
    DBLookupComboBox1 = liga(place(new ui::DBLookupComboBox(a), "DBLookupComboBox1", 130, 38, 120, 24),
                             source, "sequencial_especie_titulo");
    DBLookupComboBox1->setListSource(DS_Especie_Titulo);
    DBLookupComboBox1->setKeyField(QStringLiteral("sequencial_especie_titulo"));
    DBLookupComboBox1->setListField(QStringLiteral("codigo_especie"));
    label(a, "lblVencimento", QStringLiteral("Vencimento"), 8, 72);
    cxDBDateEdit1 = liga(place(new ui::DBEdit(a), "cxDBDateEdit1", 130, 68, 100, 24), source, "data");
    label(a, "lblPorcentagem", QStringLiteral("Porcentagem"), 8, 102);
    DBEdit3 = liga(place(new ui::DBEdit(a), "DBEdit3", 130, 98, 80, 24), source, "percentagem");
    label(a, "lblPerc", QStringLiteral("%"), 214, 102);
    label(a, "lblValor", QStringLiteral("Valor"), 8, 132);
    DBEdit4 = liga(place(new ui::DBEdit(a), "DBEdit4", 130, 128, 110, 24), source, "valor");
    lblEmpenho = label(a, "lblEmpenho", QStringLiteral("Empenho"), 8, 162);
    lblEmpenho->resize(110, 18);
    DBEdit2 = liga(place(new ui::DBEdit(a), "DBEdit2", 130, 158, 90, 24), source, "codigo_empenho");
    SpeedButton1 = place(new ui::SpeedButton(QStringLiteral("..."), QStringLiteral("Pesquisa Empenho"), a),
                         "SpeedButton1", 222, 158, 24, 24);
    DBText2 = liga(place(new ui::DBText(a), "DBText2", 250, 162, 280, 18), source, "Empenho");
    ClientLayout->addWidget(area);
    FirstTabField = DBEdit1;
}
