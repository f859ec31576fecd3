#pragma once

#include "fixtures/ScriptedSeam.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "slaughter/U_GeraPesagemCarcaca.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

namespace romaneio_teste {

// Shows the carcass weighing generator for lot 700 of order 500, current in a
// lot list as the order detail has it, and runs the action while it is modal.
inline void noGerador(fixtures::ScriptedSeam& seam, std::function<void(TF_GeraPesagemCarcaca&)> action,
                      std::int64_t empresa = 1) {
    db::Query lotes;
    lotes.sql().add(QStringLiteral("SELECT l.id_lote_abate, l.quantidade_prevista, l.data_inicio"
                                   "  FROM vorta_pec.lote_abate l WHERE l.id_lote_abate = 700"));
    lotes.open();
    db::DataSource lote(&lotes);
    db::Query ordens;
    ordens.sql().add(QStringLiteral("SELECT id_ordem_compra_gado \"Número Ordem Compra\","
                                    " data_abate \"Data Abate\" FROM vorta_pec.ordem_compra_gado"
                                    " WHERE id_ordem_compra_gado = 500"));
    ordens.open();
    db::DataSource ordem(&ordens);
    seam.whileModal([action = std::move(action)](QDialog&) {
        action(*F_GeraPesagemCarcaca);
        return ui::mrCancel;
    });
    AbreGeraPesagemCarcaca(nullptr, &lote, &ordem, empresa);
    EXPECT_EQ(F_GeraPesagemCarcaca, nullptr);
}

} // namespace romaneio_teste
