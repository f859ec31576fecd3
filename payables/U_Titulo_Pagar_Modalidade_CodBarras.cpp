// The payment-modality dialog's bar-code pages: bank slips, collection codes,
// the serial reader, the slip's and the payee's bank, and the write-back of
// the payee's account to the supplier.
#include "CodigoBarras.h"
#include "Consulta.h"
#include "LeitorCodBar.h"
#include "LuzLeitor.h"
#include "Modalidade_Bancos.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modalidade/PaginaBradesco.h"
#include "modalidade/PaginaCitibank.h"
#include "modalidade/PaginaReal.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/serial/Port.h"
#include "platform/serial/SetupDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "runtime/U_VORTA.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QScopeGuard>
#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace {

using payables::vazio;

const QString Advertencia = QStringLiteral(".:: Advertência ::.");
const QString InformeBanco = QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!");

// The Citibank branches, as constant rows.
const std::pair<const char*, const char*> filiaisCitiBank[] = {
    {"001", "SÃO PAULO"},    {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},       {"006", "RECIFE"},
    {"007", "SALVADOR"},     {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
};

// Runs the supplier's update in a transaction of its own: exactly its row,
// committed, or nothing.
void gravaFornecedor(db::Query& u) {
    // Exactly one updated row is the condition for the commit. A supplier code that matches no row
    // makes exec() return 0, and db::Abort then leaves this function before commit() is reached.
    db::Transaction transacao(u.database());
    if (u.exec() != 1)
        throw db::Abort();
    transacao.commit();
}

} // namespace

// Builds one SELECT per branch and joins them with UNION ALL, so constant rows can be offered like
// a table's; the first reads CAST('001' AS varchar), CAST('SÃO PAULO' AS varchar). The texts go
// straight between quotes, so a name added to the array must not contain an apostrophe.
QString ListaFiliaisCitiBank() {
    QStringList linhas;
    for (const auto& [codigo, filial] : filiaisCitiBank)
        linhas << QStringLiteral(
                      "SELECT /*PRG #6018 */ CAST('%1' AS varchar) \"Código\", CAST('%2' AS varchar) "
                      "\"Filial\" FROM dual")
                      .arg(QLatin1String(codigo), QString::fromUtf8(filial));
    return linhas.join(QStringLiteral("\nUNION ALL\n"));
}

// Must run before the dialog is hidden or the reader configured, because hideEvent,
// ConfiguraLeitor and B_LeitorClick use ComPortLeitor without testing it for null.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaCodigoBarras() {
    // pesquisa() sends its requests through this member, so assigning another function here
    // changes the lookups that go through it.
    Pesquisa = abrePesquisa;

    ComPortLeitor = new serial::Port(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    // The port guards its hook itself.
    ComPortLeitor->onPacket = [this](const QString& pacote) { ComDataPacketLeitorPacket(pacote); };
    ui::on(ComPortLeitor, &serial::Port::connectedChanged, this, [this](bool aceso) { luzes(aceso); });
    B_Leitor->onClick = [this] { B_LeitorClick(); };
    B_AtualizaCadForn->onClick = [this] { B_AtualizaCadFornClick(); };
}

// Moves the focus after the current event has finished, because an exit handler runs while a focus
// change is still under way. The control must still exist when the event loop makes the call; the
// dialog is the call's context, so Qt drops the call if the dialog is destroyed first.
void TF_Titulo_Pagar_Detalhe_Modalidade::focaDepois(QWidget* controle) {
    // While this flag is up, the exit rules return at once, so leaving a control on the way to the
    // target does not repeat the message just shown. It goes down after setFocus(), since that
    // call itself causes an exit.
    focoDesviado_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, controle] {
            controle->setFocus(Qt::OtherFocusReason);
            focoDesviado_ = false;
        },
        Qt::QueuedConnection);
}

// Bank slips -------------------------------------------------------------------

