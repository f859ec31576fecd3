#include "Consulta.h"
#include "Modalidade_Bancos.h"
#include "Modalidade_CodBarras.h"
#include "Modalidade_FormaLancamento.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modalidade/PaginaBradescoCNAB240.h"
#include "modalidade/PaginaBrasil.h"
#include "modalidade/PaginaCitibank.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ListBox.h"
#include "runtime/U_VORTA.h"
#include "runtime/U_VORTA_Controles.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <utility>

using namespace formalancamento;
using payables::vazio;

namespace {

// The page control that holds a page.
QTabWidget* dono(QWidget* pagina) {
    for (QWidget* w = pagina ? pagina->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(w))
            return t;
    return nullptr;
}

// Marks the form of payment as being shown for as long as the guard lives.
auto mostrando(bool& marca) {
    const bool antes = std::exchange(marca, true);
    return qScopeGuard([&marca, antes] { marca = antes; });
}

} // namespace

Entrada TF_Titulo_Pagar_Detalhe_Modalidade::entradaForma() const {
    Entrada e;
    e.aberta = MainTable && MainTable->isOpen();
    e.leiaute = leiaute_pagfor;
    if (!e.aberta)
        return e;
    db::Query& m = *MainTable;
    e.banco = m.field(u"CODIGO_BANCO_MODALIDADE").asInteger();
    e.codigo = m.field(u"MODALIDADE_PAGAMENTO").asText();
    e.inserindo = m.state() == db::Query::State::Insert;
    e.editando = editando();
    e.pagamentoFgts = static_cast<int>(m.field(u"PAGAMENTO_FGTS").asInteger());
    e.favorecido = titulo().isOpen() ? titulo().field(u"CODIGO_FAVORECIDO").asInteger() : 0;
    e.textoCombo = TabSantander->FormaLancamento->currentText();
    e.anterior = V_ModalidadePagamento;
    e.mudou = formaMudou(e.banco, e.codigo);
    db::Query* linha = MainTable;
    e.coluna = [linha](const QString& c) {
        db::Field* f = linha->findField(c);
        return f ? f->asText() : QString();
    };
    return e;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::indexaNomeados() {
    QSet<QString> repetidos;
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString nome = w->objectName();
        if (nome.isEmpty())
            continue;
        if (nomeados_.contains(nome))
            repetidos.insert(nome);
        else
            nomeados_.insert(nome, w);
    }
    // A name given twice stands for the control a search by name finds first.
    for (const QString& nome : repetidos)
        nomeados_.insert(nome, findChild<QWidget*>(nome));
}

template <class T> T* TF_Titulo_Pagar_Detalhe_Modalidade::nomeado(const QString& nome) const {
    return qobject_cast<T*>(nomeados_.value(nome).data());
}

