// The link to a receiving order, and the producer's signature card.
#include "AbaCabecalho.h"

#include "AbaRecebimento.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/ConsultaOrdemCompra.h"
#include "purchasing/U_OrdemCompraDetalhe.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "purchasing/ordem/Montagem.h"
#include "runtime/TempFiles.h"
#include "runtime/U_VORTA.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The two captions double as the link's state: VinculaOrdemRecebimento compares the button's
// caption with Vincular to choose between linking and unlinking, and any other text takes the
// unlink branch. A caption set elsewhere must match these strings exactly.
const QString Vincular = QStringLiteral("Vincular Recebimento");
const QString Desfazer = QStringLiteral("Desfazer Vínculo");

using ordem::consulta;

// Null and 0 both count as no code. The null test comes first, so asInteger is reached only with a
// value present.
bool vazio(const db::Value& v) {
    return v.isNull() || v.asInteger() == 0;
}

// Starts from the panel's own palette so that only the two roles set here change and the rest stay
// as they were.
void pintaPainel(ui::Panel* painel, const QColor& cor) {
    QPalette p = painel->palette();
    p.setColor(QPalette::Window, cor);
    // Light text reads on both the red and the green.
    p.setColor(QPalette::WindowText, Qt::white);
    painel->setPalette(p);
}

// Lays the bar's visible buttons side by side with the card button right
// after the exit button.
void posicionaBotaoCartao(ui::ToolBar* barra, QWidget* sair, QWidget* cartao) {
    std::vector<QWidget*> visiveis;
    // The order is that of the bar's child list, not of the current x positions. isHidden tells
    // whether a button was itself hidden, so the layout also works while the form is not yet on
    // screen.
    for (QObject* filho : barra->children())
        if (auto* w = qobject_cast<QWidget*>(filho); w && w != cartao && !w->isHidden()) {
            visiveis.push_back(w);
            // The card is left out of the loop's test and enters only here, so it is placed once.
            // If the exit button is hidden or is not a child of the bar, the card keeps its old
            // position.
            if (w == sair)
                visiveis.push_back(cartao);
        }
    // Each button starts where the previous one ends: with an exit button 60 wide and a card 80
    // wide, they go to 0 and 60 and the next button to 140.
    int left = 0;
    for (QWidget* w : visiveis) {
        w->move(left, w->y());
        left += w->width();
    }
}

// Being noreturn, it ends the caller's path without a return after it. The prefix ends in "!", so
// callers start motivo with a space.
[[noreturn]] void falhaCartao(const QString& motivo) {
    throw std::runtime_error(("Erro ao Carregar o Cartão de Assinatura!" + motivo).toStdString());
}

// The kinds of file a card may be: the name's extension and the content's
// first bytes must both say so.
bool cartaoLegivel(const QString& nome, const QByteArray& conteudo) {
    // Only the part after the last dot counts, in lower case: "card.PDF" gives "pdf", while
    // "card.pdf.exe" gives "exe" and is refused below.
    const QString ext = QFileInfo(nome).suffix().toLower();
    // The length is passed explicitly because the TIFF marks contain a zero byte, which would end
    // a plain C string early.
    const auto comeca = [&](const char* magica, int n) { return conteudo.startsWith(QByteArray(magica, n)); };
    if (ext == QLatin1String("pdf"))
        return comeca("%PDF", 4);
    if (ext == QLatin1String("png"))
        return comeca("\x89PNG", 4);
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return comeca("\xFF\xD8\xFF", 3);
    if (ext == QLatin1String("gif"))
        return comeca("GIF8", 4);
    if (ext == QLatin1String("bmp"))
        return comeca("BM", 2);
    // TIFF has two byte orders, each with its own mark: "II" for little-endian and "MM" for
    // big-endian.
    if (ext == QLatin1String("tif") || ext == QLatin1String("tiff"))
        return comeca("II*\0", 4) || comeca("MM\0*", 4);
    // A name with no extension, or with one not listed above, is refused whatever its content.
    return false;
}

} // namespace

// --- receiving-order link -----------------------------------------------------------

