#include "PaginaAnexos.h"
#include "Montagem.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Menus.h"

using titulo::consulta;
using titulo::grade;

TPaginaAnexos::TPaginaAnexos(QWidget* aba) : QObject(aba) {
    Q_TituloPagarAnexos = consulta(this, "Q_TituloPagarAnexos",
                                   {"SELECT /*PRG #4044*/ a.id_titulo_pagar_anexos, "
                                    "a.sequencial_titulo_pagar, a.descricao, a.nome_arquivo",
                                    "  FROM vorta_fin.titulo_pagar_anexos a",
                                    " WHERE a.sequencial_titulo_pagar = :sequencial_titulo_pagar"});
    UPD_TituloPagarAnexos = titulo::gravacao(
        Q_TituloPagarAnexos, "UPD_TituloPagarAnexos",
        "INSERT /*PRG #4044*/ INTO vorta_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, "
        "sequencial_titulo_pagar,"
        " descricao, nome_arquivo) VALUES (:id_titulo_pagar_anexos, :sequencial_titulo_pagar, :descricao,"
        " :nome_arquivo)",
        "UPDATE /*PRG #4044*/ vorta_fin.titulo_pagar_anexos SET id_titulo_pagar_anexos = "
        ":id_titulo_pagar_anexos,"
        " sequencial_titulo_pagar = :sequencial_titulo_pagar, descricao = :descricao, "
        "nome_arquivo = :nome_arquivo"
        " WHERE id_titulo_pagar_anexos = CAST(:OLD_id_titulo_pagar_anexos AS numeric)",
        "DELETE /*PRG #4044*/ FROM vorta_fin.titulo_pagar_anexos"
        " WHERE id_titulo_pagar_anexos = CAST(:OLD_id_titulo_pagar_anexos AS numeric)");
    DS_TituloPagarAnexos = new db::DataSource(Q_TituloPagarAnexos, this);
    monta(aba);
}

void TPaginaAnexos::monta(QWidget* p) {
    B_AdicionaAnexos =
        titulo::botao(p, "B_AdicionaAnexos", QStringLiteral("&Adiciona"), QStringLiteral("Adiciona Anexo"));
    B_ModificaAnexos =
        titulo::botao(p, "B_ModificaAnexos", QStringLiteral("&Modifica"), QStringLiteral("Modifica Anexo"));
    B_ExcluiAnexos =
        titulo::botao(p, "B_ExcluiAnexos", QStringLiteral("E&xclui   "), QStringLiteral("Exclui Anexo"));
    cxGridAnexosDBTV = grade(p, "cxGridAnexosDBTV", DS_TituloPagarAnexos,
                             {{"DESCRICAO", "Descrição", 560}, {"NOME_ARQUIVO", "Arquivo", 320}});
    PopupMenu7 = titulo::menu(cxGridAnexosDBTV, "PopupMenu7");
    MenuItem4 = PopupMenu7->addItem(QStringLiteral("MenuItem4"), QStringLiteral("&Adiciona"),
                                    QStringLiteral("Insert"));
    MenuItem5 = PopupMenu7->addItem(QStringLiteral("MenuItem5"), QStringLiteral("&Modifica"),
                                    QStringLiteral("Alt+Enter"));
    MenuItem7 = PopupMenu7->addItem(QStringLiteral("MenuItem7"), QStringLiteral("&Exclui"),
                                    QStringLiteral("Ctrl+Delete"));
    titulo::botoesSobre(p, {B_AdicionaAnexos, B_ModificaAnexos, B_ExcluiAnexos}, cxGridAnexosDBTV);
}

void TPaginaAnexos::Abre(const db::Value& chave) {
    titulo::abre(Q_TituloPagarAnexos, "sequencial_titulo_pagar", chave);
}