// The forms-of-payment rules name the controls they show, hide, enable or
// fill by texts they compute (a page's suffix joined to a kind of control),
// so these are looked up by name, in the index made when the dialog was.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaForma(const Estado& st) {
    for (const auto& [nome, visivel] : st.abas)
        if (auto* p = nomeado<QWidget>(nome))
            if (QTabWidget* t = dono(p))
                t->setTabVisible(t->indexOf(p), visivel);
    for (const QString& nome : st.ativas)
        if (auto* p = nomeado<QWidget>(nome))
            if (QTabWidget* t = dono(p))
                t->setCurrentWidget(p);
    for (const auto& [nome, visivel] : st.visiveis)
        if (auto* w = nomeado<QWidget>(nome))
            w->setVisible(visivel);
    for (const auto& [nome, habilitado] : st.habilitados)
        if (auto* w = nomeado<QWidget>(nome))
            w->setEnabled(habilitado);
    for (const auto& [nome, editavel] : st.editaveis)
        if (auto* w = nomeado<QWidget>(nome))
            DefineSomenteLeitura(w, editavel);
    for (const auto& [nome, texto] : st.legendas) {
        QWidget* w = nomeado<QWidget>(nome);
        if (QTabWidget* t = w ? dono(w) : nullptr; t && qobject_cast<ui::TabSheet*>(w))
            t->setTabText(t->indexOf(w), texto);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(texto);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(texto);
    }
    for (const auto& [chave, habilitado] : st.itens)
        if (auto* g = nomeado<ui::ButtonGroupBox>(chave.first))
            if (QWidget* b = g->button(chave.second))
                b->setEnabled(habilitado);
    for (const auto& [nome, maximo] : st.maximos)
        if (auto* e = nomeado<QLineEdit>(nome))
            e->setMaxLength(maximo);
    TravaFavorecido();
    if (editando()) {
        for (const auto& [coluna, valor] : st.escritas)
            modalidade().field(coluna).setValue(valor);
        // A selector set to an item stores its value, like the user's choice.
        for (const auto& [nome, item] : st.selecoes)
            if (auto* g = nomeado<ui::ButtonGroupBox>(nome))
                g->setItemIndex(item);
    }
    if (st.anterior)
        V_ModalidadePagamento = *st.anterior;
    for (const Passo& p : st.passos) {
        switch (p.acao) {
        case Acao::RecarregaGrade:
            CarregaGridCamposBoleto();
            break;
        case Acao::LeiauteCodBarB:
        case Acao::LeiauteCodBarL: {
            const bool codigo = p.acao == Acao::LeiauteCodBarB;
            // The page's selector shows the layout its fields are set to, so a
            // refresh never leaves "Linha Digitável" chosen over a bar-code entry.
            if (const MembroArrecadacao* m =
                    membroArrecadacao(modalidade().field(u"CODIGO_BANCO_MODALIDADE").asInteger()))
                controles(*m).leiaute->setItemIndex(codigo ? 0 : 1);
            HabilitaCamposCodBar(codigo ? QStringLiteral("B") : QStringLiteral("L"));
            break;
        }
        case Acao::LeiauteSeletor:
            if (auto* r = nomeado<ui::RadioGroup>(p.alvo))
                HabilitaCamposCodBar(r->itemIndex() == 0 ? QStringLiteral("B") : QStringLiteral("L"));
            break;
        case Acao::ChecaBancoPagina:
            if (auto* e = nomeado<ui::DBEdit>(p.alvo); e && e->onExit)
                e->onExit();
            break;
        case Acao::ChecaBancoBoleto:
            if (auto* e = nomeado<ui::DBEdit>(p.alvo); e && !e->text().trimmed().isEmpty())
                SlipBankCheck(e);
            break;
        case Acao::ChecaFilialCitibank: {
            ui::PageControl* ctb = TabCitibank->pgFormaLancCtb;
            if (ctb && ctb->isTabVisible(ctb->indexOf(TabCitibank->TabCreditoCCCtb)))
                TabCitibank->dbeFilialCitiBankExit();
            break;
        }
        case Acao::CliqueTipoChave:
            tabBanrisul->ckb_Banrisul_tipo_chave_pixClick();
            break;
        case Acao::ChaveFornecedor:
            // The supplier's key pays the supplier: a payee fixed on the
            // title is paid to its own key, which the user gives.
            if (editando() && titulo().field(u"CODIGO_FAVORECIDO").asInteger() <= 0) {
                const db::Value fornecedor = titulo().field(u"CODIGO_FORNECEDOR").value();
                for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"}) {
                    db::Field& f = modalidade().field(QString::fromLatin1(c));
                    if (vazio(f))
                        f.setValue(BuscaValor(QStringLiteral("VORTA_MAT.Fornecedor"), QString::fromLatin1(c),
                                              QStringLiteral("Codigo_Fornecedor"), QString(), fornecedor));
                }
            }
            break;
        case Acao::LimpaEdit:
            if (auto* e = nomeado<QLineEdit>(p.alvo))
                e->clear();
            break;
        case Acao::FechaGrade:
            Q_Grid->close();
            break;
        case Acao::LimpaLegenda:
            if (auto* l = nomeado<QLabel>(p.alvo))
                l->clear();
            break;
        case Acao::ConsultaBancoSantander:
            consultaBancoSantander();
            break;
        case Acao::SomenteTransferencia:
            ui::messageBox(
                QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no "
                               "Banco Santander para efetuar o pagamento!!"),
                QStringLiteral(".:: Somente Transferência Bancária ::."), ui::MsgType::Information, ui::Ok);
            break;
        case Acao::AvisoObservacao:
            ui::messageDlg(
                QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade "
                               "selecionada não permite o envio.\r\nPor Favor verificar."),
                ui::MsgType::Warning, ui::Ok);
            break;
        case Acao::ClicaTipoDocTed:
            TabBradesco->VuviveRadioGroup2Click();
            break;
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    const Entrada e = entradaForma();
    // Hiding the other banks' pages switches the current one: the form of
    // payment is shown once, below.
    {
        const auto marca = mostrando(mostrandoForma_);
        aplicaForma(paginasBanco(e));
    }
    if (const BancoModalidade* b = bancoModalidade(e.banco, e.leiaute); e.aberta && b && b->novo)
        AbreConsultasBanco();
    MostraFormaLancamento();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamento() {
    const Entrada e = entradaForma();
    if (!e.aberta) {
        ui::PageControl* bradesco = TabBradescoCNAB240->pgFormaLancBradesco;
        bradesco->setTabVisible(bradesco->indexOf(TabBradescoCNAB240->TabPix), false);
        return;
    }
    // Pages the display hides or activates switch the bank page; that
    // switch must not show the form of payment again halfway.
    const auto marca = mostrando(mostrandoForma_);
    aplicaForma(formaLancamento(e));
    // A rule that did not finish runs again on the next showing.
    formaMostrada_ = std::pair{e.banco, e.codigo};
    padroesFavorecido(e.mudou);
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::formaMudou(std::int64_t banco, const QString& codigo) const {
    return !formaMostrada_ || formaMostrada_->first != banco || formaMostrada_->second != codigo;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change() {
    if (!mostrandoForma_ && isVisible())
        MostraFormaLancamento();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::padroesFavorecido(bool mudou) {
    if (!editando() || !titulo().isOpen())
        return;
    db::Query& m = modalidade();
    db::Query& t = titulo();
    const bool inserindo = m.state() == db::Query::State::Insert;
    // 1.
    if (inserindo && vazio(m.field(u"RAZAO_SOCIAL_FAVORECIDO")))
        m.field(u"RAZAO_SOCIAL_FAVORECIDO").setValue(t.field(u"RAZAO_SOCIAL_FORNECEDOR").value());
    // A payee fixed on the title is paid into its own account, which its
    // locked fields show: a new row paid into an account takes it, and so
    // does a stored one whose form of payment changes to one. A slip's bank
    // and a PIX without an account are not the payee's account.
    const bool fixo = t.field(u"CODIGO_FAVORECIDO").asInteger() != 0;
    if (fixo && (inserindo || mudou) &&
        pagaEmConta(m.field(u"CODIGO_BANCO_MODALIDADE").asInteger(), leiaute_pagfor,
                    m.field(u"MODALIDADE_PAGAMENTO").asText(), m.field(u"TIPO_CHAVE").asText())) {
        m.field(u"CODIGO_BANCO_FORNECEDOR").setValue(t.field(u"CODIGO_BANCO_FAVORECIDO_CCE").value());
        m.field(u"CODIGO_AGENCIA_FORNECEDOR").setValue(t.field(u"AGENCIA_FAVORECIDO_CCE").value());
        m.field(u"CONTA_CORRENTE_FORNECEDOR").setValue(t.field(u"CONTA_FAVORECIDO_CCE").value());
        m.field(u"DIGITO_AGENCIA_FORNECEDOR").setValue(t.field(u"DIGITO_AGENCIA_CCE").value());
        m.field(u"DIGITO_CONTA_FORNECEDOR").setValue(t.field(u"DIGITO_CONTA_FAVORECIDO_CCE").value());
    }
    // Steps 2 and 4 fill a new row; a stored row keeps what it holds, so that
    // looking at it changes nothing.
    if (!inserindo)
        return;
    // 2. The paying company is the title's local company.
    db::Query empresa;
    empresa.sql().setLines({QStringLiteral("select cgc, razao_social, tipo_pessoa from vorta_fis.empresa"),
                            QStringLiteral(" where codigo_empresa = CAST(:codigo_empresa AS numeric)")});
    empresa.param(u"codigo_empresa").setValue(t.field(u"CODIGO_EMPRESA_LOCAL").value());
    empresa.open();
    if (vazio(m.field(u"RAZAO_SOCIAL_SACADOR")))
        m.field(u"RAZAO_SOCIAL_SACADOR").setValue(m.field(u"RAZAO_SOCIAL_FAVORECIDO").value());
    if (!empresa.isEmpty() && vazio(m.field(u"RAZAO_SOCIAL_PAGADOR"))) {
        m.field(u"RAZAO_SOCIAL_PAGADOR").setValue(empresa.field(u"razao_social").value());
        m.field(u"TIPO_PESSOA_PAGADOR").setValue(empresa.field(u"tipo_pessoa").value());
        m.field(u"CNPJ_CPF_PAGADOR").setValue(empresa.field(u"cgc").value());
    }
    // 3.
    if (inserindo && vazio(m.field(u"CNPJ_CPF_FAVORECIDO"))) {
        m.field(u"TIPO_PESSOA_FAVORECIDO").setValue(t.field(u"TIPO_PESSOA_FORNECEDOR").value());
        m.field(u"CNPJ_CPF_FAVORECIDO").setValue(t.field(u"CGC_FORNECEDOR").value());
    }
    // 4. A payee document too long for any CPF/CNPJ is refused on the payee's
    // own column when saving; copied into the drawer's hidden one it would
    // stay there after the user corrects the payee.
    if (vazio(m.field(u"CNPJ_CPF_SACADOR")) && m.field(u"CNPJ_CPF_FAVORECIDO").asText().size() <= 18) {
        m.field(u"TIPO_PESSOA_SACADOR").setValue(m.field(u"TIPO_PESSOA_FAVORECIDO").value());
        m.field(u"CNPJ_CPF_SACADOR").setValue(m.field(u"CNPJ_CPF_FAVORECIDO").value());
    }
    // 5. A registered payee: its own document decides its person type, so a
    // bank that checks the document gets a consistent pair (its account
    // above).
    if (fixo) {
        const QString documento = t.field(u"CGC_FAVORECIDO").asText();
        m.field(u"TIPO_PESSOA_FAVORECIDO")
            .setValue(tipoPessoaDocumento(documento, t.field(u"TIPO_PESSOA_FORNECEDOR").asText()));
        m.field(u"CNPJ_CPF_FAVORECIDO").setValue(documento);
        m.field(u"RAZAO_SOCIAL_FAVORECIDO").setValue(t.field(u"RAZAO_FAVORECIDO").value());
    }
    if (!inserindo)
        return;
    // 6 and 7: what the bank's page does not show is not sent.
    const BancoModalidade* banco =
        bancoModalidade(m.field(u"CODIGO_BANCO_MODALIDADE").asInteger(), leiaute_pagfor);
    // A panel counts by its own visibility flag, a bank page by its tab.
    const auto oculto = [this](const char* nome) {
        QWidget* w = nomeado<QWidget>(QString::fromLatin1(nome));
        if (!w)
            return false;
        if (auto* p = qobject_cast<ui::TabSheet*>(w)) {
            QTabWidget* pc = dono(p);
            return pc && !pc->isTabVisible(pc->indexOf(p));
        }
        return w->isHidden();
    };
    if (banco && banco->favorecido) {
        if (!m.field(u"RAZAO_SOCIAL_FAVORECIDO").isNull() && oculto(banco->favorecido))
            m.field(u"RAZAO_SOCIAL_FAVORECIDO").clear();
        if (banco->dadosFavorecido && !m.field(u"CNPJ_CPF_FAVORECIDO").isNull() &&
            oculto(banco->dadosFavorecido)) {
            m.field(u"TIPO_PESSOA_FAVORECIDO").clear();
            m.field(u"CNPJ_CPF_FAVORECIDO").clear();
        }
    }
}

// The payee bank a non-credit Santander form starts from: the one stored for
// the modality, else the supplier's, else the bank of its first active account.
void TF_Titulo_Pagar_Detalhe_Modalidade::consultaBancoSantander() {
    db::Query& m = modalidade();
    const std::optional<db::Value> padrao = bancoFornecedorPadrao();
    if (!padrao)
        return;
    const db::Value banco = *padrao;
    m.field(u"CODIGO_BANCO_FORNECEDOR").setValue(banco);
    m.field(u"BANCO_CREDITO")
        .setValue(BuscaValor(QStringLiteral("VORTA_FIN.BANCO"), QStringLiteral("NOME"),
                             QStringLiteral("CODIGO_BANCO"), QString(), banco));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::mudaCombo(Combo combo, QComboBox* caixa) {
    if (!MainTable || !editando())
        return;
    Entrada e = entradaForma();
    e.observacao = titulo().isOpen() ? titulo().field(u"OBSERVACAO_PAGFOR").asText() : QString();
    const Mudanca mudanca = mudaForma(combo, caixa ? caixa->currentText() : QString(), e);
    aplicaForma(mudanca);
    if (mudanca.mostra)
        MostraFormaLancamento();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposModalidade() {
    // Only Banco do Brasil: the other banks' combos write the row themselves.
    if (!MainTable || modalidade().field(u"CODIGO_BANCO_MODALIDADE").asInteger() != 1 || !editando())
        return;
    const QString texto = TabBrasil->FormaLancamento->currentText();
    if (formalancamento::indiceItem(Combo::Brasil, texto) < 0)
        return;
    aplicaForma(mudaForma(Combo::Brasil, texto, entradaForma()));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreConsultasBanco() {
    const db::Value banco = modalidade().field(u"CODIGO_BANCO_MODALIDADE").value();
    for (db::Query* q : ConsultasBanco) {
        q->close();
        q->param(u"codigo_banco").setValue(banco);
        q->open();
    }
}

// The newer banks: the combo writes the code, its text the description.
void TF_Titulo_Pagar_Detalhe_Modalidade::modalidadeNovoBanco(ui::DBLookupComboBox* combo) {
    if (editando())
        modalidade().field(u"DESCRICAO_MODALIDADE").setText(combo->currentText());
    MostraFormaLancamento();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaFormaLancamento() {
    ui::on(PageControl1, &QTabWidget::currentChanged, this, [this] {
        PageControl1Change();
        if (PageControl1->currentWidget() == TabBrasil)
            TabBrasil->TabBrasilShow();
        else if (PageControl1->currentWidget() == TabReal)
            TabReal->TabRealShow();
    });
}
