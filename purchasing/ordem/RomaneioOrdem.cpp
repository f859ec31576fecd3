/*
 * Hands the packing lists the order detail's printer and a company code, taken from
 * EmpresaSelecionada when that function is set, otherwise from the order row.
 */
#include "RomaneioOrdem.h"

#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraRegras.h"

textprint::TextPrinter& TRomaneioOrdem::RDprint1() {
    return *d_.RDprint1;
}

db::Value TRomaneioOrdem::codigoEmpresa() {
    return db::Value(d_.Calendario.EmpresaSelecionada ? d_.Calendario.EmpresaSelecionada()
                                                      : d_.MainTable->field(u"Empresa").asInteger());
}
