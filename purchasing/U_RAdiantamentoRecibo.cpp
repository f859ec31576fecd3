/*
 * Builds the printed receipt for a cattle purchase advance, two copies on one title band. Prepara
 * starts a fresh report and calls via twice, at different heights. The amount comes from the
 * current row of the advances, the supplier from the purchase order and the payer from Q_Empresa.
 * That query is only defined here; it must be opened for the right company before Prepara, or the
 * company texts stay blank.
 */
#include "U_RAdiantamentoRecibo.h"

#include "ordem/OrdemCompraAtual.h"
#include "payables/Extenso.h"
#include "platform/db/DataSource.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "runtime/U_VORTA.h"

// The object is a child of the order's window and is destroyed with it. The order itself is held
// by reference and must outlive this object.
TF_RAdiantamentoRecibo::TF_RAdiantamentoRecibo(OrdemCompraAtual& detalhe)
    : QObject(detalhe.janela()), Q_Empresa(new db::Query(this)),
      ppReport1(std::make_unique<report::Report>()), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_RAdiantamentoRecibo"));
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    // The aliases are the names via reads: the trade name arrives as "Filial" and the telephone as
    // "fax". Renaming one here breaks the label that asks for it.
    Q_Empresa->sql().add(
        QStringLiteral("SELECT /*PRG# 3362*/ codigo_empresa, razao_social, uf, nome_fantasia \"Filial\", "
                       "endereco \"Endereço\","
                       "       cidade, telefone fax, cgc, inscricao_estadual, CAST(NULL AS numeric) id_pais"
                       "  FROM vorta_fis.empresa WHERE codigo_empresa = :CODIGO_EMPRESA"));
    ppReport1->title = QStringLiteral("Recibo");
}

TF_RAdiantamentoRecibo::~TF_RAdiantamentoRecibo() = default;

void TF_RAdiantamentoRecibo::Prepara() {
    // A new report for each call, so calling twice does not pile labels on top of the previous
    // ones. Pointers taken from the old report are no longer valid afterwards.
    ppReport1 = std::make_unique<report::Report>();
    ppReport1->title = QStringLiteral("Recibo");
    // Room for both copies: the lowest text ends at 116 + 5 = 121, below the 140 where the second
    // starts, and the second ends at 140 + 121 = 261, within 277.
    ppReport1->titleBand().height = 277;
    via(0, QStringLiteral("1ª Via"), false);
    via(140, QStringLiteral("2ª Via"), true);
}

