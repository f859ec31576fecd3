/*
 * Lists the daily purchase limit of the user's company from a base date onwards. The date editor
 * is the only place where that date is held: the constructor fills it with the server's day,
 * leaving the field passes it through setDataBase, and Localiza reads it back when it reloads the
 * query.
 */
#include "U_DisponibilidadeCaixaDetalhe.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusHandling.h"
#include "platform/ui/FormRegistry.h"
#include "runtime/U_VORTA.h"

ui::FormPointer<TF_DisponibilidadeCaixaDetalhe> F_DisponibilidadeCaixaDetalhe;

TF_DisponibilidadeCaixaDetalhe::TF_DisponibilidadeCaixaDetalhe(QWidget* owner)
    : TCF_DisponibilidadeCaixaDetalhe(owner) {
    vCodigoEmpresa = EmpresaAtual().asInteger();
    cxDatalInicioVigencia->setDate(DataHoraServidor().date());
    cxDatalInicioVigencia->onExit = [this] { setDataBase(cxDatalInicioVigencia->date()); };
}

TF_DisponibilidadeCaixaDetalhe::~TF_DisponibilidadeCaixaDetalhe() = default;

QDate TF_DisponibilidadeCaixaDetalhe::dataBase() const {
    return cxDatalInicioVigencia->date();
}

void TF_DisponibilidadeCaixaDetalhe::setDataBase(const QDate& dia) {
    const QDate hoje = DataHoraServidor().date();
    // Only a valid date is compared. With the server on the 10th, the 9th brings the warning and
    // becomes the 10th, while the 12th is kept.
    if (dia.isValid() && dia < hoje) {
        ui::messageDlg(QStringLiteral("A Data Base não pode ser menor que a data de hoje!"),
                       ui::MsgType::Warning, ui::Ok);
        cxDatalInicioVigencia->setDate(hoje);
        return;
    }
    cxDatalInicioVigencia->setDate(dia);
}

void TF_DisponibilidadeCaixaDetalhe::Localiza() {
    // Closed before the parameters change, so that the open runs the query again with the new
    // company and day.
    Q_AlcadaCompraDiaria->close();
    Q_AlcadaCompraDiaria->param(u"codigo_empresa").setInteger(vCodigoEmpresa);
    Q_AlcadaCompraDiaria->param(u"data_base").setDateTime(dataBase().startOfDay());
    Q_AlcadaCompraDiaria->open();
}

void TF_DisponibilidadeCaixaDetalhe::B_LocalizaClick() {
    TCF_DisponibilidadeCaixaDetalhe::B_LocalizaClick();
    Localiza();
}

VORTA_FORM(TF_DisponibilidadeCaixaDetalhe) {
    return new TF_DisponibilidadeCaixaDetalhe(owner);
}
