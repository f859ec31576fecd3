/*
 * Puts together one bank's page: its sub-pages, the current-account controls with their PIX panel,
 * and the handlers for them. Most handlers pass straight on to the shared rules of the base page
 * or the dialog. Two hold logic of their own: the clearing-house selector switches the PIX
 * controls and drops key data that the form of payment does not allow, and the key-type selector
 * decides whether the payee's bank details take part. The controls must be built before liga runs,
 * since it dereferences them without a null test.
 */
#include "PaginaBanrisul.h"
#include "ModalidadeAtual.h"
#include "Montagem.h"

#include "runtime/U_VORTA_Controles.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QVBoxLayout>

using namespace montagem;

// The base is constructed first, so Subpaginas is ready for subpagina. Tabs are added in the order
// the class declares these members, whatever the order written here.
TPaginaBanrisul::TPaginaBanrisul(ui::PageControl* paginas)
    : TPaginaBanco(paginas, QStringLiteral("Banrisul"), QStringLiteral("tabBanrisul"),
                   QStringLiteral("pgcBanrisulTipoDocumentos")),
      pgcBanrisulTipoDocumentos(Subpaginas),
      tabBanrisulContaCorrente(
          subpagina(QStringLiteral("tabBanrisulContaCorrente"), QStringLiteral("Crédito em Conta Corrente"))),
      tabBanrisulTT(subpagina(QStringLiteral("tabBanrisulTT"),
                              QStringLiteral("Liquidação de Títulos em Carteira de Cobrança"))),
      tabBanrisulContasTributosComCodigoBarras(
          subpagina(QStringLiteral("tabBanrisulContasTributosComCodigoBarras"),
                    QStringLiteral("Contas e Tributos com Código de Barras"))),
      tabBanrisulTributo(subpagina(QStringLiteral("tabBanrisulTributo"), QStringLiteral("Tributo"))) {}

void TPaginaBanrisul::montaContaCorrente(db::DataSource* ds) {
    {
        ui::TabSheet* p = tabBanrisulContaCorrente;
        // The click handler takes item 2 as PIX, stored as "009", so these items cannot be
        // reordered without changing it too.
        rgpBanrisulCamaraCompensacao = escolha(
            p, "rgpBanrisulCamaraCompensacao", QStringLiteral("Câmara de Compensação"), ds,
            "CODIGO_COMPENSACAO", {QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("PIX")},
            {QStringLiteral("700"), QStringLiteral("018"), QStringLiteral("009")});
        linha(p, QString(), {rgpBanrisulCamaraCompensacao});
        const BancoFavorecido banco =
            linhaBanco(p, ds, "edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor");
        edtBanrisulBancoFornecedor = banco.banco;
        btnBanrisulBancoFornecedor = banco.pesquisa;
        const ContaFavorecido conta = linhaConta(p, ds, QByteArrayLiteral("edtBanrisul"));
        edtBanrisulAgenciaFornecedor = conta.agencia;
        edtBanrisulDigitoAgenciaFornecedor = conta.digitoAgencia;
        edtBanrisulContaCorrenteFornecedor = conta.conta;
        edtBanrisulDigitoContaCorrenteFornecedor = conta.digitoConta;
        linha(p, QStringLiteral("Favorecido"),
              {edit(p, "edtBanrisulFavorecido", ds, "RAZAO_SOCIAL_FAVORECIDO")});
        pnlBanrisulPix = nomeia(new ui::Panel(p), "pnlBanrisulPix");
        // A fifth item, "Dados Bancários" stored as "05", follows the four shared key types; it
        // lands at index 4, which the click handler tests for.
        ckb_Banrisul_tipo_chave_pix =
            escolha(pnlBanrisulPix, "ckb_Banrisul_tipo_chave_pix", QStringLiteral("Tipo PIX"), ds,
                    "TIPO_CHAVE", tiposChave() + QStringList{QStringLiteral("Dados Bancários")},
                    codigosChave() + QStringList{QStringLiteral("05")});
        edt_Banrisul_chave_pix = memo(pnlBanrisulPix, "edt_Banrisul_chave_pix", ds, "CHAVE_PIX");
        TipoChavePix = ckb_Banrisul_tipo_chave_pix;
        MemoChavePix = edt_Banrisul_chave_pix;
        auto* lp = new QVBoxLayout(pnlBanrisulPix);
        lp->addWidget(ckb_Banrisul_tipo_chave_pix);
        lp->addWidget(edt_Banrisul_chave_pix);
        linha(p, QString(), {pnlBanrisulPix});
    }
}

