/*
 * Asks for a period and a description and has the database copy a price table under them. The list
 * sets the company and the source key before showing the dialog; FormShow uses the company to
 * propose a period, and B_SairClick checks the input, runs the copy and closes. The list reads the
 * final date box after the dialog has closed.
 */
#include "U_PrecoOriginacaoCopiar.h"

#include "U_PrecoOriginacao.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Menus.h"
#include "runtime/U_VORTA.h"

ui::FormPointer<TF_PrecoOriginacaoCopiar> F_PrecoOriginacaoCopiar;

TF_PrecoOriginacaoCopiar::TF_PrecoOriginacaoCopiar(QWidget* owner) : TCF_PrecoOriginacaoCopiar(owner) {
    bCancelar->onClick = [this] { bCancelarClick(); };
    // Escape leaves without copying: here the leave button is the copy.
    Sair1->onClick = [this] { bCancelar->click(); };
}

TF_PrecoOriginacaoCopiar::~TF_PrecoOriginacaoCopiar() = default;

void TF_PrecoOriginacaoCopiar::FormShow() {
    TCF_PrecoOriginacaoCopiar::FormShow();
    QVigencia->close();
    QVigencia->param(u"codigo_empresa").setInteger(vcodigoEmpresa);
    QVigencia->open();
    // Without a proposed period for the company, both dates fall back to today by the server's
    // clock, not the workstation's.
    if (!QVigencia->isEmpty()) {
        cxDateVigenciaInicial->setDate(QVigencia->field(u"vigencia_inicial_copia").asDateTime().date());
        cxDateVigenciaFinal->setDate(QVigencia->field(u"vigencia_final_copia").asDateTime().date());
    } else {
        const QDate hoje = DataHoraServidor().date();
        cxDateVigenciaInicial->setDate(hoje);
        cxDateVigenciaFinal->setDate(hoje);
    }
    edtDescricao->clear();
}

void TF_PrecoOriginacaoCopiar::B_SairClick() {
    const QDate inicio = cxDateVigenciaInicial->date();
    const QDate fim = cxDateVigenciaFinal->date();
    if (!inicio.isValid())
        ui::recusa(QStringLiteral("Atenção! Vigência Inicial não informada!"));
    if (!fim.isValid())
        ui::recusa(QStringLiteral("Atenção! Vigência Final não informada!"));
    // A period of a single day passes, since only an end before the start is refused.
    if (fim < inicio)
        ui::recusa(QStringLiteral("Atenção! Vigência Inicial não pode ser maior que Vigência Final!"));
    if (edtDescricao->text().trimmed().isEmpty())
        ui::recusa(QStringLiteral("Atenção! Descrição não informada!"));
    QCopia->param(u"p_id_tabela_origem").setInteger(vid_preco_copiar);
    QCopia->param(u"p_vigencia_inicial").setDateTime(QDateTime(inicio, QTime(0, 0)));
    QCopia->param(u"p_vigencia_final").setDateTime(QDateTime(fim, QTime(0, 0)));
    QCopia->param(u"p_descricao").setText(edtDescricao->text());
    // An error in the call skips the commit, the success message and the close, so the dialog
    // stays open with its input.
    QCopia->exec();
    db::Database& base = QCopia->database();
    if (base.inTransaction())
        base.commit();
    ui::messageDlg(QStringLiteral("Cópia realizada com sucesso!"), ui::MsgType::Information, ui::Ok);
    close();
}

void TF_PrecoOriginacaoCopiar::bCancelarClick() {
    close();
}

// Opened from the price table list as it opens.
VORTA_FORM(TF_PrecoOriginacaoCopiar) {
    // The list must be shown first: its FormShow picks the company and runs the search, and
    // bCopiarClick takes the company and the current table from there.
    auto* lista = new TF_PrecoOriginacao(owner);
    lista->show();
    lista->bCopiarClick();
    return nullptr;
}