void TAbaCabecalho::AtivaOrdemRecebimento(bool mensagem) {
    // isVisibleTo asks whether the panel would show once the form does, so the check holds before
    // the form is displayed.
    if (!d_.pnlOrdemRecebimento->isVisibleTo(&d_))
        return;
    // Everything is enabled first and then locked by the checks below, so a lock left by a
    // previously shown order does not carry over.
    for (QWidget* w : std::initializer_list<QWidget*>{
             d_.b_vincularOrdemRecebimento, d_.DBEditOrdemRecebimento, d_.bPesquisaOrdemRecebimento})
        w->setEnabled(true);
    const db::Value id = d_.Calendario.Registro.MainTable->field(u"Número Ordem Compra").value();
    // The link is read from the table rather than from the row on screen, where a code may be
    // typed but not yet linked.
    auto vinculo = consulta({QStringLiteral("select id_ordem_recebimento from vorta_pec.ordem_compra_gado"),
                             QStringLiteral(" where id_ordem_compra_gado = :id")});
    vinculo->param(u"id").setValue(id);
    vinculo->open();
    // An order not stored yet has nothing linked, and nothing can be linked
    // to it before it is.
    const bool gravada = !vinculo->isEmpty();
    d_.b_vincularOrdemRecebimento->setCaption(
        gravada && !vinculo->field(u"id_ordem_recebimento").isNull() ? Desfazer : Vincular);
    if (!gravada)
        d_.b_vincularOrdemRecebimento->setEnabled(false);

    // One lot with data_liberacao_fat filled is enough to lock all three controls.
    auto liberado =
        consulta({QStringLiteral("select 1 from vorta_pec.lote_abate"),
                  QStringLiteral(" where id_ordem_compra_gado = :id and data_liberacao_fat is not null")});
    liberado->param(u"id").setValue(id);
    liberado->open();
    if (liberado->isEmpty())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{
             d_.b_vincularOrdemRecebimento, d_.DBEditOrdemRecebimento, d_.bPesquisaOrdemRecebimento})
        w->setEnabled(false);
    // With mensagem false the controls are locked silently; the button's click passes true so that
    // the user learns why.
    if (mensagem)
        ordemcompra::recusa(
            QStringLiteral("Operação não permitida! Ordem de Compra Liberada para Faturamento!"));
}

void TAbaCabecalho::bPesquisaOrdemRecebimentoClick() {
    // Receiving orders no order links yet.
    const QString sql = QStringLiteral(
        "select o.id_ordem_compra_gado \"Código\",\n"
        "       CASE WHEN o.tipo_procedencia = 'C' THEN e.nome ELSE o.procedencia END \"Procedência\"\n"
        "  from vorta_pec.ordem_compra_gado o\n"
        "  left join vorta_ven.entidade e on e.id_entidade = o.id_entidade_proprietario\n"
        " where o.tipo_registro = 'R'\n"
        "   and not exists (select 1 from vorta_pec.ordem_compra_gado v\n"
        "                    where v.id_ordem_recebimento = o.id_ordem_compra_gado)");
    pesquisa(d_.DBEditOrdemRecebimento, QStringLiteral("ID_ORDEM_RECEBIMENTO"), sql,
             [this] { DBEditOrdemRecebimentoExit(); });
}

void TAbaCabecalho::DBEditOrdemRecebimentoExit() {
    db::Query& ordem = *d_.Calendario.Registro.MainTable;
    const db::Value chave = ordem.field(u"ID_ORDEM_RECEBIMENTO").value();
    // The second test keeps an order with nothing to clear from being put into edit merely by
    // leaving the field.
    if (vazio(chave) && !ordem.field(u"PROCEDENCIA_ORDEM_RECEBIMENTO").isNull()) {
        garanteEdicao();
        ordem.field(u"PROCEDENCIA_ORDEM_RECEBIMENTO").clear();
    }
    const db::Value procedencia =
        BuscaValor(QStringLiteral("vorta_pec.ordem_compra_gado"), QStringLiteral("procedencia"),
                   QStringLiteral("id_ordem_compra_gado"), QString(), chave);
    if (!procedencia.isNull()) {
        garanteEdicao();
        ordem.field(u"PROCEDENCIA_ORDEM_RECEBIMENTO").setValue(procedencia);
    }
}