void TPaginaBanrisul::liga(ModalidadeAtual& dialogo) {
    // The base goes first: it stores the dialog that the handlers below reach through dialogo().
    TPaginaBanco::liga(dialogo);
    Boleto.codigo->onExit = [this] { edtBanrisulCodBarraTTExit(); };
    Boleto.tipo->onExit = [this] { edtBanrisulTipoCodBarraTTExit(); };
    Boleto.leiaute->onClick = [this] { rgpBanrisulTipoLayoutClick(); };
    Arrecadacao.codigo->onExit = [this] { EdtCodBarraBanrisulCtaTriComCodigoBarraExit(); };
    Arrecadacao.blocos[0]->onExit = [this] { EdtLinDig1BanrisulCtaTriComCodigoBarraExit(); };
    Arrecadacao.leiaute->onClick = [this] { RdGTipoLayoutTributosBanrisulClick(); };
    CodigoPagamento->onExit = [this] { edtBanrisulTributoCodPagamentoExit(); };
    CodigoPagamento->onSearch = [this] { edtBanrisulTributoCodPagamentoKeyDown(); };
    PesquisaCodigoPagamento->onClick = [this] { btnBanrisulTributoCodPagamentoClick(); };
    ModalidadePagamento->onChange = [this] { cmbBanrisulModalidadeChange(); };
    // The key memo's length limit is set for the new type before the payee's bank controls are
    // switched.
    ckb_Banrisul_tipo_chave_pix->onClick = [this] {
        this->dialogo().tamanhoChave(ckb_Banrisul_tipo_chave_pix, edt_Banrisul_chave_pix);
        ckb_Banrisul_tipo_chave_pixClick();
    };
    rgpBanrisulCamaraCompensacao->onClick = [this] { rgpBanrisulCamaraCompensacaoClick(); };
}

void TPaginaBanrisul::edtBanrisulCodBarraTTExit() {
    saidaCodigo();
}

void TPaginaBanrisul::edtBanrisulTipoCodBarraTTExit() {
    saidaTipo();
}

void TPaginaBanrisul::rgpBanrisulTipoLayoutClick() {
    leiauteBoleto();
}

void TPaginaBanrisul::EdtCodBarraBanrisulCtaTriComCodigoBarraExit() {
    saidaArrecadacao();
}

void TPaginaBanrisul::EdtLinDig1BanrisulCtaTriComCodigoBarraExit() {
    saidaBloco1();
}

void TPaginaBanrisul::RdGTipoLayoutTributosBanrisulClick() {
    leiauteArrecadacao();
}

void TPaginaBanrisul::edtBanrisulTributoCodPagamentoExit() {
    dialogo().checaCodigoPagamento(false);
}

void TPaginaBanrisul::edtBanrisulTributoCodPagamentoKeyDown() {
    teclaCodigoPagamento(false);
}

void TPaginaBanrisul::btnBanrisulTributoCodPagamentoClick() {
    dialogo().pesquisaCodigoPagamento(CodigoPagamento, false);
}

void TPaginaBanrisul::cmbBanrisulModalidadeChange() {
    dialogo().modalidadeNovoBanco(ModalidadePagamento);
}

void TPaginaBanrisul::ckb_Banrisul_tipo_chave_pixClick() {
    const int item = ckb_Banrisul_tipo_chave_pix->itemIndex();
    // True when the selector is disabled, has no choice (-1) or stands at item 4. With an enabled
    // selector at item 2, "CPF/CNPJ", it is false and the bank lookup button is disabled.
    const bool dadosBancarios = !ckb_Banrisul_tipo_chave_pix->isEnabled() || item < 0 || item == 4;
    for (ui::DBEdit* e :
         {edtBanrisulBancoFornecedor, edtBanrisulAgenciaFornecedor, edtBanrisulDigitoAgenciaFornecedor,
          edtBanrisulContaCorrenteFornecedor, edtBanrisulDigitoContaCorrenteFornecedor})
        DefineSomenteLeitura(e, dadosBancarios);
    btnBanrisulBancoFornecedor->setEnabled(dadosBancarios);
    // Comes last, because the lines above may have enabled the lookup button of a payee fixed on
    // the title.
    dialogo().TravaFavorecido();
}

void TPaginaBanrisul::rgpBanrisulCamaraCompensacaoClick() {
    ui::DBButtonGroupBox* camara = rgpBanrisulCamaraCompensacao;
    const bool pix = camara->itemIndex() == 2;
    // A disabled clearing-house selector leaves the PIX controls as they are; the row check below
    // still runs.
    if (camara->isEnabled()) {
        pnlBanrisulPix->setEnabled(pix);
        ckb_Banrisul_tipo_chave_pix->setEnabled(pix);
        ckb_Banrisul_tipo_conta_pix->setEnabled(pix);
        DefineSomenteLeitura(edt_Banrisul_chave_pix, pix);
    }
    // The code is looked for inside "45", as the payment file's rule has it.
    db::Query& m = dialogo().modalidade();
    const QString forma = m.field(u"MODALIDADE_PAGAMENTO").asText();
    // The empty test is needed because every string contains the empty one. "45" passes, and so do
    // "4" and "5"; "41" does not.
    const bool formaPix = !forma.isEmpty() && QStringLiteral("45").contains(forma);
    // Depends on the form of payment, not on the item chosen: with form "41" the key is cleared
    // under DOC and TED too. Outside editing the row is left alone.
    if (!formaPix && dialogo().editando()) {
        m.field(u"CHAVE_PIX").clear();
        m.field(u"TIPO_CHAVE").clear();
    }
    // Reached when PIX is chosen with another form of payment, or with none at all.
    if (pix && !formaPix)
        ui::recusa(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = "
                                  "\"Transferências via PIX\""),
                   ui::MsgType::Information, QStringLiteral(".:: Opção Não Disponível ::."));
}