void TF_RAdiantamentoRecibo::via(double topo, const QString& titulo, bool copia) {
    report::Band& b = ppReport1->titleBand();
    // Both copies read the row the advances stand on, so the position must not move between the
    // two calls.
    db::Query& a = *detalhe_.fonteAdiantamentos().dataSet();
    db::Query& o = detalhe_.ordem();
    // The second copy's elements get "_2", which keeps names distinct within the band they share.
    const QString sufixo = copia ? QStringLiteral("_2") : QString();
    // Positions are given relative to the copy; topo is added here and nowhere else for texts.
    // Heights above 5 turn on word wrap, as the declaration with 26 needs.
    auto texto = [&](const QString& nome, const QString& valor, double x, double y, double w, double h = 5,
                     bool negrito = false) {
        auto* l = b.add<report::Label>(nome + sufixo, {x, topo + y, w, h});
        l->caption = valor;
        l->font.setBold(negrito);
        l->wordWrap = h > 5;
        return l;
    };
    // Gives an empty text when the company query is closed or found no row, so the receipt is
    // still laid out.
    const auto empresa = [this](const char16_t* campo) {
        return Q_Empresa->isOpen() && !Q_Empresa->isEmpty() ? Q_Empresa->field(campo).asText() : QString();
    };
    // Without a logo the space stays empty and nothing else moves. The picture keeps its
    // proportions inside 30 by 15.
    if (auto logo = LogotipoEmpresa()) {
        auto* img = b.add<report::Image>(QStringLiteral("ppImage") + sufixo, {0, topo, 30, 15});
        img->picture = *logo;
        img->scale = report::Image::Scale::Proportional;
    }
    auto* cabecalho = texto(QStringLiteral("ppLabelRecibo"), QStringLiteral("Recibo"), 80, 2, 40, 8, true);
    cabecalho->font.setPointSize(14);
    texto(QStringLiteral("ppLabelVia"), titulo, 150, 0, 40, 5, true);
    if (copia)
        texto(QStringLiteral("ppLabelCopia"), QStringLiteral("Cópia"), 150, 5, 40, 5, true);
    // A null amount falls back to a default Decimal instead of being read.
    const db::Decimal valor = a.field(u"Valor").isNull() ? db::Decimal() : a.field(u"Valor").asDecimal();
    // Formatted once and used in both the amount box and the declaration, so the two figures
    // cannot differ.
    const QString valorTexto = db::formatNumber(QStringLiteral("##,###,##0.00"), valor);
    texto(QStringLiteral("ppLabelValorRecebido"), QStringLiteral("Valor Recebido"), 130, 12, 30, 5, true);
    texto(QStringLiteral("ppLabelRS"), QStringLiteral("R$"), 160, 12, 8, 5, true);
    texto(QStringLiteral("ppValor"), valorTexto, 168, 12, 22, 5, true);
    texto(QStringLiteral("ppEmpresa"), QStringLiteral("Empresa: ") + empresa(u"razao_social"), 0, 20, 120);
    texto(QStringLiteral("ppFilial"), QStringLiteral("Filial: ") + empresa(u"Filial"), 120, 20, 70);
    texto(QStringLiteral("ppInscr"), QStringLiteral("Inscr. Est. ") + empresa(u"inscricao_estadual"), 0, 26,
          60);
    texto(QStringLiteral("ppFone"), QStringLiteral("Fone/Fax ") + empresa(u"fax"), 60, 26, 60);
    texto(QStringLiteral("ppCnpj"), QStringLiteral("CNPJ ") + empresa(u"cgc"), 120, 26, 70);
    // Derived from the same value as the figures, so words and number agree.
    const QString extenso = QStringLiteral("(") + payables::Extenso(valor).toUpper() + QStringLiteral(")");
    const QString declaracao =
        QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma ") +
        empresa(u"razao_social") + QStringLiteral(" a importância líquida de R$ ") + valorTexto +
        QLatin1Char(' ') + extenso +
        QStringLiteral(" referente ao pagamento de: adiantamento para compras futuras") +
        QStringLiteral(" relativo ao negócio de compra de gado de ") + o.field(u"Pecuarista").asText() +
        QStringLiteral(" I.E. Nº ") + o.field(u"rg_inscricao").asText() + QStringLiteral(" UF ") +
        o.field(u"UF").asText() + QStringLiteral(".");
    texto(QStringLiteral("ppDeclaracao"), declaracao, 0, 36, 190, 26);
    texto(QStringLiteral("ppQuitacao"),
          QStringLiteral(
              "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada "
              "mais tendo a receber."),
          0, 64, 190, 10);
    // The place is the company's city and the date is the order's issue date, not the day of
    // printing.
    texto(QStringLiteral("ppLocalData"),
          empresa(u"cidade") + QStringLiteral(", ") + o.field(u"Emissão").asText(), 0, 78, 190);
    texto(QStringLiteral("ppAssinatura"), QStringLiteral("Assinatura"), 110, 96, 80);
    // The signer's details come from the purchase order; the rural property is printed as the
    // address.
    texto(QStringLiteral("ppNome"), QStringLiteral("Nome: ") + o.field(u"Pecuarista").asText(), 0, 104, 190);
    texto(QStringLiteral("ppEndereco"), QStringLiteral("Endereço: ") + o.field(u"Propriedade Rural").asText(),
          0, 110, 190);
    texto(QStringLiteral("ppCidade"), QStringLiteral("Cidade: ") + o.field(u"Cidade").asText(), 0, 116, 120);
    texto(QStringLiteral("ppCpfCnpj"), QStringLiteral("CPF/CNPJ: ") + o.field(u"cpf_cnpj").asText(), 120, 116,
          70);
}
