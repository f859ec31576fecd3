/*
 * Declares six dialog classes that add nothing but a constructor to TCF_BancoDetalheChequeValores.
 * They differ only in the settings their constructors pass to the base, yet stay separate types
 * because the form registrations and the abreSobreBanco template pick a dialog by its class.
 */
#pragma once

#include "C_BancoDetalheChequeValores.h"

// The position dialogs of the cheque layout, one per printed item.

class TF_BancoDetalheChequeValores : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    TF_BancoDetalheChequeValores(QWidget* owner, db::DataSource* source);
};

class TF_BancoDetalheChequeExtenso1 : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    TF_BancoDetalheChequeExtenso1(QWidget* owner, db::DataSource* source);
};

class TF_BancoDetalheChequeExtenso2 : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    TF_BancoDetalheChequeExtenso2(QWidget* owner, db::DataSource* source);
};

class TF_BancoDetalheChequeNominal : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    TF_BancoDetalheChequeNominal(QWidget* owner, db::DataSource* source);
};

class TF_BancoDetalheChequeData : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    TF_BancoDetalheChequeData(QWidget* owner, db::DataSource* source);
};

class TF_BancoDetalheChequeAno : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    TF_BancoDetalheChequeAno(QWidget* owner, db::DataSource* source);
};
