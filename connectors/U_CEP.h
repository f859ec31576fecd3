#pragma once

#include "C_CEP.h"

#include <cstdint>
#include <memory>

struct THTTPRIO;

// An address as the postal-code service gives it.
struct TDadosCEP {
    std::int64_t IDCidade = 0; // key of the city in the local city table
    QString CodigoMunicipio;
    QString CEP; // five digits, a hyphen, three digits
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

// A postal code written with its hyphen before the sixth character.
QString CepComHifen(QString cep);

// Asks the postal-code service for the address of a code, or the codes of an
// address, and keeps the local city and postal-code tables in step.
class TF_CEP : public TCF_CEP {
    Q_OBJECT
public:
    explicit TF_CEP(QWidget* owner);

    TDadosCEP Dados;
    // Scheme, host and port of the service; the configured one to begin with.
    QString Servidor;
    long ReadTimeout = 30000;

    // 0 found (Dados filled, local tables updated), -1 the service has no
    // such code, 9 anything failed. Never raises.
    int Consulta(const QString& pCEP);
    // The search dialog: OK looks up the chosen row's code; -2 otherwise.
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();

    void LocalizarClick();

private:
    std::shared_ptr<THTTPRIO> rio() const;
};
