// The focused lot's price rows: the two weight-type tabs, the price-change
// mode after a re-login with its column rules, net weights, row totals and
// Funrural, the checks of a save, and what the show arranges on the totals.
#include "AbaLotes.h"

#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/ordem/AbreDetalhe.h"

#include "framework/U_LoginOrdemCompra.h"
#include "framework/ValorCampo.h"
#include "platform/db/ApplyNow.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataTable.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ListBox.h"
#include "purchasing/ConsultaOrdemCompra.h"
#include "purchasing/U_OrdemCompraDetalheJustificativa.h"
#include "purchasing/U_OrdemCompraLotePreco.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "purchasing/ordem/Montagem.h"
#include "runtime/U_VORTA.h"
#include "slaughter/ValorLote.h"

#include <QComboBox>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <cmath>
#include <memory>

namespace {

using ordem::consulta;

// An empty value counts as 0, a species key as a whole number.
std::int64_t inteiro(const db::Value& v) {
    return v.isNull() ? 0 : v.asInteger();
}

// Writes a figure the row works out only where it differs from what the row
// holds, as its column keeps it (nothing counts as 0): a row nobody changed
// stays unchanged.
void atribui(db::Field& campo, const db::Decimal& valor) {
    const db::Decimal guardado = db::stored(campo.limits(), db::Value(valor)).asDecimal();
    if (campo.isNull() ? !guardado.isZero() : campo.asDecimal() != guardado)
        campo.setDecimal(guardado);
}

// A species pick list over a lookup query (key, description): the cell shows
// the description, and a choice writes its key into the row at once. The
// column's own rule decides whether it opens at all.
class ListaEspecies : public QStyledItemDelegate {
public:
    ListaEspecies(ui::DataTable& tabela, db::Query& lista)
        : QStyledItemDelegate(&tabela), tabela_(tabela), lista_(lista) {}

