/*
 * Holds what the bank pages have in common: the nested sub-page control, the wiring of the shared
 * controls and small handlers for a derived page to call. A page first creates its controls and
 * fills in the pointers; liga then stores the dialog and attaches callbacks that pass it the
 * page's own controls or table row. A null membro or BancoCredito marks a group the page lacks,
 * and its wiring is skipped. The clear handlers touch the modality row only while it is being
 * edited.
 */
#include "PaginaBanco.h"
#include "ModalidadeAtual.h"
#include "payables/LuzLeitor.h"
#include "payables/Modalidade_CodBarras.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QVBoxLayout>

// Subpaginas exists once this constructor ends, so a derived page may call subpagina from its own
// member initialisers.
TPaginaBanco::TPaginaBanco(ui::PageControl* paginas, const QString& titulo, const QString& nome,
                           const QString& controle)
    : ui::TabSheet(paginas, titulo), Subpaginas(new ui::PageControl(this)) {
    setObjectName(nome);
    Subpaginas->setObjectName(controle);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Subpaginas, 1);
}

ui::TabSheet* TPaginaBanco::subpagina(const QString& nome, const QString& titulo) {
    auto* p = new ui::TabSheet(Subpaginas, titulo);
    p->setObjectName(nome);
    return p;
}

// Valid only after liga has stored the dialog; before that the pointer is null.
ModalidadeAtual& TPaginaBanco::dialogo() const {
    return *dialogo_;
}

void TPaginaBanco::legendaLeitor(ui::Label* rotulo, bool aceso) {
    rotulo->setCaption(aceso ? QStringLiteral("Leitor CodBar ativado")
                             : QStringLiteral("Leitor CodBar desativado"));
}

void TPaginaBanco::leitorMudou(bool) {}

void TPaginaBanco::somente(ui::PageControl* paginas, ui::TabSheet* mostra,
                           std::initializer_list<ui::TabSheet*> todas) {
    // mostra should be among todas: the loop hides the others and shows its tab before it is made
    // current.
    for (ui::TabSheet* t : todas)
        paginas->setTabVisible(paginas->indexOf(t), t == mostra);
    paginas->setCurrentWidget(mostra);
    paginas->setVisible(true);
}

void TPaginaBanco::fonteNormal(std::initializer_list<QWidget*> grupos) {
    for (QWidget* g : grupos)
        if (g) {
            QFont f = g->font();
            f.setBold(false);
            f.setItalic(false);
            f.setUnderline(false);
            f.setStrikeOut(false);
            g->setFont(f);
        }
}

void TPaginaBanco::saidaCodigo() {
    dialogo().saidaCodigoBoleto(*Boleto.membro);
}

void TPaginaBanco::saidaTipo() {
    dialogo().saidaTipoCodBar(*Boleto.membro);
}

void TPaginaBanco::leiauteBoleto() {
    ui::RadioGroup* r = Boleto.leiaute;
    // With no layout chosen the index is -1 and the caption stays, but the grid is reloaded all
    // the same.
    if (Boleto.rotuloLeiaute && r->itemIndex() >= 0)
        Boleto.rotuloLeiaute->setCaption(r->items().at(r->itemIndex()));
    dialogo().CarregaGridCamposBoleto();
}

void TPaginaBanco::saidaArrecadacao() {
    dialogo().saidaArrecadacao(*Arrecadacao.membro);
}

void TPaginaBanco::saidaBloco1() {
    dialogo().saidaBloco(*Arrecadacao.membro, 0);
}

void TPaginaBanco::leiauteArrecadacao() {
    // Item 0 passes "B"; any other index, -1 for no choice included, passes "L".
    dialogo().HabilitaCamposCodBar(Arrecadacao.leiaute->itemIndex() == 0 ? QStringLiteral("B")
                                                                         : QStringLiteral("L"));
}

void TPaginaBanco::teclaCodigoPagamento(bool sempre) {
    if (sempre || (PesquisaCodigoPagamento->isEnabled() && PesquisaCodigoPagamento->isVisible()))
        PesquisaCodigoPagamento->click();
}

