#include "U_BancoDetalheChequeValores.h"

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

TF_BancoDetalheChequeAno::TF_BancoDetalheChequeAno(QWidget* owner, db::DataSource* source)
    : TCF_BancoDetalheChequeValores(owner, source, QStringLiteral("F_BancoDetalheChequeAno"),
                                    QStringLiteral("Informe os Valores..."), QStringLiteral("LINHA_ANO"),
                                    QStringLiteral("COLUNA_ANO")) {}