// The slip sub-page of the row's paying bank (and Bradesco's layout); null
// without a row or a slip page.
const MembroBoleto* TF_Titulo_Pagar_Detalhe_Modalidade::membroDaLinha() const {
    if (!MainTable)
        return nullptr;
    // The paying bank's code alone does not settle the page: leiaute_pagfor goes into the search
    // too, so the result can change when the layout does. Callers must be ready for null.
    return membroBoleto(modalidade().field(u"CODIGO_BANCO_MODALIDADE").asInteger(), leiaute_pagfor);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::saidaCodigoBoleto(const MembroBoleto& m) {
    if (focoDesviado_ || !MainTable)
        return;
    auto* codigo = controles(m).codigo;
    auto* banco = controles(m).bancoForn;
    // Pages marked novo ask for the bank before they accept a code. An empty code passes, so the
    // user can leave the edit without having filled in anything; otherwise db::Abort ends the exit
    // after the message, and the focus goes to the bank.
    if (m.banco().novo && banco->text().trimmed().isEmpty() && !codigo->text().trimmed().isEmpty()) {
        ui::messageBox(InformeBanco, Advertencia, ui::MsgType::Warning, ui::Ok);
        focaDepois(banco);
        throw db::Abort();
    }
    const int leiaute = controles(m).leiaute->itemIndex();
    const QString texto = codigo->text();
    // The digits are checked only when the row's modality is a slip for this page and there is
    // text. With layout 1 the code is still handed on for slicing below even if this is false.
    const bool boleto =
        condicaoBoleto(m, modalidade().field(u"MODALIDADE_PAGAMENTO").asText()) && !texto.isEmpty();
    if (boleto) {
        if (const QString erro = VerificaCodigoBoleto(texto, leiaute); !erro.isEmpty())
            ui::recusa(erro, ui::MsgType::Error);
    }
    // A slip's code that passed its checks is sliced into the row when it is
    // left, as a typeable line always is: what was typed is stored, not only
    // what Enter sliced; the slicing keeps the code itself too.
    if (leiaute == 1 || boleto)
        enterCodigoBoleto(m);
}

namespace {

// The bank that issued a slip, by the first three digits of its bar code or
// typeable line; 0 when they are not digits.
std::int64_t bancoDoCodigo(const QString& texto) {
    // A code starting with 001 gives 1 and one starting with 237 gives 237. Fewer than three
    // characters, or a letter among them, gives 0, which tipoDoBancoDoCodigo takes as no bank to
    // compare, leaving the row's type alone.
    const QString banco = texto.trimmed().left(3);
    if (banco.size() != 3 || !std::all_of(banco.begin(), banco.end(), [](QChar c) { return c.isDigit(); }))
        return 0;
    return banco.toLongLong();
}

// The bank of a bar-code type; 0 when there is no such type.
std::int64_t bancoDoTipo(const db::Value& tipo) {
    // A row without a type yields 0, which matches no bank read from a code, so
    // tipoDoBancoDoCodigo goes on to look for that bank's default type.
    if (tipo.isNull())
        return 0;
    const db::Value banco =
        BuscaValor(QStringLiteral("VORTA_FIN.TIPO_CODBAR"), QStringLiteral("CODIGO_BANCO"),
                   QStringLiteral("ID_TIPO_CODBAR"), QString(), tipo);
    return banco.isNull() ? 0 : banco.asInteger();
}

} // namespace

// A code is read with the map of the bank that issued it: when the row's
// bar-code type belongs to another bank, the slip's bank and its type follow
// the code (that bank's default type); without one the code is refused.
// Either way before anything is sliced.
void TF_Titulo_Pagar_Detalhe_Modalidade::tipoDoBancoDoCodigo(const MembroBoleto& membro,
                                                             const QString& texto) {
    db::Query& q = modalidade();
    const std::int64_t banco = bancoDoCodigo(texto);
    // The comparison is with the bank that owns the row's type, not with CODIGO_BANCO_FORNECEDOR.
    // With a code starting 237 and a type of bank 1, the row moves to bank 237 and its default
    // type; with a type already of bank 237, the user's choice stays even if it is not the
    // default.
    if (banco <= 0 || bancoDoTipo(q.field(u"ID_TIPO_CODBAR").value()) == banco)
        return;
    // Messages show the bank with three digits, as it stands in the code: 1 becomes 001.
    const QString numero = QString::number(banco).rightJustified(3, u'0');
    const db::Value nome = BuscaValor(QStringLiteral("VORTA_FIN.BANCO"), QStringLiteral("NOME"),
                                      QStringLiteral("CODIGO_BANCO"), QString(), db::Value(banco));
    // The name is not used here; looking it up tells whether the bank is registered, so that an
    // unknown bank gets its own message before the search for a default type.
    if (nome.isNull())
        ui::recusa(QStringLiteral("Atenção! O Código de Barra é de um boleto do banco %1, que não está no "
                                  "cadastro de bancos: confira o código ou cadastre o banco.")
                       .arg(numero),
                   ui::MsgType::Error, {}, controles(membro).codigo);
    const std::int64_t padrao = BuscaTipoCodBarPadrao(banco);
    if (padrao <= 0)
        ui::recusa(QStringLiteral("Atenção! O Código de Barra é de um boleto do banco %1, e o \"Tipo Cód. "
                                  "Barra\" é de outro banco: informe %1 no campo \"Banco\" e escolha um tipo "
                                  "do banco %1 no campo \"Tipo Cód. Barra\".")
                       .arg(numero),
                   ui::MsgType::Error, {}, controles(membro).codigo);
    q.field(u"CODIGO_BANCO_FORNECEDOR").setValue(db::Value(banco));
    q.field(u"ID_TIPO_CODBAR").setValue(db::Value(padrao));
    // SlipBankCheck compares the row's bank with this value. Left at the old bank, it would make
    // the next exit from the bank edit look like a change and put the default type over one chosen
    // since.
    NovoCodBanco = banco;
    mostraBancoETipo(membro);
}

// The slip's bank and bar-code type named beside their codes, as stored;
// nothing is refused here.
void TF_Titulo_Pagar_Detalhe_Modalidade::mostraBancoETipo(const MembroBoleto& membro) {
    db::Query& q = modalidade();
    const db::Value banco = q.field(u"CODIGO_BANCO_FORNECEDOR").value();
    controles(membro).rotuloBanco->setCaption(nomeBanco(banco));
    // The type is looked up together with the bank, so a type that belongs to a different bank
    // gets an empty caption instead of a misleading name.
    controles(membro).rotuloTipo->setCaption(descricaoTipoCodBar(q.field(u"ID_TIPO_CODBAR").value(), banco));
}

// A stored slip reopens with the code it was sliced from, in the layout it
// was typed in, and its bank and type named.
void TF_Titulo_Pagar_Detalhe_Modalidade::mostraCodigoGuardado() {
    const MembroBoleto* membro = membroDaLinha();
    if (!membro)
        return;
    db::Query& q = modalidade();
    // The stored code is shown just for a slip modality of this page; for other modalities the
    // edit is left as it is.
    if (!condicaoBoleto(*membro, q.field(u"MODALIDADE_PAGAMENTO").asText()))
        return;
    const QString linha = q.field(u"LINHA_DIGITAVEL_BOLETO").asText().trimmed();
    const QString codigo = q.field(u"CODIGO_BARRA_BOLETO").asText().trimmed();
    TControlesBoleto& c = controles(*membro);
    // A stored typeable line has 47 characters and takes precedence, because SetarCodBarraBoleto
    // also stores the bar code converted from it. Showing that bar code first would lose the form
    // the user typed. Without such a line the bar code is shown and the layout selector stays
    // where it is.
    if (linha.size() == 47) {
        c.leiaute->setItemIndex(1);
        c.codigo->setText(linha);
    } else if (!codigo.isEmpty()) {
        c.codigo->setText(codigo);
    }
    // Not each page has a layout caption, so the pointer is tested. The text is taken from the
    // selector after it may have been moved to index 1 above.
    if (c.rotuloLeiaute)
        c.rotuloLeiaute->setCaption(c.leiaute->items().at(c.leiaute->itemIndex()));
    mostraBancoETipo(*membro);
}

// A slip modality is stored with what its bar code or typeable line gave:
// its bar-code type and the columns the type's map fills, or the code itself.
void TF_Titulo_Pagar_Detalhe_Modalidade::BoletoInformado() {
    // The checks run from cheap to costly: a pending exit of the code edit first, since it may
    // still slice the code into the row, then the two code columns, the type, and last the columns
    // named by the type's map.
    const MembroBoleto* m = membroDaLinha();
    if (!m || !editando())
        return;
    db::Query& q = modalidade();
    if (!condicaoBoleto(*m, q.field(u"MODALIDADE_PAGAMENTO").asText()))
        return;
    // The bar-code edit is not a field of the row: its exit is run here.
    if (QWidget* codigo = controles(*m).codigo; focusWidget() == codigo)
        ui::runExit(codigo);
    // Either column is enough. The test comes after the edit's exit has run, so a code typed just
    // before saving is already counted.
    if (!vazio(q.field(u"CODIGO_BARRA_BOLETO")) || !vazio(q.field(u"LINHA_DIGITAVEL_BOLETO")))
        return;
    if (q.field(u"ID_TIPO_CODBAR").isNull())
        ui::recusa(QStringLiteral("Informe o Tipo Cód. Barra do boleto!"), ui::MsgType::Warning, {},
                   controles(*m).tipo);
    // A type's map may fill columns other than the two code columns, so those are searched as
    // well. One filled column counts as an informed slip. The layout is not part of the filter, so
    // DISTINCT removes names that appear in more than one slice.
    db::Query mapa;
    mapa.sql().setLines(
        {QStringLiteral("SELECT /*PRG #6018 */ DISTINCT nome_campo FROM vorta_fin.v_config_boleto"),
         QStringLiteral(" WHERE id_tipo_codbar = CAST(:id_tipo_codbar AS numeric)")});
    mapa.param(u"id_tipo_codbar").setValue(q.field(u"ID_TIPO_CODBAR").value());
    mapa.open();
    // findField is used because the map's names are data: a name the row does not have gives null
    // and is passed over.
    for (mapa.first(); !mapa.eof(); mapa.next())
        if (const db::Field* f = q.findField(mapa.field(u"nome_campo").asText()); f && !vazio(*f))
            return;
    ui::recusa(QStringLiteral("Informe o Código de Barra ou a Linha Digitável do boleto!"),
               ui::MsgType::Warning, {}, controles(*m).codigo);
}

// An empty edit or a lone "!" counts as no code. For bank 745 the text is trimmed first, so blanks
// alone, or "!" with blanks around it, are also passed over.
void TF_Titulo_Pagar_Detalhe_Modalidade::enterCodigoBoleto(const MembroBoleto& m) {
    QString texto = controles(m).codigo->text();
    if (m.banco().codigo == 745)
        texto = texto.trimmed();
    if (!texto.isEmpty() && texto != u"!")
        SetarCodBarraBoleto();
}

// Enter in a slip's code edit slices the code before the base class handles the key, and a failed
// slicing keeps the key from going any further.
bool TF_Titulo_Pagar_Detalhe_Modalidade::FormKeyPress(QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        // The slip is sliced before Enter moves on, which checks its digits.
        QWidget* foco = QApplication::focusWidget();
        // The focused control is matched to a page by object name, so the code edits must keep the
        // names listed in membrosBoleto().
        for (const MembroBoleto& m : membrosBoleto()) {
            if (!foco || foco->objectName() != QLatin1String(m.codigo))
                continue;
            // The flag is set as the last step inside the guard, so it stays false when an
            // exception cuts the slicing short. Returning true then reports the key as handled,
            // and the focus stays on the code to be corrected.
            bool aceito = false;
            ui::guard(foco, [&] {
                enterCodigoBoleto(m);
                aceito = true;
            });
            if (!aceito)
                return true;
            break;
        }
    }
    return TCF_Titulo_Pagar_Detalhe_Modalidade::FormKeyPress(event);
}