void TAbaCabecalho::VinculaOrdemRecebimento(const db::Value& idOrdemCompraGado,
                                            const db::Value& idOrdemRecebimento) {
    if (!d_.pnlOrdemRecebimento->isVisibleTo(&d_))
        return;
    // The caption decides the direction, so AtivaOrdemRecebimento has to set it from the stored
    // link before this runs.
    if (d_.b_vincularOrdemRecebimento->caption() == Vincular) {
        if (idOrdemRecebimento.isNull()) {
            ui::messageDlg(QStringLiteral("Informe a Ordem de Recebimento!"), ui::MsgType::Warning, ui::Ok);
            // Focus is requested only when the field can take it.
            if (d_.DBEditOrdemRecebimento->isVisible() && d_.DBEditOrdemRecebimento->isEnabled())
                d_.DBEditOrdemRecebimento->setFocus();
            return;
        }
        try {
            auto q =
                consulta({QStringLiteral("CALL vorta_pec_pkg_ordem_compra_gado.vincular_ordem_recebimento("
                                         "p_id_ordem_compra_gado => :p_id_ordem_compra_gado,"
                                         " p_id_ordem_recebimento => :p_id_ordem_recebimento)")});
            q->param(u"p_id_ordem_compra_gado").setValue(idOrdemCompraGado);
            q->param(u"p_id_ordem_recebimento").setValue(idOrdemRecebimento);
            q->exec();
            // Changed only once the procedure has returned, so the next click undoes the link just
            // made.
            d_.b_vincularOrdemRecebimento->setCaption(Desfazer);
        } catch (...) {
            d_.b_vincularOrdemRecebimento->setCaption(Vincular);
            // Rethrown so that the click handler stops before reopening the receipts and the error
            // reaches its caller.
            throw;
        }
        return;
    }
    try {
        auto q =
            consulta({QStringLiteral("CALL vorta_pec_pkg_ordem_compra_gado.desvincular_ordem_recebimento("
                                     "p_id_ordem_compra_gado => :p_id_ordem_compra_gado)")});
        q->param(u"p_id_ordem_compra_gado").setValue(idOrdemCompraGado);
        q->exec();
        d_.b_vincularOrdemRecebimento->setCaption(Vincular);
        db::Query& ordem = *d_.Calendario.Registro.MainTable;
        garanteEdicao();
        ordem.field(u"ID_ORDEM_RECEBIMENTO").clear();
        // Clearing the field in code does not fire its exit, so the exit is called by hand: it
        // finds the code empty and clears PROCEDENCIA_ORDEM_RECEBIMENTO too.
        DBEditOrdemRecebimentoExit();
    } catch (...) {
        d_.b_vincularOrdemRecebimento->setCaption(Desfazer);
        throw;
    }
}

void TAbaCabecalho::b_vincularOrdemRecebimentoClick() {
    // Runs first because it rereads the stored link and sets the caption from which
    // VinculaOrdemRecebimento picks its branch.
    AtivaOrdemRecebimento(true);
    db::Query& ordem = *d_.Calendario.Registro.MainTable;
    VinculaOrdemRecebimento(ordem.field(u"Número Ordem Compra").value(),
                            ordem.field(u"ID_ORDEM_RECEBIMENTO").value());
    d_.recebimento().AbreRecebimentos();
}

// --- signature card ----------------------------------------------------------------

