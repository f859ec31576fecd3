// The order detail's receiving tab: the receipts of the order and the heads
// of the receipt in focus.
#include "AbaRecebimento.h"
#include "Montagem.h"

#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ListBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

// Needs `d_.TabSheet9` to exist already, since `monta` parents the group boxes and the layout to
// it. The scroll hook is set after `monta` because `Q_Recebimento` is still null before it. The
// hook ties the two grids together: moving to another receipt reruns the query of its heads.
TAbaRecebimento::TAbaRecebimento(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    monta();
    Q_Recebimento->afterScroll = [this](db::Query&) { AbreGadoRecebido(); };
}

void TAbaRecebimento::monta() {
    // The left joins keep a receipt whose owner, property or carrier has no match. `Procedencia`
    // takes the order's own text and falls back to owner and property when that is null. The
    // receipt's key is selected twice, as "Número" for the grid and under its own name, which
    // `AbreGadoRecebido` reads, so neither can be dropped alone. The summed `quantidade` is null,
    // not zero, for a receipt without items.
    Q_Recebimento = ordem::consulta(
        this, "Q_Recebimento",
        {"SELECT r.id_recebimento_gado \"Número\", r.data_emissao \"Data\",",
         "       coalesce(o.procedencia, e.nome || ' - ' || pr.descricao) \"Procedencia\",",
         "       r.sequencial_transportadora, t.razao_social razao_social_transportadora,",
         "       r.placa_caminhao, r.conferente \"Conferente\", substr(r.observacao, 1, 100) \"Observação\",",
         "       r.id_recebimento_gado, r.id_ordem_compra_gado,",
         "       (SELECT sum(i.quantidade) FROM vorta_pec.item_recebimento_gado i",
         "         WHERE i.id_recebimento_gado = r.id_recebimento_gado) quantidade",
         "  FROM vorta_pec.recebimento_gado r",
         "  JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = r.id_ordem_compra_gado",
         "  LEFT JOIN vorta_ven.entidade e ON e.id_entidade = r.id_entidade_proprietario",
         "  LEFT JOIN vorta_pec.propriedade_rural pr ON pr.id_propriedade_rural = r.id_propriedade_rural",
         "  LEFT JOIN vorta_ven.transportadora t ON t.sequencial_transportadora = "
         "r.sequencial_transportadora",
         " WHERE r.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO", " ORDER BY r.id_recebimento_gado"});
    DS_Recebimento = new db::DataSource(Q_Recebimento, this);
    // Gives one row per species of a receipt: items of 10 and 15 head of the same species show as
    // a single row of 25.
    Q_GadoRecebido = ordem::consulta(
        this, "Q_GadoRecebido",
        {"SELECT i.id_recebimento_gado \"Código\", e.descricao \"Espécie Gado\", i.id_especie_gado,",
         "       sum(i.quantidade) \"Quantidade\"", "  FROM vorta_pec.item_recebimento_gado i",
         "  JOIN vorta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado",
         "  LEFT JOIN vorta_pec.raca ra ON ra.id_raca = i.id_raca",
         " WHERE i.id_recebimento_gado = :ID_RECEBIMENTO_GADO",
         " GROUP BY i.id_recebimento_gado, e.descricao, i.id_especie_gado", " ORDER BY e.descricao"});
    DS_GadoRecebido = new db::DataSource(Q_GadoRecebido, this);
    {
        auto* grupo = ordem::nome(new QGroupBox(QStringLiteral("Recebimento / Procedência"), d_.TabSheet9),
                                  "gbRecebimento");
        DBGrid16 = ordem::nome(new ui::DBGrid(grupo), "DBGrid16");
        (new QVBoxLayout(grupo))->addWidget(DBGrid16);
        DBGrid16->setDataSource(DS_Recebimento);
        DBGrid16->setReadOnly(true);
        // The carrier's name has a blank caption so that it reads as a continuation of the carrier
        // code to its left.
        DBGrid16->setColumns({{QStringLiteral("Número")},
                              {QStringLiteral("Data")},
                              {QStringLiteral("Procedencia"), QStringLiteral("Procedência"), 240},
                              {QStringLiteral("sequencial_transportadora"), QStringLiteral("Transportadora")},
                              {QStringLiteral("razao_social_transportadora"), QStringLiteral(" "), 220},
                              {QStringLiteral("placa_caminhao"), QStringLiteral("Placa")},
                              {QStringLiteral("Conferente")},
                              {QStringLiteral("quantidade"), QStringLiteral("Quantidade")}});
        auto* gado =
            ordem::nome(new QGroupBox(QStringLiteral("Gado Recebido"), d_.TabSheet9), "gbGadoRecebido");
        DBGrid17 = ordem::nome(new ui::DBGrid(gado), "DBGrid17");
        (new QVBoxLayout(gado))->addWidget(DBGrid17);
        DBGrid17->setDataSource(DS_GadoRecebido);
        DBGrid17->setReadOnly(true);
        DBGrid17->setColumns(
            {{QStringLiteral("Código")}, {QStringLiteral("Espécie Gado")}, {QStringLiteral("Quantidade")}});
        // The receipts span both columns while the heads take the left one, so the lower grid gets
        // about half the width. Spare height is shared 3 to 2: of 500 pixels, about 300 go to the
        // receipts and 200 to the heads.
        auto* recebimento = new QGridLayout(d_.TabSheet9);
        recebimento->setContentsMargins(8, 6, 8, 6);
        recebimento->addWidget(grupo, 0, 0, 1, 2);
        recebimento->addWidget(gado, 1, 0);
        recebimento->setRowStretch(0, 3);
        recebimento->setRowStretch(1, 2);
        recebimento->setColumnStretch(0, 1);
        recebimento->setColumnStretch(1, 1);
    }
}

// Reads the order number afresh on each call, so it has to be called again when the window moves
// to another order.
void TAbaRecebimento::AbreRecebimentos() {
    Q_Recebimento->close();
    Q_Recebimento->param(u"ID_ORDEM_COMPRA_GADO")
        .setValue(d_.Calendario.Registro.MainTable->field(u"Número Ordem Compra").value());
    Q_Recebimento->open();
    // Called directly so that the heads also match the new list when the order has no receipts and
    // there is no row to scroll to.
    AbreGadoRecebido();
}

// Runs from the scroll hook and from `AbreRecebimentos`. The field is read only when the receipts
// are open and have a row; otherwise the parameter goes in as null. An SQL equality with null
// matches nothing, so the second grid ends up open and empty instead of keeping the heads of an
// earlier receipt.
void TAbaRecebimento::AbreGadoRecebido() {
    Q_GadoRecebido->close();
    Q_GadoRecebido->param(u"ID_RECEBIMENTO_GADO")
        .setValue(Q_Recebimento->isOpen() && !Q_Recebimento->isEmpty()
                      ? Q_Recebimento->field(u"id_recebimento_gado").value()
                      : db::Value());
    Q_GadoRecebido->open();
}