// The slip and collection sub-pages' controls that every bank wires alike;
// each page then wires its named handlers.
void TPaginaBanco::liga(ModalidadeAtual& dialogo) {
    // Stored first because the handlers reach the dialog through it; they write this->dialogo()
    // since the parameter hides the method.
    dialogo_ = &dialogo;
    if (const MembroBoleto* m = Boleto.membro) {
        TControlesBoleto& c = Boleto;
        c.pesquisaTipo->onClick = [this, m] { this->dialogo().pesquisaTipoCodBar(*m); };
        if (m->banco().codigo != 756)
            c.tipo->onSearch = [m, tipo = c.tipo, pesquisaTipo = c.pesquisaTipo] {
                // Banco do Brasil asks the edit, the older pages the button,
                // the newer ones whether the button is shown.
                const bool pode = m->banco().codigo == 1 ? tipo->isEnabled()
                                  : m->banco().novo      ? pesquisaTipo->isVisible()
                                                         : pesquisaTipo->isEnabled();
                if (pode)
                    pesquisaTipo->click();
            };
        c.bancoForn->onExit = [this, banco = c.bancoForn] { this->dialogo().SlipBankCheck(banco); };
        c.pesquisaBanco->onClick = [this, m] { this->dialogo().pesquisaBancoBoleto(*m); };
        c.bancoForn->onSearch = [m, banco = c.bancoForn, botao = c.pesquisaBanco] {
            // Newer banks, 237 and 399 open the lookup whatever the edit's state; for the rest, a
            // disabled edit blocks it.
            if (m->banco().novo || m->banco().codigo == 237 || m->banco().codigo == 399 || banco->isEnabled())
                botao->click();
        };
        // codigo is a plain edit, not bound to a column, so this handler itself clears no field of
        // the row.
        c.limpa->onClick = [codigo = c.codigo] {
            codigo->clear();
            codigo->setFocus();
        };
        if (c.luz)
            c.luz->acende(false);
    }
    if (const MembroArrecadacao* m = Arrecadacao.membro) {
        TControlesArrecadacao& c = Arrecadacao;
        // Starts at 1 because the exit of block 0 is left to the page, which can run saidaBloco1
        // there.
        for (int i = 1; i < 4; ++i)
            c.blocos[i]->onExit = [this, m, i] { this->dialogo().saidaBloco(*m, i); };
        c.limpaCodigo->onClick = [this, codigo = c.codigo] {
            codigo->clear();
            codigo->setFocus();
            if (this->dialogo().editando())
                this->dialogo().modalidade().field(u"CODIGO_BARRA_BOLETO").clear();
        };
        c.limpaBlocos->onClick = [this, &c] {
            for (ui::DBEdit* bloco : c.blocos)
                bloco->clear();
            if (!this->dialogo().editando())
                return;
            db::Query& q = this->dialogo().modalidade();
            // The columns are numbered from 1 while the blocos array counts from 0. The column of
            // the whole line is cleared after them, so that it cannot outlive its blocks.
            for (int i = 1; i <= 4; ++i)
                q.field(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i)).clear();
            q.field(u"LINHA_DIGITAVEL_BOLETO").clear();
        };
    }
    if (BancoCredito) {
        // RegraCredito is read when the event fires, so a page may change the rule after wiring.
        BancoCredito->onExit = [this] { this->dialogo().bancoCredito(BancoCredito, RegraCredito); };
        PesquisaBancoCredito->onClick = [this] {
            this->dialogo().pesquisaBancoCredito(BancoCredito, RegraCredito);
        };
        BancoCredito->onSearch = [this] { PesquisaBancoCredito->click(); };
    }
    for (ui::SpeedButton* b : CadastrosBanco)
        b->onClick = [this] { this->dialogo().SpeedButton5Click(); };
    // Pages whose box has a handler of its own wire it instead.
    if (PagamentoFGTS)
        PagamentoFGTS->onClick = [this] { this->dialogo().PagamentoFGTSAlterado(); };
}