void TAbaCabecalho::AtivaCartaoAssinatura() {
    db::Query& ordem = *d_.Calendario.Registro.MainTable;
    // Hidden up front so that each early return below leaves it hidden; only a card that passes
    // all the tests brings it back.
    d_.bVisualizarCartaoAssinatura->hide();
    const bool exige = ordem.field(u"EXIGE_CONFERENCIA_ASSINATURA").asInteger() == 1;
    d_.pnlCartaoAssinatura->setVisible(exige);
    if (!exige || vazio(ordem.field(u"ID_PECUARISTA").value()))
        return;
    // Closed before the parameter changes, so that open fetches the card of the current producer
    // and not the rows of the previous one.
    d_.Q_PecuaristaCartaoAssinatura->close();
    d_.Q_PecuaristaCartaoAssinatura->param(u"id_entidade_proprietario")
        .setValue(ordem.field(u"ID_PECUARISTA").value());
    d_.Q_PecuaristaCartaoAssinatura->open();
    const QColor vermelho(Qt::red);
    if (d_.Q_PecuaristaCartaoAssinatura->isEmpty()) {
        pintaPainel(d_.pnlCartaoAssinatura, vermelho);
        d_.lblCartaoAssinatura->setText(
            QStringLiteral("Cartão de Assinatura não Anexado no Cadastro de Pecuarista"));
        return;
    }
    const db::Field& vigencia = d_.Q_PecuaristaCartaoAssinatura->field(u"data_vigencia");
    // The test is whether data_vigencia is filled, with no comparison to today's date: a card in
    // force has it null, and a filled one is shown as the expiry date.
    if (!vigencia.isNull()) {
        pintaPainel(d_.pnlCartaoAssinatura, vermelho);
        d_.lblCartaoAssinatura->setText(QStringLiteral("Cartão de Assinatura Expirado em ") +
                                        vigencia.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        return;
    }
    pintaPainel(d_.pnlCartaoAssinatura, QColor(0x00, 0xB9, 0x00));
    d_.lblCartaoAssinatura->setText(QStringLiteral("Cartão de Assinatura Anexado"));
    d_.bVisualizarCartaoAssinatura->show();
    posicionaBotaoCartao(d_.ToolBar1, d_.B_Sair, d_.bVisualizarCartaoAssinatura);
}

void TAbaCabecalho::bVisualizarCartaoAssinaturaClick() {
    VisualizaCartaoAssinatura();
}

void TAbaCabecalho::VisualizaCartaoAssinatura() {
    // Reads the row left open by AtivaCartaoAssinatura and does not open the query itself. A
    // closed or empty query gives an empty name, which ends in the same message as a card without
    // one.
    const QString nome =
        d_.Q_PecuaristaCartaoAssinatura->isOpen() && !d_.Q_PecuaristaCartaoAssinatura->isEmpty()
            ? d_.Q_PecuaristaCartaoAssinatura->field(u"cartao_assinatura_nome").asText()
            : QString();
    if (nome.trimmed().isEmpty()) {
        ui::messageDlg(QStringLiteral("Cartão de Assinatura não Anexado! Verifique."),
                       ui::MsgType::Information, ui::Ok);
        return;
    }
    // The name comes from the register: it never leaves the folder.
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome.contains(QLatin1String("..")))
        falhaCartao(QStringLiteral(" Nome de arquivo inválido: ") + nome);
    const QByteArray conteudo =
        d_.Q_PecuaristaCartaoAssinatura->field(u"cartao_assinatura_arquivo").value().asBlob();
    // Checked before anything is written to disk. The extension matters as much as the content,
    // since the default application is normally chosen by it.
    if (!cartaoLegivel(nome, conteudo))
        falhaCartao(QStringLiteral(" Somente arquivos PDF ou imagens podem ser abertos: ") + nome);
    const QString pasta = runtime::privateTempDir() + QStringLiteral("/DORVALIS");
    if (!QDir().mkpath(pasta))
        falhaCartao(QStringLiteral(" Não foi possível criar a pasta ") + pasta);
    // Applied on every call, so a folder that already existed also ends up restricted to its
    // owner.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile arquivo(pasta + QLatin1Char('/') + nome);
    // Truncate drops the old content when a card of the same name was opened before: 900 new bytes
    // over 1000 old ones leave no tail. A short write, or the -1 of a failed one, differs from the
    // size and raises the error.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        arquivo.write(conteudo) != conteudo.size())
        falhaCartao(QLatin1Char(' ') + arquivo.errorString());
    // Closing flushes what QFile still buffers, so the viewer finds the complete file. The file is
    // left in the folder because the viewer may still be reading it after this method returns.
    arquivo.close();
    if (!ui::openDocument(arquivo.fileName(), ui::DocumentApp::Default))
        falhaCartao(QStringLiteral(" Não foi possível abrir o arquivo ") + arquivo.fileName());
}