// Turns the code in the edit into columns of the row: settle the type, read its map, cut the text,
// write the values, then keep the code itself. Both Enter and the exit of the edit reach it
// through enterCodigoBoleto, so it must stand being run twice on the same code.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    const MembroBoleto* membro = membroDaLinha();
    if (!membro)
        return;
    db::Query& m = modalidade();
    const QString texto = controles(*membro).codigo->text();
    if (texto.isEmpty() || texto == u"!")
        return;
    // However the slicing ends, the grid shows the row as it is.
    const auto recarrega = qScopeGuard([this] { ui::guard(this, [this] { CarregaGridCamposBoleto(); }); });
    // This test stands after the grid's scope guard on purpose: a row that is only being viewed is
    // not written, yet its grid is still reloaded.
    if (!editando())
        return;
    // Must come before the map is read, because it may replace ID_TIPO_CODBAR, the key the map is
    // selected by. Swapped, the code would be cut with the old bank's positions.
    tipoDoBancoDoCodigo(*membro, texto);

    db::Query mapa;
    mapa.sql().setLines({QStringLiteral("SELECT /*PRG #6018 */ nome_campo, posicao, tamanho"),
                         QStringLiteral("  FROM vorta_fin.v_config_boleto"),
                         QStringLiteral(" WHERE id_tipo_codbar = CAST(:id_tipo_codbar AS numeric)"),
                         QStringLiteral("   AND tipo = CAST(:tipo AS numeric)"),
                         QStringLiteral(" ORDER BY ordem, sequencial_config_boleto")});
    mapa.param(u"id_tipo_codbar").setValue(m.field(u"ID_TIPO_CODBAR").value());
    // Each layout has its own map: the selector's index is the tipo of the rows to read, so a
    // typeable line (1) is not cut with bar-code positions.
    mapa.param(u"tipo").setInteger(controles(*membro).leiaute->itemIndex());
    mapa.open();
    std::vector<FatiaCodigoBoleto> fatias;
    for (mapa.first(); !mapa.eof(); mapa.next())
        fatias.push_back({mapa.field(u"nome_campo").asText(),
                          static_cast<int>(mapa.field(u"posicao").asInteger()),
                          static_cast<int>(mapa.field(u"tamanho").asInteger())});
    // A type without map rows for this layout is no error: the cutting is skipped and the code can
    // still be stored in the columns below.
    if (!fatias.empty()) {
        // The callback tells the cutter the data type of each target column, or nothing when the
        // row has no such column. The values come back as a list and the error is looked at first,
        // so a bad slice is reported before any column has been written.
        const CorteCodigoBoleto corte = CortaCodigoBoleto(fatias, texto, [&m](const QString& nome) {
            const db::Field* f = m.findField(nome);
            return f ? std::optional(f->dataType()) : std::nullopt;
        });
        if (!corte.erro.isEmpty())
            ui::recusa(corte.erro, ui::MsgType::Error);
        for (const ValorCampoBoleto& v : corte.valores)
            m.field(v.nomeCampo).setValue(v.valor);
    }
    // A slip keeps the code it was read from, as a bar code and, typed as
    // one, as its typeable line: the modality reopens as it was saved.
    if (!condicaoBoleto(*membro, m.field(u"MODALIDADE_PAGAMENTO").asText()))
        return;
    // A column filled by the map keeps the map's value; the whole code goes only into columns the
    // map does not name. Case is ignored because the map's names are stored data.
    const auto mapeado = [&fatias](const char* coluna) {
        return std::any_of(fatias.begin(), fatias.end(), [coluna](const FatiaCodigoBoleto& f) {
            return f.nomeCampo.compare(QLatin1String(coluna), Qt::CaseInsensitive) == 0;
        });
    };
    const bool linha = controles(*membro).leiaute->itemIndex() == 1;
    // With layout 1 the typed line is converted, so CODIGO_BARRA_BOLETO holds a bar code whichever
    // way the slip was entered.
    if (!mapeado("CODIGO_BARRA_BOLETO"))
        m.field(u"CODIGO_BARRA_BOLETO").setText(linha ? ConverteLinhaDigitavelCodBarra(texto) : texto);
    // A slip read as a bar code clears the typeable line. An older 47-character line left here
    // would be preferred by mostraCodigoGuardado and reopen the row with the wrong code.
    if (!mapeado("LINHA_DIGITAVEL_BOLETO"))
        m.field(u"LINHA_DIGITAVEL_BOLETO").setValue(linha ? db::Value(texto) : db::Value());
}

