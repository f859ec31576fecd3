/*
 * Builds the position dialogs of the cheque layout from one shared base class. Each constructor
 * only passes settings to TCF_BancoDetalheChequeValores: a form name, a caption and the LINHA_ and
 * COLUNA_ names of one printed item, so behaviour common to the dialogs belongs in the base. The
 * registrations at the end let each dialog be opened by its class, all through abreSobreBanco,
 * which opens the bank table first and then builds the dialog on the bank detail's data source.
 */
#include "U_BancoDetalheChequeValores.h"

#include "U_Banco.h"
#include "U_BancoDetalhe.h"
#include "platform/db/Query.h"
#include "platform/ui/FormRegistry.h"

// The last two arguments must name the same item. They are plain strings, so the compiler accepts
// a mixed pair such as LINHA_VALOR with COLUNA_DATA.
TF_BancoDetalheChequeValores::TF_BancoDetalheChequeValores(QWidget* owner, db::DataSource* source)
    : TCF_BancoDetalheChequeValores(owner, source, QStringLiteral("F_BancoDetalheChequeValores"),
                                    QStringLiteral("Informe os valores..."), QStringLiteral("LINHA_VALOR"),
                                    QStringLiteral("COLUNA_VALOR")) {}

TF_BancoDetalheChequeExtenso1::TF_BancoDetalheChequeExtenso1(QWidget* owner, db::DataSource* source)
    : TCF_BancoDetalheChequeValores(owner, source, QStringLiteral("F_BancoDetalheChequeExtenso1"),
                                    QStringLiteral("Informe os Valores..."), QStringLiteral("LINHA_EXTENSO1"),
                                    QStringLiteral("COLUNA_EXTENSO1")) {}

TF_BancoDetalheChequeExtenso2::TF_BancoDetalheChequeExtenso2(QWidget* owner, db::DataSource* source)
    : TCF_BancoDetalheChequeValores(owner, source, QStringLiteral("F_BancoDetalheChequeExtenso2"),
                                    QStringLiteral("Informe os Valores..."), QStringLiteral("LINHA_EXTENSO2"),
                                    QStringLiteral("COLUNA_EXTENSO2")) {}

TF_BancoDetalheChequeNominal::TF_BancoDetalheChequeNominal(QWidget* owner, db::DataSource* source)
    : TCF_BancoDetalheChequeValores(owner, source, QStringLiteral("F_BancoDetalheChequeNominal"),
                                    QStringLiteral("Informe o Valor..."), QStringLiteral("LINHA_NOMINAL"),
                                    QStringLiteral("COLUNA_NOMINAL")) {}

TF_BancoDetalheChequeData::TF_BancoDetalheChequeData(QWidget* owner, db::DataSource* source)
    : TCF_BancoDetalheChequeValores(owner, source, QStringLiteral("F_BancoDetalheChequeData"),
                                    QStringLiteral("Informe os Valores..."), QStringLiteral("LINHA_DATA"),
                                    QStringLiteral("COLUNA_DATA")) {}

// The year has its own pair of names, apart from LINHA_DATA and COLUNA_DATA, so it is placed
// independently of the rest of the date.
TF_BancoDetalheChequeAno::TF_BancoDetalheChequeAno(QWidget* owner, db::DataSource* source)
    : TCF_BancoDetalheChequeValores(owner, source, QStringLiteral("F_BancoDetalheChequeAno"),
                                    QStringLiteral("Informe os Valores..."), QStringLiteral("LINHA_ANO"),
                                    QStringLiteral("COLUNA_ANO")) {}

// Each position dialog over the first bank, as the cheque layout opens it.
template <class Dialogo> static QWidget* abreSobreBanco(QWidget* owner) {
    auto* lista = new TF_Banco(owner);
    // Opened before the dialog is built, because the dialog receives a data source and no bank
    // key.
    lista->MainTable->open();
    // The dialog belongs to the bank detail; the owner argument goes to the list only.
    // F_BancoDetalhe is dereferenced here, so it must exist by now.
    return new Dialogo(F_BancoDetalhe, F_BancoDetalhe->DS_Banco);
}

VORTA_FORM(TF_BancoDetalheChequeValores) {
    return abreSobreBanco<TF_BancoDetalheChequeValores>(owner);
}
VORTA_FORM(TF_BancoDetalheChequeExtenso1) {
    return abreSobreBanco<TF_BancoDetalheChequeExtenso1>(owner);
}
VORTA_FORM(TF_BancoDetalheChequeExtenso2) {
    return abreSobreBanco<TF_BancoDetalheChequeExtenso2>(owner);
}
VORTA_FORM(TF_BancoDetalheChequeNominal) {
    return abreSobreBanco<TF_BancoDetalheChequeNominal>(owner);
}
VORTA_FORM(TF_BancoDetalheChequeData) {
    return abreSobreBanco<TF_BancoDetalheChequeData>(owner);
}
VORTA_FORM(TF_BancoDetalheChequeAno) {
    return abreSobreBanco<TF_BancoDetalheChequeAno>(owner);
}
