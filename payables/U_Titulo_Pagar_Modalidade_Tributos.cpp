// The payment-modality dialog's tax pages: the social-security payment code
// and the FGTS payments.
#include "Modalidade_Tributos.h"
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

namespace {

// The social-security (GPS) payment codes by the document type that
// identifies the payer, with the descriptions of the ones this system names.
struct CodigoGPS {
    int codigo;
    const char* tipo;
    const char* descricao; // nullptr: the code and its identifier
};

// clang-format off
const CodigoGPS codigosGPS[] = {
    {1201, "1", nullptr}, {3204, "1", nullptr},
    {4006, "1", "Pagamento de Débito DEBCAD (Preenchimento exclusivo pelo INSS)"}, {6440, "1", nullptr},
    {6009, "2", nullptr}, {6106, "2", nullptr}, {6203, "2", nullptr}, {6300, "2", nullptr}, {8001, "2", nullptr},
    {8109, "2", nullptr}, {8133, "2", nullptr}, {8141, "2", nullptr}, {8150, "2", nullptr}, {8168, "2", nullptr},
    {8176, "2", nullptr}, {8206, "2", nullptr}, {8257, "2", nullptr},
    {2003, "3", nullptr}, {2011, "3", nullptr}, {2020, "3", nullptr}, {2100, "3", "Empresas em Geral CNPJ"},
    {2119, "3", nullptr}, {2305, "3", nullptr}, {2402, "3", nullptr}, {2437, "3", nullptr}, {2445, "3", nullptr},
    {2500, "3", nullptr}, {2607, "3", "Recolhimento sobre a Comercialização de Produto Rural CNPJ"},
    {2615, "3", nullptr}, {2631, "3", nullptr}, {2640, "3", nullptr}, {2909, "3", nullptr}, {2917, "3", nullptr},
    {3000, "3", nullptr}, {4103, "3", nullptr}, {4316, "3", nullptr}, {5037, "3", nullptr}, {5045, "3", nullptr},
    {5053, "3", nullptr}, {5061, "3", nullptr}, {5088, "3", nullptr}, {5096, "3", nullptr}, {5100, "3", nullptr},
    {5118, "3", nullptr}, {5126, "3", nullptr}, {5134, "3", nullptr}, {6408, "3", nullptr},
    {2208, "6", "Empresas em Geral CEI"}, {2216, "6", nullptr}, {2321, "6", nullptr}, {2429, "6", nullptr},
    {2658, "6", nullptr}, {2682, "6", nullptr}, {2704, "6", nullptr}, {2712, "6", nullptr}, {2801, "6", nullptr},
    {2810, "6", nullptr}, {3107, "6", nullptr}, {6432, "6", nullptr},
    {1007, "7", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"}, {1104, "7", nullptr},
    {1120, "7", nullptr}, {1147, "7", nullptr}, {1406, "7", nullptr}, {1457, "7", nullptr}, {1503, "7", nullptr},
    {1554, "7", nullptr}, {1600, "7", nullptr}, {1651, "7", nullptr}, {1708, "7", nullptr}, {6467, "7", nullptr},
    {6459, "8", nullptr}, {9008, "8", "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)"},
    {9016, "8", nullptr},
    {4200, "9", nullptr}, {4308, "9", nullptr},
};
// clang-format on

QString identificadorGPS(const char* tipo) {
    switch (tipo[0]) {
    case '1':
        return QStringLiteral("DEBCAD");
    case '2':
        return QStringLiteral("Referência");
    case '3':
        return QStringLiteral("CNPJ");
    case '6':
        return QStringLiteral("CEI");
    case '7':
        return QStringLiteral("NIT/PIS/PASEP");
    case '8':
        return QStringLiteral("NB");
    default:
        return QStringLiteral("Nº do Título de Cobrança");
    }
}

} // namespace

QString ListaCodigosGPS() {
    QStringList linhas;
    for (const CodigoGPS& c : codigosGPS) {
        const QString descricao =
            c.descricao ? QString::fromUtf8(c.descricao)
                        : QStringLiteral("Código GPS %1 - %2").arg(c.codigo).arg(identificadorGPS(c.tipo));
        linhas << QStringLiteral("SELECT /*PRG #6018 */ %1 \"Código\", CAST('%2' AS varchar) \"Descrição\", "
                                 "CAST('%3' AS varchar) \"Tipo documento\" FROM dual")
                      .arg(c.codigo)
                      .arg(descricao, QLatin1String(c.tipo));
    }
    return QStringLiteral("SELECT g.* FROM (\n") + linhas.join(QStringLiteral("\nUNION ALL\n")) +
           QStringLiteral("\n) g ORDER BY \"Tipo documento\"");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaTributos() {
    const auto liga = [this](ui::DBEdit* codigo, ui::SpeedButton* botao, bool hsbc) {
        codigo->onExit = [this, hsbc] { checaCodigoPagamento(hsbc); };
        botao->onClick = [this, codigo, hsbc] { pesquisaCodigoPagamento(codigo, hsbc); };
        codigo->onSearch = [botao, hsbc] {
            if (hsbc || (botao->isEnabled() && botao->isVisible()))
                botao->click();
        };
    };
    liga(DBEdit11, SpeedButton9, true);
    for (const PaginaTributo& t : paginasTributo())
        if (t.codigoPagamento)
            liga(controle<ui::DBEdit>(QString::fromLatin1(t.codigoPagamento)),
                 controle<ui::SpeedButton>(QString::fromLatin1(t.pesquisa)), false);
    controle<ui::SpeedButton>(QStringLiteral("psqCodPagGPSUnb"))->onClick = [this] {
        controle<QWidget>(QStringLiteral("dbeCodReceitaUnb"))->setFocus();
        const db::Value codigo = Pesquisa(SQL_TipoDocUnb, 1, false, {});
        if (!codigo.isNull() && editando())
            modalidade().field(u"CODIGO_RECEITA_TRIBUTO").setText(codigo.asText());
    };
    controle<ui::SpeedButton>(QStringLiteral("psqTipoDocUnb"))->onClick = [this] {
        controle<QWidget>(QStringLiteral("dbeTipoDocUnb"))->setFocus();
        const db::Value tipo = Pesquisa(SQL_TipoDocUnb, 3, false, {});
        if (!tipo.isNull() && editando())
            modalidade().field(u"TIPO_DOCUMENTO").setText(tipo.asText());
    };
    for (const auto& [edit, botao] :
         {std::pair{"dbeCodReceitaUnb", "psqCodPagGPSUnb"}, std::pair{"dbeTipoDocUnb", "psqTipoDocUnb"}}) {
        auto* b = controle<ui::SpeedButton>(QString::fromLatin1(botao));
        controle<ui::DBEdit>(QString::fromLatin1(edit))->onSearch = [b] {
            if (b->isVisible())
                b->click();
        };
    }
    for (const auto& [sub, nome] : caixasFGTS()) {
        Q_UNUSED(sub);
        controle<ui::CxDBCheckBox>(QString::fromLatin1(nome))->onClick = [this] { PagamentoFGTSAlterado(); };
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::checaCodigoPagamento(bool hsbc) {
    if (!editando())
        return;
    db::Query& m = modalidade();
    const auto limpa = [&m] {
        m.field(u"ID_PARAMETRO_PAGAMENTO_INSS").clear();
        m.field(u"DESCRICAO_PARAMETRO_PAG_INSS").clear();
    };
    std::int64_t codigo = 0;
    bool numero = true;
    try {
        codigo = m.field(u"CODIGO_PARAMETRO_PAG_INSS").asInteger();
    } catch (const db::ConversionError&) {
        numero = false;
    }
    // An emptied code leaves no parameter behind.
    if (numero && codigo == 0) {
        limpa();
        return;
    }
    bool achou = false;
    try {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.sql().setLines({QStringLiteral("SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO "),
                          QStringLiteral("  FROM VORTA_RH.PARAMETRO_PAGAMENTO_INSS "),
                          QStringLiteral(" WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS")});
        q.param(u"CODIGO_PARAMETRO_PAG_INSS").setText(QString::number(codigo));
        if (numero)
            q.open();
        if (numero && !q.isEmpty()) {
            m.field(u"ID_PARAMETRO_PAGAMENTO_INSS").setValue(q.field(u"ID_PARAMETRO_PAGAMENTO_INSS").value());
            m.field(u"DESCRICAO_PARAMETRO_PAG_INSS").setValue(q.field(u"DESCRICAO").value());
            achou = true;
        }
    } catch (const db::Error&) {
        // The row stays as it was.
        return;
    }
    if (achou)
        return;
    limpa();
    if (!hsbc)
        ui::messageDlg(QStringLiteral("Atenção! \nCódigo de Pagamento não localizado!"), ui::MsgType::Error,
                       ui::Ok);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaCodigoPagamento(ui::DBEdit* codigo, bool hsbc) {
    codigo->setFocus();
    const db::Value escolhido = Pesquisa(
        QStringLiteral("SELECT /*PRG #6018 */ codigo \"Código\", substr(descricao, 1, 250) \"Descrição\"\n"
                       "FROM VORTA_RH.PARAMETRO_PAGAMENTO_INSS WHERE \n"
                       "upper(descricao) Like :WordSearch"),
        1, true, {});
    if (escolhido.isNull() || !editando())
        return;
    modalidade().field(u"CODIGO_PARAMETRO_PAG_INSS").setValue(escolhido);
    checaCodigoPagamento(hsbc);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PagamentoFGTSAlterado() {
    if (!MainTable || !editando())
        return;
    db::Query& m = modalidade();
    if (m.state() == db::Query::State::Insert && m.field(u"PAGAMENTO_FGTS").asInteger() == 1)
        m.field(u"TIPO_CONTRIBUINTE").setText(QStringLiteral("2"));
    MostraFormaLancamento();
}