// The name of a bank; empty when there is none.
QString TF_Titulo_Pagar_Detalhe_Modalidade::nomeBanco(const db::Value& banco) {
    // A null bank is searched as code 0, so the lookup gets a value in either case.
    return BuscaValor(QStringLiteral("VORTA_FIN.BANCO"), QStringLiteral("NOME"),
                      QStringLiteral("CODIGO_BANCO"), QString(), banco.isNull() ? db::Value(0) : banco)
        .asText();
}

// The description of a bar-code type of the bank; empty when the bank has no such type.
QString TF_Titulo_Pagar_Detalhe_Modalidade::descricaoTipoCodBar(const db::Value& tipo,
                                                                const db::Value& banco) {
    // A null type or bank needs no test: an SQL comparison with null is not true, so the query
    // returns no row and the result is empty.
    db::Query q;
    q.sql().setLines({QStringLiteral("SELECT DESCRICAO FROM Vorta_Fin.Tipo_CodBar"),
                      QStringLiteral(" WHERE Id_Tipo_CodBar = CAST(:tipo AS numeric)"),
                      QStringLiteral("   AND Codigo_Banco = CAST(:banco AS numeric)")});
    q.param(u"tipo").setValue(tipo);
    q.param(u"banco").setValue(banco);
    q.open();
    return q.isEmpty() ? QString() : q.fieldAt(0).asText();
}

