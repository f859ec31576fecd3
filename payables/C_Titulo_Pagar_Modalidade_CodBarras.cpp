/*
 * Lays the bar-code rows of the dialog's slip and collection sub-pages, and the small light that
 * shows the reader's state. Slip pages take two steps: criaLinhasCodigoBarras lays the bank, the
 * type, the light and, for newer banks, the code edit; criaControlesCodigoBarras later finds each
 * code edit by name and adds its clear button, so the edits must exist by then. It then builds the
 * collection pages and some bank rows. linhaPagina places the rows in the order of the calls. The
 * names come from the tables behind membrosBoleto() and membrosArrecadacao(), and the data
 * controls edit the current row of DS_Modalidade.
 */
#include "C_Titulo_Pagar_Detalhe_Modalidade.h"
#include "LuzLeitor.h"
#include "Modalidade_CodBarras.h"
#include "modalidade/Montagem.h"
#include "modalidade/PaginaBradesco.h"
#include "modalidade/PaginaCitibank.h"

#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ListBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <tuple>

LuzLeitor::LuzLeitor(QWidget* parent) : QFrame(parent) {
    setFixedSize(14, 14);
    setFrameShape(QFrame::Box);
    acende(false);
}

void LuzLeitor::acende(bool aceso) {
    aceso_ = aceso;
    // The radius of 7 is half the fixed size of 14, which makes the square frame a round light.
    // Changing one needs the other changed too.
    setStyleSheet(aceso ? QStringLiteral("background-color: #22c022; border-radius: 7px;")
                        : QStringLiteral("background-color: #1f4f1f; border-radius: 7px;"));
}

// One more row below a page's rows, as the dialog's frame lays them.
void linhaPagina(QWidget* pagina, const QString& rotulo, const QList<QWidget*>& controles) {
    auto* g = qobject_cast<QGridLayout*>(pagina->layout());
    if (!g) {
        g = new QGridLayout(pagina);
        g->setColumnStretch(1, 1);
    }
    // The next free row is kept as a property of the page. On a new page it is unset and reads as
    // 0, so rows count 0, 1, 2. A row put in the grid by hand without advancing it would share its
    // cells with a later one.
    const int row = pagina->property("proximaLinha").toInt();
    pagina->setProperty("proximaLinha", row + 1);
    // The stretch moves down with each call: adding row 3 clears the stretch that row 2's call
    // gave it and hands it to row 4. The rows so stay packed at the top.
    g->setRowStretch(row, 0);
    g->setRowStretch(row + 1, 1);
    if (!rotulo.isEmpty())
        g->addWidget(new ui::Label(rotulo, pagina), row, 0);
    // What a field refuses names it by the caption of its row.
    ui::captionFields(rotulo, controles);
    auto* h = new QHBoxLayout;
    for (QWidget* c : controles)
        h->addWidget(c);
    // The stretch keeps the controls to the left. criaLinhasCodigoBarras counts on it being the
    // last item when it adds controls to a finished row.
    h->addStretch(1);
    g->addLayout(h, row, 1);
}

using namespace montagem;