    QString displayText(const QVariant& value, const QLocale& locale) const override {
        bool numero = false;
        const double chave = value.toString().toDouble(&numero);
        const QString d = numero ? descricao(std::llround(chave)) : QString();
        return d.isNull() ? QStyledItemDelegate::displayText(value, locale) : d;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        if (!(index.flags() & Qt::ItemIsEditable))
            return nullptr;
        bool pronto = false;
        ui::guard(&tabela_, [&] {
            tabela_.dataModel().beginCellEdit(index);
            pronto = true;
        });
        if (!pronto)
            return nullptr;
        auto* combo = new QComboBox(parent);
        if (lista_.isOpen())
            for (int r = 0; r < lista_.recordCount(); ++r)
                combo->addItem(lista_.valueAt(r, 1).asText(),
                               QVariant::fromValue<qlonglong>(lista_.valueAt(r, 0).asInteger()));
        auto* self = const_cast<ListaEspecies*>(this);
        ui::on(combo, &QComboBox::activated, combo, [self, combo] {
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const db::Field* f = tabela_.dataModel().fieldOf(index.column());
        auto* combo = static_cast<QComboBox*>(editor);
        combo->setCurrentIndex(f ? combo->findData(QVariant::fromValue<qlonglong>(inteiro(f->value()))) : -1);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const auto* combo = static_cast<QComboBox*>(editor);
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData().toString(), Qt::EditRole);
    }

private:
    QString descricao(std::int64_t chave) const {
        if (lista_.isOpen())
            for (int r = 0; r < lista_.recordCount(); ++r)
                if (lista_.valueAt(r, 0).asInteger() == chave)
                    return lista_.valueAt(r, 1).asText();
        return {};
    }

    ui::DataTable& tabela_;
    db::Query& lista_;
};

} // namespace

// --- weight-type tabs ----------------------------------------------------------------

void TAbaLotes::PageControlPrecosLoteChange() {
    QWidget* aba = d_.PageControlPrecosLote->currentWidget();
    if (aba && cxGrid1->parentWidget() != aba) {
        cxGrid1->setParent(aba);
        cxGrid1->show();
    }
    const bool vivo = aba == static_cast<QWidget*>(d_.TabSheetPesoVivo);
    ui::CxGridBandedTableView& v = *cxGrid1DBBandedTableView1;
    for (const char* nome :
         {"cxGrid1DBBandedTableView1CLASSIFICACAO", "cxGrid1DBBandedTableView1DESCONTO_CLASSIFICACAO",
          "cxGrid1DBBandedTableView1UNIDADE_DESCONTO", "cxGrid1DBBandedTableView1DESCRICAO",
          "cxGrid1DBBandedTableView1FaixaIdade", "cxGrid1DBBandedTableView1RASTREADO",
          "cxGrid1DBBandedTableView1VALOR_BONUS", "cxGrid1DBBandedTableView1UNIDADE_BONUS"}) {
        const int i = v.indexOfColumn(QString::fromLatin1(nome));
        ui::CxGridColumn c = v.column(i);
        if (c.visible != !vivo) {
            c.visible = !vivo;
            v.setColumn(i, c);
        }
    }
    const int kg = v.indexOfColumn(QStringLiteral("cxGrid1DBBandedTableView1DESCONTO_PESO"));
    ui::CxGridColumn c = v.column(kg);
    if (c.visible != vivo) {
        c.visible = vivo;
        v.setColumn(kg, c);
    }
    if (Q_LoteAbatePreco->isOpen())
        AbrePrecosLote();
}

// --- price-change mode -------------------------------------------------------------------

void TAbaLotes::SpeedButton1Click() {
    if (!SpeedButton1->isEnabled())
        return;
    if (AbaVisivel(d_.TabSheetPesoVivo)) {
        d_.PageControlPrecosLote->setCurrentWidget(d_.TabSheetPesoVivo);
        GravaLotePendente();
        AbrePrecosLote();
        PageControlPrecosLoteChange();
    }
    auto login = std::make_unique<TF_LoginOrdemCompra>(&d_);
    const bool conectou = login->Confere();
    const bool pesoMorto = d_.MainTable->field(u"Peso Morto").asInteger() == 1;
    if (conectou && !Q_LoteAbatePreco->isEmpty()) {
        login_alteracao_LoteAbatePreco = true;
        Q_LoteAbatePreco->edit();
        if (pesoMorto)
            permite_alterar_precos_lote = PermiteAlterarPrecosLote(login->current_user) &&
                                          d_.Calendario.ParametroCompra(u"CONTROLE_DESCONTO") == 0;
        // Whatever the weight type, the heads check counts the current row's
        // own heads as the ones it replaces.
        LembraQuantidadeAnterior();
        AplicaRegrasColunas(true);
        cxGrid1->setFocus();
    } else {
        login_alteracao_LoteAbatePreco = false;
        AplicaRegrasColunas(true);
    }
    cxGrid1->setFocus();
}

// The employee of that user name, compared whole (not as a pattern).
bool TAbaLotes::PermiteAlterarPrecosLote(const QString& usuario) {
    auto q = consulta({QStringLiteral("SELECT permite_alterar_precos_lote FROM vorta_rh.funcionario"),
                       QStringLiteral(" WHERE upper(trim(username)) = upper(trim(:username))")});
    q->param(u"username").setText(usuario);
    q->open();
    return !q->isEmpty() && q->field(u"permite_alterar_precos_lote").asInteger() == 1;
}

void TAbaLotes::AplicaRegrasColunas(bool relogin) {
    using namespace lotepreco;
    ui::CxGridBandedTableView& v = *cxGrid1DBBandedTableView1;
    std::array<bool, NumeroColunas> regras{};
    if (login_alteracao_LoteAbatePreco && Q_LoteAbatePreco->isOpen() && !Q_LoteAbatePreco->isEmpty()) {
        EntradaRegras e;
        e.pesoMorto = d_.MainTable->field(u"Peso Morto").asInteger() == 1;
        e.linhaVivo = Q_LoteAbatePreco->field(u"TIPO_PESO").asText() == QLatin1String("Vivo");
        e.condenacao = !Q_LoteAbatePreco->field(u"ID_LOTE_ABATE_PRECO_CONDENACAO").isNull();
        e.loteLiberado = temLoteLiberado();
        e.relogin = relogin;
        e.controleDesconto = static_cast<int>(d_.Calendario.ParametroCompra(u"CONTROLE_DESCONTO"));
        e.validarCotaOc = static_cast<int>(d_.Calendario.ParametroCompra(u"VALIDAR_COTA_OC"));
        e.utilizaLiberacaoPreco = static_cast<int>(d_.Calendario.ParametroCompra(u"UTILIZA_LIBERACAO_PRECO"));
        e.permiteAlterarPrecos = permite_alterar_precos_lote;
        e.pesagemItemRecebimento = static_cast<int>(pesagemItemRecebimento());
        e.segmentarAcertoVivoDestino =
            static_cast<int>(d_.Calendario.ParametroCompra(u"segmentar_acerto_vivo_destino"));
        regras = RegrasColunas(e);
    }
    static const std::pair<Coluna, const char*> colunas[] = {
        {EspeciePauta, "ESPECIE_PAUTA"},
        {EspecieNota, "ID_ESPECIE_GADO_NOTA"},
        {QuantidadeAcerto, "QUANTIDADE_ACERTO"},
        {ValorFunrural, "VALOR_DESCONTO_FUNRURAL"},
        {DescontoAplicado, "DESCONTOEFETUADO"},
        {Classificacao, "CLASSIFICACAO"},
        {Tipificacao, "TIPIFICACAO"},
        {Qualidade, "DESCRICAO"},
        {QuantidadePesada, "QUANTIDADE"},
        {PesoBruto, "PESO"},
        {UnitarioAjustado, "VALOR_UNITARIO"},
    };
    bool alguma = false;
    for (const auto& [regra, nome] : colunas) {
        const int i =
            v.indexOfColumn(QStringLiteral("cxGrid1DBBandedTableView1") + QString::fromLatin1(nome));
        ui::CxGridColumn c = v.column(i);
        if (c.editable != regras[regra]) {
            c.editable = regras[regra];
            v.setColumn(i, c);
        }
        alguma = alguma || regras[regra];
    }
    if (v.isReadOnly() != !alguma)
        v.setReadOnly(!alguma);
}

bool TAbaLotes::temLoteLiberado() {
    if (!Q_LoteAbate->isOpen() || Q_LoteAbate->isEmpty())
        return false;
    auto q = consulta(
        {QStringLiteral("SELECT nvl(L.DATA_LIBERACAO_FAT,L.DATA_LIBERACAO_FAT_WF) DATA_LIBERACAO_FAT "),
         QStringLiteral("  FROM vorta_pec.lote_abate L WHERE L.id_lote_abate = :id")});
    q->param(u"id").setValue(Q_LoteAbate->field(u"ID_LOTE_ABATE").value());
    q->open();
    return !q->isEmpty() && !q->field(u"DATA_LIBERACAO_FAT").isNull();
}

std::int64_t TAbaLotes::pesagemItemRecebimento() {
    auto q = consulta({QStringLiteral("SELECT pesagem_item_recebimento FROM vorta_pcp.linha_producao"),
                       QStringLiteral(" WHERE id_linha_producao = :linha")});
    q->param(u"linha").setInteger(
        d_.Calendario.Registro.LinhaSelecionada ? d_.Calendario.Registro.LinhaSelecionada() : 0);
    q->open();
    return q->isEmpty() ? 0 : q->field(u"pesagem_item_recebimento").asInteger();
}

void TAbaLotes::Q_LoteAbatePrecoAfterScroll() {
    if (!login_alteracao_LoteAbatePreco || !Q_LoteAbatePreco->isOpen() || Q_LoteAbatePreco->isEmpty())
        return;
    LembraQuantidadeAnterior();
    AplicaRegrasColunas(false);
}

// The settled heads the current row holds in the database: while the row is
// being edited, the value it was read with, not the one being typed.
void TAbaLotes::LembraQuantidadeAnterior() {
    db::Query& p = *Q_LoteAbatePreco;
    if (!p.isOpen() || p.isEmpty()) {
        quantidade_anterior = 0;
        return;
    }
    const db::Field& f = p.field(u"QUANTIDADE_ACERTO");
    const db::Value v = p.isEditing() ? f.oldValue() : f.value();
    quantidade_anterior = v.isNull() ? p.field(u"QUANTIDADE").asFloat() : v.asFloat();
}

void TAbaLotes::cxGrid1DBBandedTableView1CellClick() {
    const ui::CxGridColumn* c = cxGrid1DBBandedTableView1->focusedItem();
    if (c && c->fieldName == QLatin1String("QUANTIDADE_ACERTO"))
        LembraQuantidadeAnterior();
}

// --- arithmetic of the current row --------------------------------------------------------

QString TAbaLotes::parametroCompraTexto(const char16_t* coluna) {
    d_.Calendario.ParametroCompra(u"VALIDAR_COTA_OC"); // opens the parameters when they are not
    db::Query& q = *d_.Calendario.Q_Parametro_Compra;
    return q.isOpen() && !q.isEmpty() ? q.field(coluna).asText() : QString();
}

bool TAbaLotes::compraArroba() {
    return parametroCompraTexto(u"UNIDADE_COMPRA") == QLatin1String("@");
}

void TAbaLotes::AtualizaPesoLiquido() {
    db::Query& p = *Q_LoteAbatePreco;
    const db::Decimal zero(0);
    const db::Decimal cem(100);
    if (d_.MainTable->field(u"Peso Morto").asInteger() != 1) {
        const db::Decimal peso = p.field(u"PESO").asDecimal();
        db::Decimal d = p.field(u"DESCONTO EFETUADO").asDecimal();
        if (!(d > zero))
            d = p.field(u"DESCONTO").asDecimal() > zero ? p.field(u"DESCONTO").asDecimal() : zero;
        p.field(u"PESO_LIQUIDO").setDecimal(lotepreco::PesoLiquidoVivo(peso, d, cem, zero));
    } else {
        Q_BuscaPeso->close();
        Q_BuscaPeso->param(u"id_classificacao").setValue(p.field(u"ID_CLASSIFICACAO_PESAGEM").value());
        Q_BuscaPeso->param(u"id_tipificacao").setValue(p.field(u"ID_TIPIFICACAO_GADO").value());
        Q_BuscaPeso->param(u"id_especie").setValue(p.field(u"ID_ESPECIE_GADO").value());
        Q_BuscaPeso->param(u"id_lote_abate").setValue(p.field(u"ID_LOTE_ABATE").value());
        Q_BuscaPeso->param(u"id_qualidade").setValue(p.field(u"ID_QUALIDADE_CARCACA").value());
        Q_BuscaPeso->param(u"quantidade_cabecas").setInteger(p.field(u"QUANTIDADE_ACERTO").asInteger());
        Q_BuscaPeso->open();
        if (Q_BuscaPeso->isEmpty() || !p.isEditing())
            return;
        const db::Decimal w = Q_BuscaPeso->field(u"peso").asDecimal();
        const db::Decimal d = p.field(u"DESCONTO EFETUADO").asDecimal();
        p.field(u"PESO_LIQUIDO").setDecimal(d.isZero() ? w : lotepreco::PesoLiquidoVivo(w, d, cem, zero));
    }
    p.field(u"PESO_LIQUIDO")
        .setDecimal(p.field(u"PESO_LIQUIDO").asDecimal() - p.field(u"DESCONTO_PESO").asDecimal());
}

double TAbaLotes::CalculaFunrural() {
    return funruralDaLinha().toDouble();
}

// At the rate the tab shows, in cents, as every figure of the lot takes it.
db::Decimal TAbaLotes::funruralDaLinha() {
    const double taxa = d_.v_aliquota_funrural > 0 ? d_.v_aliquota_funrural : 0;
    auto q = consulta({QStringLiteral(" SELECT /*PRG# 3362*/ digita_funrural_ordem_compra "),
                       QStringLiteral("   FROM vorta_pec.parametros WHERE codigo_empresa = :empresa")});
    q->param(u"empresa").setValue(d_.MainTable->field(u"Empresa").value());
    q->open();
    if (!q->isEmpty() && q->field(u"digita_funrural_ordem_compra").asInteger() == 1 &&
        d_.MainTable->field(u"Funrural").asInteger() == 0)
        return slaughter::funruralLinha(Q_LoteAbatePreco->field(u"TOTAL").asDecimal(),
                                        db::Decimal::fromDouble(taxa));
    const db::Field& atual = Q_LoteAbatePreco->field(u"VALOR_DESCONTO_FUNRURAL");
    return atual.isNull() ? db::Decimal() : atual.asDecimal();
}

void TAbaLotes::calculaTotalLinha() {
    db::Query& p = *Q_LoteAbatePreco;
    if (comoLida()) {
        // Every value typed was put back: the row keeps the weight, total and
        // Funrural it was read with, so nothing the user left as it was is
        // written.
        for (const char16_t* derivado : {u"PESO_LIQUIDO", u"TOTAL", u"VALOR_DESCONTO_FUNRURAL"})
            p.field(derivado).setValue(p.field(derivado).oldValue());
        return;
    }
    p.field(u"TOTAL").setDecimal(lotepreco::TotalLinha(
        p.field(u"PESO_LIQUIDO").asDecimal(), p.field(u"VALOR_UNITARIO").asDecimal(), compraArroba()));
    p.field(u"VALOR_DESCONTO_FUNRURAL").setDecimal(funruralDaLinha());
}

// What the buyer types into a price row, each as it was read.
bool TAbaLotes::comoLida() {
    db::Query& p = *Q_LoteAbatePreco;
    static const char16_t* const digitados[] = {u"QUANTIDADE",
                                                u"QUANTIDADE_ACERTO",
                                                u"PESO",
                                                u"DESCONTO EFETUADO",
                                                u"DESCONTO_PESO",
                                                u"VALOR_UNITARIO",
                                                u"ID_ESPECIE_GADO_NOTA",
                                                u"ESPECIE_PAUTA",
                                                u"PERCENTUAL_APROVEITAMENTO",
                                                u"ID_CLASSIFICACAO_PESAGEM",
                                                u"ID_TIPIFICACAO_GADO",
                                                u"ID_QUALIDADE_CARCACA"};
    for (const char16_t* campo : digitados) {
        const db::Field& f = p.field(campo);
        const db::Value antes = f.oldValue();
        if (f.isNull() != antes.isNull())
            return false;
        if (f.isNull())
            continue;
        const bool numero = f.dataType() == db::DataType::Integer || f.dataType() == db::DataType::Decimal ||
                            f.dataType() == db::DataType::Float;
        if (numero ? f.asDecimal() != antes.asDecimal() : f.asText() != antes.asText())
            return false;
    }
    return true;
}

void TAbaLotes::atualizaAliquotaFunrural() {
    // The label's own setting, not whether its tab is on screen: the rate is
    // worked out when the form is shown, whatever tab is in front.
    if (Label27->isHidden())
        return;
    auto q = consulta({QStringLiteral("SELECT DESTACA_FUNRURAL, TIPO_PESSOA, NVL(INCIDENCIA_FUNRURAL,'R') "
                                      "INCIDENCIA_FUNRURAL, NVL(ALIQUOTA_FUNRURAL,0) ALIQUOTA_FUNRURAL FROM "
                                      "vorta_pec.pecuarista p WHERE ID_ENTIDADE = :id_entidade")});
    d_.Q_Entidade->close();
    d_.Q_Entidade->param(u"ENTIDADE").setValue(d_.MainTable->field(u"Código Pecuarista").value());
    d_.Q_Entidade->open();
    if (d_.Q_Entidade->isEmpty())
        return;
    q->param(u"id_entidade").setValue(d_.Q_Entidade->field(u"ID_ENTIDADE").value());
    q->open();
    if (q->isEmpty())
        return;
    if (q->field(u"DESTACA_FUNRURAL").asInteger() == 1) {
        if (q->field(u"INCIDENCIA_FUNRURAL").asText() == QLatin1String("R")) {
            const bool fisica = q->field(u"TIPO_PESSOA").asText() == QLatin1String("F");
            d_.v_aliquota_funrural =
                d_.Q_Parametros->field(fisica ? u"FUNRURAL_PESSOA_FISICA" : u"FUNRURAL_PESSOA_JURIDICA")
                    .asFloat();
        } else if (q->field(u"INCIDENCIA_FUNRURAL").asText() == QLatin1String("F")) {
            d_.v_aliquota_funrural = q->field(u"ALIQUOTA_FUNRURAL").asFloat();
        }
        lblFunrural->setText(db::formatNumber(QString(), d_.v_aliquota_funrural));
    }
    if (d_.MainTable->field(u"Funrural").asInteger() == 1) {
        lblFunrural->clear();
        d_.v_aliquota_funrural = 0;
    }
}

void TAbaLotes::ligaPrecos() {
    ligaPesquisasPreco();
    ui::CxGridBandedTableView& v = *cxGrid1DBBandedTableView1;
    const std::pair<const char*, db::Query*> listas[] = {
        {"cxGrid1DBBandedTableView1ESPECIE_PAUTA", Q_EspecieGadoPauta},
        {"cxGrid1DBBandedTableView1ID_ESPECIE_GADO_NOTA", Q_EspecieGado},
    };
    for (const auto& [coluna, lista] : listas)
        v.table().setItemDelegateForColumn(v.indexOfColumn(QString::fromLatin1(coluna)),
                                           new ListaEspecies(v.table(), *lista));
    db::Query& p = *Q_LoteAbatePreco;
    const auto quantidade = [this](bool pesada) {
        return [this, pesada](db::Field& f) {
            db::Query& q = *Q_LoteAbatePreco;
            if (!q.isEditing() || recalculando_)
                return;
            // A negative count reaches no weight search; the row's save refuses it.
            if (!f.isNull() && f.asDecimal() < db::Decimal(0))
                recusaValorPreco(pesada ? u"QUANTIDADE" : u"QUANTIDADE_ACERTO");
            recalculando_ = true;
            try {
                Q_TotalLoteAbatePreco->close();
                Q_TotalLoteAbatePreco->param(u"ID_LOTE_ABATE").setValue(q.field(u"ID_LOTE_ABATE").value());
                Q_TotalLoteAbatePreco->param(u"ID_ORDEM_COMPRA_GADO")
                    .setValue(d_.MainTable->field(u"Número Ordem Compra").value());
                Q_TotalLoteAbatePreco->open();
                if (pesada) {
                    quantidade_inicial = Q_TotalLoteAbatePreco->field(u"QUANTIDADE_TOTAL").asFloat();
                    q.field(u"QUANTIDADE_ACERTO").setValue(f.value());
                }
                AtualizaPesoLiquido();
                if (!pesada)
                    calculaTotalLinha();
            } catch (...) {
                recalculando_ = false;
                throw;
            }
            recalculando_ = false;
        };
    };
    p.fieldOptions(u"QUANTIDADE").onChange = quantidade(true);
    p.fieldOptions(u"QUANTIDADE_ACERTO").onChange = quantidade(false);
    const auto peso = [this](db::Field&) {
        if (!Q_LoteAbatePreco->isEditing() || recalculando_)
            return;
        recalculando_ = true;
        try {
            db::Query& q = *Q_LoteAbatePreco;
            q.field(u"QUANTIDADE_ACERTO").setValue(q.field(u"QUANTIDADE").value());
            AtualizaPesoLiquido();
            calculaTotalLinha();
        } catch (...) {
            recalculando_ = false;
            throw;
        }
        recalculando_ = false;
    };
    p.fieldOptions(u"PESO").onChange = peso;
    p.fieldOptions(u"DESCONTO EFETUADO").onChange = peso;
    p.fieldOptions(u"VALOR_UNITARIO").onChange = [this](db::Field&) {
        if (!Q_LoteAbatePreco->isEditing() || recalculando_)
            return;
        recalculando_ = true;
        try {
            calculaTotalLinha();
        } catch (...) {
            recalculando_ = false;
            throw;
        }
        recalculando_ = false;
    };
}

// --- lookups of a live-weight order's price row -----------------------------------------

// F3 in the price grid runs the lookup of the focused column.
void TAbaLotes::ligaPesquisasPreco() {
    auto* f3 =
        new QShortcut(QKeySequence(Qt::Key_F3), cxGrid1, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    ui::on(f3, &QShortcut::activated, this, [this] {
        const ui::CxGridColumn* c = cxGrid1DBBandedTableView1->focusedItem();
        if (!c)
            return;
        if (c->fieldName == QLatin1String("CLASSIFICACAO"))
            cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick();
        else if (c->fieldName == QLatin1String("TIPIFICACAO"))
            cxGrid1DBBandedTableView1TIPIFICACAOPropertiesButtonClick();
        else if (c->fieldName == QLatin1String("DESCRICAO"))
            cxGrid1DBBandedTableView1DESCRICAOPropertiesButtonClick();
    });
}

// The chosen code, or null; only a live-weight order's rows are looked up.
db::Value TAbaLotes::pesquisaPreco(const QString& sql) {
    if (d_.MainTable->field(u"Peso Morto").asInteger() != 0 || !Q_LoteAbatePreco->isOpen() ||
        Q_LoteAbatePreco->isEmpty())
        return {};
    const db::Value valor = d_.Pesquisa(pedidoLista(sql));
    if (!valor.isNull() && !Q_LoteAbatePreco->isEditing())
        Q_LoteAbatePreco->edit();
    return valor;
}

void TAbaLotes::cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick() {
    db::Query& p = *Q_LoteAbatePreco;
    const db::Value codigo =
        pesquisaPreco(QStringLiteral("SELECT id_classificacao_pesagem \"Código\", descricao \"Descrição\""
                                     " FROM vorta_pec.classificacao_pesagem WHERE id_especie_gado = %1"
                                     " AND codigo_empresa = %2")
                          .arg(p.isOpen() && !p.isEmpty() ? p.field(u"ID_ESPECIE_GADO").asInteger() : 0)
                          .arg(d_.MainTable->field(u"Empresa").asInteger()));
    if (codigo.isNull())
        return;
    const QString tabela = QStringLiteral("VORTA_PEC.CLASSIFICACAO_PESAGEM");
    const QString chave = QStringLiteral("ID_CLASSIFICACAO_PESAGEM");
    p.field(u"ID_CLASSIFICACAO_PESAGEM").setValue(codigo);
    p.field(u"CLASSIFICACAO")
        .setValue(BuscaValor(tabela, QStringLiteral("DESCRICAO"), chave, QString(), codigo));
    const db::Value especie = BuscaValor(tabela, QStringLiteral("ID_ESPECIE_GADO"), chave, QString(), codigo);
    p.field(u"ID_ESPECIE_GADO").setValue(especie);
    p.field(u"ESPECIE PESAGEM")
        .setValue(BuscaValor(QStringLiteral("VORTA_PEC.ESPECIE_GADO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_ESPECIE_GADO"), QString(), especie));
}

void TAbaLotes::cxGrid1DBBandedTableView1TIPIFICACAOPropertiesButtonClick() {
    const db::Value codigo = pesquisaPreco(QStringLiteral(
        "SELECT id_tipificacao_gado \"Código\", descricao \"Descrição\" FROM vorta_pec.tipificacao_gado"));
    if (codigo.isNull())
        return;
    db::Query& p = *Q_LoteAbatePreco;
    const QString tabela = QStringLiteral("VORTA_PEC.TIPIFICACAO_GADO");
    const QString chave = QStringLiteral("ID_TIPIFICACAO_GADO");
    p.field(u"ID_TIPIFICACAO_GADO").setValue(codigo);
    p.field(u"TIPIFICACAO")
        .setText(BuscaValor(tabela, QStringLiteral("DESCRICAO"), chave, QString(), codigo).asText().left(3));
    p.field(u"DESCONTO").setValue(BuscaValor(tabela, QStringLiteral("DESCONTO"), chave, QString(), codigo));
    AtualizaPesoLiquido();
}

void TAbaLotes::cxGrid1DBBandedTableView1DESCRICAOPropertiesButtonClick() {
    const db::Value codigo = pesquisaPreco(QStringLiteral(
        "SELECT id_qualidade_carcaca \"Código\", descricao \"Descrição\" FROM vorta_pec.qualidade_carcaca"));
    if (codigo.isNull())
        return;
    db::Query& p = *Q_LoteAbatePreco;
    p.field(u"ID_QUALIDADE_CARCACA").setValue(codigo);
    p.field(u"DESCRICAO")
        .setValue(BuscaValor(QStringLiteral("VORTA_PEC.QUALIDADE_CARCACA"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_QUALIDADE_CARCACA"), QString(), codigo));
}

// --- saving a price row -----------------------------------------------------------------

QString TAbaLotes::rotuloPreco(const char16_t* campo) const {
    const ui::CxGridBandedTableView& v = *cxGrid1DBBandedTableView1;
    const QString nome = QString::fromUtf16(campo);
    const int coluna =
        v.indexOfColumn(QStringLiteral("cxGrid1DBBandedTableView1") + QString(nome).remove(QLatin1Char(' ')));
    return coluna < 0 ? nome : v.captionOf(coluna);
}

void TAbaLotes::recusaValorPreco(const char16_t* campo, const std::function<QString(const QString&)>& texto) {
    ui::CxGridBandedTableView& v = *cxGrid1DBBandedTableView1;
    const QString nome = QString::fromUtf16(campo);
    const int coluna =
        v.indexOfColumn(QStringLiteral("cxGrid1DBBandedTableView1") + QString(nome).remove(QLatin1Char(' ')));
    const bool acerto = nome == QLatin1String("QUANTIDADE_ACERTO");
    const QString rotulo = rotuloPreco(campo);
    if (coluna >= 0)
        v.setFocusedColumn(coluna);
    precoRecusado_ = Q_LoteAbatePreco->isEditing();
    const QString nomeado = acerto ? rotulo + QStringLiteral(" (Acerto)") : rotulo;
    ui::recusa(texto ? texto(nomeado) : framework::textoNaoNegativo(nomeado), ui::MsgType::Warning, {},
               cxGrid1);
}

void TAbaLotes::Q_LoteAbatePrecoBeforePost() {
    db::Query& p = *Q_LoteAbatePreco;
    // 1.
    if (temLoteLiberado()) {
        ui::messageDlg(
            QStringLiteral("Atenção! Não é possivel alterar as informações pois o lote ja foi liberado "
                           "para o Faturamento. Por favor, verifique."),
            ui::MsgType::Error, ui::Ok);
        p.cancel();
        throw db::Abort();
    }
    // The discount is a share of the weight: beyond 100 % the net weight,
    // the total and the Funrural would go negative, so it is named first.
    if (const db::Field& desconto = p.field(u"DESCONTO EFETUADO");
        !desconto.isNull() &&
        (desconto.asDecimal() < db::Decimal(0) || desconto.asDecimal() > db::Decimal(100)))
        recusaValorPreco(u"DESCONTO EFETUADO", framework::textoPercentual);
    // Counts, weights and prices are never below zero.
    const auto negativo = [&p](const char16_t* campo) {
        const db::Field& f = p.field(campo);
        return !f.isNull() && f.asDecimal() < db::Decimal(0);
    };
    for (const char16_t* campo :
         {u"QUANTIDADE", u"QUANTIDADE_ACERTO", u"PESO", u"DESCONTO_PESO", u"VALOR_UNITARIO"})
        if (negativo(campo))
            recusaValorPreco(campo);
    // A weight discount beyond the row's weight would leave a negative net weight.
    if (const db::Field& descontoPeso = p.field(u"DESCONTO_PESO"), &peso = p.field(u"PESO");
        !descontoPeso.isNull() && !peso.isNull() && descontoPeso.asDecimal() > peso.asDecimal())
        recusaValorPreco(u"DESCONTO_PESO", [this](const QString& rotulo) {
            return framework::textoNaoMaiorQue(rotulo, rotuloPreco(u"PESO"));
        });
    // The Funrural follows from those: named after them.
    if (negativo(u"VALOR_DESCONTO_FUNRURAL"))
        recusaValorPreco(u"VALOR_DESCONTO_FUNRURAL");
    const bool pesoMorto = d_.MainTable->field(u"Peso Morto").asInteger() == 1;
    // 2. A live-weight order's live-weight row needs its yield; its carcass
    // rows have none and keep their net weight.
    if (!pesoMorto && p.field(u"TIPO_PESO").asText() == QLatin1String("Vivo")) {
        if (p.field(u"PERCENTUAL_APROVEITAMENTO").isNull()) {
            ui::recusa(QStringLiteral("Informe o rendimento (aproveitamento) da linha de Peso Vivo antes de "
                                      "gravar."));
        }
        atribui(p.field(u"PESO_LIQUIDO"),
                lotepreco::PesoLiquidoVivo(p.field(u"PESO").asDecimal(),
                                           p.field(u"DESCONTO EFETUADO").asDecimal(),
                                           p.field(u"PERCENTUAL_APROVEITAMENTO").asDecimal(),
                                           p.field(u"DESCONTO_PESO").asDecimal()));
    }
    // 3.
    atribui(p.field(u"TOTAL"), lotepreco::TotalLinha(p.field(u"PESO_LIQUIDO").asDecimal(),
                                                     p.field(u"VALOR_UNITARIO").asDecimal(), compraArroba()));
    // 4.
    Q_TotalLoteAbatePreco->close();
    Q_TotalLoteAbatePreco->param(u"ID_LOTE_ABATE").setValue(p.field(u"ID_LOTE_ABATE").value());
    Q_TotalLoteAbatePreco->param(u"ID_ORDEM_COMPRA_GADO")
        .setValue(d_.MainTable->field(u"Número Ordem Compra").value());
    Q_TotalLoteAbatePreco->open();
    // 5.
    if (!p.modified() || d_.Calendario.ParametroCompra(u"VALIDAR_COTA_OC") == 2)
        return;
    bool marcaItens = false;
    // 5.1
    db::Field& nota = p.field(u"ID_ESPECIE_GADO_NOTA");
    db::Field& pauta = p.field(u"ESPECIE_PAUTA");
    const bool notaMudou = inteiro(nota.value()) != inteiro(nota.oldValue());
    const bool pautaMudou = inteiro(pauta.value()) != inteiro(pauta.oldValue());
    if (notaMudou || pautaMudou) {
        const std::int64_t especie =
            inteiro(nota.value()) != 0 ? inteiro(nota.value()) : inteiro(pauta.value());
        Q_ValorNegociado->close();
        Q_ValorNegociado->param(u"id_ordem_compra_gado")
            .setValue(d_.MainTable->field(u"Número Ordem Compra").value());
        Q_ValorNegociado->param(u"id_especie_gado").setInteger(especie);
        Q_ValorNegociado->open();
        if (!Q_ValorNegociado->isEmpty()) {
            const db::Decimal negociado = Q_ValorNegociado->field(u"valor_arroba").asDecimal();
            p.field(u"VALOR_UNITARIO_ORIGINAL").setDecimal(negociado);
            const QString tipo = p.field(u"TIPO_BONUS").asText();
            p.field(u"UNITARIO_CALCULADO")
                .setDecimal(lotepreco::UnitarioCalculado(negociado, p.field(u"DESCONTO").asDecimal(),
                                                         tipo.isEmpty() ? 'P' : tipo.at(0).toLatin1(),
                                                         p.field(u"VALOR_BONUS").asDecimal()));
            if (notaMudou && p.field(u"VALOR_UNITARIO").asDecimal().isZero())
                p.field(u"VALOR_UNITARIO").setDecimal(p.field(u"UNITARIO_CALCULADO").asDecimal());
        }
    }
    // 5.2
    if (d_.Calendario.ParametroCompra(u"VALIDAR_COTA_OC") == 1 &&
        (d_.Calendario.ParametroCompra(u"UTILIZA_LIBERACAO_PRECO") == 1 ||
         parametroCompraTexto(u"VALIDAR_COTA_METODO") == QLatin1String("F")) &&
        p.field(u"UNITARIO_CALCULADO").asDecimal() < p.field(u"VALOR_UNITARIO").asDecimal()) {
        Q_LoteAbatePrecoLiberado->close();
        Q_LoteAbatePrecoLiberado->param(u"id_lote_abate_preco")
            .setValue(p.field(u"ID_LOTE_ABATE_PRECO").value());
        Q_LoteAbatePrecoLiberado->open();
        marcaItens = Q_LoteAbatePrecoLiberado->isEmpty();
    }
    // 5.3
    const double cabecas = Q_TotalLoteAbatePreco->field(u"QUANTIDADE").asFloat() - quantidade_anterior +
                           p.field(u"QUANTIDADE_ACERTO").asFloat();
    if (cabecas > quantidade_inicial) {
        ui::messageDlg(QStringLiteral("Quantidade maior que a permitida! "), ui::MsgType::Warning, ui::Ok);
        cxGrid1->setFocus();
        cxGrid1DBBandedTableView1->setFocusedColumn(cxGrid1DBBandedTableView1->indexOfColumn(
            QStringLiteral("cxGrid1DBBandedTableView1QUANTIDADE_ACERTO")));
        throw db::Abort();
    }
    // 5.4
    if (pesoMorto && d_.parametro(u"UTILIZA_MOTIVO_RECLASSIFICACAO") == 1 &&
        p.field(u"VALOR_UNITARIO").value() != p.field(u"VALOR_UNITARIO").oldValue()) {
        const std::int64_t id = p.field(u"ID_LOTE_ABATE_PRECO").asInteger();
        const bool justificado = PedeJustificativa ? PedeJustificativa(id) : PedeJustificativaPreco(&d_, id);
        if (!justificado) {
            ui::recusa(
                QStringLiteral("Para alterar o Valor unitário, é necessário informar a Justificativa! "),
                ui::MsgType::Error);
        }
    }
    // Every check passed: the items wait for the price release together
    // with the row, in the same unit of work.
    if (marcaItens) {
        db::Database& base = Q_AtualizaItem->database();
        if (!base.inTransaction()) {
            base.startTransaction();
            transacaoPreco_ = true;
        }
        Q_AtualizaItem->param(u"situacao").setText(QStringLiteral("A"));
        Q_AtualizaItem->param(u"id_ordem_compra_gado")
            .setValue(d_.MainTable->field(u"Número Ordem Compra").value());
        try {
            Q_AtualizaItem->exec();
        } catch (...) {
            if (transacaoPreco_ && base.inTransaction())
                base.rollback();
            transacaoPreco_ = false;
            throw;
        }
    }
}

// The row is stored at once; when its save marked the items, both are
// committed together, or neither.
void TAbaLotes::Q_LoteAbatePrecoAfterPost() {
    db::Database& base = Q_LoteAbatePreco->database();
    const bool transacao = transacaoPreco_;
    transacaoPreco_ = false;
    try {
        db::applyNow(*Q_LoteAbatePreco);
        if (transacao)
            base.commit();
    } catch (...) {
        if (transacao && base.inTransaction())
            base.rollback();
        throw;
    }
    Q_LoteAbatePreco->commitUpdates();
    AbreTotaisLote();
}

// --- what the show arranges ---------------------------------------------------------------

void TAbaLotes::ExibeBonus(bool programaBonus) {
    const int ue = cxGrid2DBTableView1->indexOfColumn(QStringLiteral("cxGrid2DBTableView1HABILITADO_UE"));
    ui::CxGridColumn c = cxGrid2DBTableView1->column(ue);
    c.visible = programaBonus;
    cxGrid2DBTableView1->setColumn(ue, c);
    Panel3->setVisible(programaBonus);
    for (QWidget* w : std::initializer_list<QWidget*>{Label21, Label24, Label28, Label29, DBText16, DBText17,
                                                      DBText21, DBText22})
        w->setVisible(programaBonus);
    const int especie = cxGrid2DBTableView1->indexOfColumn(QStringLiteral("cxGrid2DBTableView1ESPECIE"));
    ui::CxGridColumn e = cxGrid2DBTableView1->column(especie);
    e.width = programaBonus ? 54 : 154;
    cxGrid2DBTableView1->setColumn(especie, e);
    const bool liquido = programaBonus || d_.parametro(u"IMPRIME_INSS") == 1;
    Label26->setVisible(liquido);
    DBText19->setVisible(liquido);
    Label75->setText(programaBonus ? QStringLiteral("Valor Bruto") : QStringLiteral("Valor Total"));
}

void TAbaLotes::ExibeFunrural() {
    const int col = cxGrid1DBBandedTableView1->indexOfColumn(
        QStringLiteral("cxGrid1DBBandedTableView1VALOR_DESCONTO_FUNRURAL"));
    ui::CxGridColumn c = cxGrid1DBBandedTableView1->column(col);
    c.visible = d_.digita_funrural_ordem_compra != 0;
    cxGrid1DBBandedTableView1->setColumn(col, c);
    const auto mostra = [this](bool v) {
        for (QWidget* w : std::initializer_list<QWidget*>{Label27, Label31, DBText20, lblFunrural})
            w->setVisible(v);
    };
    if (d_.parametro(u"IMPRIME_INSS") != 1) {
        mostra(false);
        return;
    }
    mostra(true);
    if (d_.MainTable->field(u"Funrural").asInteger() != 0) {
        lblFunrural->setText(QStringLiteral("0"));
        d_.v_aliquota_funrural = 0;
        Label27->clear();
        mostra(false);
        return;
    }
    // The rate shown is the rate every figure of the lot is worked out at.
    d_.v_aliquota_funrural = d_.Q_Parametros->field(u"FUNRURAL_PESSOA_FISICA").asFloat();
    lblFunrural->setText(
        db::formatNumber(QString(), d_.Q_Parametros->field(u"FUNRURAL_PESSOA_FISICA").asDecimal()));
    Label27->setText(d_.Q_Parametros->field(u"DESCRICAO_FUNRURAL").asText());
    atualizaAliquotaFunrural();
    // The focused lot's totals may have been worked out before the rate was known.
    if (Q_TotalLAPreco->isOpen())
        AbreTotaisLote();
}