// When a bank has several types marked as default, the one with the lowest id is taken, so the
// answer does not depend on the database's row order. 0 means there is none, which is why callers
// test for a value above zero.
std::int64_t TF_Titulo_Pagar_Detalhe_Modalidade::BuscaTipoCodBarPadrao(std::int64_t banco) {
    db::Query q;
    q.sql().setLines(
        {QStringLiteral("SELECT ID_TIPO_CODBAR FROM VORTA_FIN.TIPO_CODBAR"),
         QStringLiteral(" WHERE CODIGO_BANCO = CAST(:banco AS numeric) AND CODIGO_BARRA_PADRAO = 1"),
         QStringLiteral(" ORDER BY ID_TIPO_CODBAR")});
    q.param(u"banco").setInteger(banco);
    q.open();
    return q.isEmpty() ? 0 : q.fieldAt(0).asInteger();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::saidaTipoCodBar(const MembroBoleto& m) {
    if (focoDesviado_ || !MainTable)
        return;
    const db::Field& banco = modalidade().field(u"CODIGO_BANCO_FORNECEDOR");
    // A type has meaning only within a bank, so the bank must be present first. The user is told,
    // the focus is sent to the bank edit, and db::Abort stops whatever was waiting for this exit,
    // such as the end of a type lookup.
    if (banco.isNull()) {
        ui::messageBox(InformeBanco, Advertencia, ui::MsgType::Warning, ui::Ok);
        focaDepois(controles(m).bancoForn);
        throw db::Abort();
    }
    auto* rotulo = controles(m).rotuloTipo;
    const auto descricao = [&] {
        rotulo->setCaption(descricaoTipoCodBar(modalidade().field(u"ID_TIPO_CODBAR").value(), banco.value()));
    };
    if (m.banco().novo) {
        descricao();
    } else {
        // On pages not marked novo, a failed description query is tolerated, since it only feeds a
        // caption. ConnectionLost is caught first so that the handler for db::Error cannot swallow
        // it.
        try {
            descricao();
        } catch (const db::ConnectionLost&) {
            throw; // the session is gone: no failure of this step
        } catch (const db::Error&) {
            // The older pages keep the caption they had.
        }
    }
    // The grid is reloaded after the type is settled, also when the caption could not be read.
    CarregaGridCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaTipoCodBar(const MembroBoleto& m) {
    auto* tipo = controles(m).tipo;
    tipo->setFocus();
    const db::Value banco = modalidade().field(u"CODIGO_BANCO_FORNECEDOR").value();
    // On bank 1's page a missing bank sends the user to the bank edit. On the others the search
    // opens with a null bank, which matches no type.
    if (m.banco().codigo == 1 && banco.isNull()) {
        controles(m).bancoForn->setFocus();
        return;
    }
    // The value taken is the second column, the type's id; the first is the description the user
    // searches by.
    const db::Value escolhido =
        pesquisa(QStringLiteral("SELECT /*PRG #6018 */ descricao \"Descrição\", id_tipo_codbar \"Código\"\n"
                                "  FROM Vorta_Fin.tipo_codbar\n"
                                " WHERE Codigo_Banco = CAST(:codigo_banco AS numeric)\n"
                                "   AND upper(descricao) LIKE :wordsearch"),
                 2, true, {{QStringLiteral("codigo_banco"), banco}});
    if (escolhido.isNull() || !editando())
        return;
    modalidade().field(u"id_tipo_codbar").setValue(escolhido);
    // Writing the field does not run the edit's exit rule, so it is called here to bring the
    // caption and the grid in line with the chosen type.
    saidaTipoCodBar(m);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaBancoBoleto(const MembroBoleto& m) {
    auto* banco = controles(m).bancoForn;
    if (banco->isReadOnly())
        return;
    banco->setFocus();
    const db::Value escolhido =
        pesquisa(QStringLiteral("SELECT /*PRG #6018 */ Nome \"Nome\", Codigo_Banco \"Código\"\n"
                                "  FROM Vorta_Fin.Banco\n"
                                " WHERE upper(Nome) like :wordsearch "),
                 2, true, {});
    if (escolhido.isNull() || !editando())
        return;
    modalidade().field(u"CODIGO_BANCO_FORNECEDOR").setValue(escolhido);
    // A bank picked from the list goes through the same check as a typed one, which may also
    // replace the bar-code type.
    SlipBankCheck(banco);
}

// Runs when the bank edit is left and after a bank lookup. It names the bank, decides whether the
// bank changed since the last check, and if so or if the type is empty looks for the default type,
// ending in saidaTipoCodBar.
void TF_Titulo_Pagar_Detalhe_Modalidade::SlipBankCheck(ui::DBEdit* edit) {
    if (focoDesviado_ || !MainTable)
        return;
    const MembroBoleto* membro = nullptr;
    for (const MembroBoleto& m : membrosBoleto())
        if (edit->objectName() == QLatin1String(m.bancoForn))
            membro = &m;
    // The page is found from the edit's object name; an edit that is not the bank of a slip page
    // is ignored.
    if (!membro)
        return;
    db::Query& q = modalidade();
    auto* rotulo = controles(*membro).rotuloBanco;
    const auto nome = [&] { rotulo->setCaption(nomeBanco(q.field(u"CODIGO_BANCO_FORNECEDOR").value())); };
    if (membro->banco().novo) {
        nome();
    } else {
        try {
            nome();
        } catch (const db::ConnectionLost&) {
            throw; // the session is gone: no failure of this step
        } catch (const db::Error&) {
            // The label keeps what it showed.
        }
    }
    // The caption was refreshed just above, so an empty one beside a typed bank means an unknown
    // bank. This is checked on Cnab240 pages alone, and a blank edit is not reported.
    const bool naoEncontrado = membro->banco().leiaute == BancoModalidade::Leiaute::Cnab240 &&
                               rotulo->caption().isEmpty() && !edit->text().trimmed().isEmpty();
    if (naoEncontrado)
        ui::messageDlg(QStringLiteral("Banco não encontrado. Verifique!"), ui::MsgType::Error, ui::Ok);
    // The check goes on; the focus then comes back to the unknown bank.
    const auto volta = qScopeGuard([this, edit, naoEncontrado] {
        // The focus move waits for the end of the function because focaDepois raises
        // focoDesviado_, and saidaTipoCodBar does nothing while it is up. As a scope guard it also
        // runs when that call throws.
        if (naoEncontrado)
            focaDepois(edit);
    });

    const db::Field& banco = q.field(u"CODIGO_BANCO_FORNECEDOR");
    // With NovoCodBanco at 1, typing 237 counts as a change and looks for the default type of 237.
    // Typing 1 again does not, so a type already chosen is kept. An emptied edit is not a change
    // either.
    const bool outroBanco = !edit->text().trimmed().isEmpty() && banco.asInteger() != NovoCodBanco;
    if (!outroBanco && !q.field(u"ID_TIPO_CODBAR").asText().isEmpty()) {
        saidaTipoCodBar(*membro);
        return;
    }
    // A bank that changes brings its default type; one without keeps the old.
    const std::int64_t padrao = BuscaTipoCodBarPadrao(banco.asInteger());
    // The bank is remembered even when it has no default type, so the next exit with the same bank
    // is not taken for a change and leaves the user's type alone.
    NovoCodBanco = banco.asInteger();
    if (padrao > 0 && editando())
        q.field(u"ID_TIPO_CODBAR").setValue(db::Value(padrao));
    saidaTipoCodBar(*membro);
}

// Fills BANCO_CREDITO with the name of the payee's bank. The pages share the lookup and differ in
// what an empty or unknown bank does, which the rule passed by the caller selects.
void TF_Titulo_Pagar_Detalhe_Modalidade::bancoCredito(ui::DBEdit* edit, RegraBancoCredito regra) {
    if (focoDesviado_ || !MainTable || !editando())
        return;
    db::Query& q = modalidade();
    const db::Value banco = q.field(u"CODIGO_BANCO_FORNECEDOR").value();
    const auto nome = [&] {
        return BuscaValor(QStringLiteral("VORTA_FIN.BANCO"), QStringLiteral("NOME"),
                          QStringLiteral("CODIGO_BANCO"), QString(), banco.isNull() ? db::Value(0) : banco);
    };
    switch (regra) {
    case RegraBancoCredito::Estrita: {
        if (edit->text().trimmed().isEmpty())
            return;
        const db::Value n = nome();
        if (n.isNull()) {
            // The old name is cleared before the refusal, so the row does not keep the name of one
            // bank beside the code of another.
            q.field(u"BANCO_CREDITO").clear();
            ui::recusa(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"),
                       ui::MsgType::Error);
        }
        q.field(u"BANCO_CREDITO").setText(n.asText());
        return;
    }
    case RegraBancoCredito::BancoDoBrasil:
        // An emptied bank leaves the name as it was.
        if (banco.asText().isEmpty())
            return;
        q.field(u"BANCO_CREDITO").setText(nome().asText());
        // Bank 1 as the payee's bank also empties CODIGO_COMPENSACAO; for other banks that column
        // is left as it is.
        if (banco.asInteger() == 1)
            q.field(u"CODIGO_COMPENSACAO").clear();
        return;
    case RegraBancoCredito::Branda:
    case RegraBancoCredito::Bradesco240:
        // Here an emptied bank empties the name too. Bradesco240 then refuses an empty name, so on
        // that rule both a missing and an unknown bank are stopped, while Branda accepts them.
        q.field(u"BANCO_CREDITO").setText(banco.asText().isEmpty() ? QString() : nome().asText());
        if (regra == RegraBancoCredito::Bradesco240 && q.field(u"BANCO_CREDITO").asText().isEmpty()) {
            ui::recusa(QStringLiteral("Banco não encontrado. Verifique!"), ui::MsgType::Error);
        }
        return;
    case RegraBancoCredito::HSBC:
        // Bank 0 leaves the name untouched, and so does a failed lookup below, but a bank that is
        // merely not found writes an empty name.
        if (banco.asInteger() == 0)
            return;
        try {
            q.field(u"BANCO_CREDITO").setText(nome().asText());
        } catch (const db::ConnectionLost&) {
            throw; // the session is gone: no failure of this step
        } catch (const db::Error&) {
            // The name stays as it was.
        }
        return;
    }
}

// Common entry for the lookups of these pages. The callers pass 2 as resultado and put the code
// second in their SELECT, so a new query must keep that column order or pass another number. A
// null result means nothing was chosen.
db::Value TF_Titulo_Pagar_Detalhe_Modalidade::pesquisa(const QString& sql, int resultado, bool palavra,
                                                       const ParametrosPesquisa& parametros) {
    PedidoPesquisa pedido;
    pedido.sql = sql;
    pedido.resultado = resultado;
    pedido.estilo = palavra ? pgWordSearch : pgSingle;
    pedido.parametros = parametros;
    pedido.geracaoAnterior = true;
    return Pesquisa(pedido);
}

// Returns true only when a bank was chosen and written to the row, so pesquisaBancoCredito does
// not run its rule, with its possible refusal, after a cancelled search.
bool TF_Titulo_Pagar_Detalhe_Modalidade::escolheBanco(ui::DBEdit* edit) {
    // A lookup writes nothing the user may not type (a fixed payee's bank).
    if (edit->isReadOnly())
        return false;
    edit->setFocus();
    const db::Value escolhido =
        pesquisa(QStringLiteral("SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" \n"
                                "FROM VORTA_FIN.BANCO WHERE \n"
                                "upper(Nome) Like :WordSearch"),
                 2, true, {});
    if (escolhido.isNull() || !editando())
        return false;
    modalidade().field(u"CODIGO_BANCO_FORNECEDOR").setValue(escolhido);
    return true;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaBancoCredito(ui::DBEdit* edit, RegraBancoCredito regra) {
    if (escolheBanco(edit))
        bancoCredito(edit, regra);
}

// Collection codes ---------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::saidaArrecadacao(const MembroArrecadacao& m) {
    // Decodes the collection code and spreads it over the row: due date, the four blocks, the
    // joined line and the value. Decoding comes before the editing test, so a bad code is reported
    // even when the row is only being viewed.
    if (focoDesviado_ || !MainTable)
        return;
    const QString texto = controles(m).codigo->text();
    if (texto.isEmpty())
        return;
    TCodBarFEBRABAN codigo;
    const QDate emissao = titulo().field(u"DATA_EMISSAO").asDateTime().date();
    if (const QString erro = DecodificaCodBarArrecadacao(texto, emissao, codigo); !erro.isEmpty())
        ui::recusa(erro, ui::MsgType::Error);
    if (!editando())
        return;
    db::Query& q = modalidade();
    // A code may carry no due date; the date already in the row then stays, and the date edit is
    // left open for typing at the end of this function.
    if (codigo.DataVencimento.isValid())
        q.field(u"DATA_VENCIMENTO_BOLETO").setValue(QDateTime(codigo.DataVencimento, QTime(0, 0)));
    const QString blocos[] = {codigo.linhaDigitavelBloco1, codigo.linhaDigitavelBloco2,
                              codigo.linhaDigitavelBloco3, codigo.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i)
        q.field(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1)).setText(blocos[i]);
    q.field(u"LINHA_DIGITAVEL_BOLETO").setText(blocos[0] + blocos[1] + blocos[2] + blocos[3]);
    q.field(u"VALOR").setValue(codigo.Valor);
    // Bank 33 stores the code's value in VALOR_DOCUMENTO as well as in VALOR.
    if (m.banco().codigo == 33)
        q.field(u"VALOR_DOCUMENTO").setValue(codigo.Valor);
    controles(m).vencimento->setReadOnly(codigo.DataVencimento.isValid());
}

// Applies only to layout 1, where the code is typed in four blocks. The block being left is
// checked, then the blocks are joined into one code, which takes the same path as a code read
// whole.
void TF_Titulo_Pagar_Detalhe_Modalidade::saidaBloco(const MembroArrecadacao& m, int bloco) {
    if (focoDesviado_ || !MainTable || controles(m).leiaute->itemIndex() != 1)
        return;
    QString textos[4];
    for (int i = 0; i < 4; ++i)
        textos[i] = controles(m).blocos[i]->text();
    if (textos[bloco].isEmpty())
        return;
    // The first block goes along with each check, so a block's result can depend on it. That is
    // why a failure in a later block may send the focus back to block 0.
    const ChecagemBloco c = VerificaBlocoArrecadacao(textos[bloco], textos[0]);
    if (c.falha != ChecagemBloco::Falha::Nenhuma) {
        ui::messageDlg(c.mensagem, c.erro ? ui::MsgType::Error : ui::MsgType::Warning, ui::Ok);
        // The redirection applies to pages with focoNoCodigo: a first-block failure goes to the
        // code edit, a wrong digit in a later block goes to block 0. On other pages only the
        // message is shown and the exit aborted.
        if (m.focoNoCodigo && c.falha == ChecagemBloco::Falha::Bloco1)
            focaDepois(controles(m).codigo);
        else if (m.focoNoCodigo && c.falha == ChecagemBloco::Falha::Digito && bloco != 0)
            focaDepois(controles(m).blocos[0]);
        throw db::Abort();
    }
    const QString codigo = CodigoDosBlocos(textos[0], textos[1], textos[2], textos[3]);
    if (codigo.isEmpty() || !editando())
        return;
    // The code edit is bound to this column, so the joined code must be in the row before
    // saidaArrecadacao, which reads that edit and then rewrites the blocks from the decoded code.
    modalidade().field(u"CODIGO_BARRA_BOLETO").setText(codigo);
    saidaArrecadacao(m);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::HabilitaCamposCodBar(const QString& leiaute) {
    if (!MainTable)
        return;
    const MembroArrecadacao* m =
        membroArrecadacao(modalidade().field(u"CODIGO_BANCO_MODALIDADE").asInteger());
    if (!m)
        return;
    // "B" opens the code edit and locks the four blocks; other values do the reverse, so one way
    // of entry is open at a time.
    const bool codigo = leiaute == u"B";
    controles(*m).codigo->setReadOnly(!codigo);
    for (ui::DBEdit* bloco : controles(*m).blocos)
        bloco->setReadOnly(codigo);
    const QDate emissao = titulo().field(u"DATA_EMISSAO").asDateTime().date();
    // A due date contained in the stored code cannot be typed over; without one the edit stays
    // open. This matches what saidaArrecadacao does after decoding.
    controles(*m).vencimento->setReadOnly(
        VerificaVencimentoCodBar(modalidade().field(u"CODIGO_BARRA_BOLETO").asText(), emissao));
    // The value comes from the decoded code, so its edit is locked in both layouts.
    controles(*m).valor->setReadOnly(true);
}

// The serial reader ----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraLeitor() {
    try {
        // The port is closed before anything else, so new settings are not applied to an open
        // port, and a station without a parameter row is left with the reader closed.
        ComPortLeitor->close();
        db::Query parametros;
        parametros.setObjectName(QStringLiteral("Q_ParametroPerifericos"));
        parametros.sql().setLines({QStringLiteral("SELECT /*PRG #6018 */ * FROM vorta_pcp.parametro_balanca"),
                                   QStringLiteral(" WHERE codigo_empresa = CAST(:codigo_empresa AS numeric)"),
                                   QStringLiteral("   AND estacao = :estacao"),
                                   QStringLiteral(" ORDER BY id_parametro_balanca")});
        parametros.param(u"codigo_empresa").setInteger(EmpresaAtual().asInteger());
        // The station is compared in upper case, so the table must hold the name that way. If
        // several rows match, the one with the lowest id is used.
        parametros.param(u"estacao").setText(NomeEstacao().toUpper());
        parametros.open();
        if (parametros.isEmpty())
            return;
        ParametroLeitor p;
        p.porta_leitor = parametros.field(u"porta_leitor").asText();
        p.bits_segundos_leitor = parametros.field(u"bits_segundos_leitor").value();
        p.bits_dados_leitor = parametros.field(u"bits_dados_leitor").value();
        p.Bits_Parada_leitor = parametros.field(u"Bits_Parada_leitor").value();
        p.Paridade_leitor = parametros.field(u"Paridade_leitor").asText();
        p.Controle_Fluxo_leitor = parametros.field(u"Controle_Fluxo_leitor").asText();
        // The port's present settings are the starting point, with the station's parameters passed
        // in to be applied over them.
        ComPortLeitor->setSettings(ConfiguracaoLeitor(ComPortLeitor->settings(), p));
        ComPortLeitor->packets().setStartString({});
        // A packet ends at CR LF and has no start mark, so the reader must be set to send CR LF
        // after each code for the packet handler to be called.
        ComPortLeitor->packets().setStopString("\r\n");
        ComPortLeitor->open();
    } catch (const std::exception&) {
        // Any failure, in the query or in opening the port, ends with the port closed and a
        // message. The exception goes no further, so the dialog can be used without the reader.
        ComPortLeitor->close();
        ui::messageDlg(MensagemFalhaLeitor(), ui::MsgType::Error, ui::Ok);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::hideEvent(QHideEvent* event) {
    // A code read while the dialog is away belongs to nobody.
    ComPortLeitor->close();
    TCF_Titulo_Pagar_Detalhe_Modalidade::hideEvent(event);
}

// Sends a scanned code to the page that can take it. Codes that arrive with no row, with the
// dialog hidden or with the row not being edited are dropped without a message.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString& pacote) {
    const QString texto = pacote.trimmed();
    if (!MainTable || !isVisible() || !editando())
        return;
    db::Query& q = modalidade();
    const std::int64_t banco = q.field(u"CODIGO_BANCO_MODALIDADE").asInteger();
    const bool contas = q.field(u"MODALIDADE_PAGAMENTO").asText() == u"11";
    // A collection sub-page takes the code only when its bank page is the one shown.
    const MembroArrecadacao* arrecadacao = membroArrecadacao(banco);
    // Modality 11 alone is not enough: the collection entry's bank page must be the very one
    // selected for the current layout, which is why addresses are compared. Otherwise the slip
    // page is tried next.
    if (contas && arrecadacao && bancoModalidade(banco, leiaute_pagfor) == &arrecadacao->banco()) {
        // Bound to the row: the code reaches it as if typed.
        q.field(u"CODIGO_BARRA_BOLETO").setText(texto);
        return;
    }
    if (const MembroBoleto* m = membroBoleto(banco, leiaute_pagfor)) {
        // This edit is not bound to the row, so the code only appears here; slicing waits for
        // Enter or for the exit of the edit.
        controles(*m).codigo->setText(texto);
        return;
    }
    ui::recusa(QStringLiteral("Atenção!\nInforme o Banco da Modalidade para Ler o Codbar!"),
               ui::MsgType::Error);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::luzes(bool acesas) {
    for (LuzLeitor* luz : findChildren<LuzLeitor*>())
        luz->acende(acesas);
    // The lights with a status text tell it.
    for (TPaginaBanco* p : bancos())
        p->leitorMudou(acesas);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick() {
    try {
        ComPortLeitor->close();
        serial::SetupDialog configuracao(ComPortLeitor->settings(), this);
        if (ui::execModal(configuracao) == ui::mrOk)
            ComPortLeitor->setSettings(configuracao.settings());
        // The port was closed to show its settings, so it is reopened whether the user confirmed
        // or cancelled; after a cancel it opens with the settings it had.
        if (!ComPortLeitor->isOpen())
            ComPortLeitor->open();
    } catch (const std::exception&) {
        // The lights show whether the port is open.
    }
}

// Citibank's branch ---------------------------------------------------------------------

// The supplier's bank data -------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick() {
    // Nothing is asked or written when NO_Update is set or there is no row.
    if (NO_Update || !MainTable)
        return;
    if (ui::messageDlg(QStringLiteral("Confirma a atualização dos dados referente \n a banco, agência e "
                                      "conta-corrente no cadastro do fornecedor?"),
                       ui::MsgType::Information, ui::Yes | ui::No) != ui::mrYes)
        return;
    const QString falha = QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!");
    db::Query& q = modalidade();
    const std::int64_t pagador = q.field(u"CODIGO_BANCO_MODALIDADE").asInteger();
    const QString forma = q.field(u"MODALIDADE_PAGAMENTO").asText();
    // The paying bank takes PIX on one of its pages.
    const bool pix = std::any_of(bancosModalidade().begin(), bancosModalidade().end(),
                                 [&](const BancoModalidade& b) { return b.codigo == pagador && b.pix; }) &&
                     (forma == u"45" || forma == u"47");
    // The pointer is used without a test, so the database must be registered under this name
    // before the button can be used.
    db::Database& base = *db::Database::find(u"Data_Base");
    try {
        // The write commits: it must not commit what the session holds pending.
        if (base.inTransaction())
            throw db::Abort();
        if (!pix) {
            AtualizaContaFornecedor();
            return;
        }
        ChecaChavePix(TabBradescoCNAB240->cxDBRG_tipo_chave_pix, TabBradescoCNAB240->DBM_chave_pix);
        // The type and the key are written together, so both must be present. As with the other
        // aborts in this block, the catch below turns the abort into the failure message.
        if (q.field(u"TIPO_CHAVE").asText().isEmpty() || q.field(u"CHAVE_PIX").asText().isEmpty())
            throw db::Abort();
        db::Query u;
        u.sql().setLines({QStringLiteral("UPDATE /*PRG #6018 */ vorta_mat.fornecedor "),
                          QStringLiteral("   SET tipo_chave = :tipo_chave, "),
                          QStringLiteral("       chave_pix  = :chave_pix "),
                          QStringLiteral(" WHERE codigo_fornecedor = CAST(:fornecedor AS numeric) ")});
        u.param(u"tipo_chave").setText(q.field(u"TIPO_CHAVE").asText());
        u.param(u"chave_pix").setText(q.field(u"CHAVE_PIX").asText());
        u.param(u"fornecedor").setValue(titulo().field(u"CODIGO_FORNECEDOR").value());
        gravaFornecedor(u);
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of this step
    } catch (const std::exception&) {
        ui::recusa(falha, ui::MsgType::Warning);
    }
}

// Writes the row's payee account over the supplier's. Bank and account number are required; the
// agency and the check digits are written as the row has them, empty ones included. Failures leave
// as exceptions, which B_AtualizaCadFornClick turns into its message.
void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor() {
    db::Query& q = modalidade();
    if (q.field(u"CODIGO_BANCO_FORNECEDOR").isNull() ||
        q.field(u"CONTA_CORRENTE_FORNECEDOR").asText().isEmpty())
        throw db::Abort();
    db::Query u;
    u.sql().setLines({QStringLiteral("UPDATE /*PRG #6018 */ vorta_mat.fornecedor "),
                      QStringLiteral("   SET codigo_banco = CAST(:banco AS numeric), "),
                      QStringLiteral("       codigo_agencia = CAST(:agencia AS numeric), "),
                      QStringLiteral("       digito_agencia = :digito_agencia, "),
                      QStringLiteral("       conta_corrente_fornecedor = :conta, "),
                      QStringLiteral("       digito_conta_corrente = :digito_conta "),
                      QStringLiteral(" WHERE codigo_fornecedor = CAST(:fornecedor AS numeric) ")});
    u.param(u"banco").setValue(q.field(u"CODIGO_BANCO_FORNECEDOR").value());
    u.param(u"agencia").setValue(q.field(u"CODIGO_AGENCIA_FORNECEDOR").value());
    u.param(u"digito_agencia").setText(q.field(u"DIGITO_AGENCIA_FORNECEDOR").asText());
    u.param(u"conta").setText(q.field(u"CONTA_CORRENTE_FORNECEDOR").asText());
    u.param(u"digito_conta").setText(q.field(u"DIGITO_CONTA_FORNECEDOR").asText());
    u.param(u"fornecedor").setValue(titulo().field(u"CODIGO_FORNECEDOR").value());
    gravaFornecedor(u);
    // Reached only after the commit, since gravaFornecedor throws when it does not update exactly
    // one row.
    ui::messageDlg(QStringLiteral("Dados atualizados!"), ui::MsgType::Warning, ui::Ok);
}

// The bar-code pages' handlers: each runs the shared rule of its own page.