namespace {

ui::Label* rotulo(QWidget* pai, const char* nome, const QString& texto = {}) {
    auto* l = nomeia(new ui::Label(texto, pai), nome);
    // An empty label still takes 160 pixels, so the place for its text is kept in the row.
    l->setMinimumWidth(160);
    return l;
}

// The row of a page's layout that holds a control.
QBoxLayout* caixaDe(QWidget* pagina, QWidget* w) {
    // Looks just at the box layouts lying directly in the page's layout. A control inside a panel
    // of the row is not found, and the result is then null, as it is for a page without a layout.
    QLayout* g = pagina->layout();
    for (int i = 0; g && i < g->count(); ++i)
        if (auto* caixa = qobject_cast<QBoxLayout*>(g->itemAt(i)->layout()); caixa && caixa->indexOf(w) >= 0)
            return caixa;
    return nullptr;
}

// The order matters: item 0 is the bar code, which is the collection selectors' initial choice and
// also the caption of the newer banks' code row.
const QStringList leiautes = {QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")};

} // namespace

void TCF_Titulo_Pagar_Detalhe_Modalidade::criaLinhasCodigoBarras(QWidget* p, const char* rotuloCodigo) {
    for (const MembroBoleto& m : membrosBoleto()) {
        if (p->objectName() != QLatin1String(m.subpagina))
            continue;
        db::DataSource* ds = DS_Modalidade;
        QList<QWidget*> extras;
        // The search covers the whole dialog, so a lookup button that was laid earlier under this
        // name is not made twice.
        if (!findChild<ui::SpeedButton*>(QString::fromLatin1(m.pesquisaBanco)))
            extras << botao(p, m.pesquisaBanco, QStringLiteral("Pesquisa Banco"));
        if (m.cadastro) {
            auto* b = botao(p, m.cadastro, QStringLiteral("Cadastrar Bancos"), QStringLiteral("+"));
            bancoDe(p)->CadastrosBanco.push_back(b);
            extras << b;
        }
        extras << rotulo(p, m.rotuloBanco);
        if (auto* banco = findChild<ui::DBEdit*>(QString::fromLatin1(m.bancoForn))) {
            // The frame has laid the bank already: the rest joins its row.
            QBoxLayout* caixa = caixaDe(p, banco);
            // Inserting before the last item keeps the row's closing stretch at the end. With an
            // edit and a stretch the count is 2, so the first extra goes in at 1 and the next,
            // with the count now 3, at 2.
            for (QWidget* w : extras)
                caixa->insertWidget(caixa->count() - 1, w);
        } else {
            extras.prepend(edit(p, m.bancoForn, ds, "CODIGO_BANCO_FORNECEDOR", 60));
            linhaPagina(p, QStringLiteral("Banco"), extras);
        }

        auto* luz = nomeia(new LuzLeitor(p), m.luz);
        ui::Label* estado = rotulo(p, m.rotuloLuz ? m.rotuloLuz : "", QStringLiteral("Leitor CodBar"));
        const BancoModalidade& pagador = m.banco();
        // For bank 237 outside the CNAB 240 layout just the caption changes; the light and the
        // type controls are still made.
        if (pagador.codigo == 237 && pagador.leiaute == BancoModalidade::Leiaute::OutroQueCnab240)
            estado->setCaption(QStringLiteral("Leitor CodBar desativado"));
        linhaPagina(p, QStringLiteral("Tipo Cód. Barra"),
                    {edit(p, m.tipo, ds, "ID_TIPO_CODBAR", 60),
                     botao(p, m.pesquisaTipo, QStringLiteral("Pesquisa Banco")), rotulo(p, m.rotuloTipo), luz,
                     estado});

        // The older pages' bar-code edits come with the layout selector, after this.
        if (pagador.novo) {
            auto* codigo = nomeia(new ui::Edit(p), m.codigo);
            codigo->setMinimumWidth(380);
            EditsCodigoBarra.push_back(codigo);
            linhaPagina(p, leiautes.front(), {codigo});
            // The row's caption names the layout selector's choice.
            const int linha = p->property("proximaLinha").toInt() - 1;
            // linhaPagina has already advanced the counter, so the row just added is one less than
            // its value. The caption sits in column 0 and gets the name by which it can be found
            // and changed later.
            if (QLayoutItem* it = static_cast<QGridLayout*>(p->layout())->itemAtPosition(linha, 0))
                it->widget()->setObjectName(QString::fromLatin1(rotuloCodigo));
        }
    }
}

void TCF_Titulo_Pagar_Detalhe_Modalidade::criaControlesCodigoBarras() {
    db::DataSource* ds = DS_Modalidade;
    for (const MembroBoleto& m : membrosBoleto()) {
        auto* codigo = findChild<ui::Edit*>(QString::fromLatin1(m.codigo));
        codigo->setMaxLength(47);
        QBoxLayout* caixa = caixaDe(pagina(QString::fromLatin1(m.subpagina)), codigo);
        // The button goes right after the edit, ahead of whatever else the row holds.
        caixa->insertWidget(caixa->indexOf(codigo) + 1,
                            botao(codigo->parentWidget(), m.limpa, QStringLiteral("Limpar Código de Barras"),
                                  QStringLiteral("Limpar")));
    }
    for (const MembroArrecadacao& m : membrosArrecadacao()) {
        QWidget* p = pagina(QString::fromLatin1(m.subpagina));
        auto* seletor = findChild<ui::RadioGroup*>(QString::fromLatin1(m.leiaute));
        // A selector already made under this name keeps its items and its place; a new one is
        // filled, set to the bar code, listed in SeletoresLeiaute and given its own row.
        if (!seletor) {
            seletor = nomeia(new ui::RadioGroup(p), m.leiaute);
            seletor->setItems(leiautes);
            seletor->setColumns(2);
            seletor->setItemIndex(0);
            seletor->setFocusPolicy(Qt::NoFocus);
            SeletoresLeiaute.push_back(seletor);
            linhaPagina(p, QString(), {seletor});
        }
        seletor->setTitle(QStringLiteral(" Tipo Lay-Out "));
        ui::DBEdit* codigo = edit(p, m.codigo, ds, "CODIGO_BARRA_BOLETO", 420);
        codigo->setMinimumWidth(380);
        codigo->setMaxLength(48);
        QList<QWidget*> linhaCodigo{codigo, botao(p, m.limpaCodigo, QStringLiteral("Limpar Código de Barras"),
                                                  QStringLiteral("Limpar"))};
        if (m.luz) {
            linhaCodigo << nomeia(new LuzLeitor(p), m.luz);
            linhaCodigo << rotulo(p, m.rotuloLuz ? m.rotuloLuz : "", QStringLiteral("Leitor CodBar"));
        }
        linhaPagina(p, QStringLiteral("Código de Barras"), linhaCodigo);
        QList<QWidget*> blocos;
        for (int i = 0; i < 4; ++i) {
            // Index 0 to 3 gives the columns LINHA_DIGITAVEL_BLOCO1 to LINHA_DIGITAVEL_BLOCO4.
            // Four blocks of 12 characters make 48, the same length the code edit above accepts.
            const QByteArray coluna = "LINHA_DIGITAVEL_BLOCO" + QByteArray::number(i + 1);
            ui::DBEdit* b = edit(p, m.blocos[i], ds, coluna.constData(), 120);
            b->setMaxLength(12);
            blocos << b;
        }
        blocos << botao(p, m.limpaBlocos, QStringLiteral("Limpar Linha Digitável"), QStringLiteral("Limpar"));
        linhaPagina(p, QStringLiteral("Linha Digitável"), blocos);
        auto* vencimento = nomeia(new ui::DBDateEdit(p), m.vencimento);
        vencimento->setDataSource(ds);
        vencimento->setDataField(QStringLiteral("DATA_VENCIMENTO_BOLETO"));
        vencimento->setMaximumWidth(110);
        auto* pagamento = new ui::DBDateEdit(p);
        // The payment date takes its name from the due date's, with Vencimento replaced by
        // Pagamento. A table name without that word would leave two controls with one name, and a
        // search by name could not tell them apart.
        pagamento->setObjectName(QString::fromLatin1(m.vencimento)
                                     .replace(QStringLiteral("Vencimento"), QStringLiteral("Pagamento")));
        pagamento->setDataSource(ds);
        pagamento->setDataField(QStringLiteral("DATA_PAGAMENTO_BOLETO"));
        pagamento->setMaximumWidth(110);
        linhaPagina(p, QStringLiteral("Vencimento"),
                    {vencimento, new ui::Label(QStringLiteral("Pagamento"), p), pagamento,
                     new ui::Label(QStringLiteral("Valor"), p), edit(p, m.valor, ds, "VALOR", 140)});
    }

    // The credit pages of Sofisa and Safra take the payee's bank too.
    for (const auto& [sub, banco, pesquisaBanco] :
         {std::tuple{"tabSofisaContaCorrente", "edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor"},
          std::tuple{"tabSafraContaCorrente", "edtSafraBancoFornecedor", "btnSafraBancoFornecedor"}}) {
        // These bank edits must be laid before the loop that adds the payee's bank names, which
        // finds them by name.
        montagem::linhaBanco(pagina(QString::fromLatin1(sub)), ds, banco, pesquisaBanco);
    }

    // Bradesco's slip tracking (DDA): the slip's bank and, for another bank's
    // slip, its bar-code data.
    {
        QWidget* p = TabBradesco->TabDDA;
        const montagem::BancoFavorecido banco = montagem::linhaBanco(p, ds, "DBEdit115", "SpeedButton4");
        TabBradesco->DBEdit115 = banco.banco;
        TabBradesco->SpeedButton4 = banco.pesquisa;
        // The five fields and their captions share one panel, so hiding it hides them together.
        auto* painel = nomeia(new ui::Panel(p), "Panel14");
        TabBradesco->Panel14 = painel;
        auto* h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        for (const auto& [rotuloCampo, nome, coluna, largura] :
             {std::tuple{"Moeda", "DBEdit116", "MOEDA", 30},
              std::tuple{"Campo Livre", "DBEdit117", "CAMPO_LIVRE", 220},
              std::tuple{"Dígito Código Barra", "DBEdit118", "DIGITO_CODIGO_BARRA", 30},
              std::tuple{"Reconhecimento Dívida", "DBEdit119", "RECONHECIMENTO_DIVIDA", 40},
              std::tuple{"Código Motivo Alegação", "DBEdit120", "CODIGO_MOTIVO_ALEGACAO", 60}}) {
            h->addWidget(new ui::Label(QString::fromUtf8(rotuloCampo), painel));
            h->addWidget(edit(painel, nome, ds, coluna, largura));
        }
        linhaPagina(p, QString(), {painel});
    }

    // Citibank's branch.
    QWidget* citi = TabCitibank->TabCreditoCCCtb;
    // criaPaineisCreditoAntigos later looks for this edit's row to turn it into a panel, so the
    // branch has to be laid before that runs.
    TabCitibank->dbeFilialCitiBank = edit(citi, "dbeFilialCitiBank", ds, "CODIGO_FILIAL", 60);
    TabCitibank->psqFilialCitiBank = botao(citi, "psqFilialCitiBank", QStringLiteral("Pesquisa Filial"));
    TabCitibank->lblFilialCitiBank = rotulo(citi, "lblFilialCitiBank");
    linhaPagina(
        citi, QStringLiteral("Filial"),
        {TabCitibank->dbeFilialCitiBank, TabCitibank->psqFilialCitiBank, TabCitibank->lblFilialCitiBank});

    // The payee's bank name, as the credit pages' checks copy it into the
    // row, beside each credit page's bank code.
    for (const auto& [edit, nome] :
         {std::pair{"DBEdit19", "dbtBancoCreditoBrd"}, std::pair{"DBEdit26", "dbtBancoCreditoDocBrd"},
          std::pair{"DBEdit115", "dbtBancoCreditoDDA"}, std::pair{"DBEdit6", "dbtBancoCreditoHSBC"},
          std::pair{"dbeCodBancoForn", "dbtBancoCreditoBB"},
          std::pair{"dbeCodBancoFornReal", "dbtBancoCreditoReal"},
          std::pair{"dbeCodBancoFornUnb", "dbtBancoCreditoUnb"},
          std::pair{"dbeCodBancoFornCtb", "dbtBancoCreditoCtb"},
          std::pair{"dbeCodBancoFornItau", "dbtBancoCreditoItau"},
          std::pair{"dbeCodBancoFornSantander", "dbtBancoCreditoSantander"},
          std::pair{"dbeCodBancoFornBradesco", "dbtBancoCreditoBradesco"},
          std::pair{"DBEdit156", "dbtBancoCreditoSicoob"},
          std::pair{"edtSofisaBancoFornecedor", "dbtBancoCreditoSofisa"},
          std::pair{"edtBanrisulBancoFornecedor", "dbtBancoCreditoBanrisul"},
          std::pair{"edtSafraBancoFornecedor", "dbtBancoCreditoSafra"}}) {
        auto* codigo = findChild<ui::DBEdit*>(QString::fromLatin1(edit));
        QWidget* p = codigo->parentWidget();
        QBoxLayout* caixa = caixaDe(p, codigo);
        // A code that is in no row of its page's layout may sit in a panel that is itself a box;
        // the panel's own layout is used then.
        if (!caixa)
            caixa = qobject_cast<QBoxLayout*>(p->layout());
        auto* texto = nomeia(new ui::DBText(p), nome);
        texto->setDataSource(ds);
        texto->setDataField(QStringLiteral("BANCO_CREDITO"));
        texto->setMinimumWidth(220);
        // In a row of edit, lookup button and stretch, the edit is at 0, so the place starts at 1,
        // moves to 2 past the button, and the name lands before the stretch.
        int onde = caixa->indexOf(codigo) + 1;
        if (QLayoutItem* it = caixa->itemAt(onde); it && qobject_cast<ui::SpeedButton*>(it->widget()))
            ++onde; // after the edit's lookup button
        caixa->insertWidget(onde, texto);
    }

    criaControlesTributo();
    B_AtualizaCadForn->setHint(QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"));
    B_Leitor->setHint(QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
}
